/*
 * Holds a slow reference for the solver and generator. candidates lists, for each cell, the digits
 * that cause no paradox, optionally narrowed by passes that pin a digit found in only one cell of
 * a row, column or box. chooseCell picks the empty cell with the shortest list. findSolution and
 * generateSolution walk cells depth-first with a stack of Level copies, where depth equals the
 * number of cells placed, and backtracking removes the tried digit from the parent level's list.
 */
#pragma once

#include <vector>

#include "sudoku/SudokuGridFunctions.h"

/* The search exactly as the game's rules describe it, with nothing made faster: grids copied and
   every unit re-checked for each candidate, whole candidate structures copied at every level.
   The fast search must try the same digits in the same order and count the same placements. */
namespace plain
{

inline SudokuGrid gridOf (std::initializer_list<int> values)
{
    jassert (values.size() == 81);
    SudokuGrid grid;
    grid.setData (values.begin());
    return grid;
}

inline void candidates (const SudokuGrid& grid, SudokuGridAvailable& out, int level)
{
    // Given cells get a one-digit list of their own value, so the unit passes count them like
    // pinned cells and never rewrite them.
    out.clear();

    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            if (grid.getValue (i, j) != 0)
                out.setValue ({ grid.getValue (i, j) }, i, j);

    for (int i = 0; i < 9; ++i)
    {
        for (int j = 0; j < 9; ++j)
        {
            if (grid.getValue (i, j) != 0)
                continue;

            auto copy = grid;
            for (int u = 1; u <= 9; ++u)
            {
                copy.setValue (u, i, j);
                if (! SudokuGridFunctions::detectParadoxes (copy, i, j))
                    out.getValue (i, j).add (u);
            }
        }
    }

    // Only levels above 3 run passes: level 3 runs none and level 5 runs two. Each pass counts
    // from a snapshot, so a pin found now affects counting only in the next pass.
    for (int pass = 3; pass < level; ++pass)
    {
        const auto snapshot = out;

        for (int kind = 0; kind < 3; ++kind)
        {
            for (int n = 0; n < 9; ++n)
            {
                int count[10] = {}, lastI[10] = {}, lastJ[10] = {};

                for (int k = 0; k < 9; ++k)
                {
                    // kind 0 walks row n, kind 1 column n and kind 2 box n; e.g. n = 4, k = 5
                    // gives i = 3 + 1 = 4 and j = 3 + 2 = 5, inside the centre box.
                    const auto i = kind == 0 ? n : kind == 1 ? k : 3 * (n / 3) + k / 3;
                    const auto j = kind == 0 ? k : kind == 1 ? n : 3 * (n % 3) + k % 3;

                    for (auto d : snapshot.getValue (i, j))
                    {
                        ++count[d];
                        lastI[d] = i;
                        lastJ[d] = j;
                    }
                }

                // Once a cell is pinned its list has size 1, so a second digit unique to that
                // cell, in this or a later unit, leaves the first pin in place.
                for (int d = 1; d <= 9; ++d)
                    if (count[d] == 1 && out.getValue (lastI[d], lastJ[d]).size() > 1)
                        out.setValue ({ d }, lastI[d], lastJ[d]);
            }
        }
    }
}

/** The shortest list among the empty cells, the first in scan order winning ties. */
inline void chooseCell (const SudokuGrid& grid, const SudokuGridAvailable& structure, int& bestI, int& bestJ)
{
    // 1000 only starts above any list length; the strict < keeps the first cell in scan order, and
    // when no cell is empty bestI and bestJ keep the caller's values.
    int bestLength = 1000;
    for (int i = 0; i < 9; ++i)
    {
        for (int j = 0; j < 9; ++j)
        {
            if (grid.getValue (i, j) == 0 && structure.getValue (i, j).size() < bestLength)
            {
                bestLength = structure.getValue (i, j).size();
                bestI = i;
                bestJ = j;
            }
        }
    }
}

struct Level
{
    SudokuGridAvailable structure;
    // drawn is the index generateSolution picked from this level's list, so backtracking can
    // remove that digit; findSolution always takes index 0.
    int i = 0, j = 0, drawn = 0;
};

struct Outcome
{
    juce::Array<SudokuGrid> solutions;
    // The counter's value when the latest solution was found, counted from the solution before it.
    long long placements = 0;
};

inline Outcome findSolution (const SudokuGrid& grid, int maxSolutions, bool stronger)
{
    Outcome outcome;
    auto work = grid;
    const auto numEmpty = SudokuGridFunctions::getNumEmptyCasesLeft (grid);
    const auto level = stronger ? 5 : 3;
    if (maxSolutions <= 0)
        maxSolutions = 1000;

    std::vector<Level> stack;
    SudokuGridAvailable working;
    int depth = 0;
    long long counter = 0;

    for (;;)
    {
        int i = 0, j = 0;
        // A level already on the stack means the search came back to this depth, so its stored
        // list, minus the digits already tried, is reused rather than recomputed.
        if ((int) stack.size() > depth)
        {
            working = stack[(size_t) depth].structure;
            i = stack[(size_t) depth].i;
            j = stack[(size_t) depth].j;
        }
        else
        {
            candidates (work, working, level);
            chooseCell (work, working, i, j);
            stack.push_back ({ working, i, j });
        }

        // list refers into working, a copy, which is why the removals below go to stack.back()
        // instead.
        const auto& list = working.getValue (i, j);
        if (! list.isEmpty())
        {
            work.setValue (list[0], i, j);
            // More than 5000 placements since the last solution stops the search with whatever
            // solutions it has so far.
            if (++counter > 5000)
                break;

            if (++depth == numEmpty)
            {
                outcome.solutions.add (work);
                // The digit just placed is index 0 of the deepest level's list; removing it makes
                // the next pass of the loop try that cell's following candidate.
                stack.back().structure.getValue (stack.back().i, stack.back().j).remove (0);
                outcome.placements = counter;
                --depth;

                if (outcome.solutions.size() == maxSolutions)
                    break;

                counter = 0;
            }
        }
        else
        {
            work.setValue (0, i, j);
            if (depth == 0)
                break;

            stack.pop_back();
            stack.back().structure.getValue (stack.back().i, stack.back().j).remove (0);
            --depth;
        }
    }

    return outcome;
}

inline double indicator (const SudokuGrid& grid)
{
    const auto outcome = findSolution (grid, 2, false);
    if (outcome.solutions.size() != 1)
        return -1.0;

    // e.g. 150 placements for 50 empty cells give log 3, about 1.10; no solution, or a second one,
    // returns -1 instead.
    return std::log ((double) outcome.placements / SudokuGridFunctions::getNumEmptyCasesLeft (grid));
}

inline SudokuGrid generateSolution (long long seed)
{
    juce::Random random;
    random.setSeed (seed);
    SudokuGrid work;

    // The three diagonal boxes share no row or column, so independent random permutations there
    // cannot conflict; k / 3 and k % 3 fill each box row by row.
    for (int square = 0; square < 3; ++square)
    {
        juce::Array<int> digits { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
        for (int k = 0; k < 9; ++k)
        {
            const auto index = random.nextInt (digits.size());
            work.setValue (digits[index], 3 * square + k / 3, 3 * square + k % 3);
            digits.remove (index);
        }
    }

    const auto numEmpty = SudokuGridFunctions::getNumEmptyCasesLeft (work);
    std::vector<Level> stack;
    SudokuGridAvailable working;
    int depth = 0;

    while (depth < numEmpty)
    {
        if ((int) stack.size() <= depth)
        {
            candidates (work, working, 5);
            int i = 0, j = 0;
            chooseCell (work, working, i, j);
            stack.push_back ({ working, i, j });
        }

        auto& current = stack[(size_t) depth];
        auto& list = current.structure.getValue (current.i, current.j);

        if (! list.isEmpty())
        {
            // Drawing from juce::Random seeded above makes the finished grid depend on the seed
            // alone.
            current.drawn = random.nextInt (list.size());
            work.setValue (list[current.drawn], current.i, current.j);
            ++depth;
        }
        else
        {
            work.setValue (0, current.i, current.j);
            // With nothing left to try at depth 0, the loop stops and the grid is returned
            // unfinished.
            if (depth == 0)
                break;

            stack.pop_back();
            auto& previous = stack.back();
            previous.structure.getValue (previous.i, previous.j).remove (previous.drawn);
            --depth;
        }
    }

    return work;
}

} // namespace plain
