#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "support/TestEnvironment.h"
#include "support/VirtualDisplay.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Every test gets a private home folder, so that no test ever reads or writes the settings
    // and presets of the person running the suite.
    skelvane::test::useTemporaryHome();
    skelvane::test::prepareDisplay();

    juce::ScopedJuceInitialiser_GUI juce;
    const auto result = RUN_ALL_TESTS();
    return result;
}
