#pragma once

#include "SudokuProblem.h"

/** Conflict checks, candidates, the counted solver, the difficulty indicator and the generators.

    A unit (a first-index line, a second-index line or a 3 x 3 square) holds a digit twice when two
    of its cells carry the same non-zero value; zeros never conflict. Square s holds the cells with
    i in 3 (s / 3) ... + 2 and j in 3 (s % 3) ... + 2. */
struct SudokuGridFunctions
{
    /** Indices i (ascending) of the first-index lines that hold a digit twice. */
    static juce::Array<int> detectParadoxColumns (const SudokuGrid& grid);
    /** Indices j (ascending) of the second-index lines that hold a digit twice. */
    static juce::Array<int> detectParadoxRows (const SudokuGrid& grid);
    /** Indices s (ascending) of the squares that hold a digit twice. */
    static juce::Array<int> detectParadoxSquares (const SudokuGrid& grid);

    /** True when line i, line j or the square holding (i, j) holds a digit twice. */
    static bool detectParadoxes (const SudokuGrid& grid, int i, int j);

    /** Marks all nine cells of every unit that holds a digit twice (after clearing `marks`);
        true when there is one. */
    static bool detectParadoxes (const SudokuGrid& grid, SudokuGridMark& marks);

    /** Marks (after clearing `marks`) every non-zero current value that differs from the
        solution; returns how many. */
    static int detectWrongCases (const SudokuProblem& problem, SudokuGridMark& marks);

    static int getNumEmptyCasesLeft (const SudokuGrid& grid);

    /** Candidate lists at `level` (3 or more), ascending: a digit's cell holds only that digit; an
        empty cell every digit that leaves its two lines and its square without a repeat; each
        level above 3 adds a hidden-single pass (a digit that only one cell of a unit can take
        becomes that cell's only candidate). */
    static void getAvailableCasesStructure (const SudokuGrid& grid, SudokuGridAvailable& out, int level);

    /** Fills `grid` with a complete valid grid; the same seed always gives the same grid. */
    static void generateSolution (long long seed, SudokuGrid& grid);

    /** Depth-first search for up to `maxSolutions` solutions (1000 when 0 or less), trying the
        smallest candidate of the most constrained cell first, with candidates at level 5 when
        `stronger`, else 3. The search ends after 5000 placements without a new solution, or when
        `stop` is true after a placement. `placements` receives the placements counted from the
        start, or from the solution before, up to the last solution found (0 without one).
        A full grid is its own single solution when it holds no repeat, with 0 placements. */
    static juce::Array<SudokuGrid> findSolution (const SudokuGrid& grid, int maxSolutions, long long& placements,
                                                 bool& stop, bool stronger);

    /** ln (placements / empty cells) of the first solution when the search finds exactly one,
        else -1. 0 means the search never had to back up. A full grid without a repeat gives 0. */
    static double getIndicatorDifficulty (const SudokuGrid& grid);

    /** Whether a puzzle is accepted at difficulty 1-3: exactly one solution found, with an
        indicator of at most difficulty - 1 (0 <= getIndicatorDifficulty <= difficulty - 1). */
    static bool isWithinDifficulty (const SudokuGrid& grid, int difficulty);

    /** Difficulty 1 Easy, 2 Medium, 3 Hard: a new random puzzle with a unique solution whose
        indicator is at most difficulty - 1, with 33-44, 38-49 or 42-53 empty cells (see
        SudokuPuzzleGenerator for the rare puzzle that cannot get there); 4 Evil: the fixed
        puzzle. Other values change nothing. Runs synchronously, a few milliseconds. */
    static void generateProblem (SudokuProblem& problem, int difficulty);

    /** generateProblem with its two random sources given: the first complete grid's seed and the
        seed of the draws that pick the cells to empty. */
    static void generateProblem (SudokuProblem& problem, int difficulty, long long gridSeed, juce::int64 removalSeed);

    /** The built-in puzzle: the board's first content and the Evil puzzle. */
    static void loadFixedProblem (SudokuProblem& problem);
};
