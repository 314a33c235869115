#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace Steinberg::Vst { class IComponent; }

namespace skelvane::hosting
{

/** One class of a VST3 module's factory. */
struct Vst3ClassInfo
{
    juce::String category;      // e.g. "Audio Module Class"
    juce::String name;
    juce::String classId;       // 32 upper-case hex digits, in the byte order of the interface
    int cardinality = 0;
    juce::uint32 classFlags = 0;
    juce::String subCategories, vendor, version, sdkVersion;
};

/** What a VST3 module's factory declares, read straight from its entry points. */
struct Vst3ModuleInfo
{
    juce::String vendor, url, email;
    int factoryFlags = 0;
    std::vector<Vst3ClassInfo> classes;
    bool exportsModuleEntry = false, exportsModuleExit = false;
};

/** Opens the bundle's Linux binary, calls ModuleEntry and GetPluginFactory and reads the
    factory and class information; null with a reason when it cannot. */
std::optional<Vst3ModuleInfo> probeVst3Module (const juce::File& bundle, juce::String& error);

/** The Linux binary inside a bundle ("X.vst3/Contents/x86_64-linux/X.so"). */
juce::File getVst3BinaryInBundle (const juce::File& bundle);

/** The processor component's controller class id, in the same hex form as Vst3ClassInfo. */
juce::String getVst3ControllerClassId (Steinberg::Vst::IComponent& component);

/** The names of the component's first program list, as a host reads them now. */
juce::StringArray getVst3ProgramNames (Steinberg::Vst::IComponent& component);

} // namespace skelvane::hosting
