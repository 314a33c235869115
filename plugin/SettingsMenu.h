#pragma once

#include <JuceHeader.h>

/** The main editor's settings menu: its items, and the actions that need nothing of the editor.
    Dialogs, the file manager and the browser go through zenko::DesktopServices. */
namespace SettingsMenu
{
    enum ItemIds
    {
        openPresetsFolder = 30,
        displayInteractiveHelp = 31,
        originalManual = 40,
        tutorial = 41,
        firstUISize = 60,     // 60 to 64: very small to very large
        lastUISize = 64,
        visitMakerWebsite = 70,
        visitPedalMakerWebsite = 71,
        visitPartnerWebsite = 72,
        syncWithHostTempo = 80,
        about = 99
    };

    /** What the ticks show. */
    struct State
    {
        bool helpEnabled = true;
        int uiSize = 2;
        bool syncOn = false;
    };

    juce::PopupMenu create (const State& state, juce::LookAndFeel* lookAndFeel);

    /** The site behind items 70, 71 and 72. */
    juce::URL getWebsite (int itemId);

    /** Shows the presets folder in the file manager. When it does not exist, asks first whether
        to create it: "Yes" creates it (or, when that fails, copies its path to the clipboard and
        says so, revealing nothing), "No" reveals it anyway, "Cancel" ends there. */
    void revealPresetsFolder (const juce::File& folder, juce::Component* associatedComponent);
}
