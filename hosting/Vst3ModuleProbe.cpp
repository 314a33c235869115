// Only the VST3 interface declarations: nothing of the SDK's implementation is compiled here,
// and no framework header is included next to them.
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include "Vst3ModuleProbe.h"

#include <dlfcn.h>

namespace skelvane::hosting
{

namespace
{
// Prints the 16 bytes of a TUID in memory order as 32 upper-case hex digits with no separators.
juce::String hexOf (const Steinberg::TUID id)
{
    return juce::String::toHexString (reinterpret_cast<const unsigned char*> (id), 16, 0).toUpperCase();
}

juce::String fromChar8 (const Steinberg::char8* text, size_t capacity)
{
    // strnlen stops at the field's size, so a buffer without a terminating zero is still read
    // within bounds.
    return juce::String::fromUTF8 (text, (int) strnlen (text, capacity));
}

juce::String fromString128 (const Steinberg::Vst::String128 text)
{
    juce::String result;

    // Copies UTF-16 units one by one, up to the first zero or the 128-unit limit.
    for (int i = 0; i < 128 && text[i] != 0; ++i)
        result += (juce::juce_wchar) text[i];

    return result;
}

template <typename Interface>
struct Released
{
    ~Released() { if (p != nullptr) p->release(); }
    Interface* p = nullptr;
};
} // namespace

juce::File getVst3BinaryInBundle (const juce::File& bundle)
{
    // Only the x86_64 Linux path is looked up: Foo.vst3 gives
    // Foo.vst3/Contents/x86_64-linux/Foo.so.
    return bundle.getChildFile ("Contents/x86_64-linux").getChildFile (bundle.getFileNameWithoutExtension() + ".so");
}

std::optional<Vst3ModuleInfo> probeVst3Module (const juce::File& bundle, juce::String& error)
{
    const auto binary = getVst3BinaryInBundle (bundle);

    if (! binary.existsAsFile())
    {
        error = "no VST3 binary in " + bundle.getFullPathName();
        return {};
    }

    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here with dlerror's
    // text. RTLD_LOCAL keeps the module's symbols out of the global namespace.
    auto* handle = ::dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        error = "cannot load " + binary.getFullPathName() + ": " + juce::String (::dlerror());
        return {};
    }

    using ModuleEntryFn = bool (*) (void*);
    using ModuleExitFn = bool (*)();
    using GetFactoryFn = Steinberg::IPluginFactory* (PLUGIN_API*)();

    Vst3ModuleInfo info;
    auto moduleEntry = reinterpret_cast<ModuleEntryFn> (::dlsym (handle, "ModuleEntry"));
    auto moduleExit = reinterpret_cast<ModuleExitFn> (::dlsym (handle, "ModuleExit"));
    auto getFactory = reinterpret_cast<GetFactoryFn> (::dlsym (handle, "GetPluginFactory"));
    // ModuleEntry and ModuleExit are optional here; whether they are exported is only recorded.
    info.exportsModuleEntry = moduleEntry != nullptr;
    info.exportsModuleExit = moduleExit != nullptr;

    // GetPluginFactory is required, and an exported ModuleEntry must return true before the
    // factory is asked for. On this failure the library is closed without calling ModuleExit.
    if (getFactory == nullptr || (moduleEntry != nullptr && ! moduleEntry (handle)))
    {
        error = binary.getFullPathName() + " is not a usable VST3 module";
        ::dlclose (handle);
        return {};
    }

    {
        // This scope releases both factories before ModuleExit and dlclose run below.
        Released<Steinberg::IPluginFactory> factory { getFactory() };
        Released<Steinberg::IPluginFactory2> factory2;

        if (factory.p != nullptr)
        {
            Steinberg::PFactoryInfo factoryInfo {};

            if (factory.p->getFactoryInfo (&factoryInfo) == Steinberg::kResultOk)
            {
                info.vendor = fromChar8 (factoryInfo.vendor, sizeof (factoryInfo.vendor));
                info.url = fromChar8 (factoryInfo.url, sizeof (factoryInfo.url));
                info.email = fromChar8 (factoryInfo.email, sizeof (factoryInfo.email));
                info.factoryFlags = factoryInfo.flags;
            }

            // IPluginFactory2 is optional: when the query fails, factory2 stays null and each
            // class falls back to the basic information.
            factory.p->queryInterface (Steinberg::IPluginFactory2_iid, reinterpret_cast<void**> (&factory2.p));

            for (Steinberg::int32 i = 0, n = factory.p->countClasses(); i < n; ++i)
            {
                Vst3ClassInfo c;
                Steinberg::PClassInfo2 ci2 {};

                // The extended information adds flags, subcategories, vendor, version and SDK
                // version. A class that neither call can read is skipped.
                if (factory2.p != nullptr && factory2.p->getClassInfo2 (i, &ci2) == Steinberg::kResultOk)
                {
                    c.category = fromChar8 (ci2.category, sizeof (ci2.category));
                    c.name = fromChar8 (ci2.name, sizeof (ci2.name));
                    c.classId = hexOf (ci2.cid);
                    c.cardinality = ci2.cardinality;
                    c.classFlags = ci2.classFlags;
                    c.subCategories = fromChar8 (ci2.subCategories, sizeof (ci2.subCategories));
                    c.vendor = fromChar8 (ci2.vendor, sizeof (ci2.vendor));
                    c.version = fromChar8 (ci2.version, sizeof (ci2.version));
                    c.sdkVersion = fromChar8 (ci2.sdkVersion, sizeof (ci2.sdkVersion));
                }
                else
                {
                    Steinberg::PClassInfo ci {};

                    if (factory.p->getClassInfo (i, &ci) != Steinberg::kResultOk)
                        continue;

                    c.category = fromChar8 (ci.category, sizeof (ci.category));
                    c.name = fromChar8 (ci.name, sizeof (ci.name));
                    c.classId = hexOf (ci.cid);
                    c.cardinality = ci.cardinality;
                }

                info.classes.push_back (c);
            }
        }
    }

    if (moduleExit != nullptr)
        moduleExit();

    ::dlclose (handle);
    return info;
}

juce::String getVst3ControllerClassId (Steinberg::Vst::IComponent& component)
{
    Steinberg::TUID id {};

    // Gives an empty string when the component reports no controller class.
    if (component.getControllerClassId (id) != Steinberg::kResultOk)
        return {};

    return hexOf (id);
}

juce::StringArray getVst3ProgramNames (Steinberg::Vst::IComponent& component)
{
    juce::StringArray names;
    Released<Steinberg::Vst::IUnitInfo> units;

    // Gives an empty list when the component has no unit info or no program list.
    if (component.queryInterface (Steinberg::Vst::IUnitInfo_iid, reinterpret_cast<void**> (&units.p)) != Steinberg::kResultOk
        || units.p == nullptr || units.p->getProgramListCount() < 1)
        return names;

    Steinberg::Vst::ProgramListInfo list {};

    // Only the first program list, index 0, is read.
    if (units.p->getProgramListInfo (0, list) != Steinberg::kResultOk)
        return names;

    for (Steinberg::int32 i = 0; i < list.programCount; ++i)
    {
        Steinberg::Vst::String128 name {};

        // A program whose name cannot be read is skipped, so positions in the result may differ
        // from program indices.
        if (units.p->getProgramName (list.id, i, name) == Steinberg::kResultOk)
            names.add (fromString128 (name));
    }

    return names;
}

} // namespace skelvane::hosting
