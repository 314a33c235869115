// Prints the benchmark figures as tables: skelvane-bench-summary results.json
//
// Where a peer was measured in the same run (the framework's smoothers, filters and convolution,
// the whole processBlock for the non-finite guard) the table gives the ratio beside it, since
// ratios survive a change of machine far better than absolute times.

#include <JuceHeader.h>

#include <cstdio>
#include <map>

using namespace juce;

namespace
{
// Index of the parsed benchmark objects by their reported name. Every table reads its figures
// through it, and a missing benchmark or counter comes back as 0.
struct Results
{
    // An ordered map, so the prefix search in find visits names in lexicographic order. A
    // duplicate name in the JSON keeps only the entry stored last.
    std::map<String, DynamicObject::Ptr> byName;

    /** The benchmark of that name, or else the first whose name starts with it (names carry
        suffixes such as "/iterations:7500/manual_time"). */
    const DynamicObject* find (const String& name) const
    {
        // An exact match wins over any prefix match.
        if (const auto it = byName.find (name); it != byName.end())
            return it->second.get();

        // When several names share the prefix, the lexicographically smallest one is returned.
        for (const auto& [key, object] : byName)
            if (key.startsWith (name))
                return object.get();

        return nullptr;
    }

    // Yields 0.0 both for an absent benchmark and for an absent counter. Callers treat 0 as "not
    // measured", which printRatio turns into a dash.
    double counter (const String& name, const char* key) const
    {
        if (const auto* b = find (name))
            if (b->hasProperty (key))
                return (double) b->getProperty (key);

        return 0.0;
    }

    // The per_sample counter is in seconds, so multiplying by 1e9 gives nanoseconds; for example,
    // 2.5e-9 becomes 2.5 ns.
    double nanosecondsPerSample (const String& name) const { return counter (name, "per_sample") * 1.0e9; }
};

// A ratio is printed only when both figures are positive, so a missing measurement never shows as
// 0 x or infinity. Otherwise a dash fills the same column width.
void printRatio (double value, double peer)
{
    if (value > 0.0 && peer > 0.0)
        std::printf ("  %6.2f x", value / peer);
    else
        std::printf ("  %8s", "-");
}

// Each row names our benchmark and optionally a framework peer. Rows without a peer show dashes in
// the peer and ratio columns.
void printBlocks (const Results& r)
{
    struct Row { const char* label; const char* name; const char* peer; };
    const Row rows[] = {
        { "LFO sine", "BM_LowFrequencyOscillator/type:0", nullptr },
        { "LFO triangle", "BM_LowFrequencyOscillator/type:1", nullptr },
        { "LFO saw", "BM_LowFrequencyOscillator/type:2", nullptr },
        { "LFO square", "BM_LowFrequencyOscillator/type:3", nullptr },
        { "LinearSmoothedValue", "BM_LinearSmoothedValue", "BM_Peer_JuceLinearSmoothedValue" },
        { "LogSmoothedValue", "BM_LogSmoothedValue", "BM_Peer_JuceMultiplicativeSmoothedValue" },
        { "TPTFilter1stOrder", "BM_TPTFilter1stOrder", "BM_Peer_JuceFirstOrderTPTFilter" },
        { "TPTFilterSVF", "BM_TPTFilterSVF", "BM_Peer_JuceStateVariableTPTFilter" },
        { "TPTFilterSVFPlus tilt, settled", "BM_TPTFilterSVFPlusTilt/gliding:0", nullptr },
        { "TPTFilterSVFPlus tilt, gliding", "BM_TPTFilterSVFPlusTilt/gliding:1", nullptr },
        { "BallisticsRMSFilter", "BM_BallisticsRMSFilter", nullptr },
        { "BallisticsFilter", "BM_BallisticsFilter", nullptr },
        { "Triode stage", "BM_CommonCathodeTriodeAmplifierStage", nullptr },
        { "EnvelopeGenerator", "BM_EnvelopeGenerator", nullptr },
    };

    std::printf ("\nSignal-processing blocks at 48 kHz (ns per sample)\n");
    std::printf ("%-32s %10s %14s %10s\n", "block", "ours", "framework peer", "ours/peer");

    for (const auto& row : rows)
    {
        const auto ours = r.nanosecondsPerSample (row.name);
        // A row with no peer gets 0, which selects the dash branches below.
        const auto peer = row.peer != nullptr ? r.nanosecondsPerSample (row.peer) : 0.0;
        std::printf ("%-32s %10.2f ", row.label, ours);

        if (peer > 0.0)
            std::printf ("%14.2f", peer);
        else
            std::printf ("%14s", "-");

        printRatio (ours, peer);
        std::printf ("\n");
    }
}

void printProcessor (const Results& r)
{
    std::printf ("\nWhole processBlock: real-time factor (seconds of audio per CPU second)\n");
    std::printf ("%8s %6s %14s %14s %12s\n", "rate", "block", "spring off", "spring on", "off/on");

    // Walks three rates times seven block sizes, giving 21 rows. The spring-off and spring-on
    // benchmarks differ only in the trailing 0 or 1.
    for (const auto rate : { 44100, 48000, 96000 })
    {
        for (const auto block : { 32, 64, 128, 256, 512, 1024, 2048 })
        {
            // For 48000 and 512 this builds "processBlockBenchmark/rate:48000/block:512/spring:".
            // find then matches the full name by prefix, including any suffixes.
            const auto base = "processBlockBenchmark/rate:" + String (rate) + "/block:" + String (block) + "/spring:";
            const auto off = r.counter (base + "0", "realtime_factor");
            const auto on = r.counter (base + "1", "realtime_factor");
            std::printf ("%8d %6d %14.1f %14.1f", rate, block, off, on);
            // Real-time factors are higher when faster, so off/on above 1 shows how much the
            // spring costs. For example, 400 off against 200 on prints 2.00 x.
            printRatio (off, on);
            std::printf ("\n");
        }
    }
}

void printTriodeAgainstFloor (const Results& r)
{
    // The floor is the bare recurrence, two channels interleaved, measured in the same run.
    const auto ours = r.nanosecondsPerSample ("BM_CommonCathodeTriodeAmplifierStage");
    // The floor comes from the same run, so the ratio compares both under the same machine
    // conditions.
    const auto floor = r.nanosecondsPerSample ("BM_TriodeFloor");
    std::printf ("\nTriode stage against its floor, stereo, 48 kHz (ns per stereo frame)\n");
    std::printf ("%-44s %10.2f\n%-44s %10.2f\n%-44s", "triode stage", ours, "bare recurrence (floor)", floor, "stage / floor");
    printRatio (ours, floor);
    std::printf ("\n");
}

void printStages (const Results& r)
{
    // Stage benchmarks report a per_frame counter in seconds; this converts it to nanoseconds per
    // stereo frame.
    const auto perFrame = [&r] (const String& name) { return r.counter (name, "per_frame") * 1.0e9; };

    struct Row { const char* label; const char* name; };
    const Row tremoloRows[] = {
        { "bypass LED", "BM_Stage_BypassLED" },
        { "envelope (detector, gate, envelope, LED)", "BM_Stage_Envelope" },
        { "LFO and smoothers (rate, depth, LED)", "BM_Stage_LFO" },
        { "triode path (bias, gains, triode, output", "BM_Stage_TriodePath" },
        { "waveform traces", "BM_Stage_Traces" },
    };
    const Row springRows[] = {
        { "convolution (with its make-up gain)", "BM_Stage_Convolution" },
        { "tone filter", "BM_Stage_ToneFilter" },
        { "spring mixer", "BM_Stage_SpringMixer" },
    };

    std::printf ("\nOne processBlock by stage, stereo, 48 kHz, block 256 (ns per stereo frame)\n");
    double tremoloSum = 0.0, springSum = 0.0;

    for (const auto& row : tremoloRows)
    {
        const auto ns = perFrame (row.name);
        tremoloSum += ns;
        std::printf ("%-48s %10.2f\n", row.label, ns);

        // The triode-path label is cut off in the row table and finished here on its own line.
        // Below it, the triode's separate benchmark is printed for comparison.
        if (String (row.name) == "BM_Stage_TriodePath")
            std::printf ("%-48s\n%-48s %10.2f\n", "  filter, blend, modulation filters)",
                         "  of which the triode (its own benchmark)", r.nanosecondsPerSample ("BM_CommonCathodeTriodeAmplifierStage"));
    }

    // The "rest" line is the whole spring-off block minus the sum of the tremolo stages. It can
    // come out negative when the stage measurements add up to more than the whole.
    const auto off = perFrame ("BM_Stage_WholeProcessBlock/spring:0");
    std::printf ("%-48s %10.2f\n%-48s %10.2f\n%-48s %10.2f\n", "sum of the tremolo's stages", tremoloSum,
                 "whole processBlock, spring off", off, "  rest (guard, pieces, parameters)", off - tremoloSum);

    for (const auto& row : springRows)
    {
        const auto ns = perFrame (row.name);
        springSum += ns;
        std::printf ("%-48s %10.2f\n", row.label, ns);
    }

    // The spring-on rest subtracts both stage sums from the spring-on whole block.
    const auto on = perFrame ("BM_Stage_WholeProcessBlock/spring:1");
    std::printf ("%-48s %10.2f\n%-48s %10.2f\n%-48s %10.2f\n", "sum of all stages", tremoloSum + springSum,
                 "whole processBlock, spring on", on, "  rest", on - tremoloSum - springSum);

    // Turns nanoseconds per stereo frame at 48 kHz into seconds of audio per CPU second. For
    // example, 100 ns gives 1e9 / (100 * 48000) ≈ 208.3. A missing figure yields 0 instead of
    // dividing by zero.
    const auto factor = [] (double ns) { return ns > 0.0 ? 1.0e9 / (ns * 48000.0) : 0.0; };
    std::printf ("%-48s %10.1f\n%-48s %10.1f\n", "real-time factor, spring off", factor (off), "real-time factor, spring on", factor (on));
}

void printConvolution (const Results& r)
{
    std::printf ("\nSpring convolution, stereo, 48 kHz: thread CPU time per callback (microseconds)\n");
    std::printf ("%6s %10s %10s %11s %11s %15s %16s %11s %10s\n", "block", "ours mean", "ours worst", "worst/mean",
                 "cycle/mean", "framework mean", "framework worst", "worst/mean", "ours/fw");

    for (const auto block : { 32, 64, 128, 256, 512, 1024, 2048 })
    {
        // The trailing slash ends the prefix at the block number, so block 32 cannot match a name
        // that begins with 320.
        const auto ours = "SuperConvolution/" + String (block) + "/";
        const auto peer = "FrameworkConvolution/" + String (block) + "/";
        // These counters are already in microseconds and are printed as they are. Each division
        // guards against a zero mean.
        const auto mean = r.counter (ours, "mean_us"), worst = r.counter (ours, "worst_us");
        const auto cycle = r.counter (ours, "cycle_worst_us");
        const auto peerMean = r.counter (peer, "mean_us"), peerWorst = r.counter (peer, "worst_us");

        // cycle/mean: the costliest position in the 2048-sample tail cycle, averaged over the
        // run, i.e. the schedule's own peak without the machine's interrupts.
        std::printf ("%6d %10.2f %10.2f %11.2f %11.2f %15.2f %16.2f %11.2f", block, mean, worst,
                     mean > 0.0 ? worst / mean : 0.0, mean > 0.0 ? cycle / mean : 0.0,
                     peerMean, peerWorst, peerMean > 0.0 ? peerWorst / peerMean : 0.0);
        printRatio (mean, peerMean);
        std::printf ("\n");
    }
}

void printGuard (const Results& r)
{
    // processBlock at 48 kHz, 512 samples, spring off: seconds of audio per second, per stereo frame.
    const auto factor = r.counter ("processBlockBenchmark/rate:48000/block:512/spring:0", "realtime_factor");
    // Inverts the real-time factor into time per frame, then also divides by the two channels to
    // get nanoseconds per channel sample, matching the guard's per-sample figure. For example, a
    // factor of 200 gives 1e9 / (200 * 48000 * 2) ≈ 52.08 ns.
    const auto processNs = factor > 0.0 ? 1.0e9 / (factor * 48000.0 * 2.0) : 0.0;
    const auto guardNs = r.nanosecondsPerSample ("BM_NonFiniteGuard");

    std::printf ("\nNon-finite input guard on finite audio (ns per sample)\n");
    std::printf ("%-40s %10.3f\n", "guard", guardNs);
    std::printf ("%-40s %10.2f\n", "whole processBlock (48 kHz, 512, spring off)", processNs);
    std::printf ("%-40s ", "guard / processBlock");

    // The guard's cost is shown as a percentage of the processBlock time per sample; without a
    // processBlock figure only a dash is printed.
    if (processNs > 0.0)
        std::printf ("%9.2f %%\n", 100.0 * guardNs / processNs);
    else
        std::printf ("%10s\n", "-");
}
void printSudoku (const Results& r)
{
    // The window waits while a puzzle is made; Hard's 95th percentile is held to 250 ms.
    constexpr double budgetMs = 250.0;
    std::printf ("\nSudoku puzzle generation, wall time per puzzle (ms)\n");
    std::printf ("%-10s %10s %10s %10s %12s %13s %14s\n", "difficulty", "median", "p95", "worst", "p95/median",
                 "p95 of budget", "empty cells");

    const char* const names[] = { "Easy", "Medium", "Hard" };
    // Difficulties run from 1 to 3 in the benchmark names, while names is indexed from 0, hence
    // difficulty - 1.
    for (int difficulty = 1; difficulty <= 3; ++difficulty)
    {
        const auto name = "BM_SudokuGenerateProblem/difficulty:" + String (difficulty);
        const auto median = r.counter (name, "median_ms"), p95 = r.counter (name, "p95_ms");
        std::printf ("%-10s %10.2f %10.2f %10.2f", names[difficulty - 1], median, p95, r.counter (name, "worst_ms"));
        printRatio (p95, median);
        // Shows p95 as a share of the 250 ms budget; for example, a p95 of 100 ms prints 40.00 %.
        // A missing p95 prints 0 %.
        std::printf (" %11.2f %% %14.1f\n", 100.0 * p95 / budgetMs, r.counter (name, "empty_cells"));
    }

    // plain:0 is the fast indicator and plain:1 the plain search, so plain/fast shows how many
    // times faster the fast one is.
    const auto fast = r.counter ("BM_SudokuIndicator/plain:0", "per_puzzle_us");
    const auto plainSearch = r.counter ("BM_SudokuIndicator/plain:1", "per_puzzle_us");
    std::printf ("\nDifficulty indicator on Hard puzzles (microseconds per puzzle)\n");
    std::printf ("%-10s %10.1f\n%-10s %10.1f\n%-10s", "fast", fast, "plain", plainSearch, "plain/fast");
    printRatio (plainSearch, fast);
    std::printf ("\n");
}

void printXmlReader (const Results& r)
{
    // Outside XML goes through libexpat; the framework's parser is the peer it replaced.
    std::printf ("\nXML reading (microseconds per document, CPU)\n");
    std::printf ("%-12s %10s %10s %10s\n", "document", "ours", "framework", "ratio");
    const char* const names[] = { "preset", "help texts" };

    for (int which = 0; which < 2; ++which)
    {
        // Dividing by 1000 gives the microseconds in the heading only when the benchmarks report
        // cpu_time in nanoseconds.
        const auto ours = r.counter ("BM_XmlStrictReader/" + String (which), "cpu_time") / 1000.0;
        const auto peer = r.counter ("BM_XmlFrameworkParser/" + String (which), "cpu_time") / 1000.0;
        std::printf ("%-12s %10.1f %10.1f", names[which], ours, peer);
        printRatio (ours, peer);
        std::printf ("\n");
    }
}

void printEditor (const Results& r)
{
    std::printf ("\nEditor (milliseconds of CPU)\n");
    std::printf ("%-44s %10s %10s %10s\n", "", "very small", "normal", "very large");
    struct Row { const char* label; const char* name; };
    const Row rows[] = {
        { "noise texture, blended per pixel", "BM_EditorNoiseTexture/" },
        { "noise texture, a 1 x 1 fill per pixel (peer)", "BM_EditorNoiseTexturePerPixelFills/" },
        { "open, lay out, paint once, close", "BM_EditorOpenPaintClose/" },
    };

    for (const auto& row : rows)
    {
        std::printf ("%-44s", row.label);

        // Size indices 0, 2 and 4 fill the very small, normal and very large columns. Here
        // cpu_time is printed without conversion, as milliseconds.
        for (const auto size : { 0, 2, 4 })
            std::printf (" %10.2f", r.counter (row.name + String (size), "cpu_time"));

        std::printf ("\n");
    }
}
} // namespace

int main (int argc, char** argv)
{
    // Exit code 2 means a wrong argument count, and 1 means a file without a benchmark array.
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: skelvane-bench-summary results.json\n");
        return 2;
    }

    // A relative argument is resolved against the working directory.
    const File file (File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const auto json = JSON::parse (file.loadFileAsString());
    // An unreadable file or bad JSON parses to a void value, whose "benchmarks" has no array, so
    // it ends up in the error branch below.
    const auto* benchmarks = json["benchmarks"].getArray();

    if (benchmarks == nullptr)
    {
        std::fprintf (stderr, "%s holds no benchmark results\n", file.getFullPathName().toRawUTF8());
        return 1;
    }

    Results results;
    // Entries that are not JSON objects are skipped.
    for (const auto& b : *benchmarks)
        if (auto* object = b.getDynamicObject())
            results.byName[b["name"].toString()] = object;

    // The tables print in this fixed order, whatever order the JSON holds.
    printBlocks (results);
    printTriodeAgainstFloor (results);
    printProcessor (results);
    printStages (results);
    printConvolution (results);
    printGuard (results);
    printSudoku (results);
    printXmlReader (results);
    printEditor (results);
    return 0;
}
