#pragma once

#include "SudokuGrid.h"

#include <cstdint>

/** The counted depth-first search shared by the solver, the difficulty indicator and the
    complete-grid generator.

    It visits cells and tries digits in exactly the order the candidate lists give (the most
    constrained empty cell first, its digits in ascending order) and counts the same placements,
    but keeps each cell's candidate list as a bitmask and each level of the search as one cell and
    one mask, instead of copying grids and whole candidate structures. Ascending lists map one to
    one onto masks: the first entry is the lowest bit. */
class SudokuSearch
{
public:
    /** Bit d - 1 set: digit d is in the list. */
    using Mask = std::uint16_t;

    static constexpr Mask allDigits = 0x1FF;
    static constexpr int defaultPlacementCap = 5000;

    explicit SudokuSearch (const SudokuGrid& grid);

    /** The candidate lists of the current grid at `level` (3 or more): a cell holding a digit
        has only that digit; an empty cell every digit that creates no repeated digit in its two
        lines and its square; each level above 3 runs one hidden-single pass. */
    void computeCandidates (int level, Mask* masks) const;

    struct Limits
    {
        int maxSolutions = 1000;
        /** Placements allowed before the first solution and after each solution. A lower
            first cap ends a search early when a later verdict no longer depends on it. */
        long long firstSolutionCap = defaultPlacementCap;
        long long laterSolutionCap = defaultPlacementCap;
    };

    struct Outcome
    {
        int numSolutions = 0;
        /** Placements up to the last solution found, counted from the start or from the
            solution before it; 0 when none was found. */
        long long placements = 0;
    };

    /** Runs the counted search on the current grid. Candidates at level 5 when `stronger`, else 3.
        `stop` is read after every placement. Solutions are appended to `solutions` when given.
        The grid must hold at least one empty cell. */
    Outcome solve (const Limits& limits, const bool& stop, bool stronger, juce::Array<SudokuGrid>* solutions);

    /** Completes the grid with the same search at level 5, drawing each tried digit at random
        from the cell's list; a dead end removes the digit drawn at the level above. */
    void completeRandomly (juce::Random& random);

    int getNumEmptyCells() const;
    SudokuGrid toGrid() const;

    static int countDigits (Mask m) noexcept { return __builtin_popcount (m); }
    static int lowestDigitIndex (Mask m) noexcept { return __builtin_ctz (m); }
    /** The bit of the n-th digit (0-based, ascending) in m. */
    static Mask nthDigitBit (Mask m, int n) noexcept;

private:
    struct Level
    {
        int cell = 0;
        Mask list = 0;
        int drawnIndex = 0;
    };

    int chooseCell (int level, Mask* masks) const;
    Mask freeDigits (int cell) const noexcept;
    void place (int cell, int digit) noexcept;
    void erase (int cell) noexcept;

    std::uint8_t cells[SudokuGrid::numCells];
    Mask rowDigits[9] {}, columnDigits[9] {}, squareDigits[9] {};
    // Cells of a unit that already repeats a digit: every digit put there leaves the repeat, so
    // they never have a candidate. Placements never create a repeat, so this is fixed.
    bool inRepeatingUnit[SudokuGrid::numCells] {};
    Level levels[SudokuGrid::numCells];
};
