/*
 * Builds a puzzle by drawing a target number of empty cells, then emptying cells of a complete
 * grid one at a time while SudokuGridFunctions::isWithinDifficulty still accepts the puzzle.
 * generate tries complete grids from consecutive seeds and keeps the one that reached the most
 * empty cells. It then stores that puzzle and its solution into the problem and copies the givens
 * to the current state.
 */
#include "SudokuPuzzleGenerator.h"

#include "SudokuGridFunctions.h"

int SudokuPuzzleGenerator::drawTarget (int difficulty, juce::Random& random)
{
    static constexpr int baseEmptyCells[] = { 33, 38, 42 };
    // Adds 0-11 to the base, so difficulty 2 gives 38-49. Difficulties outside 1-3 are clamped.
    return baseEmptyCells[juce::jlimit (1, 3, difficulty) - 1] + random.nextInt (12);
}

int SudokuPuzzleGenerator::emptyCells (SudokuGrid& puzzle, const SudokuGrid& solution, int difficulty, int target,
                                       juce::Random& random)
{
    int emptied = 0;
    juce::Array<int> givens;

    while (emptied < target)
    {
        givens.clearQuick();
        // The givens are gathered again each round, since the previous round emptied one of them.
        for (int cell = 0; cell < SudokuGrid::numCells; ++cell)
            if (puzzle.getValue (cell / 9, cell % 9) != 0)
                givens.add (cell);

        bool removed = false;
        while (! givens.isEmpty())
        {
            const auto index = random.nextInt (givens.size());
            const auto i = givens[index] / 9, j = givens[index] % 9;
            puzzle.setValue (0, i, j);

            if (SudokuGridFunctions::isWithinDifficulty (puzzle, difficulty))
            {
                removed = true;
                break;
            }

            // A rejected cell gets its solution digit back and is not tried again this round.
            puzzle.setValue (solution.getValue (i, j), i, j);
            givens.remove (index);
        }

        // No given could be removed and still be accepted, so the puzzle stays short of the
        // target.
        if (! removed)
            break;

        ++emptied;
    }

    return emptied;
}

int SudokuPuzzleGenerator::generate (SudokuProblem& problem, int difficulty, int targetEmptyCells, long long gridSeed,
                                     juce::Random& random)
{
    SudokuGrid bestPuzzle, bestSolution;
    int bestEmptied = -1;

    for (int attempt = 0; attempt < maxCompleteGrids; ++attempt)
    {
        SudokuGrid solution;
        // Consecutive seeds give each attempt a different complete grid, reproducible from
        // gridSeed.
        SudokuGridFunctions::generateSolution (gridSeed + attempt, solution);

        auto puzzle = solution;
        const auto emptied = emptyCells (puzzle, solution, difficulty, targetEmptyCells, random);

        // The comparison is strictly greater, so on a tie the earlier grid is kept.
        if (emptied > bestEmptied)
        {
            bestEmptied = emptied;
            bestPuzzle = puzzle;
            bestSolution = solution;
        }

        if (emptied >= targetEmptyCells)
            break;
    }

    problem.setSolution (bestSolution);
    problem.setProblem (bestPuzzle);
    problem.copyProblemToCurrent();
    return bestEmptied;
}
