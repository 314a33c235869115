/*
 * Builds grids for the solver tests: from listed cells, from the loaded fixed problem, or as the
 * fixed solution with chosen cells cleared. It also turns a grid into text so grids can be
 * compared.
 */
#pragma once

#include "sudoku/SudokuGridFunctions.h"

namespace sudokutest
{

struct Cell
{
    // Value 0 leaves a cell empty; i and j follow the order that setValue takes.
    int i, j, value;
};

inline SudokuGrid gridWith (std::initializer_list<Cell> cells)
{
    SudokuGrid grid;
    for (const auto& c : cells)
        grid.setValue (c.value, c.i, c.j);

    return grid;
}

inline SudokuProblem fixedProblem()
{
    SudokuProblem problem;
    SudokuGridFunctions::loadFixedProblem (problem);
    return problem;
}

/** The fixed solution with cells emptied. */
inline SudokuGrid solutionWithout (std::initializer_list<std::pair<int, int>> cells)
{
    auto grid = fixedProblem().solution;
    for (const auto& [i, j] : cells)
        grid.setValue (0, i, j);

    return grid;
}

// Writes nine digits per row followed by a newline, so an empty cell prints as 0.
inline juce::String toString (const SudokuGrid& grid)
{
    juce::String s;
    for (int i = 0; i < 9; ++i)
    {
        for (int j = 0; j < 9; ++j)
            s << grid.getValue (i, j);
        s << "\n";
    }

    return s;
}

} // namespace sudokutest
