// VST3 state: any bytes a host hands to the VST3 module's processor component, read by the
// framework's VST3 client (with our guard in front of it) and then by the processor. This target
// is the module itself, linked into the fuzzer: the client's entry points, its trailer reading
// and our processor. A damaged trailer changes nothing; nothing at all may read out of bounds.
#include "FuzzSupport.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

#include "vst3/Vst3StateTrailer.h"

extern "C" bool ModuleEntry (void*);
extern "C" Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();

namespace
{
using namespace Steinberg;

/** The module's processor component, made through its factory the way a host makes it. */
Vst::IComponent* makeComponent()
{
    FUZZ_CHECK (ModuleEntry (nullptr));
    auto* factory = GetPluginFactory();
    FUZZ_CHECK (factory != nullptr);

    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        PClassInfo info {};

        if (factory->getClassInfo (i, &info) != kResultOk || std::strcmp (info.category, kVstAudioEffectClass) != 0)
            continue;

        void* component = nullptr;
        FUZZ_CHECK (factory->createInstance (info.cid, Vst::IComponent::iid, &component) == kResultOk);
        auto* result = static_cast<Vst::IComponent*> (component);
        FUZZ_CHECK (result->initialize (nullptr) == kResultOk);
        return result;
    }

    FUZZ_CHECK (false);
    return nullptr;
}

juce::MemoryBlock stateOf (Vst::IComponent& component)
{
    MemoryStream stream;
    FUZZ_CHECK (component.getState (&stream) == kResultOk);
    return { stream.getData(), (size_t) stream.getSize() };
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    skelvane::fuzz::setUpEnvironment();
    static auto* component = makeComponent();

    if (size > (size_t) INT_MAX)
        return 0;

    const auto before = stateOf (*component);

    juce::MemoryBlock copy (data, size);
    MemoryStream stream (copy.getData(), (TSize) copy.getSize());
    component->setState (&stream);

    const auto after = stateOf (*component);

    if (skelvane::vst3::hasDamagedPrivateDataTrailer (data, (int) size))
        FUZZ_CHECK (after == before);

    // Whatever was loaded, what the component now saves it must take back unchanged.
    MemoryStream again (const_cast<void*> (after.getData()), (TSize) after.getSize());
    component->setState (&again);
    FUZZ_CHECK (stateOf (*component) == after);
    return 0;
}
