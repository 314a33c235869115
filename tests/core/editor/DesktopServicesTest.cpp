/*
 * Checks that each FakeDesktopServices takes over DesktopServices::current() for its lifetime,
 * with nested fakes stacking and the previous services coming back as each one ends. It also
 * checks that the fake records each message box's title and buttons while answering from its
 * queued messageBoxAnswers.
 */
#include <gtest/gtest.h>

#include "support/FakeDesktopServices.h"

using juce::zenko::DesktopServices;

TEST (DesktopServices, OverridesNestAndTheDesktopComesBack)
{
    auto& desktop = DesktopServices::current();
    {
        skelvane::test::FakeDesktopServices outer;
        EXPECT_EQ (&DesktopServices::current(), &outer);
        {
            skelvane::test::FakeDesktopServices inner;
            EXPECT_EQ (&DesktopServices::current(), &inner);
        }
        EXPECT_EQ (&DesktopServices::current(), &outer);
    }
    EXPECT_EQ (&DesktopServices::current(), &desktop);
}

TEST (DesktopServices, FakeRecordsBoxesAndAnswersInOrder)
{
    skelvane::test::FakeDesktopServices fake;
    // Only one answer is queued for the two boxes shown below.
    fake.messageBoxAnswers = { 2 };

    std::vector<int> results;
    const auto options = juce::MessageBoxOptions().withTitle ("Settings folder").withMessage ("m")
                             .withButton ("Yes").withButton ("No").withButton ("Cancel");
    DesktopServices::current().showMessageBox (options, [&] (int r) { results.push_back (r); });
    DesktopServices::current().showMessageBox (options, [&] (int r) { results.push_back (r); });

    ASSERT_EQ (fake.messageBoxes.size(), 2u);
    EXPECT_EQ (fake.messageBoxes[0].title, "Settings folder");
    EXPECT_EQ (fake.messageBoxes[0].buttons, juce::StringArray ({ "Yes", "No", "Cancel" }));
    // The queued 2 goes to the first box; the second box, with the queue empty, is expected to
    // receive 0.
    EXPECT_EQ (results, (std::vector<int> { 2, 0 }));
}
