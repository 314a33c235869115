/*
 * Compares a render with its stored PNG reference, first writing the render to the screenshot
 * folder so it can be looked at whatever the outcome. In update mode the reference is overwritten
 * and the check passes. Otherwise the two images must have the same size, and the number of pixels
 * whose largest channel difference exceeds the tolerance must not exceed the allowed fraction.
 * When it does, a diff picture marks those pixels red over a faded copy of the reference.
 */
#include "support/ReferenceImages.h"

namespace skelvane::test
{

namespace
{
    // Only the exact value "1" turns on update mode; any other value, or no variable at all,
    // compares as usual.
    bool updatingReferences()
    {
        return juce::SystemStats::getEnvironmentVariable ("SKELVANE_UPDATE_REFERENCES", {}) == "1";
    }

    juce::File referenceFile (const juce::String& name)
    {
        return juce::File (SKELVANE_REFERENCE_DIR).getChildFile (name + ".png");
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        // Creating the parent first lets the first write into a fresh folder succeed. The old file
        // is deleted because a FileOutputStream appends to an existing file, so a shorter new PNG
        // would otherwise leave stale bytes after it.
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        // False when the file could not be opened or encoding failed; only the update path looks
        // at the result.
        return out.openedOk() && png.writeImageToStream (image, out);
    }

    // The largest single-channel gap, so a pixel off by 30 in red alone scores 30, the same as one
    // off by 30 in every channel.
    int channelDistance (juce::PixelARGB a, juce::PixelARGB b)
    {
        return juce::jmax (std::abs ((int) a.getAlpha() - (int) b.getAlpha()),
                           std::abs ((int) a.getRed() - (int) b.getRed()),
                           std::abs ((int) a.getGreen() - (int) b.getGreen()),
                           std::abs ((int) a.getBlue() - (int) b.getBlue()));
    }
}

juce::File screenshotFolder()
{
    return juce::File (SKELVANE_SCREENSHOT_DIR);
}

juce::Image snapshotOf (juce::Component& component)
{
    // Converting to ARGB gives snapshots the same pixel layout as the references loaded for
    // comparison.
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f)
                    .convertedToFormat (juce::Image::ARGB);
}

::testing::AssertionResult matchesReference (const juce::Image& rendered, const juce::String& name,
                                             ImageTolerance tolerance)
{
    const auto image = rendered.convertedToFormat (juce::Image::ARGB);
    writePng (image, screenshotFolder().getChildFile (name + ".png"));

    const auto reference = referenceFile (name);

    if (updatingReferences())
    {
        if (! writePng (image, reference))
            return ::testing::AssertionFailure() << "could not write " << reference.getFullPathName();

        return ::testing::AssertionSuccess() << "reference written";
    }

    if (! reference.existsAsFile())
        return ::testing::AssertionFailure() << "no reference picture " << reference.getFullPathName()
                                             << "; look at the render in " << screenshotFolder().getFullPathName()
                                             << " and write it with tools/update-references.sh";

    // A file that cannot be decoded yields an empty image, which fails the size check below for
    // any non-empty render.
    const auto expected = juce::ImageFileFormat::loadFrom (reference).convertedToFormat (juce::Image::ARGB);

    // Sizes must agree exactly before the pixel loop, which reads both images over the render's
    // bounds.
    if (expected.getBounds() != image.getBounds())
        return ::testing::AssertionFailure() << name << ": rendered " << image.getWidth() << " x " << image.getHeight()
                                             << ", reference " << expected.getWidth() << " x " << expected.getHeight();

    const juce::Image::BitmapData renderedPixels (image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData expectedPixels (expected, juce::Image::BitmapData::readOnly);

    juce::Image diff (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    int differing = 0, worst = 0;
    juce::Rectangle<int> area;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto a = renderedPixels.getPixelColour (x, y).getPixelARGB();
            const auto b = expectedPixels.getPixelColour (x, y).getPixelARGB();
            const auto distance = channelDistance (a, b);
            // The worst value is taken over every pixel, including those within tolerance, so the
            // report gives the largest difference anywhere.
            worst = juce::jmax (worst, distance);

            // The comparison is strict: with the default 24, a pixel off by exactly 24 still
            // matches.
            if (distance > tolerance.channelDifference)
            {
                ++differing;
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                area = area.isEmpty() ? pixel : area.getUnion (pixel);
                diff.setPixelAt (x, y, juce::Colours::red);
            }
            else
            {
                // Matching pixels show the reference at a quarter of its alpha, so the red marks
                // stand out against their context.
                diff.setPixelAt (x, y, juce::Colour (b).withMultipliedAlpha (0.25f));
            }
        }
    }

    // The allowance is truncated. With the default 0.002, a 300 x 200 render (60000 pixels) may
    // have 120 differing pixels, and 121 fails.
    const auto allowed = (int) (tolerance.differingFraction * image.getWidth() * image.getHeight());

    if (differing > allowed)
    {
        const auto diffFile = screenshotFolder().getChildFile (name + ".diff.png");
        writePng (diff, diffFile);
        return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ by more than "
                                             << tolerance.channelDifference << " (allowed " << allowed << "), in the area x "
                                             << area.getX() << "-" << area.getRight() << ", y " << area.getY() << "-" << area.getBottom()
                                             << "; largest difference " << worst << ". See " << diffFile.getFullPathName()
                                             << "; if the change is meant, run tools/update-references.sh";
    }

    return ::testing::AssertionSuccess();
}

} // namespace skelvane::test
