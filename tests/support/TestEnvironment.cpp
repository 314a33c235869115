/*
 * Gives tests private HOME folders. makeFreshFolder creates a unique temporary directory, and
 * useTemporaryHome points HOME at one for the whole process. ScopedHome and FixedHome set HOME for
 * a scope and restore the earlier value afterwards, and ScopedHome also deletes its folder.
 */
#include "TestEnvironment.h"

#include <cstdlib>
#include <unistd.h>

namespace skelvane::test
{

static juce::File makeFreshFolder (const juce::String& prefix)
{
    // CTest runs tests as parallel processes; the process id keeps two of them from picking
    // the same free name before either has created it.
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getNonexistentChildFile (prefix + "-" + juce::String ((int) ::getpid()) + "-", "", false);
    folder.createDirectory();
    return folder;
}

void useTemporaryHome()
{
    // The static means repeated calls reuse the first folder rather than making new ones.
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
    // HOME is restored before the folder is removed, so nothing still points at a deleted home.
    folder.deleteRecursively();
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

FixedHome::FixedHome (const char* path)
    : previousHome (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
{
    ::setenv ("HOME", path, 1);
}

FixedHome::~FixedHome()
{
    ::setenv ("HOME", previousHome.toRawUTF8(), 1);
}

} // namespace skelvane::test
