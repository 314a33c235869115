/*
 * Tests HelpDocument::getText, which looks up an attribute of the Parameters element by key.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

using juce::zenko::HelpDocument;

TEST (HelpDocument, ReadsTextsByKeyWhateverTheRootIsCalled)
{
    // The trailing space in SPEED is kept. An empty attribute, an absent key and an empty key all
    // give "".
    const juce::String document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<AnyRoot><Parameters SPEED=\"Sets the speed. \" BYPASS=\"Bypasses.\" EMPTY=\"\"/></AnyRoot>";

    EXPECT_EQ (HelpDocument::getText (document, "SPEED"), "Sets the speed. ");
    EXPECT_EQ (HelpDocument::getText (document, "BYPASS"), "Bypasses.");
    EXPECT_EQ (HelpDocument::getText (document, "EMPTY"), "");
    EXPECT_EQ (HelpDocument::getText (document, "MISSING"), "");
    EXPECT_EQ (HelpDocument::getText (document, ""), "");
}

TEST (HelpDocument, BrokenOrForeignDocumentsHaveNoTexts)
{
    // Empty text, an unclosed document, a document without a Parameters element and non-XML all
    // give "".
    for (const auto* document : { "", "<Root><Parameters SPEED=\"x\"", "<Root><Other SPEED=\"x\"/></Root>", "not xml" })
        EXPECT_EQ (HelpDocument::getText (document, "SPEED"), "") << document;
}
