#pragma once

#include <JuceHeader.h>

namespace skelvane::test
{

/** Points HOME at a fresh empty folder for the rest of the process. */
void useTemporaryHome();

/** A fresh home folder for one test; the previous HOME comes back at the end of the scope. */
class ScopedHome
{
public:
    /** withPresetsFolder creates ~/.Calvorin/Skelvane/Presets inside the new home. */
    explicit ScopedHome (bool withPresetsFolder);
    ~ScopedHome();

    juce::File home() const { return folder; }
    juce::File presetsFolder() const { return folder.getChildFile (".Calvorin/Skelvane/Presets"); }
    juce::File settingsFile() const { return folder.getChildFile (".Calvorin/Skelvane/settings.prefs"); }

private:
    juce::File folder;
    juce::String previousHome;
};

/** Sets HOME to a path for the scope without creating anything, so that texts showing the
    home folder read the same on every machine. */
class FixedHome
{
public:
    explicit FixedHome (const char* path);
    ~FixedHome();

private:
    juce::String previousHome;
};

/** Runs the message loop for the given time, so that timers and async messages are delivered. */
void pumpMessages (int milliseconds);

} // namespace skelvane::test
