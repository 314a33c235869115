#pragma once

#include "SudokuProblem.h"

/** Makes the puzzles of difficulties 1-3 (Easy, Medium, Hard) from random complete grids. */
struct SudokuPuzzleGenerator
{
    /** Complete grids tried for one puzzle before settling for the best one found. */
    static constexpr int maxCompleteGrids = 8;

    /** How many cells to empty: 33, 38 or 42 for difficulty 1, 2 or 3, plus random.nextInt (12). */
    static int drawTarget (int difficulty, juce::Random& random);

    /** Fills the three grids of `problem` with a puzzle of difficulty 1-3; returns its number of
        empty cells.

        From the complete grid of `gridSeed`, givens are drawn at random (with `random`) and
        emptied one at a time; a removal is kept when the puzzle stays within the difficulty
        (SudokuGridFunctions::isWithinDifficulty), else the given goes back and is left out of the
        draw until the next kept removal, after which every given is eligible again.

        Dead end: when every given left has been refused before `targetEmptyCells` is reached, no
        further cell can go. The next complete grid (gridSeed + 1, + 2, ...) is then tried with
        the same target, the draws continuing, up to maxCompleteGrids grids; if none reaches the
        target, the puzzle with the most empty cells is kept (the earliest among equals). Either
        way the puzzle has a unique solution within its difficulty; only its count of empty
        cells may fall short. */
    static int generate (SudokuProblem& problem, int difficulty, int targetEmptyCells, long long gridSeed, juce::Random& random);

    /** Empties cells of `puzzle` (starting as `solution`) as described above, until `target`
        are empty or none can go; returns how many it emptied. */
    static int emptyCells (SudokuGrid& puzzle, const SudokuGrid& solution, int difficulty, int target, juce::Random& random);
};
