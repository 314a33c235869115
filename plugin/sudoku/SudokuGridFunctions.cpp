/*
 * Checks units for repeated digits, marks conflicts and wrong entries, turns solver masks into
 * candidate lists and builds puzzles. Every conflict check goes through getUnitCells and
 * unitHoldsADigitTwice, and each solver call creates its own SudokuSearch. The indicator ln
 * (placements / empty cells) links findSolution, getIndicatorDifficulty and isWithinDifficulty;
 * the puzzle generator calls the last of these while it empties cells. generateProblem either
 * loads the fixed puzzle or hands its seeds to SudokuPuzzleGenerator.
 */
#include "SudokuGridFunctions.h"

#include "SudokuPuzzleGenerator.h"
#include "SudokuSearch.h"

#include <cmath>
#include <utility>

namespace
{
// The built-in puzzle (21 givens) and its solution, first index major.
const int fixedProblem[SudokuGrid::numCells] = {
    0, 0, 0, 0, 0, 0, 0, 1, 2,
    0, 0, 0, 0, 0, 0, 0, 0, 3,
    0, 0, 2, 3, 0, 0, 4, 0, 0,
    0, 0, 1, 8, 0, 0, 0, 0, 5,
    0, 6, 0, 0, 7, 0, 8, 0, 0,
    0, 0, 0, 0, 0, 9, 0, 0, 0,
    0, 0, 8, 5, 0, 0, 0, 0, 0,
    9, 0, 0, 0, 4, 0, 5, 0, 0,
    4, 7, 0, 0, 0, 6, 0, 0, 0,
};

// loadFixedProblem stores this as the solution, and detectWrongCases then compares the player's
// entries against it.
const int fixedSolution[SudokuGrid::numCells] = {
    8, 3, 9, 4, 6, 5, 7, 1, 2,
    1, 4, 6, 7, 8, 2, 9, 5, 3,
    7, 5, 2, 3, 9, 1, 4, 8, 6,
    3, 9, 1, 8, 2, 4, 6, 7, 5,
    5, 6, 4, 1, 7, 3, 8, 2, 9,
    2, 8, 7, 6, 5, 9, 3, 4, 1,
    6, 2, 8, 5, 3, 7, 1, 9, 4,
    9, 1, 3, 2, 4, 8, 5, 6, 7,
    4, 7, 5, 9, 1, 6, 2, 3, 8,
};

/** The cells of unit n of a kind: 0 first-index lines, 1 second-index lines, 2 squares. */
void getUnitCells (int kind, int n, int (&i)[9], int (&j)[9])
{
    for (int k = 0; k < 9; ++k)
    {
        // Square n covers i from 3 (n / 3) and j from 3 (n % 3), three of each. For kind 2 and n =
        // 5, k walks the cells with i 3-5 and j 6-8.
        i[k] = kind == 0 ? n : kind == 1 ? k : 3 * (n / 3) + k / 3;
        j[k] = kind == 0 ? k : kind == 1 ? n : 3 * (n % 3) + k % 3;
    }
}

bool unitHoldsADigitTwice (const SudokuGrid& grid, int kind, int n)
{
    int i[9], j[9];
    getUnitCells (kind, n, i, j);

    bool seen[10] = {};
    for (int k = 0; k < 9; ++k)
    {
        const auto digit = grid.getValue (i[k], j[k]);
        // std::exchange returns the flag's old value, so the test is true only on a digit's second
        // occurrence. Zeros are skipped, and the grid keeps values in 0-9, so seen is indexed only
        // at 1-9.
        if (digit != 0 && std::exchange (seen[digit], true))
            return true;
    }

    return false;
}

juce::Array<int> repeatingUnits (const SudokuGrid& grid, int kind)
{
    juce::Array<int> result;
    for (int n = 0; n < 9; ++n)
        if (unitHoldsADigitTwice (grid, kind, n))
            result.add (n);

    return result;
}

/** The most placements a first solution may take for the indicator ln (placements / empty) to
    stay at or below `maximum`, computed with the indicator's own arithmetic; at most the cap. */
long long mostPlacementsWithin (int numEmpty, double maximum)
{
    // Uses the same floating-point expression as getIndicatorDifficulty, so the count found here
    // agrees with the indicator that would be computed.
    const auto within = [&] (long long p) { return std::log ((double) p / numEmpty) <= maximum; };
    // Starts from the estimate floor (numEmpty * e^maximum), clamped to the search cap, and the
    // two loops then correct rounding in either direction. Example: with 40 empty cells and
    // maximum 1, floor (40 * 2.718) = 108. ln (108 / 40) is about 0.993 and ln (109 / 40) about
    // 1.002, so the result is 108.
    auto p = juce::jlimit (0LL, (long long) SudokuSearch::defaultPlacementCap,
                           (long long) std::floor (numEmpty * std::exp (maximum)));

    while (p > 0 && ! within (p))
        --p;
    while (p < SudokuSearch::defaultPlacementCap && within (p + 1))
        ++p;

    return p;
}

} // namespace

//==============================================================================
juce::Array<int> SudokuGridFunctions::detectParadoxColumns (const SudokuGrid& grid) { return repeatingUnits (grid, 0); }
juce::Array<int> SudokuGridFunctions::detectParadoxRows (const SudokuGrid& grid)    { return repeatingUnits (grid, 1); }
juce::Array<int> SudokuGridFunctions::detectParadoxSquares (const SudokuGrid& grid) { return repeatingUnits (grid, 2); }

bool SudokuGridFunctions::detectParadoxes (const SudokuGrid& grid, int i, int j)
{
    // The square holding (i, j) has index 3 (i / 3) + j / 3; for (4, 7) that is 3 * 1 + 2 = 5.
    return unitHoldsADigitTwice (grid, 0, i)
        || unitHoldsADigitTwice (grid, 1, j)
        || unitHoldsADigitTwice (grid, 2, 3 * (i / 3) + j / 3);
}

bool SudokuGridFunctions::detectParadoxes (const SudokuGrid& grid, SudokuGridMark& marks)
{
    // Cleared first so marks from an earlier grid never survive. A cell in two repeating units is
    // simply set twice.
    marks.clear();
    bool any = false;

    for (int kind = 0; kind < 3; ++kind)
    {
        for (int n = 0; n < 9; ++n)
        {
            if (! unitHoldsADigitTwice (grid, kind, n))
                continue;

            int i[9], j[9];
            getUnitCells (kind, n, i, j);

            for (int k = 0; k < 9; ++k)
                marks.setValue (true, i[k], j[k]);

            any = true;
        }
    }

    return any;
}

int SudokuGridFunctions::detectWrongCases (const SudokuProblem& problem, SudokuGridMark& marks)
{
    marks.clear();
    int count = 0;

    for (int i = 0; i < 9; ++i)
    {
        for (int j = 0; j < 9; ++j)
        {
            const auto value = problem.getCurrentValue (i, j);
            // Empty cells are never counted as wrong, only filled ones that disagree with the
            // stored solution.
            if (value != 0 && value != problem.getSolutionValue (i, j))
            {
                marks.setValue (true, i, j);
                ++count;
            }
        }
    }

    return count;
}

int SudokuGridFunctions::getNumEmptyCasesLeft (const SudokuGrid& grid)
{
    int count = 0;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            count += grid.getValue (i, j) == 0 ? 1 : 0;

    return count;
}

void SudokuGridFunctions::getAvailableCasesStructure (const SudokuGrid& grid, SudokuGridAvailable& out, int level)
{
    SudokuSearch::Mask masks[SudokuGrid::numCells];
    // Each mask holds bit d - 1 for a candidate digit d. For example, mask 5 (bits 0 and 2) gives
    // the list 1, 3.
    SudokuSearch (grid).computeCandidates (level, masks);

    for (int cell = 0; cell < SudokuGrid::numCells; ++cell)
    {
        auto& list = out.getValue (cell / 9, cell % 9);
        // Each list is emptied and refilled in ascending order, so candidates from an earlier call
        // never remain.
        list.clearQuick();

        for (int digit = 1; digit <= 9; ++digit)
            if ((masks[cell] & (1 << (digit - 1))) != 0)
                list.add (digit);
    }
}

void SudokuGridFunctions::generateSolution (long long seed, SudokuGrid& grid)
{
    juce::Random random;
    random.setSeed (seed);
    grid.clear();

    // The three squares on the diagonal share no unit, so each is any arrangement of 1-9.
    for (int square = 0; square < 3; ++square)
    {
        juce::Array<int> digits { 1, 2, 3, 4, 5, 6, 7, 8, 9 };

        for (int k = 0; k < 9; ++k)
        {
            // Draws only from the digits not yet used in this square, so the square receives each
            // digit exactly once.
            const auto index = random.nextInt (digits.size());
            grid.setValue (digits[index], 3 * square + k / 3, 3 * square + k % 3);
            digits.remove (index);
        }
    }

    SudokuSearch search (grid);
    // The search fills the remaining cells from the same seeded Random, which keeps the result
    // reproducible for one seed.
    search.completeRandomly (random);
    grid = search.toGrid();
}

juce::Array<SudokuGrid> SudokuGridFunctions::findSolution (const SudokuGrid& grid, int maxSolutions, long long& placements,
                                                           bool& stop, bool stronger)
{
    juce::Array<SudokuGrid> solutions;
    placements = 0;

    // A full grid skips the search. It is its own solution when no unit repeats, otherwise there
    // is none, and placements stays 0 either way.
    if (getNumEmptyCasesLeft (grid) == 0)
    {
        SudokuGridMark repeats;
        if (! detectParadoxes (grid, repeats))
            solutions.add (grid);

        return solutions;
    }

    SudokuSearch::Limits limits;
    limits.maxSolutions = maxSolutions <= 0 ? 1000 : maxSolutions;

    placements = SudokuSearch (grid).solve (limits, stop, stronger, &solutions).placements;
    return solutions;
}

double SudokuGridFunctions::getIndicatorDifficulty (const SudokuGrid& grid)
{
    long long placements = 0;
    bool stop = false;
    const auto numEmpty = getNumEmptyCasesLeft (grid);

    // Asking for two solutions is enough to tell one solution from several. Any count other than
    // one gives -1.
    if (findSolution (grid, 2, placements, stop, false).size() != 1)
        return -1.0;

    // Example: 80 placements over 40 empty cells gives ln 2, about 0.69.
    return numEmpty == 0 ? 0.0 : std::log ((double) placements / numEmpty);
}

// The first solution's search is cut short as soon as its placements exceed what the difficulty
// allows: the verdict would have been a refusal either way (no solution, or too many placements).
bool SudokuGridFunctions::isWithinDifficulty (const SudokuGrid& grid, int difficulty)
{
    SudokuSearch search (grid);
    const auto numEmpty = search.getNumEmptyCells();

    // A full grid has no search to cap, so the general indicator decides.
    if (numEmpty == 0)
    {
        const auto indicator = getIndicatorDifficulty (grid);
        return indicator >= 0.0 && indicator <= difficulty - 1.0;
    }

    SudokuSearch::Limits limits;
    limits.maxSolutions = 2;
    // Caps the first solution's placements so the search stops once the indicator could no longer
    // stay at or below difficulty - 1.
    limits.firstSolutionCap = mostPlacementsWithin (numEmpty, difficulty - 1.0);

    const bool stop = false;
    // stop stays false, so only the limits end the search. Exactly one solution found means the
    // puzzle is accepted.
    return search.solve (limits, stop, false, nullptr).numSolutions == 1;
}

void SudokuGridFunctions::generateProblem (SudokuProblem& problem, int difficulty)
{
    juce::Random seeds;
    seeds.setSeedRandomly();
    // The grid seed comes from the clock in milliseconds and the removal seed from a randomly
    // seeded generator.
    generateProblem (problem, difficulty, (long long) juce::Time::getCurrentTime().toMilliseconds(), seeds.nextInt64());
}

void SudokuGridFunctions::generateProblem (SudokuProblem& problem, int difficulty, long long gridSeed, juce::int64 removalSeed)
{
    // Evil generates nothing; it always loads the same fixed puzzle.
    if (difficulty == 4)
    {
        loadFixedProblem (problem);
        return;
    }

    if (difficulty < 1 || difficulty > 3)
        return;

    juce::Random random (removalSeed);
    // The target draw and the removal draws share one Random, so a given removalSeed fixes both
    // the target and the order in which cells are emptied.
    SudokuPuzzleGenerator::generate (problem, difficulty, SudokuPuzzleGenerator::drawTarget (difficulty, random), gridSeed, random);
}

void SudokuGridFunctions::loadFixedProblem (SudokuProblem& problem)
{
    problem.problem.setData (fixedProblem);
    problem.solution.setData (fixedSolution);
    // Copied after both grids are set, so the current state starts as exactly the givens and any
    // earlier player entries are dropped.
    problem.copyProblemToCurrent();
}
