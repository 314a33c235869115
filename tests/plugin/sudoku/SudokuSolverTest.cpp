/*
 * Checks the fast search in SudokuGridFunctions against the plain reference search over a table of
 * grids. The search must make the same number of placements, return the same solutions in the same
 * order, and return only full, repeat-free grids that keep every given. The same table checks the
 * difficulty indicator and isWithinDifficulty against the reference indicator. Separate tests
 * cover the placement cap, the 1000-solution limit when no limit is given, the -1 and 0 indicator
 * values, and the stop flag.
 */
#include <gtest/gtest.h>

#include <set>

#include "PlainSudokuSearch.h"
#include "SudokuTestGrids.h"

using namespace sudokutest;

namespace
{
// A grid passes only if it has no empty cell and detectParadoxes finds no conflict; the marks it
// fills are scratch and are thrown away.
bool isCompleteAndValid (const SudokuGrid& grid)
{
    SudokuGridMark marks;
    return SudokuGridFunctions::getNumEmptyCasesLeft (grid) == 0 && ! SudokuGridFunctions::detectParadoxes (grid, marks);
}

// Only non-zero cells of the puzzle are compared, so an empty cell there accepts any digit in the
// solution.
bool agreesWithGivens (const SudokuGrid& solution, const SudokuGrid& puzzle)
{
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            if (puzzle.getValue (i, j) != 0 && puzzle.getValue (i, j) != solution.getValue (i, j))
                return false;

    return true;
}

// Two rows of one band whose digits can swap in two columns: (3, 4) = (4, 7) = 2 and
// (3, 7) = (4, 4) = 7 in the fixed solution.
const std::initializer_list<std::pair<int, int>> swappableRectangle { { 3, 4 }, { 3, 7 }, { 4, 4 }, { 4, 7 } };

// The second seed is derived from the first, so one number fixes the puzzle; seed 3 gives seeds 3
// and 22.
SudokuGrid generatedPuzzle (int difficulty, long long seed)
{
    SudokuProblem problem;
    SudokuGridFunctions::generateProblem (problem, difficulty, seed, seed * 7 + 1);
    return problem.problem;
}

/** A puzzle with one solution that the first-candidate search at level 3 reaches only after
    about 10000 placements, beyond the cap; at level 5 it takes about 2000. */
SudokuGrid beyondTheCap()
{
    // Each character is one cell in row-major order: '.' becomes 0 and a digit becomes its value.
    const char* text = "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";
    SudokuGrid grid;
    // Cell k goes to row k / 9 and column k % 9, so k = 10 fills (1, 1).
    for (int k = 0; k < 81; ++k)
        grid.setValue (text[k] == '.' ? 0 : text[k] - '0', k / 9, k % 9);
    return grid;
}

// One row of the parameter table: name labels the test instance, and grid builds a fresh grid for
// each run.
struct SearchCase
{
    const char* name;
    std::function<SudokuGrid()> grid;
    // Passed unchanged to both searches; 0 means no limit, as the test of the 1000-solution limit
    // shows.
    int maxSolutions;
    // Passed to both searches and selects the stronger candidate choice in each.
    bool stronger;
};

class FastSearch : public ::testing::TestWithParam<SearchCase> {};
} // namespace

TEST_P (FastSearch, FindsTheSameSolutionsAfterTheSamePlacementsAsThePlainSearch)
{
    const auto& c = GetParam();
    const auto grid = c.grid();

    // Starts at -1, a value no placement count takes, so a counter the search never writes cannot
    // match the reference count by chance.
    long long placements = -1;
    bool stop = false;
    const auto fast = SudokuGridFunctions::findSolution (grid, c.maxSolutions, placements, stop, c.stronger);
    const auto reference = plain::findSolution (grid, c.maxSolutions, c.stronger);

    EXPECT_EQ (placements, reference.placements);
    // An ASSERT rather than an EXPECT, so the loop below never indexes past the end of the
    // reference solutions.
    ASSERT_EQ (fast.size(), reference.solutions.size());
    for (int n = 0; n < fast.size(); ++n)
    {
        EXPECT_TRUE (fast[n] == reference.solutions[n]) << "solution " << n;
        EXPECT_TRUE (isCompleteAndValid (fast[n]));
        EXPECT_TRUE (agreesWithGivens (fast[n], grid));
    }

    // The reference indicator must match the fast one exactly, not merely within a tolerance.
    const auto difficulty = plain::indicator (grid);
    EXPECT_EQ (SudokuGridFunctions::getIndicatorDifficulty (grid), difficulty);

    for (const auto level : { 1, 2, 3 })
        EXPECT_EQ (SudokuGridFunctions::isWithinDifficulty (grid, level), difficulty >= 0.0 && difficulty <= level - 1.0)
            << "difficulty " << level << ", indicator " << difficulty;
}

// gtest builds each instance name from the case's name field, so every name in this table must be
// unique and made only of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (
    SudokuGridFunctions, FastSearch,
    ::testing::Values (
        SearchCase { "fixedPuzzle", [] { return fixedProblem().problem; }, 2, false },
        SearchCase { "fixedPuzzleStronger", [] { return fixedProblem().problem; }, 2, true },
        SearchCase { "oneCellEmptied", [] { return solutionWithout ({ { 5, 5 } }); }, 2, false },
        SearchCase { "swappableRectangle", [] { return solutionWithout (swappableRectangle); }, 0, false },
        SearchCase { "threeLinesEmptied", [] { return solutionWithout ({ { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 }, { 0, 5 }, { 0, 6 }, { 0, 7 }, { 0, 8 },
                                                                        { 1, 0 }, { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 }, { 1, 5 }, { 1, 6 }, { 1, 7 }, { 1, 8 },
                                                                        { 4, 0 }, { 4, 1 }, { 4, 2 }, { 4, 3 }, { 4, 4 }, { 4, 5 }, { 4, 6 }, { 4, 7 }, { 4, 8 } }); },
                     0, false },
        SearchCase { "repeatHasNoSolution", [] { return gridWith ({ { 4, 0, 7 }, { 4, 8, 7 } }); }, 2, false },
        SearchCase { "emptyGridManySolutions", [] { return SudokuGrid(); }, 25, false },
        SearchCase { "emptyGridStronger", [] { return SudokuGrid(); }, 3, true },
        SearchCase { "capEndsTheSearchWithoutSolution", beyondTheCap, 2, false },
        SearchCase { "strongerCandidatesStayWithinTheCap", beyondTheCap, 2, true },
        SearchCase { "easyPuzzle", [] { return generatedPuzzle (1, 3); }, 2, false },
        SearchCase { "mediumPuzzle", [] { return generatedPuzzle (2, 5); }, 2, false },
        SearchCase { "hardPuzzle", [] { return generatedPuzzle (3, 8); }, 2, false },
        SearchCase { "hardPuzzleStronger", [] { return generatedPuzzle (3, 8); }, 2, true }),
    [] (const auto& info) { return std::string (info.param.name); });

// The search is asked for up to two solutions, so a second solution would show up and fail the
// ASSERT.
TEST (SudokuSolver, TheFixedPuzzleHasAtMostTheFixedSolution)
{
    const auto problem = fixedProblem();
    long long placements = 0;
    bool stop = false;

    for (const auto stronger : { false, true })
    {
        const auto solutions = SudokuGridFunctions::findSolution (problem.problem, 2, placements, stop, stronger);
        ASSERT_LE (solutions.size(), 1);
        if (solutions.size() == 1)
        {
            EXPECT_TRUE (solutions[0] == problem.solution);
            // The placement count must fall inside a loose window, from 60 up to 5000.
            EXPECT_GE (placements, 60);
            EXPECT_LE (placements, 5000);
        }
    }
}

TEST (SudokuSolver, APuzzleBeyondTheCapHasNoSolutionAndNoIndicator)
{
    // Starts at 1 so that the expected 0 shows the search resets the counter when the cap ends it.
    long long placements = 1;
    bool stop = false;
    EXPECT_TRUE (SudokuGridFunctions::findSolution (beyondTheCap(), 2, placements, stop, false).isEmpty());
    EXPECT_EQ (placements, 0);
    EXPECT_EQ (SudokuGridFunctions::getIndicatorDifficulty (beyondTheCap()), -1.0);

    // The same grid that fails under the first-candidate search is solved when stronger is set,
    // within a bounded number of placements.
    const auto stronger = SudokuGridFunctions::findSolution (beyondTheCap(), 2, placements, stop, true);
    ASSERT_EQ (stronger.size(), 1);
    EXPECT_TRUE (isCompleteAndValid (stronger[0]));
    EXPECT_GT (placements, 1000);
    EXPECT_LE (placements, 5000);
}

TEST (SudokuSolver, NoLimitMeansAThousandDistinctSolutions)
{
    long long placements = 0;
    bool stop = false;

    // Both zero and a negative limit must produce exactly 1000 solutions from an empty grid.
    for (const auto maxSolutions : { 0, -3 })
    {
        const auto solutions = SudokuGridFunctions::findSolution (SudokuGrid(), maxSolutions, placements, stop, false);
        ASSERT_EQ (solutions.size(), 1000);

        std::set<juce::String> distinct;
        for (const auto& s : solutions)
        {
            EXPECT_TRUE (isCompleteAndValid (s));
            // Distinctness is checked through each grid's text form, so any two equal grids
            // collapse into one entry in the set.
            distinct.insert (toString (s));
        }
        EXPECT_EQ (distinct.size(), 1000u);
    }

    // The swappable rectangle has exactly two, however many are asked for.
    EXPECT_EQ (SudokuGridFunctions::findSolution (solutionWithout (swappableRectangle), 0, placements, stop, false).size(), 2);
}

TEST (SudokuSolver, IndicatorIsMinusOneWithoutAUniqueSolutionAndZeroWithoutBackingUp)
{
    // Two solutions give -1, while a single emptied cell is filled without backing up and gives 0.
    EXPECT_EQ (SudokuGridFunctions::getIndicatorDifficulty (solutionWithout (swappableRectangle)), -1.0);
    EXPECT_EQ (SudokuGridFunctions::getIndicatorDifficulty (solutionWithout ({ { 0, 0 } })), 0.0);
    EXPECT_EQ (SudokuGridFunctions::getIndicatorDifficulty (solutionWithout ({ { 8, 8 } })), 0.0);
    // Two 1s in row 0 leave no solution, which also gives -1.
    EXPECT_EQ (SudokuGridFunctions::getIndicatorDifficulty (gridWith ({ { 0, 0, 1 }, { 0, 1, 1 } })), -1.0);

    // A full grid needs no search: 0 when it holds no repeat, else -1.
    EXPECT_EQ (SudokuGridFunctions::getIndicatorDifficulty (fixedProblem().solution), 0.0);
    // Copying the value of (0, 1) into (0, 0) puts a repeat in row 0 of an otherwise full grid.
    auto broken = fixedProblem().solution;
    broken.setValue (broken.getValue (0, 1), 0, 0);
    EXPECT_EQ (SudokuGridFunctions::getIndicatorDifficulty (broken), -1.0);
}

// The stop flag is already set before the call, so the result is empty and the counter is
// overwritten with 0 rather than keeping 7.
TEST (SudokuSolver, StopEndsTheSearchAfterOnePlacement)
{
    long long placements = 7;
    bool stop = true;
    EXPECT_TRUE (SudokuGridFunctions::findSolution (solutionWithout ({ { 0, 0 } }), 2, placements, stop, false).isEmpty());
    EXPECT_EQ (placements, 0);
}
