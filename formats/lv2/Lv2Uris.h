#pragma once

#include <JuceHeader.h>

#include <string>

/** The URIs the LV2 module is known by. They are saved in hosts' sessions: never change them. */
namespace Lv2Uris
{
inline std::string base()         { return std::string (JucePlugin_ManufacturerWebsite) + "/plugins/skelvane"; }

/** The two plug-ins of the bundle: two inputs and outputs, or one of each. */
inline std::string stereoPlugin() { return base(); }
inline std::string monoPlugin()   { return base() + "/mono"; }

inline std::string editor()       { return base() + "#ui"; }

/** One key for both plug-ins, so a state moves between them. */
inline std::string stateKey()     { return base() + "#state"; }
} // namespace Lv2Uris
