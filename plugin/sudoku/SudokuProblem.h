#pragma once

#include "SudokuGrid.h"

/** One game: the givens, the complete solution and the player's current state (the givens plus
    the player's entries). The board and the game shell also use the three grids directly. */
class SudokuProblem
{
public:
    void clearProblem()  { problem.clear(); }
    void clearCurrent()  { current.clear(); }
    void clearSolution() { solution.clear(); }

    void setProblem (const SudokuGrid& grid)  { problem = grid; }
    void setSolution (const SudokuGrid& grid) { solution = grid; }
    void setCurrent (const SudokuGrid& grid)  { current = grid; }

    void copyProblemToCurrent() { current = problem; }

    int getCurrentValue (int i, int j) const  { return current.getValue (i, j); }
    int getSolutionValue (int i, int j) const { return solution.getValue (i, j); }
    void setCurrentValue (int value, int i, int j) { current.setValue (value, i, j); }

    /** True when the cell is a given, which the player cannot change. */
    bool isCaseInProblemStatement (int i, int j) const { return problem.getValue (i, j) != 0; }

    SudokuGrid problem, solution, current;
};
