#pragma once

#include <JuceHeader.h>

/** A 9 x 9 Sudoku grid. Cell (i, j) is stored at i * 9 + j; the board draws i as the row from the
    top and j as the column from the left. 0 is an empty cell, 1-9 a digit. */
class SudokuGrid
{
public:
    static constexpr int numCells = 81;

    SudokuGrid();

    void clear();

    /** Copies 81 values, first index major. Values outside 0-9 are stored as 0. */
    void setData (const int* values);

    /** Values outside 0-9 and cells outside the grid are ignored. */
    void setValue (int value, int i, int j);
    int getValue (int i, int j) const;

    bool operator== (const SudokuGrid& other) const { return values == other.values; }
    bool operator!= (const SudokuGrid& other) const { return ! operator== (other); }

private:
    juce::Array<int> values;
};

/** One flag per cell: the cells the board paints as faulty. */
class SudokuGridMark
{
public:
    SudokuGridMark();

    void clear();
    void setValue (bool value, int i, int j);
    bool getValue (int i, int j) const;

    bool operator== (const SudokuGridMark& other) const { return values == other.values; }

private:
    juce::Array<bool> values;
};

/** One list of digits per cell: candidates while solving, the player's pencil marks on the board. */
class SudokuGridAvailable
{
public:
    SudokuGridAvailable();

    /** Empties all 81 lists. */
    void clear();
    void setValue (juce::Array<int> digits, int i, int j);
    juce::Array<int>& getValue (int i, int j);
    const juce::Array<int>& getValue (int i, int j) const;

    bool operator== (const SudokuGridAvailable& other) const { return lists == other.lists; }

private:
    juce::Array<juce::Array<int>> lists;
};
