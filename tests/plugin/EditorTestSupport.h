#pragma once

#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "support/FakeDesktopServices.h"
#include "support/TestEnvironment.h"

namespace skelvane::test
{

/** A processor in a fresh home with its presets folder, and the main editor on it, opened on a
    chosen page and UI size. The desktop is faked: no dialog, browser or file manager opens. */
class MainEditorTest : public ::testing::Test
{
protected:
    void open (int uiSize = 2, int page = 0)
    {
        processor.uiSize = uiSize;
        processor.currentPage = page;
        editor = std::make_unique<SkelvaneAudioProcessorEditor> (processor);
    }

    void TearDown() override { editor.reset(); }

    ScopedHome home { true };
    FakeDesktopServices desktop;
    SkelvaneAudioProcessor processor;
    std::unique_ptr<SkelvaneAudioProcessorEditor> editor;
};

/** Runs the message loop until the condition holds or the time is up (a loaded machine may be
    slow to deliver timers); returns the condition. */
inline bool waitFor (std::function<bool()> condition, int milliseconds = 3000)
{
    for (int waited = 0; waited < milliseconds && ! condition(); waited += 20)
        pumpMessages (20);

    return condition();
}

/** The menu, one line per entry: "id text", "[x]" when ticked, "---" for separators and
    "> name {…}" for sub-menus. */
inline std::vector<std::string> describeMenu (const juce::PopupMenu& menu)
{
    std::vector<std::string> lines;

    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
        {
            lines.push_back ("---");
        }
        else if (item.subMenu != nullptr)
        {
            juce::String inner;
            for (const auto& line : describeMenu (*item.subMenu))
                inner << (inner.isEmpty() ? "" : ", ") << line;
            lines.push_back (("> " + item.text + " {" + inner + "}").toStdString());
        }
        else
        {
            lines.push_back ((juce::String (item.itemID) + " " + item.text
                              + (item.isTicked ? " [x]" : "") + (item.isEnabled ? "" : " (disabled)")).toStdString());
        }
    }

    return lines;
}

} // namespace skelvane::test
