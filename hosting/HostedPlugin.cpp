/*
 * Picks a loader for a module by its file extension and finds parameters by string ID or name,
 * both through the numeric id that every format derives from a string ID.
 */
#include "HostedPlugin.h"

#include "ClapHostedPlugin.h"
#include "Lv2HostedPlugin.h"
#include "Vst3HostedPlugin.h"

#include <skelvane_clap/clap_parameter_ids.h>

namespace skelvane::hosting
{

uint32_t numericParameterIdFor (const juce::String& parameterId)
{
    return clapParameterIdFor (parameterId.toRawUTF8());
}

int HostedPlugin::findParameter (const juce::String& idOrName) const
{
    const auto numericId = numericParameterIdFor (idOrName);

    // Numeric ids are compared first, so a match on the string ID wins over a parameter whose name
    // happens to equal it.
    for (int i = 0; i < getNumParameters(); ++i)
        if (getParameter (i).numericId == numericId)
            return i;

    // Name matching ignores case; the lowest index wins among equal names.
    for (int i = 0; i < getNumParameters(); ++i)
        if (getParameter (i).name.equalsIgnoreCase (idOrName))
            return i;

    return -1;
}

std::unique_ptr<HostedPlugin> loadHostedPlugin (const juce::File& module, juce::String& error)
{
    if (! module.exists())
    {
        error = "no such module: " + module.getFullPathName();
        return {};
    }

    if (module.hasFileExtension (".vst3"))
        return Vst3HostedPlugin::load (module, error);

    if (module.hasFileExtension (".clap"))
        return ClapHostedPlugin::load (module, error);

    if (module.hasFileExtension (".lv2"))
        return Lv2HostedPlugin::load (module, error);

    // Any other extension, or none, fails here with null.
    error = module.getFullPathName() + " is neither a .vst3 bundle, a .clap file nor a .lv2 bundle";
    return {};
}

} // namespace skelvane::hosting
