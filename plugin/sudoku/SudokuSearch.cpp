/*
 * Solves and fills sudoku grids with an iterative depth-first search over an explicit stack of
 * levels, each holding one cell and a mask of the digits still to try there. The grid is kept as
 * 81 digit bytes plus, for every row, column and square, a mask of the digits it holds; place and
 * erase keep those masks in step with the bytes, and candidate lists are read off them. solve
 * always tries a cell's lowest candidate, counts placements against the caps and backtracks by
 * erasing the cell and clearing the parent's lowest bit. completeRandomly walks the same stack but
 * draws digits at random, recording each draw so backtracking can remove exactly that digit.
 */
#include "SudokuSearch.h"

namespace
{
constexpr int rowOf (int cell) noexcept { return cell / 9; }
constexpr int columnOf (int cell) noexcept { return cell % 9; }
// Worked example: cell 40 (row 4, column 4) gives 3 * (40 / 27 = 1) + (40 % 9 = 4) / 3 = 4, the
// centre square.
constexpr int squareOf (int cell) noexcept { return 3 * (cell / 27) + (cell % 9) / 3; }

// Digit 1-9 maps to bit 0-8, so callers pass only nonzero digits.
constexpr SudokuSearch::Mask digitBit (int digit) noexcept { return (SudokuSearch::Mask) (1u << (digit - 1)); }

/** The 27 units in the order the hidden-single pass visits them: the nine first-index lines, the
    nine second-index lines, the nine squares; each unit's cells first index major. */
struct Units
{
    int cells[27][9];

    constexpr Units() : cells()
    {
        for (int n = 0; n < 9; ++n)
        {
            for (int k = 0; k < 9; ++k)
            {
                cells[n][k] = n * 9 + k;
                // Column n holds cells n, 9 + n, ..., 72 + n.
                cells[9 + n][k] = k * 9 + n;
                // Square n, k-th cell: for n = 4, k = 5 the row is 3 * 1 + 5 / 3 = 4 and the
                // column is 3 * 1 + 5 % 3 = 5, giving cell 41.
                cells[18 + n][k] = (3 * (n / 3) + k / 3) * 9 + 3 * (n % 3) + k % 3;
            }
        }
    }
};

constexpr Units units;
} // namespace

//==============================================================================
SudokuSearch::SudokuSearch (const SudokuGrid& grid)
{
    for (int cell = 0; cell < SudokuGrid::numCells; ++cell)
    {
        cells[cell] = 0;
        if (const auto digit = grid.getValue (rowOf (cell), columnOf (cell)); digit != 0)
        {
            const auto bit = digitBit (digit);

            for (const auto unit : { rowOf (cell), 9 + columnOf (cell), 18 + squareOf (cell) })
            {
                // Unit indices 0-8 select a row mask, 9-17 a column mask and 18-26 a square mask,
                // matching the order in units.
                auto& seen = unit < 9 ? rowDigits[unit] : unit < 18 ? columnDigits[unit - 9] : squareDigits[unit - 18];

                // A bit already present means the starting grid repeats this digit in the unit, so
                // all nine of its cells are marked as having no candidates.
                if ((seen & bit) != 0)
                    for (const auto c : units.cells[unit])
                        inRepeatingUnit[c] = true;

                seen |= bit;
            }

            cells[cell] = (std::uint8_t) digit;
        }
    }
}

// Each step clears the lowest set bit; the lowest one left is then isolated. For m = 0b10110
// (digits 2, 3, 5) and n = 1, one clear leaves 0b10100, so the result is 0b00100, digit 3. The
// result is 0 when n is at least the number of set bits.
SudokuSearch::Mask SudokuSearch::nthDigitBit (Mask m, int n) noexcept
{
    for (; n > 0; --n)
        m &= (Mask) (m - 1);

    return (Mask) (m & -m);
}

SudokuSearch::Mask SudokuSearch::freeDigits (int cell) const noexcept
{
    // Cells of a repeating unit get an empty list whatever the masks say, so the search dead-ends
    // there at once.
    if (inRepeatingUnit[cell])
        return 0;

    return (Mask) (allDigits & ~(rowDigits[rowOf (cell)] | columnDigits[columnOf (cell)] | squareDigits[squareOf (cell)]));
}

void SudokuSearch::place (int cell, int digit) noexcept
{
    // Erasing first removes the bits of any digit already in the cell, so solve can overwrite its
    // previous try without unplacing it.
    erase (cell);
    const auto bit = digitBit (digit);
    rowDigits[rowOf (cell)] |= bit;
    columnDigits[columnOf (cell)] |= bit;
    squareDigits[squareOf (cell)] |= bit;
    cells[cell] = (std::uint8_t) digit;
}

void SudokuSearch::erase (int cell) noexcept
{
    // An empty cell has no bits to clear, and digitBit must not be called with 0.
    if (cells[cell] == 0)
        return;

    // Only digits the search placed are erased, and those never repeat in a unit.
    const auto keep = (Mask) ~digitBit (cells[cell]);
    rowDigits[rowOf (cell)] &= keep;
    columnDigits[columnOf (cell)] &= keep;
    squareDigits[squareOf (cell)] &= keep;
    cells[cell] = 0;
}

void SudokuSearch::computeCandidates (int level, Mask* masks) const
{
    for (int cell = 0; cell < SudokuGrid::numCells; ++cell)
        masks[cell] = cells[cell] != 0 ? digitBit (cells[cell]) : freeDigits (cell);

    // Level 3 runs no pass and level 5 runs two.
    for (int pass = 3; pass < level; ++pass)
    {
        // Counting within a pass sees the lists as they were when the pass began; what it
        // changes is seen by the next pass.
        Mask snapshot[SudokuGrid::numCells];
        std::copy (masks, masks + SudokuGrid::numCells, snapshot);

        for (const auto& unit : units.cells)
        {
            Mask once = 0, twice = 0;
            for (const auto cell : unit)
            {
                // After the scan, a bit in once but not in twice is a digit that appears in
                // exactly one cell's list within the unit. For lists {1,2}, {2}, {2,3}: once =
                // {1,2,3} and twice = {2}, so digits 1 and 3 are hidden singles.
                twice |= (Mask) (once & snapshot[cell]);
                once |= snapshot[cell];
            }

            for (auto single = (Mask) (once & ~twice); single != 0; single &= (Mask) (single - 1))
            {
                const auto bit = (Mask) (single & -single);

                // Only one cell of the unit holds the digit, hence the break. A list already down
                // to one digit, such as a filled cell or one narrowed by another unit in this
                // pass, is left as it is.
                for (const auto cell : unit)
                {
                    if ((snapshot[cell] & bit) != 0)
                    {
                        if (countDigits (masks[cell]) > 1)
                            masks[cell] = bit;
                        break;
                    }
                }
            }
        }
    }
}

// The scan stops as soon as it finds an empty cell with no candidates, a dead end. It returns -1
// and leaves *list untouched when no cell is empty.
int SudokuSearch::chooseCell (int level, Mask* list) const
{
    // The empty cell with the shortest list; the first in scan order wins a tie.
    int best = -1, bestLength = 10;

    if (level <= 3)
    {
        for (int cell = 0; cell < SudokuGrid::numCells && bestLength > 0; ++cell)
        {
            if (cells[cell] != 0)
                continue;

            const auto m = freeDigits (cell);
            if (const auto length = countDigits (m); length < bestLength)
            {
                best = cell;
                bestLength = length;
                *list = m;
            }
        }

        return best;
    }

    Mask masks[SudokuGrid::numCells];
    computeCandidates (level, masks);

    for (int cell = 0; cell < SudokuGrid::numCells && bestLength > 0; ++cell)
    {
        if (cells[cell] == 0 && countDigits (masks[cell]) < bestLength)
        {
            best = cell;
            bestLength = countDigits (masks[cell]);
        }
    }

    if (best >= 0)
        *list = masks[best];

    return best;
}

SudokuSearch::Outcome SudokuSearch::solve (const Limits& limits, const bool& stop, bool stronger,
                                           juce::Array<SudokuGrid>* solutions)
{
    Outcome outcome;
    const auto numEmpty = getNumEmptyCells();
    // Level 3 means plain candidates; level 5 adds two hidden-single passes.
    const auto level = stronger ? 5 : 3;

    if (numEmpty == 0)
        return outcome;

    int depth = 0, numLevels = 0;
    long long counter = 0;

    for (;;)
    {
        // A level is created only the first time the search descends to this depth; its cell is
        // chosen from the grid as it stands at that moment.
        if (numLevels == depth)
        {
            auto& fresh = levels[numLevels++];
            fresh.cell = chooseCell (level, &fresh.list);
        }

        auto& current = levels[depth];

        if (current.list != 0)
        {
            place (current.cell, lowestDigitIndex (current.list) + 1);

            // counter restarts after each solution, so the later cap bounds the placements between
            // one solution and the next.
            const auto cap = outcome.numSolutions == 0 ? limits.firstSolutionCap : limits.laterSolutionCap;
            if (++counter > cap)
                break;

            ++depth;
            if (stop)
                break;

            // Every empty cell holds a digit, so this is a solution. The last level's lowest bit
            // is dropped and depth stepped back so the next pass tries that cell's next digit.
            if (depth == numEmpty)
            {
                if (solutions != nullptr)
                    solutions->add (toGrid());

                ++outcome.numSolutions;
                // placements records the placement count as it stood at the moment this solution
                // was found.
                outcome.placements = counter;
                current.list &= (Mask) (current.list - 1);
                --depth;

                if (outcome.numSolutions >= limits.maxSolutions)
                    break;

                counter = 0;
            }
        }
        else
        {
            // The list is exhausted: the cell is emptied, its level popped, and the digit the
            // parent just tried, always its lowest bit, is dropped.
            erase (current.cell);

            // An exhausted bottom level means the whole tree has been searched.
            if (depth == 0)
                break;

            --numLevels;
            --depth;
            levels[depth].list &= (Mask) (levels[depth].list - 1);
        }
    }

    return outcome;
}

void SudokuSearch::completeRandomly (juce::Random& random)
{
    const auto numEmpty = getNumEmptyCells();
    int depth = 0, numLevels = 0;

    while (depth < numEmpty)
    {
        if (numLevels == depth)
        {
            auto& fresh = levels[numLevels++];
            fresh.cell = chooseCell (5, &fresh.list);
        }

        auto& current = levels[depth];

        if (current.list != 0)
        {
            // The draw is stored so that a later dead end can remove exactly this digit from the
            // list.
            current.drawnIndex = random.nextInt (countDigits (current.list));
            place (current.cell, lowestDigitIndex (nthDigitBit (current.list, current.drawnIndex)) + 1);
            ++depth;
        }
        else
        {
            erase (current.cell);

            // Exhausted: the start cannot be completed (never the case for three filled
            // diagonal squares, which share no unit).
            if (depth == 0)
                break;

            --numLevels;
            --depth;
            auto& previous = levels[depth];
            // The parent's list has not changed since its draw, so the same index still picks the
            // same digit bit.
            previous.list &= (Mask) ~nthDigitBit (previous.list, previous.drawnIndex);
        }
    }

    jassert (getNumEmptyCells() == 0);
}

int SudokuSearch::getNumEmptyCells() const
{
    int n = 0;
    for (const auto digit : cells)
        n += digit == 0 ? 1 : 0;

    return n;
}

SudokuGrid SudokuSearch::toGrid() const
{
    SudokuGrid grid;
    // Empty cells are copied as 0, given digits as they are.
    for (int cell = 0; cell < SudokuGrid::numCells; ++cell)
        grid.setValue (cells[cell], rowOf (cell), columnOf (cell));

    return grid;
}
