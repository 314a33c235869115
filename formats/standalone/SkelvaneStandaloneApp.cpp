// The standalone application: the plug-in in the framework's standalone window, for practising
// without a host. Audio runs through ALSA or JACK, chosen in the window's Options menu; the
// window's own settings (audio device, window position, the plug-in's last state) are kept in
// the same per-user folder as the plug-in's settings.
//
//   Skelvane                      starts the application
//   Skelvane --screenshot FILE    a check for the test suite: once the window has shown, writes
//                                 its picture to FILE (PNG) and presses its close button

#include <JuceHeader.h>

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <calvorin_core/utilities/Utf8Text.h>

#include <cstdio>
#include <vector>

namespace
{
juce::File settingsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
               .getChildFile ("." JucePlugin_Manufacturer).getChildFile (JucePlugin_Name);
}

/** The window's title, telling the user when there is no audio device to play through. */
juce::String titleFor (juce::AudioDeviceManager& devices)
{
    if (devices.getCurrentAudioDevice() == nullptr)
        return juce::String (JucePlugin_Name) + " - no audio device: choose one under Options";

    return JucePlugin_Name;
}

class StandaloneWindow final : public juce::StandaloneFilterWindow,
                               private juce::ChangeListener
{
public:
    explicit StandaloneWindow (juce::PropertySet* settings)
        : juce::StandaloneFilterWindow (JucePlugin_Name,
                                        juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                                        settings, false, {}, nullptr, preferredChannels())
    {
        getDeviceManager().addChangeListener (this);
        setName (titleFor (getDeviceManager()));
    }

    ~StandaloneWindow() override
    {
        getDeviceManager().removeChangeListener (this);
    }

private:
    static juce::Array<juce::StandalonePluginHolder::PluginInOuts> preferredChannels()
    {
        const juce::StandalonePluginHolder::PluginInOuts channels[] { JucePlugin_PreferredChannelConfigurations };
        return { channels, juce::numElementsInArray (channels) };
    }

    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        setName (titleFor (getDeviceManager()));
    }
};

class SkelvaneStandaloneApp final : public juce::JUCEApplication,
                                    private juce::Timer
{
public:
    const juce::String getApplicationName() override           { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override        { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override                 { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String& commandLine) override
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "Standalone";
        options.filenameSuffix = ".settings";
        options.folderName = settingsFolder().getFullPathName();
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        properties.setStorageParameters (options);

        const auto arguments = juce::StringArray::fromTokens (commandLine, true);
        const auto screenshotIndex = arguments.indexOf ("--screenshot");

        if (screenshotIndex >= 0)
            screenshotFile = juce::File::getCurrentWorkingDirectory().getChildFile (arguments[screenshotIndex + 1].unquoted());

        window = std::make_unique<StandaloneWindow> (properties.getUserSettings());
        window->setVisible (true);

        if (screenshotFile != juce::File())
            startTimer (1500);
    }

    void shutdown() override
    {
        window = nullptr;
        properties.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        if (window != nullptr)
            window->pluginHolder->savePluginState();

        quit();
    }

private:
    void timerCallback() override
    {
        stopTimer();

        const auto picture = window->createComponentSnapshot (window->getLocalBounds());
        juce::PNGImageFormat png;
        screenshotFile.deleteFile();

        if (juce::FileOutputStream out (screenshotFile); ! (out.openedOk() && png.writeImageToStream (picture, out)))
            setApplicationReturnValue (1);

        if (auto* close = window->getCloseButton())
            close->triggerClick();
        else
            setApplicationReturnValue (1), quit();
    }

    juce::ApplicationProperties properties;
    std::unique_ptr<StandaloneWindow> window;
    juce::File screenshotFile;
};
} // namespace

JUCE_CREATE_APPLICATION_DEFINE (SkelvaneStandaloneApp)

int main (int argc, char* argv[])
{
    // The framework turns every argument into a text without checking it, and runs past the
    // end of one that is not UTF-8; such an argument is left out, with a word on why.
    std::vector<const char*> arguments;

    for (int i = 0; i < argc; ++i)
    {
        if (i == 0 || juce::zenko::isValidUtf8 (argv[i]))
            arguments.push_back (argv[i]);
        else
            std::fprintf (stderr, "Skelvane: argument %d is not UTF-8 text and is left out\n", i);
    }

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main ((int) arguments.size(), arguments.data());
}
