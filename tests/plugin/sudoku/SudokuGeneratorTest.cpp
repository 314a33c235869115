/*
 * Checks the sudoku generator from outside. Complete grids from generateSolution must depend only
 * on the seed, be full and free of repeats, and match the plain reference search. Puzzles from
 * generateProblem must have exactly one solution that agrees with their givens, an indicator
 * difficulty inside the chosen level, and no more empty cells than the target drawn by
 * SudokuPuzzleGenerator::drawTarget. When a puzzle has fewer empty cells than its target, each
 * remaining given is removed in turn to show that none could go. Other tests cover the dead end
 * across several complete grids, the fixed Evil puzzle, difficulties that change nothing, and the
 * unseeded call.
 */
#include <gtest/gtest.h>

#include "PlainSudokuSearch.h"
#include "sudoku/SudokuPuzzleGenerator.h"
#include "SudokuTestGrids.h"

using namespace sudokutest;

TEST (SudokuGenerator, CompleteGridsDependOnlyOnTheSeedAndFollowThePlainSearch)
{
    // The seeds include zero, a clock-sized value and a negative one, so the seed handling is
    // exercised beyond small positives.
    for (const long long seed : { 0LL, 1LL, 2LL, 145LL, 99991LL, 1700000000000LL, -5LL })
    {
        SudokuGrid first, second;
        // Filling a cell first shows that generateSolution replaces the whole grid rather than
        // building on what it held.
        first.setValue (5, 0, 0);   // whatever the grid held before
        SudokuGridFunctions::generateSolution (seed, first);
        SudokuGridFunctions::generateSolution (seed, second);

        SudokuGridMark marks;
        EXPECT_TRUE (first == second) << "seed " << seed;
        EXPECT_EQ (SudokuGridFunctions::getNumEmptyCasesLeft (first), 0) << "seed " << seed;
        EXPECT_FALSE (SudokuGridFunctions::detectParadoxes (first, marks)) << "seed " << seed;
        // Equality with the plain search means the generator tries candidates in the same order as
        // the reference.
        EXPECT_TRUE (first == plain::generateSolution (seed)) << "seed " << seed;
    }

    SudokuGrid a, b;
    SudokuGridFunctions::generateSolution (1, a);
    SudokuGridFunctions::generateSolution (2, b);
    // Two neighbouring seeds giving different grids shows the seed is actually used.
    EXPECT_FALSE (a == b);
}

TEST (SudokuGenerator, EveryCompleteGridIsValid)
{
    SudokuGridMark marks;
    // There are 300 consecutive seeds, and ASSERT stops at the first bad grid, so the seed in the
    // message is the first one that fails.
    for (long long seed = 1000; seed < 1300; ++seed)
    {
        SudokuGrid grid;
        SudokuGridFunctions::generateSolution (seed, grid);
        ASSERT_EQ (SudokuGridFunctions::getNumEmptyCasesLeft (grid), 0) << "seed " << seed;
        ASSERT_FALSE (SudokuGridFunctions::detectParadoxes (grid, marks)) << "seed " << seed;
    }
}

namespace
{
class GeneratedPuzzles : public ::testing::TestWithParam<int> {};
} // namespace

TEST_P (GeneratedPuzzles, HaveOneSolutionTheirEmptyCellCountAndAnIndicatorWithinTheirDifficulty)
{
    const auto difficulty = GetParam();
    // This is indexed by difficulty 1-3, and index 0 is never read. The drawn target must lie
    // between this base and base + 11, so Medium allows 38 to 49 empty cells.
    const int baseEmpty[] = { 0, 33, 38, 42 };
    const auto numSeeds = 100;

    for (int seed = 0; seed < numSeeds; ++seed)
    {
        SCOPED_TRACE ("seed " + std::to_string (seed));
        // Seeds as the game makes them: the clock for the grid, a well-mixed one for the draws.
        const auto removalSeed = juce::Random (seed).nextInt64();
        // The target is drawn here from removalSeed, the same seed generateProblem receives, and
        // the checks below compare the puzzle with it.
        juce::Random targetDraw (removalSeed);
        const auto target = SudokuPuzzleGenerator::drawTarget (difficulty, targetDraw);

        SudokuProblem problem;
        // The grid seed is a clock-sized base plus seed * 977, so each pass gets its own complete
        // grid; for example, seed 2 gives 1700000001954.
        SudokuGridFunctions::generateProblem (problem, difficulty, 1700000000000LL + seed * 977, removalSeed);

        SudokuGridMark marks;
        EXPECT_EQ (SudokuGridFunctions::getNumEmptyCasesLeft (problem.solution), 0);
        EXPECT_FALSE (SudokuGridFunctions::detectParadoxes (problem.solution, marks));
        EXPECT_TRUE (problem.current == problem.problem);

        for (int i = 0; i < 9; ++i)
        {
            for (int j = 0; j < 9; ++j)
            {
                if (problem.problem.getValue (i, j) != 0)
                {
                    ASSERT_EQ (problem.problem.getValue (i, j), problem.solution.getValue (i, j));
                }
            }
        }

        long long placements = 0;
        bool stop = false;
        // Asking for at most 2 solutions is enough to tell a unique puzzle from an ambiguous one;
        // stop stays false throughout.
        const auto solutions = SudokuGridFunctions::findSolution (problem.problem, 2, placements, stop, false);
        ASSERT_EQ (solutions.size(), 1);
        EXPECT_TRUE (solutions[0] == problem.solution);

        const auto indicator = SudokuGridFunctions::getIndicatorDifficulty (problem.problem);
        EXPECT_GE (indicator, 0.0);
        // The indicator must stay below the chosen level, so for Hard (3) it is at most 2.0.
        EXPECT_LE (indicator, difficulty - 1.0);

        // Fewer than the target only when every complete grid tried ran out of givens that
        // could go: then no given of the puzzle kept can go either.
        const auto empty = SudokuGridFunctions::getNumEmptyCasesLeft (problem.problem);
        EXPECT_GE (target, baseEmpty[difficulty]);
        EXPECT_LE (target, baseEmpty[difficulty] + 11);
        EXPECT_LE (empty, target);

        if (empty < target)
        {
            // Cells run from 0 to 80 in row order, so cell 40 is (4, 4).
            for (int cell = 0; cell < 81; ++cell)
            {
                auto fewer = problem.problem;
                if (fewer.getValue (cell / 9, cell % 9) == 0)
                    continue;

                fewer.setValue (0, cell / 9, cell % 9);
                // Removing any single given must push the puzzle outside its difficulty, which is
                // the condition for stopping short of the target.
                EXPECT_FALSE (SudokuGridFunctions::isWithinDifficulty (fewer, difficulty)) << "cell " << cell;
            }
        }
    }
}

// Only difficulties 1-3 are run here, named Easy, Medium and Hard in the test output.
INSTANTIATE_TEST_SUITE_P (SudokuGenerator, GeneratedPuzzles, ::testing::Values (1, 2, 3),
                          [] (const auto& info) { return std::string (info.param == 1 ? "Easy" : info.param == 2 ? "Medium" : "Hard"); });

TEST (SudokuGenerator, ADeadEndMovesOnToNewGridsAndKeepsTheBestPuzzle)
{
    // No Easy puzzle has 75 empty cells: every grid runs out of givens that can go.
    for (const long long seed : { 5LL, 1700000000123LL })
    {
        SCOPED_TRACE ("seed " + std::to_string (seed));
        SudokuProblem problem;
        juce::Random random (seed * 31);
        // The call asks for 75 empty cells at Easy. The return value is the number of empty cells
        // actually reached.
        const auto empty = SudokuPuzzleGenerator::generate (problem, 1, 75, seed, random);

        EXPECT_EQ (empty, SudokuGridFunctions::getNumEmptyCasesLeft (problem.problem));
        EXPECT_LT (empty, 75);
        EXPECT_TRUE (SudokuGridFunctions::isWithinDifficulty (problem.problem, 1));
        EXPECT_TRUE (problem.current == problem.problem);

        bool fromOneOfTheGrids = false;
        // The solution must equal one of the grids from seeds seed to seed + maxCompleteGrids - 1.
        // This shows a dead end moves on to consecutive seeds and keeps the best puzzle found.
        for (int k = 0; k < SudokuPuzzleGenerator::maxCompleteGrids; ++k)
        {
            SudokuGrid grid;
            SudokuGridFunctions::generateSolution (seed + k, grid);
            fromOneOfTheGrids = fromOneOfTheGrids || grid == problem.solution;
        }
        EXPECT_TRUE (fromOneOfTheGrids);

        // This is the same minimality check as in the parameterized test: no kept given can be
        // removed at Easy.
        for (int cell = 0; cell < 81; ++cell)
        {
            auto fewer = problem.problem;
            if (fewer.getValue (cell / 9, cell % 9) == 0)
                continue;

            fewer.setValue (0, cell / 9, cell % 9);
            EXPECT_FALSE (SudokuGridFunctions::isWithinDifficulty (fewer, 1)) << "cell " << cell;
        }
    }
}

TEST (SudokuGenerator, EvilIsTheFixedPuzzleAndOtherDifficultiesChangeNothing)
{
    SudokuProblem problem;
    SudokuGridFunctions::generateProblem (problem, 1, 42, 42);
    // With a player digit in place, current differs from problem, so a call that reset current
    // would be caught.
    problem.setCurrentValue (9, 0, 0);
    const auto before = problem;

    // These values lie outside 1-4 and must leave problem, solution and current all untouched.
    for (const auto difficulty : { 0, 5, 7, -1 })
    {
        SudokuGridFunctions::generateProblem (problem, difficulty);
        EXPECT_TRUE (problem.problem == before.problem && problem.solution == before.solution && problem.current == before.current)
            << "difficulty " << difficulty;
    }

    SudokuGridFunctions::generateProblem (problem, 4);
    const auto fixed = fixedProblem();
    EXPECT_TRUE (problem.problem == fixed.problem);
    EXPECT_TRUE (problem.solution == fixed.solution);
    EXPECT_TRUE (problem.current == fixed.problem);
    // The fixed puzzle has 21 givens, which leaves 60 empty cells.
    EXPECT_EQ (SudokuGridFunctions::getNumEmptyCasesLeft (problem.problem), 60);
}

TEST (SudokuGenerator, TheUnseededCallMakesAFreshPuzzleEachTime)
{
    SudokuProblem a, b;
    SudokuGridFunctions::generateProblem (a, 1);
    // The short sleep moves the clock before the second unseeded call, so the two solutions are
    // expected to differ.
    juce::Thread::sleep (2);
    SudokuGridFunctions::generateProblem (b, 1);

    EXPECT_FALSE (a.solution == b.solution);
    EXPECT_TRUE (SudokuGridFunctions::isWithinDifficulty (a.problem, 1));
    EXPECT_TRUE (SudokuGridFunctions::isWithinDifficulty (b.problem, 1));
}
