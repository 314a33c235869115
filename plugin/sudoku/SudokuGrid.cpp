/*
 * Three fixed-size stores of 81 cells, each indexed i * 9 + j: digits 0-9, one flag per cell, and
 * one digit list per cell. The digit and flag stores check (i, j) with isCell, so writes outside
 * the grid are dropped and reads there give 0 or false. The list store clamps the indices instead.
 */
#include "SudokuGrid.h"

namespace
{
// Both indices must lie in 0-8. All three stores share this check.
bool isCell (int i, int j) noexcept { return i >= 0 && i < 9 && j >= 0 && j < 9; }
} // namespace

//==============================================================================
SudokuGrid::SudokuGrid()
{
    // Starts with 81 zeros, so a new grid is all empty cells and getUnchecked can read any index
    // 0-80.
    values.insertMultiple (0, 0, numCells);
}

void SudokuGrid::clear()
{
    values.fill (0);
}

void SudokuGrid::setData (const int* newValues)
{
    // Reads exactly numCells values from newValues, so the caller must supply 81. A value such as
    // 12 or -1 is stored as 0.
    for (int k = 0; k < numCells; ++k)
        values.set (k, juce::isPositiveAndBelow (newValues[k], 10) ? newValues[k] : 0);
}

void SudokuGrid::setValue (int value, int i, int j)
{
    if (isCell (i, j) && juce::isPositiveAndBelow (value, 10))
        values.set (i * 9 + j, value);
}

int SudokuGrid::getValue (int i, int j) const
{
    // A cell outside the grid reads as 0, the same as an empty cell.
    return isCell (i, j) ? values.getUnchecked (i * 9 + j) : 0;
}

//==============================================================================
SudokuGridMark::SudokuGridMark()
{
    values.insertMultiple (0, false, SudokuGrid::numCells);
}

void SudokuGridMark::clear()
{
    values.fill (false);
}

void SudokuGridMark::setValue (bool value, int i, int j)
{
    if (isCell (i, j))
        values.set (i * 9 + j, value);
}

bool SudokuGridMark::getValue (int i, int j) const
{
    return isCell (i, j) && values.getUnchecked (i * 9 + j);
}

//==============================================================================
SudokuGridAvailable::SudokuGridAvailable()
{
    lists.resize (SudokuGrid::numCells);
}

void SudokuGridAvailable::clear()
{
    for (auto& list : lists)
        list.clearQuick();
}

void SudokuGridAvailable::setValue (juce::Array<int> digits, int i, int j)
{
    if (isCell (i, j))
        lists.getReference (i * 9 + j) = std::move (digits);
}

juce::Array<int>& SudokuGridAvailable::getValue (int i, int j)
{
    jassert (isCell (i, j));
    // In a release build an index out of range is clamped rather than rejected, so (9, -2) returns
    // the list of (8, 0).
    return lists.getReference (juce::jlimit (0, 8, i) * 9 + juce::jlimit (0, 8, j));
}

const juce::Array<int>& SudokuGridAvailable::getValue (int i, int j) const
{
    jassert (isCell (i, j));
    return lists.getReference (juce::jlimit (0, 8, i) * 9 + juce::jlimit (0, 8, j));
}
