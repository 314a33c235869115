// skelvane-render-pedal [output folder]
//
// Lays out the pedal page the way the editor does at each UI size (window round(800 s) x
// round(500 s), 40 s bars, controls centred on fixed fractions of the face) and writes
// pedal-<size>.png, plus the About look of the pedal at the normal size.

#include <JuceHeader.h>

#include "PedalComponent.h"
#include "PluginProcessor.h"

namespace
{
    // Gives a control's centre as fractions of the face's width and height, its size at scale 1,
    // and a horizontal shift that is not scaled.
    struct Placement
    {
        double fx, fy;
        int size;       // at the normal size, in pixels
        int extraX;     // fixed offset in pixels
    };

    // Face-width fractions of the four knob columns; the top and bottom rows share them.
    const double columns[4] = { 0.11274196979366091, 0.36800680706232713, 0.6275260582854711, 0.8785364815996596 };
    constexpr double topRow = 0.1333703806612948, bottomRow = 0.46957488191164215;

    /** Stand-in for the LED component: a lit lamp of the LED's size. */
    class Lamp : public juce::Component
    {
    public:
        explicit Lamp (juce::Colour c) : colour (c) {}

        // Draws a dark disc over 90% of the bounds, then a lit core over 45% of them whose radial
        // gradient runs from white, up and left of the centre, out to the lamp colour.
        void paint (juce::Graphics& g) override
        {
            const auto r = getLocalBounds().toFloat();
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.fillEllipse (r.reduced (r.getWidth() * 0.05f));
            g.setGradientFill (juce::ColourGradient (juce::Colours::white, r.getCentreX() - r.getWidth() * 0.1f, r.getCentreY() - r.getHeight() * 0.12f,
                                                     colour, r.getCentreX() + r.getWidth() * 0.25f, r.getCentreY() + r.getHeight() * 0.25f, true));
            g.fillEllipse (r.reduced (r.getWidth() * 0.275f));
        }

    private:
        juce::Colour colour;
    };

    class PedalPage : public juce::Component
    {
    public:
        // variant picks the knob angles, the three-way switch position and the footswitch state,
        // so that each render shows a different set of states.
        PedalPage (SkelvaneAudioProcessor& p, double scale, int variant)
            : processor (p), s (scale), pedal (p),
              envelopeLamp (juce::Colour (64, 128, 255)), lfoLamp (juce::Colour (64, 255, 64))
        {
            auto& images = processor.imagesManager;
            // The shared images are set to this scale before any look-and-feel draws with them.
            images.setUIScaleFactor ((float) s);

            addAndMakeVisible (pedal);
            pedal.setScaleFactor (s);

            for (int i = 0; i < 8; ++i)
            {
                auto& knob = knobs[(size_t) i];
                knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
                knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
                knob.setRange (0.0, 1.0);
                // Each size shows the knobs at other positions, so that the five renders together
                // cover the whole travel.
                knob.setValue (std::fmod (0.13 * i + 0.21 * variant, 1.0));
                // Knobs 0 to 3 form the top row and 4 to 7 the bottom row (see resized), so the
                // top row is black and the bottom row white.
                knob.setLookAndFeel (i < 4 ? images.blackKnobLookAndFeel.get() : images.whiteKnobLookAndFeel.get());
                addAndMakeVisible (knob);
            }

            lfoSwitch.setSliderStyle (juce::Slider::RotaryVerticalDrag);
            lfoSwitch.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            // An interval of 1 allows only 0, 1 and 2, one per switch position; variant % 3 steps
            // through them.
            lfoSwitch.setRange (0.0, 2.0, 1.0);
            lfoSwitch.setValue (variant % 3);
            lfoSwitch.setLookAndFeel (images.switch3LookAndFeel.get());
            addAndMakeVisible (lfoSwitch);

            footswitch.setLookAndFeel (images.bypassLookAndFeel.get());
            // Odd variants show the footswitch pressed.
            footswitch.setToggleState (variant % 2 == 1, juce::dontSendNotification);
            addAndMakeVisible (footswitch);

            addAndMakeVisible (envelopeLamp);
            addAndMakeVisible (lfoLamp);

            // As in the editor, the pedal's controls only show on the controls page.
            if (processor.currentPage != 0)
                for (auto* child : getChildren())
                    if (child != &pedal)
                        child->setVisible (false);

            // At a scale of 0.75 this is 600 × 375 pixels; resized lays out the children.
            setSize (juce::roundToInt (800 * s), juce::roundToInt (500 * s));
        }

        ~PedalPage() override
        {
            // Removes the look-and-feels set in the constructor, which belong to the processor's
            // images manager, before the controls are destroyed.
            for (auto& knob : knobs)
                knob.setLookAndFeel (nullptr);

            lfoSwitch.setLookAndFeel (nullptr);
            footswitch.setLookAndFeel (nullptr);
        }

        void paint (juce::Graphics& g) override
        {
            // Paints the window colour, darker bars of 40 s pixels at the top and bottom, the name
            // drawing in the top bar, and the logo in the bottom bar.
            const auto w = getWidth(), h = getHeight();
            const auto bar = juce::roundToInt (40 * s);
            const juce::Colour window (0xff32302c);
            g.fillAll (window);
            g.setColour (window.darker (0.2f));
            g.fillRect (0, 0, w, bar);
            g.fillRect (0, h - bar, w, bar);

            auto& images = processor.imagesManager;

            if (images.logoNameDrawable != nullptr)
            {
                const auto t = (float) bar;
                // The name is inset by a 4.8th of the bar above and below. At scale 1 the bar is
                // 40 pixels, so the area starts at y ≈ 8.3, is ≈ 23.3 pixels high and takes 29% of
                // the width.
                images.logoNameDrawable->drawWithin (g, { 0.0f, t / 4.8f, 0.29f * (float) w, juce::jmax (0.0f, t - 2.0f * t / 4.8f) },
                                                     juce::RectanglePlacement::centred, 0.96f);
            }

            const auto& logo = images.logoImage;
            const auto lw = juce::roundToInt (logo.getWidth() * s), lh = juce::roundToInt (logo.getHeight() * s);
            // The logo is scaled by s, placed against the right edge and centred vertically in the
            // bottom bar.
            g.drawImage (logo, w - lw, (h - bar) + (bar - lh) / 2, lw, lh, 0, 0, logo.getWidth(), logo.getHeight());
        }

        void resized() override
        {
            const auto w = getWidth(), h = getHeight();
            const auto t = juce::roundToInt (40 * s), b = t;
            // The pedal fills the space between the two bars.
            pedal.setBounds (0, t, w, h - t - b);

            const auto r = juce::roundToInt (20 * s), l = juce::roundToInt (8 * s);
            // The face is the pedal area less r + l at the top and the bottom. At scale 1: 500 −
            // 80 = 420, less 2 × 28, gives 364 pixels, and y0 = 40 + 28 = 68.
            const auto faceHeight = juce::jmax (0, (h - t - b) - 2 * (r + l));
            // The width follows the face's aspect ratio, and x0 centres the face horizontally.
            const auto faceWidth = juce::roundToInt (faceHeight * PedalComponent::faceAspectRatio);
            const auto x0 = (w - faceWidth) / 2, y0 = t + r + l;

            auto place = [&] (juce::Component& c, Placement where)
            {
                const auto size = juce::roundToInt (where.size * s);
                const auto cx = x0 + juce::roundToInt (faceWidth * where.fx) + where.extraX;
                const auto cy = y0 + juce::roundToInt (faceHeight * where.fy);
                // The control is square, centred on the computed point; an odd size puts the extra
                // pixel to the right and bottom.
                c.setBounds (cx - size / 2, cy - size / 2, size, size);
            };

            for (int i = 0; i < 4; ++i)
            {
                // Knob i and knob i + 4 share a column, with 100-pixel knobs in both rows.
                place (knobs[(size_t) i], { columns[i], topRow, 100, 0 });
                place (knobs[(size_t) i + 4], { columns[i], bottomRow, 100, 0 });
            }

            // The lamps are shifted one pixel to the right at every scale, because extraX is not
            // scaled.
            place (envelopeLamp, { 0.49989363965113803, 0.31397610447346486, 28, 1 });
            place (lfoLamp, { 0.49989363965113803, 0.6501806057238122, 28, 1 });
            place (lfoSwitch, { 0.09359710699851095, 0.747429841622673, 92, 0 });
            place (footswitch, { 0.8827908955541374, 0.8669074742984163, 96, 0 });
        }

    private:
        SkelvaneAudioProcessor& processor;
        double s;
        PedalComponent pedal;
        std::array<juce::Slider, 8> knobs;
        juce::Slider lfoSwitch;
        juce::TextButton footswitch;
        Lamp envelopeLamp, lfoLamp;
    };

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        // The file is deleted first because FileOutputStream writes after the existing content of
        // a file.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        // Returns false when the file cannot be opened or the PNG cannot be written.
        return out.openedOk() && png.writeImageToStream (image, out);
    }
}

int main (int argc, char** argv)
{
    // Keeps the framework's GUI side initialised, so that components, fonts and images work in
    // this command-line run.
    juce::ScopedJuceInitialiser_GUI framework;

    const auto folder = argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                 : juce::File (SKELVANE_RENDER_DIR);
    folder.createDirectory();

    SkelvaneAudioProcessor processor;
    // The images are loaded once, before any page is built, and each page reads them from the
    // processor.
    processor.imagesManager.loadImages();

    // Five UI sizes, written with three decimals, for example "pedal-0.750.png" and
    // "pedal-1.000.png".
    const double scales[] = { 0.75, 0.825, 1.0, 1.125, 1.25 };
    int failures = 0;

    for (int i = 0; i < 5; ++i)
    {
        // Set again for each render, because the About render below uses another page and each
        // page hides its controls unless this is 0.
        processor.currentPage = 0;
        // A new page for each scale; it and its look-and-feel links go away at the end of the
        // iteration.
        PedalPage page (processor, scales[i], i);
        const auto file = folder.getChildFile ("pedal-" + juce::String (scales[i], 3) + ".png");

        // A snapshot scale of 1 makes image pixels match component pixels at that UI size.
        const auto snapshot = page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f);

        if (writePng (snapshot, file))
            std::printf ("%s\n", file.getFullPathName().toRawUTF8());
        else
            ++failures;

        // The normal size again, three times larger around the left half of the face, where a
        // pixel of misalignment between a knob and its printed scale is easy to see.
        if (scales[i] == 1.0)
        {
            const auto zoomFile = folder.getChildFile ("pedal-1.000-zoom.png");
            // Crops a 260 × 330 region of the 800 × 500 render; tripled, it becomes 780 × 990
            // pixels.
            const auto crop = snapshot.getClippedImage ({ 150, 50, 260, 330 });
            writePng (crop.rescaled (crop.getWidth() * 3, crop.getHeight() * 3, juce::Graphics::lowResamplingQuality), zoomFile);
        }
    }

    {
        // A non-zero page hides every control, so only the pedal component paints.
        processor.currentPage = 2;
        PedalPage page (processor, 1.0, 0);
        const auto file = folder.getChildFile ("pedal-about-1.000.png");

        if (writePng (page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f), file))
            std::printf ("%s\n", file.getFullPathName().toRawUTF8());
        else
            ++failures;
    }

    // The exit status is 1 when any of the main renders, including the About one, could not be
    // written.
    return failures == 0 ? 0 : 1;
}
