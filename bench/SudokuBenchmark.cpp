#include <benchmark/benchmark.h>

#include <JuceHeader.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "sudoku/SudokuGridFunctions.h"

// The plain search, exactly as the rules describe it, is the peer of the indicator benchmark.
#include "../tests/plugin/sudoku/PlainSudokuSearch.h"

namespace
{
/** One puzzle generation per iteration, each from its own seeds, as the game's change callback
    runs it on the message thread (the window waits). Reports the median and the 95th
    percentile of the wall time per puzzle, in milliseconds. */
void BM_SudokuGenerateProblem (benchmark::State& state)
{
    const auto difficulty = (int) state.range (0);
    std::vector<double> milliseconds;
    long long seed = 1700000000000LL;
    int emptyCells = 0;

    for (auto _ : state)
    {
        SudokuProblem problem;
        const auto start = std::chrono::steady_clock::now();
        SudokuGridFunctions::generateProblem (problem, difficulty, seed, seed * 31 + 7);
        const auto end = std::chrono::steady_clock::now();

        milliseconds.push_back (std::chrono::duration<double, std::milli> (end - start).count());
        emptyCells += SudokuGridFunctions::getNumEmptyCasesLeft (problem.problem);
        seed += 977;
        benchmark::DoNotOptimize (problem);
    }

    std::sort (milliseconds.begin(), milliseconds.end());
    const auto at = [&] (double fraction)
    {
        return milliseconds[std::min (milliseconds.size() - 1, (size_t) (fraction * (double) milliseconds.size()))];
    };

    state.counters["median_ms"] = at (0.5);
    state.counters["p95_ms"] = at (0.95);
    state.counters["worst_ms"] = milliseconds.back();
    state.counters["empty_cells"] = (double) emptyCells / (double) milliseconds.size();
}

/** A fixed set of Hard puzzles, generated once. */
const std::vector<SudokuGrid>& hardPuzzles()
{
    static const auto puzzles = []
    {
        std::vector<SudokuGrid> result;
        for (long long seed = 1; seed <= 8; ++seed)
        {
            SudokuProblem problem;
            SudokuGridFunctions::generateProblem (problem, 3, seed, seed);
            result.push_back (problem.problem);
        }
        return result;
    }();

    return puzzles;
}

/** The difficulty indicator over the Hard puzzles: the fast search (range 0) against the plain
    one (range 1). */
void BM_SudokuIndicator (benchmark::State& state)
{
    const auto usePlain = state.range (0) != 0;
    const auto& puzzles = hardPuzzles();

    for (auto _ : state)
        for (const auto& puzzle : puzzles)
            benchmark::DoNotOptimize (usePlain ? plain::indicator (puzzle) : SudokuGridFunctions::getIndicatorDifficulty (puzzle));

    state.counters["per_puzzle_us"] = benchmark::Counter ((double) puzzles.size() * 1.0e-6,
                                                          benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel (usePlain ? "plain" : "fast");
}
} // namespace

BENCHMARK (BM_SudokuGenerateProblem)->ArgName ("difficulty")->Arg (1)->Arg (2)->Arg (3)->Iterations (120)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SudokuIndicator)->ArgName ("plain")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
