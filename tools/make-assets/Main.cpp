// skelvane-make-assets [resources folder]
//
// Draws the pedal's pictures and writes the help and tutorial texts into the resources folder.
// The pictures are padded to fixed byte counts so that regenerating them keeps the resource
// table's sizes; a picture that comes out larger than its slot keeps its natural size and is
// reported.

#include "AssetCommon.h"
#include "Drawings.h"
#include "PngFile.h"

namespace
{
    // Counts failed writes; main returns 1 when any occurred.
    int failures = 0;

    void report (const juce::File& file, size_t target)
    {
        // Size read back from disk after writing; the note appears only when it differs from the
        // target.
        const auto size = (size_t) file.getSize();
        std::printf ("%-28s %8zu bytes%s\n", file.getFileName().toRawUTF8(), size,
                     size == target ? "" : ("  (wanted " + juce::String ((juce::int64) target) + ")").toRawUTF8());
    }

    void writeBytes (const juce::File& file, const void* data, size_t size, size_t target)
    {
        // On a failed write the failure is counted and the size report is skipped.
        if (! file.replaceWithData (data, size))
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            ++failures;
            return;
        }

        report (file, target);
    }

    void writeText (const juce::File& file, const juce::String& text, size_t target)
    {
        // The target is compared with the UTF-8 byte count, not the character count.
        writeBytes (file, text.toRawUTF8(), text.getNumBytesAsUTF8(), target);
    }

    /** Renders with the most grain that still fits the slot, then pads to the exact size. Grain is
        what a camera or scanner adds anyway, and it is the only part of a picture whose amount
        does not change the drawing. */
    juce::Image writePng (const juce::File& file, size_t target, bool alpha, float maxGrain,
                          const std::function<juce::Image (float)>& render)
    {
        // The grainless render is the fallback; it is kept when maxGrain is 0 or when it already
        // reaches the target.
        auto best = render (0.0f);
        auto bestPng = assets::encodePng (best, alpha);

        if (maxGrain > 0.0f && bestPng.getSize() < target)
        {
            auto low = 0.0f, high = maxGrain;

            // Bisection over seven steps narrows the range to maxGrain/128 and keeps the most
            // grain whose PNG leaves at least 64 bytes below the target. For maxGrain 1 it tries
            // 0.5; if that fits it tries 0.75, and if not, 0.625. It relies on the encoded size
            // growing with the grain.
            for (int step = 0; step < 7; ++step)
            {
                const auto grain = 0.5f * (low + high);
                auto image = render (grain);
                auto png = assets::encodePng (image, alpha);

                if (png.getSize() + 64 <= target)
                {
                    low = grain;
                    best = image;
                    bestPng = png;
                }
                else
                {
                    high = grain;
                }
            }
        }

        assets::padPng (bestPng, target, "Skelvane artwork by Calvorin, drawn by tools/make-assets.");
        writeBytes (file, bestPng.getData(), bestPng.getSize(), target);
        // Returns the pixels with the chosen grain, so the pedal picture is built from exactly
        // what was written.
        return best;
    }
}

int main (int argc, char** argv)
{
    // Initialises the framework's GUI side, which the fonts, images and Graphics below need.
    juce::ScopedJuceInitialiser_GUI framework;

    // A relative argument is resolved against the working directory; without one the build's
    // resources folder is used.
    const juce::File folder (argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                      : juce::File (SKELVANE_RESOURCES_DIR));
    const juce::File sources (SKELVANE_ASSET_SOURCES_DIR);

    if (! folder.isDirectory())
    {
        std::fprintf (stderr, "no such folder: %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }

    using namespace assets;


    // Grain limits per picture: 1 for the knobs, 3 for the small hardware, 0 for the logo (no
    // search), and 30 or 40 for the large pictures.
    const auto whiteKnobs = writePng (folder.getChildFile ("WhiteKnobVoltgrove.png"), 701457, true, 1.0f,
                                      [] (float grain) { return drawKnobStrip (true, grain); });
    const auto blackKnobs = writePng (folder.getChildFile ("BlackKnobVoltgrove.png"), 734888, true, 1.0f,
                                      [] (float grain) { return drawKnobStrip (false, grain); });
    const auto lever = writePng (folder.getChildFile ("Switch3Voltgrove.png"), 17990, true, 3.0f,
                                 [] (float grain) { return drawLeverSwitchStrip (3, grain); });
    writePng (folder.getChildFile ("Switch2Voltgrove.png"), 13125, true, 3.0f,
              [] (float grain) { return drawLeverSwitchStrip (2, grain); });
    const auto footswitch = writePng (folder.getChildFile ("BypassVoltgrove.png"), 16386, true, 3.0f,
                                      [] (float grain) { return drawFootswitchStrip (grain); });
    writePng (folder.getChildFile ("Audio Wire.png"), 3446, true, 3.0f, [] (float grain) { return drawAudioCable (grain); });
    writePng (folder.getChildFile ("Supply Wire.png"), 2768, true, 3.0f, [] (float grain) { return drawSupplyCable (grain); });
    writePng (folder.getChildFile ("Logo.png"), 5972, true, 0.0f, [] (float grain) { return drawSmallLogo (grain); });

    // The same string that is written is parsed below, so the pedal picture uses the face exactly
    // as saved.
    const auto faceSvg = drawPedalFaceSvg (222147);
    writeText (folder.getChildFile ("Background.svg"), faceSvg, 222147);
    writeText (folder.getChildFile ("LogoName.svg"), drawNameLogoSvg (false, 45844), 45844);
    writeText (folder.getChildFile ("LogoName2.svg"), drawNameLogoSvg (true, 21616), 21616);

    const auto faceXml = juce::parseXML (faceSvg);
    const auto faceDrawing = faceXml != nullptr ? juce::Drawable::createFromSVG (*faceXml) : nullptr;

    // Stops before the large pictures; the files already written stay.
    if (faceDrawing == nullptr)
    {
        std::fprintf (stderr, "the face drawing does not parse\n");
        return 1;
    }

    // Drawn once at a 900-pixel face width and reused by three renders, whose lambdas capture it
    // by reference.
    const auto largePedal = drawPedalPicture (900, *faceDrawing, whiteKnobs, blackKnobs, lever, footswitch);
    writePng (folder.getChildFile ("AboutBackground.png"), 229286, false, 40.0f,
              [&] (float grain) { return drawAboutPicture (largePedal, grain); });
    writePng (folder.getChildFile ("OriginalManualHigh.png"), 451263, false, 30.0f,
              [&] (float grain) { return drawManual (1089, 985, largePedal, grain); });
    writePng (folder.getChildFile ("OriginalManualLow.png"), 161742, false, 30.0f,
              [&] (float grain) { return drawManual (529, 479, largePedal, grain); });

    // A contact sheet of the hardware pictures on the face colour, for checking them by eye.
    if (const auto previewFolder = juce::SystemStats::getEnvironmentVariable ("SKELVANE_ASSET_PREVIEW", {}); previewFolder.isNotEmpty())
    {
        juce::Image sheet (juce::Image::RGB, 1000, 700, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xffd29a33));
        // Frames from the start of the travel, through the middle, to the end, each shown at 200
        // pixels from a 160-pixel frame.
        const int knobFramesShown[] = { 0, 24, 48, 71, 95 };

        for (int i = 0; i < 5; ++i)
        {
            g.drawImage (whiteKnobs, i * 200, 0, 200, 200, 0, knobFramesShown[i] * knobFrameSize, knobFrameSize, knobFrameSize);
            g.drawImage (blackKnobs, i * 200, 200, 200, 200, 0, knobFramesShown[i] * knobFrameSize, knobFrameSize, knobFrameSize);
        }

        for (int i = 0; i < 3; ++i)
            g.drawImage (lever, i * 184, 400, 184, 184, 0, i * 92, 92, 92);

        for (int i = 0; i < 2; ++i)
            g.drawImage (footswitch, 560 + i * 192, 400, 192, 192, 0, i * 96, 96, 96);

        g.drawImageAt (largePedal.rescaled (largePedal.getWidth() / 8, largePedal.getHeight() / 8), 0, 590);
        juce::PNGImageFormat png;
        juce::FileOutputStream out (juce::File (previewFolder).getChildFile ("hardware-preview.png"));
        // The framework's file stream opens at the end of an existing file, so it is rewound and
        // truncated to replace the old sheet.
        out.setPosition (0);
        out.truncate();
        png.writeImageToStream (sheet, out);
    }

    writeText (folder.getChildFile ("SkelvaneHelp.xml"), helpDocument (2562), 2562);
    const auto tutorial = tutorialText (sources.getChildFile ("Tutorial.txt"));
    // The target here feeds only the size report.
    writeText (folder.getChildFile ("Tutorial.md"), tutorial, 22683);

    // Warnings do not count as failures and leave the exit code unchanged.
    for (auto& page : tutorialPagesTooLong (tutorial))
        std::printf ("warning: the tutorial page \"%s\" does not fit its text area\n", page.toRawUTF8());

    return failures == 0 ? 0 : 1;
}
