#include <benchmark/benchmark.h>

#include <JuceHeader.h>

// Reading a document from outside with libexpat against the framework's own parser, which read
// them before: the cost of parsing outside text with a parser made for hostile input.
namespace
{
juce::String documentText (int which)
{
    const juce::File source (SKELVANE_SOURCE_DIR);
    return which == 0 ? source.getChildFile ("resources/Presets/Surf Tremolo.pst").loadFileAsString()
                      : source.getChildFile ("resources/SkelvaneHelp.xml").loadFileAsString();
}

const char* documentName (int which)
{
    return which == 0 ? "preset" : "help";
}
} // namespace

static void BM_XmlStrictReader (benchmark::State& state)
{
    const auto text = documentText ((int) state.range (0));

    for (auto _ : state)
        benchmark::DoNotOptimize (juce::zenko::StrictXmlReader::parse (text));

    state.SetLabel (documentName ((int) state.range (0)));
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
}

static void BM_XmlFrameworkParser (benchmark::State& state)
{
    const auto text = documentText ((int) state.range (0));

    for (auto _ : state)
        benchmark::DoNotOptimize (juce::XmlDocument (text).getDocumentElement());

    state.SetLabel (documentName ((int) state.range (0)));
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
}

BENCHMARK (BM_XmlStrictReader)->Arg (0)->Arg (1);
BENCHMARK (BM_XmlFrameworkParser)->Arg (0)->Arg (1);
