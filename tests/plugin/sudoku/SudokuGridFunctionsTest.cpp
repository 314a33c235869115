/*
 * Tests the grid helpers against hand-built cases and against the plain reference search. The
 * helpers covered are repeat detection by line and square with its cell marks, wrong digits
 * measured against the solution, candidate lists at levels 3 to 6, and the bounds that SudokuGrid
 * and SudokuProblem enforce. Candidate lists from getAvailableCasesStructure are checked two ways:
 * at level 3 against a direct recount of each cell's units, and at every level against
 * plain::candidates. The grids used include an empty one and one with a repeat.
 */
#include <gtest/gtest.h>

#include "PlainSudokuSearch.h"
#include "SudokuTestGrids.h"

using namespace sudokutest;

namespace
{
// Each case holds one grid and the unit indices expected to repeat: firstIndexLines holds values
// of i, secondIndexLines values of j, and squares numbers 3 * (i / 3) + j / 3.
struct ParadoxCase
{
    const char* name;
    std::vector<Cell> cells;
    std::vector<int> firstIndexLines, secondIndexLines, squares;
};

class Paradoxes : public ::testing::TestWithParam<ParadoxCase> {};

// Converts to std::vector so gtest can compare and print it; the order is kept.
std::vector<int> toVector (const juce::Array<int>& a) { return { a.begin(), a.end() }; }

bool contains (const std::vector<int>& v, int x) { return std::find (v.begin(), v.end(), x) != v.end(); }
} // namespace

TEST_P (Paradoxes, EveryUnitThatRepeatsADigitIsFoundAndAllItsCellsMarked)
{
    const auto& c = GetParam();
    SudokuGrid grid;
    for (const auto& cell : c.cells)
        grid.setValue (cell.value, cell.i, cell.j);

    // The lists are compared as ordered vectors, so a unit reported twice would fail.
    EXPECT_EQ (toVector (SudokuGridFunctions::detectParadoxColumns (grid)), c.firstIndexLines);
    EXPECT_EQ (toVector (SudokuGridFunctions::detectParadoxRows (grid)), c.secondIndexLines);
    EXPECT_EQ (toVector (SudokuGridFunctions::detectParadoxSquares (grid)), c.squares);

    SudokuGridMark marks;
    // A stale mark at (8, 8) must be cleared, unless (8, 8) lies in a repeating unit, as it does
    // in square 8 of the last case.
    marks.setValue (true, 8, 8);   // stale marks must go
    const auto any = ! (c.firstIndexLines.empty() && c.secondIndexLines.empty() && c.squares.empty());
    EXPECT_EQ (SudokuGridFunctions::detectParadoxes (grid, marks), any);

    for (int i = 0; i < 9; ++i)
    {
        for (int j = 0; j < 9; ++j)
        {
            // A cell is marked when its i line, its j line or its square repeats. In the "square"
            // case this covers every cell with i 6-8 and j 3-5, since 3 * 2 + 1 = 7.
            const auto inRepeat = contains (c.firstIndexLines, i) || contains (c.secondIndexLines, j)
                               || contains (c.squares, 3 * (i / 3) + j / 3);
            EXPECT_EQ (marks.getValue (i, j), inRepeat) << "cell " << i << ", " << j;
            // The per-cell overload must agree with the marks cell by cell.
            EXPECT_EQ (SudokuGridFunctions::detectParadoxes (grid, i, j), inRepeat) << "cell " << i << ", " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    SudokuGridFunctions, Paradoxes,
    ::testing::Values (
        ParadoxCase { "empty", {}, {}, {}, {} },
        ParadoxCase { "sameDigitInDifferentUnits", { { 0, 0, 5 }, { 1, 4, 5 }, { 4, 1, 5 }, { 8, 8, 5 } }, {}, {}, {} },
        ParadoxCase { "differentDigitsInOneLine", { { 2, 0, 1 }, { 2, 1, 2 }, { 2, 8, 3 } }, {}, {}, {} },
        ParadoxCase { "firstIndexLine", { { 4, 0, 7 }, { 4, 8, 7 } }, { 4 }, {}, {} },
        ParadoxCase { "secondIndexLine", { { 0, 5, 3 }, { 8, 5, 3 } }, {}, { 5 }, {} },
        ParadoxCase { "square", { { 6, 3, 2 }, { 8, 5, 2 } }, {}, {}, { 7 } },
        ParadoxCase { "lineAndSquareTogether", { { 0, 0, 9 }, { 0, 1, 9 } }, { 0 }, {}, { 0 } },
        ParadoxCase { "threeKindsAtOnce", { { 1, 1, 4 }, { 1, 7, 4 }, { 3, 6, 8 }, { 8, 6, 8 }, { 6, 6, 1 }, { 7, 7, 1 } },
                      { 1 }, { 6 }, { 8 } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (SudokuGridFunctions, WrongCasesAreTheFilledCellsThatDifferFromTheSolution)
{
    auto problem = fixedProblem();
    problem.setCurrentValue (8, 0, 0);   // right
    problem.setCurrentValue (5, 0, 1);   // wrong, though nothing repeats
    problem.setCurrentValue (1, 8, 8);   // wrong

    SudokuGridMark marks;
    marks.setValue (true, 4, 4);
    // Only the two wrong cells count. The right digit at (0, 0) stays unmarked and the stale mark
    // at (4, 4) goes.
    EXPECT_EQ (SudokuGridFunctions::detectWrongCases (problem, marks), 2);

    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            EXPECT_EQ (marks.getValue (i, j), (i == 0 && j == 1) || (i == 8 && j == 8)) << i << ", " << j;

    // The 21 givens plus the 3 player digits leave 57 empty cells.
    EXPECT_EQ (SudokuGridFunctions::getNumEmptyCasesLeft (problem.current), 81 - 21 - 3);
}

TEST (SudokuGridFunctions, CandidatesAtLevel3AreTheDigitsAbsentFromTheCellsUnits)
{
    const auto grid = fixedProblem().problem;
    SudokuGridAvailable candidates;
    // A stale list at (0, 0) must be replaced rather than merged.
    candidates.setValue ({ 4, 4 }, 0, 0);   // must be replaced
    SudokuGridFunctions::getAvailableCasesStructure (grid, candidates, 3);

    for (int i = 0; i < 9; ++i)
    {
        for (int j = 0; j < 9; ++j)
        {
            juce::Array<int> expected;
            // A filled cell's only candidate is its own digit.
            if (grid.getValue (i, j) != 0)
            {
                expected.add (grid.getValue (i, j));
            }
            else
            {
                for (int d = 1; d <= 9; ++d)
                {
                    bool present = false;
                    for (int k = 0; k < 9; ++k)
                        present = present || grid.getValue (i, k) == d || grid.getValue (k, j) == d
                               || grid.getValue (3 * (i / 3) + k / 3, 3 * (j / 3) + k % 3) == d;
                    if (! present)
                        expected.add (d);
                }
            }

            EXPECT_EQ (candidates.getValue (i, j), expected) << "cell " << i << ", " << j;
        }
    }

    // Spot check by hand: (0, 0) sees 1, 2 in its line, 4, 9 in its column, 2 in its square.
    EXPECT_EQ (candidates.getValue (0, 0), juce::Array<int> ({ 3, 5, 6, 7, 8 }));
}

TEST (SudokuGridFunctions, HiddenSinglesNarrowAListAtLevel4AndTheNextPassSeesIt)
{
    // In line 0 only (0, 0) can take a 1. Once that is known, (1, 0) is the only cell of
    // square 0 left for a 2, which the second pass finds.
    const auto grid = gridWith ({ { 1, 3, 1 }, { 2, 6, 1 }, { 4, 1, 1 }, { 7, 2, 1 },
                                  { 2, 5, 2 }, { 4, 2, 2 }, { 6, 1, 2 } });

    SudokuGridAvailable level3, level4, level5;
    SudokuGridFunctions::getAvailableCasesStructure (grid, level3, 3);
    SudokuGridFunctions::getAvailableCasesStructure (grid, level4, 4);
    SudokuGridFunctions::getAvailableCasesStructure (grid, level5, 5);

    // Level 3 only removes digits seen in the cell's units, so (0, 0) still has several candidates
    // there.
    EXPECT_GT (level3.getValue (0, 0).size(), 1);
    EXPECT_EQ (level4.getValue (0, 0), juce::Array<int> ({ 1 }));
    EXPECT_GT (level4.getValue (1, 0).size(), 1);
    EXPECT_EQ (level5.getValue (0, 0), juce::Array<int> ({ 1 }));
    EXPECT_EQ (level5.getValue (1, 0), juce::Array<int> ({ 2 }));
}

TEST (SudokuGridFunctions, CandidatesMatchThePlainComputationAtEveryLevel)
{
    SudokuGrid generated;
    SudokuGridFunctions::generateSolution (11, generated);
    // Clearing every even index from 0 to 80 empties 41 cells and leaves 40 givens of a valid
    // grid.
    for (int k = 0; k < 81; k += 2)
        generated.setValue (0, k / 9, k % 9);

    const SudokuGrid grids[] = {
        fixedProblem().problem,
        generated,
        gridWith ({ { 1, 3, 1 }, { 2, 6, 1 }, { 4, 1, 1 }, { 7, 2, 1 }, { 2, 5, 2 }, { 4, 2, 2 }, { 6, 1, 2 } }),
        // A repeat in line 4 leaves its cells, and those of the two squares and lines it
        // touches, without candidates.
        gridWith ({ { 4, 0, 7 }, { 4, 8, 7 }, { 0, 0, 3 }, { 8, 4, 6 } }),
        SudokuGrid(),
    };

    for (const auto& grid : grids)
    {
        for (const auto level : { 3, 4, 5, 6 })
        {
            SudokuGridAvailable fast, reference;
            SudokuGridFunctions::getAvailableCasesStructure (grid, fast, level);
            plain::candidates (grid, reference, level);
            // toString prints the input grid, so a failure shows which grid broke.
            EXPECT_TRUE (fast == reference) << "level " << level << " on\n" << toString (grid);
        }
    }
}

TEST (SudokuGrid, ValuesOutsideTheGridOrTheDigitsNeverEnter)
{
    SudokuGrid grid;
    // A digit above 9 or below 0, or an index outside 0-8, leaves the grid empty.
    grid.setValue (10, 0, 0);
    grid.setValue (-1, 0, 1);
    grid.setValue (5, 9, 0);
    grid.setValue (5, 0, -1);
    EXPECT_TRUE (grid == SudokuGrid());
    // Reading outside the grid gives 0.
    EXPECT_EQ (grid.getValue (9, 9), 0);

    int values[81] = {};
    values[0] = 12;
    values[1] = 9;
    // setData reads 81 values in row order; the 12 is dropped to 0 and the 9 is kept.
    grid.setData (values);
    EXPECT_EQ (grid.getValue (0, 0), 0);
    EXPECT_EQ (grid.getValue (0, 1), 9);

    SudokuProblem problem;
    problem.setProblem (problem.problem);   // assigning a grid to itself changes nothing
    problem.problem.setValue (3, 2, 2);
    // This copies the givens into current, so the 3 set directly on problem at (2, 2) becomes both
    // a given and a current value.
    problem.copyProblemToCurrent();
    EXPECT_TRUE (problem.isCaseInProblemStatement (2, 2));
    EXPECT_FALSE (problem.isCaseInProblemStatement (2, 3));
    EXPECT_EQ (problem.getCurrentValue (2, 2), 3);
}
