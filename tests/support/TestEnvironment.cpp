#include "TestEnvironment.h"

#include <cstdlib>

namespace skelvane::test
{

static juce::File makeFreshFolder (const juce::String& prefix)
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile (prefix, "", false);
    folder.createDirectory();
    return folder;
}

void useTemporaryHome()
{
    static const auto home = makeFreshFolder ("skelvane-test-home");
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
}

ScopedHome::ScopedHome (bool withPresetsFolder)
    : folder (makeFreshFolder ("skelvane-home")),
      previousHome (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
{
    ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);

    if (withPresetsFolder)
        presetsFolder().createDirectory();
}

ScopedHome::~ScopedHome()
{
    ::setenv ("HOME", previousHome.toRawUTF8(), 1);
    folder.deleteRecursively();
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

} // namespace skelvane::test
