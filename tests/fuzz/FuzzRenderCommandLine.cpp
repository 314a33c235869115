// The renderer's command line: any arguments, and any "ID=value" assignment resolved against the
// plug-in's parameters. A command line that is accepted has sane numbers; an assignment either
// resolves to a parameter and a value in its range or says why not.
#include "FuzzSupport.h"

#include <hosting/ParameterAssignment.h>
#include <skelvane-render/CommandLine.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace skelvane::hosting;

/** The processor's host parameters, shown the way the hosted modules show them. */
class ProcessorAsHostedPlugin final : public HostedPlugin
{
public:
    explicit ProcessorAsHostedPlugin (SkelvaneAudioProcessor& p) : processor (p) {}

    PluginIdentity getIdentity() const override
    {
        PluginIdentity identity;
        identity.name = processor.getName();
        return identity;
    }
    int getNumParameters() const override { return processor.getParameters().size(); }

    HostedParameter getParameter (int index) const override
    {
        HostedParameter result;

        if (auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]))
        {
            result.name = p->getName (1024);
            result.label = p->getLabel();
            result.numericId = numericParameterIdFor (p->paramID);
            result.defaultNormalised = p->getDefaultValue();

            if (p->isDiscrete() && p->getNumSteps() > 1)
                result.numSteps = p->getNumSteps();
        }

        return result;
    }

    float getValue (int index) const override { return processor.getParameters()[index]->getValue(); }
    bool setValue (int, float) override { return false; }
    juce::String getText (int index, float normalised) const override { return processor.getParameters()[index]->getText (normalised, 1024); }

    std::optional<float> getValueForText (int index, const juce::String& text) const override
    {
        return processor.getParameters()[index]->getValueForText (text);
    }

    void setNonRealtime (bool) override {}
    bool prepare (double, int) override { return false; }
    void process (juce::AudioBuffer<float>&, const HostTransport&) override {}
    void release() override {}
    juce::MemoryBlock getState() override
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }
    bool setState (const juce::MemoryBlock&) override { return false; }
    void serviceMainThread (int) override {}

private:
    SkelvaneAudioProcessor& processor;
};

void checkAssignment (const std::vector<SettableParameter>& parameters, const juce::String& assignment)
{
    juce::String error;
    const auto resolved = resolveParameterAssignment (parameters, assignment, error);

    if (! resolved.has_value())
    {
        FUZZ_CHECK (error.isNotEmpty());
        return;
    }

    FUZZ_CHECK (juce::isPositiveAndBelow (resolved->index, (int) parameters.size()));
    const auto v = resolved->normalised;
    FUZZ_CHECK (std::isfinite (v) && v >= 0.0f && v <= 1.0f);

    // A switch or a list resolves to one of its steps.
    if (const auto steps = parameters[(size_t) resolved->index].texts.size(); steps > 1)
    {
        const auto step = v * (float) (steps - 1);
        FUZZ_CHECK (std::abs (step - std::round (step)) < 1.0e-4f);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    skelvane::fuzz::setUpEnvironment();
    static ProcessorAsHostedPlugin plugin (skelvane::fuzz::sharedProcessor());
    static const auto parameters = listSettableParameters (plugin);

    // Arguments are separated by zero bytes and each ends in one, as the system hands them to a
    // program; they are read as the renderer's main() reads argv.
    std::vector<std::string> pieces { "skelvane-render" };
    const auto* end = data + size;

    for (auto* start = data; start <= end;)
    {
        const auto* stop = std::find (start, end, (uint8_t) 0);
        pieces.emplace_back (reinterpret_cast<const char*> (start), (size_t) (stop - start));
        start = stop + 1;
    }

    std::vector<const char*> argv;

    for (const auto& piece : pieces)
        argv.push_back (piece.c_str());

    juce::StringArray args;

    if (skelvane::render::argumentsFromSystem ((int) argv.size(), argv.data(), args).isNotEmpty())
        return 0;

    skelvane::render::Options options;

    if (skelvane::render::parseCommandLine (args, options).isEmpty())
    {
        FUZZ_CHECK (options.blockSize >= 1 && options.blockSize <= 65536);
        FUZZ_CHECK (! options.bpm.has_value() || (*options.bpm >= 20.0 && *options.bpm <= 999.0));
        FUZZ_CHECK (options.module != juce::File() || options.dryDemo != juce::File());
        FUZZ_CHECK (options.info || options.output != juce::File() || options.dryDemo != juce::File());
        FUZZ_CHECK (options.jobs >= 1 && options.jobs <= 64);
        FUZZ_CHECK (! options.tailSeconds.has_value() || (*options.tailSeconds >= 0.0 && *options.tailSeconds <= 600.0));
        FUZZ_CHECK (! options.normalizeDb.has_value() || (*options.normalizeDb >= -60.0 && *options.normalizeDb <= 0.0));
    }

    for (const auto& a : args)
        checkAssignment (parameters, a);

    return 0;
}
