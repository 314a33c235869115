/*
 * Base editor that binds sliders and toggle buttons to processor parameters and keeps both in
 * step. Each registered control adds a row to one of two tables (control, parameter ID, wrapper
 * index, value) and one SuperAudioComponent to `audioComponents`, a placeholder when shown without
 * captions, so wrapper indices stay aligned. User edits reach the host through the listener
 * callbacks; host changes come back through a 50 ms poll and processor change messages. A preset
 * combo box lists the presets folder and its sub-folders, loads and saves through the processor,
 * and marks unsaved changes with a trailing star.
 */
namespace juce
{
namespace zenko
{

SuperAudioProcessorEditor::SuperAudioProcessorEditor (SuperAudioProcessor* p, bool showBubbles)
    : AudioProcessorEditor (p),
      showValueBubbles (showBubbles),
      processor (p)
{
    // Every later method uses `processor` without checking it again.
    jassert (processor != nullptr);

    // Its own always-on-top window, so that it may reach past the editor's edges; it never takes
    // the mouse or the keyboard from the control being dragged.
    bubble = std::make_unique<BubbleMessageComponent> (500);
    bubble->setAlwaysOnTop (true);
    bubble->addToDesktop (ComponentPeer::windowIsTemporary
                          | ComponentPeer::windowIgnoresMouseClicks
                          | ComponentPeer::windowIgnoresKeyPresses);

    // Built once, starting in the user presets folder and filtering on the preset extension; kept
    // as a member because the asynchronous chooser must stay alive until it answers.
    saveAsChooser = std::make_unique<FileChooser> ("Save as...", processor->getPresetsFolder (true),
                                                   "*" + processor->getPresetFileExtension(), true, false);
}

SuperAudioProcessorEditor::~SuperAudioProcessorEditor()
{
    // Timer and listeners are detached before anything is destroyed, so no callback reaches a
    // half-destroyed editor.
    stopTimer();
    processor->removeChangeListener (this);

    for (auto* wrapper : audioComponents)
        wrapper->removeChangeListener (this);

    for (int i = audioComponents.size(); --i >= 0;)
        audioComponents.remove (i);

    // The bubble sits on the desktop, not inside the editor, so it has to be taken off explicitly.
    bubble->removeFromDesktop();
    bubble.reset();
    saveAsChooser.reset();
}

//==============================================================================
void SuperAudioProcessorEditor::registerControl (ComponentsRegistered& table, Component* control,
                                                 CustomAudioParameterGeneral* parameter, bool withLabels,
                                                 SuperComponentLayout layout, int value, bool listenToWrapper)
{
    // Appends one row to `table` and one entry to `audioComponents`, whatever `withLabels` is.
    jassert (control != nullptr && parameter != nullptr);

    // With labels the wrapper takes the control as its child and only the wrapper is added here;
    // without, a placeholder keeps the indices aligned and the control is added directly.
    if (withLabels)
    {
        auto* wrapper = audioComponents.add (new SuperAudioComponent (control, parameter, layout, true));
        addAndMakeVisible (wrapper);

        // Sliders pass true: a wrapper's change message after a typed value makes
        // changeListenerCallback refresh that caption.
        if (listenToWrapper)
            wrapper->addChangeListener (this);
    }
    else
    {
        audioComponents.add (new SuperAudioComponent());
        addAndMakeVisible (control);
    }

    // The four columns grow together, so one row index gives a control's ID, wrapper and value.
    // The wrapper index counts across both tables: the third control registered overall stores 2.
    table.components.add (control);
    table.parameterIDs.add (parameter->getParameterID());
    table.audioComponentIndices.add (audioComponents.size() - 1);
    table.values.add (value);
}

void SuperAudioProcessorEditor::registerSlider (Slider* slider, CustomAudioParameterGeneral* parameter,
                                                bool withLabels, SuperComponentLayout layout)
{
    // Sliders run on the normalised 0..1 range. A choice of n items snaps at 1 / (n - 1): with 5
    // choices the steps are 0, 0.25, 0.5, 0.75 and 1. A bool snaps to 0 or 1; anything else is
    // continuous.
    if (auto* choice = dynamic_cast<CustomAudioParameterChoice*> (parameter))
        slider->setRange (0.0, 1.0, 1.0 / (choice->getNumChoices() - 1));
    else if (dynamic_cast<CustomAudioParameterBool*> (parameter) != nullptr)
        slider->setRange (0.0, 1.0, 1.0);
    else
        slider->setRange (0.0, 1.0, 0.0);

    // The host default, not the default preset's value: that is what a host's own reset gives.
    slider->setDoubleClickReturnValue (true, parameter->getDefaultValue(), ModifierKeys::altModifier);
    // The editor itself handles value changes and drag gestures of every registered slider.
    slider->addListener (this);

    registerControl (slidersRegistered, slider, parameter, withLabels, layout, 0, true);
}

void SuperAudioProcessorEditor::registerToggle (Button* button, CustomAudioParameterGeneral* parameter,
                                                bool withLabels, SuperComponentLayout layout)
{
    // The button flips its own state; buttonClicked then reads that new state and sends 1 or 0.
    button->setClickingTogglesState (true);
    button->addListener (this);

    registerControl (togglesRegistered, button, parameter, withLabels, layout, -1, false);
}

void SuperAudioProcessorEditor::startAutomation()
{
    // An empty ID means every row: all controls take the current parameter values before polling
    // starts.
    updateDisplayForParameter ({});
    startTimer (50);
    // The immediate call avoids waiting for the first tick; the processor is listened to only once
    // the controls are in step.
    timerCallback();
    processor->addChangeListener (this);
}

void SuperAudioProcessorEditor::startPresetsHandling (Button* save, Button* saveAs, ComboBox* presets,
                                                      bool withSaveItems, bool withStar,
                                                      bool inPresetsRoot, bool withDeleteItem)
{
    // Any of the three widgets may be null; every later use checks before touching it.
    saveButton = save;
    saveAsButton = saveAs;
    presetsComboBox = presets;
    showSaveItems = withSaveItems;
    showStarInComboBox = withStar;
    saveAsInPresetsRoot = inPresetsRoot;
    showDeleteItem = withDeleteItem;

    for (auto* button : { saveButton, saveAsButton })
        if (button != nullptr)
            button->addListener (this);

    if (presetsComboBox != nullptr)
        presetsComboBox->addListener (this);

    // Set before the first refresh; timerCallback and processor change messages touch the presets
    // only while it is true.
    presetsHandlingActive = true;

    updatePresetComboBoxList();
    updatePresetComboBoxSelection();
    updatePresetStar();
}

//==============================================================================
SuperAudioComponent* SuperAudioProcessorEditor::getAudioComponentForComponent (Component* control) const
{
    // Sliders are searched before toggles. Returns the row's wrapper, which is a placeholder for a
    // control registered without labels, or nullptr for an unregistered control.
    for (auto* table : { &slidersRegistered, &togglesRegistered })
    {
        const auto index = table->components.indexOf (control);

        if (index >= 0)
            return audioComponents[table->audioComponentIndices[index]];
    }

    return nullptr;
}

// The host index of the bound parameter; -1 both for an unregistered control and for an ID the
// `true` lookup does not find.
int SuperAudioProcessorEditor::getControlParameterIndex (Component& control)
{
    for (auto* table : { &slidersRegistered, &togglesRegistered })
    {
        const auto index = table->components.indexOf (&control);

        if (index >= 0)
        {
            if (auto* parameter = processor->getParameterForID (table->parameterIDs[index], true))
                return parameter->getParameterIndex();

            return -1;
        }
    }

    return -1;
}

CustomAudioParameterGeneral* SuperAudioProcessorEditor::getBoundParameter (const ComponentsRegistered& table, int index) const
{
    // Resolved by ID on every call; callers skip the row when this gives nullptr.
    return processor->getParameterForID (table.parameterIDs[index], false);
}

bool SuperAudioProcessorEditor::isHostParameter (const String& parameterID) const
{
    // Uses the same `true` lookup as getControlParameterIndex; only parameters it finds get begin
    // and end change gestures.
    return processor->getParameterForID (parameterID, true) != nullptr;
}

//==============================================================================
void SuperAudioProcessorEditor::timerCallback()
{
    // Only rows whose control disagrees with its parameter are refreshed, so an idle editor
    // updates nothing.
    if (presetsHandlingActive)
        updatePresetStar();

    for (int i = 0; i < slidersRegistered.components.size(); ++i)
    {
        auto* slider = static_cast<Slider*> (slidersRegistered.components[i]);

        // The slider's double is narrowed to float first, the same form sliderValueChanged sends,
        // so a value the slider just sent does not read as a change.
        if (auto* parameter = getBoundParameter (slidersRegistered, i))
            if ((float) slider->getValue() != parameter->getNormalisedValue())
                updateDisplayForParameter (slidersRegistered.parameterIDs[i]);
    }

    for (int i = 0; i < togglesRegistered.components.size(); ++i)
    {
        auto* button = static_cast<Button*> (togglesRegistered.components[i]);

        if (auto* parameter = getBoundParameter (togglesRegistered, i))
            if ((parameter->getValue() > 0.5f) != button->getToggleState())
                updateDisplayForParameter (togglesRegistered.parameterIDs[i]);
    }
}

// An empty ID refreshes every row; otherwise every row bound to that ID, which may be more than
// one control. dontSendNotification keeps the refresh from re-entering sliderValueChanged or
// buttonClicked and sending the value back.
void SuperAudioProcessorEditor::updateDisplayForParameter (const String& parameterID)
{
    for (int i = 0; i < slidersRegistered.components.size(); ++i)
    {
        if (parameterID.isNotEmpty() && slidersRegistered.parameterIDs[i] != parameterID)
            continue;

        if (auto* parameter = getBoundParameter (slidersRegistered, i))
        {
            static_cast<Slider*> (slidersRegistered.components[i])->setValue (parameter->getNormalisedValue(), dontSendNotification);
            audioComponents[slidersRegistered.audioComponentIndices[i]]->updateDisplay();
        }
    }

    for (int i = 0; i < togglesRegistered.components.size(); ++i)
    {
        if (parameterID.isNotEmpty() && togglesRegistered.parameterIDs[i] != parameterID)
            continue;

        if (auto* parameter = getBoundParameter (togglesRegistered, i))
        {
            // On above 0.5: a value of 0.7 shows the button on, 0.5 shows it off.
            static_cast<Button*> (togglesRegistered.components[i])->setToggleState (parameter->getValue() > 0.5f, dontSendNotification);
            audioComponents[togglesRegistered.audioComponentIndices[i]]->updateDisplay();
        }
    }
}

//==============================================================================
void SuperAudioProcessorEditor::showValueBubble (Slider& slider, CustomAudioParameterGeneral& parameter)
{
    // The bubble shows the parameter's current value text in bubbleFont and the look-and-feel's
    // button text colour.
    AttributedString text;
    text.append (parameter.getTextForCurrentValue (true), bubbleFont,
                 getLookAndFeel().findColour (TextButton::textColourOffId));
    text.setJustification (Justification::centred);

    bubble->setAllowedPlacement (bubblePlacement);
    // Shown next to the slider for 1000 ms and removed by a click; the editor keeps the bubble, so
    // it is not deleted after use.
    bubble->showAt (&slider, text, 1000, true, false);
}

void SuperAudioProcessorEditor::sliderValueChanged (Slider* slider)
{
    const auto index = slidersRegistered.components.indexOf (slider);

    // Sliders not in the table, or whose parameter does not resolve, are ignored.
    if (index < 0)
        return;

    auto* parameter = getBoundParameter (slidersRegistered, index);

    if (parameter == nullptr)
        return;

    // The slider's 0..1 value goes to the parameter as is, since registerSlider set that range.
    parameter->setValueNotifyingHost ((float) slider->getValue());

    // Only a slider on screen gets a bubble; one on a hidden page would pop it up from nowhere.
    if (showValueBubbles && slider->isShowing())
        showValueBubble (*slider, *parameter);

    audioComponents[slidersRegistered.audioComponentIndices[index]]->updateDisplay();
}

void SuperAudioProcessorEditor::sliderDragStarted (Slider* slider)
{
    const auto index = slidersRegistered.components.indexOf (slider);

    // Gestures bracket a drag only for host parameters; other parameters still get their values
    // through sliderValueChanged.
    if (index >= 0 && isHostParameter (slidersRegistered.parameterIDs[index]))
        if (auto* parameter = getBoundParameter (slidersRegistered, index))
            parameter->beginChangeGesture();
}

void SuperAudioProcessorEditor::sliderDragEnded (Slider* slider)
{
    const auto index = slidersRegistered.components.indexOf (slider);

    if (index >= 0 && isHostParameter (slidersRegistered.parameterIDs[index]))
        if (auto* parameter = getBoundParameter (slidersRegistered, index))
            parameter->endChangeGesture();
}

void SuperAudioProcessorEditor::buttonClicked (Button* button)
{
    if (button == nullptr)
        return;

    // The save buttons are matched before the toggles table, so they need no registration.
    if (button == saveButton)
    {
        saveCurrentPreset();
        return;
    }

    if (button == saveAsButton)
    {
        saveAsCurrentPreset();
        return;
    }

    const auto index = togglesRegistered.components.indexOf (button);

    if (index < 0)
        return;

    auto* parameter = getBoundParameter (togglesRegistered, index);

    if (parameter == nullptr)
        return;

    const auto gesture = isHostParameter (togglesRegistered.parameterIDs[index]);

    // A click sets the value once, so the gesture opens and closes around that single change.
    if (gesture)
        parameter->beginChangeGesture();

    parameter->setValueNotifyingHost (button->getToggleState() ? 1.0f : 0.0f);

    if (gesture)
        parameter->endChangeGesture();

    audioComponents[togglesRegistered.audioComponentIndices[index]]->updateDisplay();
}

void SuperAudioProcessorEditor::changeListenerCallback (ChangeBroadcaster* source)
{
    // A processor message resyncs the preset box and every control, then runs updateVisibility and
    // a fresh layout pass.
    if (source == static_cast<ChangeBroadcaster*> (processor))
    {
        if (presetsHandlingActive)
        {
            updatePresetComboBoxSelection();
            updatePresetStar();
        }

        updateDisplayForParameter ({});
        updateVisibility();
        resized();
        return;
    }

    // Otherwise a wrapper sent it after a typed value, and only that wrapper is refreshed.
    for (auto* wrapper : audioComponents)
    {
        if (source == wrapper)
        {
            wrapper->updateDisplay();
            return;
        }
    }
}

//==============================================================================
namespace
{
    /** The presets directly inside `folder`, by name ignoring case, at most `limit`. */
    Array<File> findPresetFiles (const File& folder, const String& extension, int limit)
    {
        // Only files directly inside `folder`, matching the extension.
        auto files = folder.findChildFiles (File::findFiles, false, "*" + extension);

        std::stable_sort (files.begin(), files.end(), [] (const File& a, const File& b)
        {
            // Case-insensitive order, with ties broken by plain comparison: "Bass" and "bass"
            // compare equal ignoring case, so the plain order puts "Bass" first.
            const auto order = a.getFileName().compareIgnoreCase (b.getFileName());
            return order != 0 ? order < 0 : a.getFileName() < b.getFileName();
        });

        // Cut after sorting, so the first `limit` names in that order survive.
        if (files.size() > limit)
            files.removeRange (limit, files.size() - limit);

        return files;
    }
}

void SuperAudioProcessorEditor::updatePresetComboBoxList()
{
    if (presetsComboBox == nullptr)
        return;

    // The two arrays are parallel and rebuilt from scratch: position k of one matches position k
    // of the other.
    presetIds.clear();
    presetFiles.clear();

    const auto current = processor->getCurrentPresetFile();
    const auto currentExists = current.existsAsFile();
    const auto extension = processor->getPresetFileExtension();
    const auto folder = processor->getPresetsFolder (true);

    PopupMenu menu;
    // The default item is ticked only when no current preset file exists on disk.
    menu.addItem (defaultPresetId, processor->getDefaultPresetString(), true, ! currentExists);

    if (showSaveItems)
    {
        menu.addSeparator();
        // Enabled only when there is an existing file to save over.
        menu.addItem (savePresetId, "Save preset", currentExists, false);
        menu.addItem (savePresetAsId, "Save preset as...", true, false);
    }

    // Sub-folders first, one sub-menu each, in the order the file system lists them.
    Array<File> folderFiles;
    Array<int> folderIds;
    int subMenus = 0, foldersSeen = 0;

    // Every sub-folder counts toward the limit, empty ones included.
    for (const auto& entry : RangedDirectoryIterator (folder, false, "*", File::findDirectories))
    {
        if (++foldersSeen > maximumPresetFolders)
            break;

        const auto presets = findPresetFiles (entry.getFile(), extension, maximumPresetsPerFolder);

        if (presets.isEmpty())
            continue;

        // A single separator, before the first sub-folder that holds presets.
        if (subMenus == 0)
            menu.addSeparator();

        PopupMenu subMenu;

        for (int i = 0; i < presets.size(); ++i)
        {
            // Sub-menu s, item i gets firstFolderPresetId + maximumPresetsPerFolder * s + i. With
            // a cap of 3, the second non-empty folder starts at firstFolderPresetId + 3; since
            // findPresetFiles caps each folder at the same count, blocks never overlap, and s
            // counts only non-empty folders.
            const auto id = firstFolderPresetId + maximumPresetsPerFolder * subMenus + i;
            subMenu.addItem (id, presets[i].getFileNameWithoutExtension(), true, presets[i] == current);
            folderFiles.add (presets[i]);
            folderIds.add (id);
        }

        menu.addSubMenu (entry.getFile().getFileNameWithoutExtension(), subMenu);
        ++subMenus;
    }

    const auto rootPresets = findPresetFiles (folder, extension, maximumPresetsPerFolder);

    if (! rootPresets.isEmpty())
        menu.addSeparator();

    for (int i = 0; i < rootPresets.size(); ++i)
    {
        menu.addItem (firstRootPresetId + i, rootPresets[i].getFileNameWithoutExtension(), true, rootPresets[i] == current);
        presetFiles.add (rootPresets[i]);
        presetIds.add (firstRootPresetId + i);
    }

    // Root presets come first in the arrays and folder presets after, unlike the menu; lookups go
    // by id, so only the pairing matters.
    presetFiles.addArray (folderFiles);
    presetIds.addArray (folderIds);

    // Cleared without notification, so comboBoxChanged does not fire; nothing is selected until
    // updatePresetComboBoxSelection.
    presetsComboBox->clear (dontSendNotification);
    *presetsComboBox->getRootMenu() = menu;
}

void SuperAudioProcessorEditor::updatePresetComboBoxSelection()
{
    if (presetsComboBox == nullptr)
        return;

    // A current file missing from the menu, or no current file, selects the default item.
    const auto index = presetFiles.indexOf (processor->getCurrentPresetFile());
    presetsComboBox->setSelectedId (index >= 0 ? presetIds[index] : (int) defaultPresetId, dontSendNotification);
}

void SuperAudioProcessorEditor::updatePresetStar()
{
    if (! showStarInComboBox || presetsComboBox == nullptr)
        return;

    // Ids up to 8 are the default preset and the commands; 0 means the text is ours (a star).
    const auto id = presetsComboBox->getSelectedId();

    if (id != 0 && id <= 8)
        return;

    const auto name = processor->getCurrentPresetFile().getFileNameWithoutExtension();
    const auto text = presetsComboBox->getText();

    // The star is added only while the preset is modified and the processor's preset timer is not
    // running, and never to an empty name; otherwise a trailing star is taken off again.
    if (processor->isPresetModified() && ! processor->isPresetTimerRunning())
    {
        if (! text.endsWith ("*") && name.isNotEmpty())
            presetsComboBox->setText (name + "*", dontSendNotification);
    }
    else if (text.endsWith ("*"))
    {
        presetsComboBox->setText (name, dontSendNotification);
    }
}

void SuperAudioProcessorEditor::comboBoxChanged (ComboBox* box)
{
    if (box == nullptr || box != presetsComboBox)
        return;

    const auto id = box->getSelectedId();

    // Zero follows text set directly, such as the starred name; there is nothing to load.
    if (id == 0)
        return;

    // A save command leaves the box on the command item, so the preset selection and star are put
    // back afterwards; save-as finishes later, in savePresetChosenAs.
    if (id == savePresetId || id == savePresetAsId)
    {
        if (id == savePresetId)
            saveCurrentPreset();
        else
            saveAsCurrentPreset();

        updatePresetComboBoxSelection();
        updatePresetStar();
        return;
    }

    const auto index = presetIds.indexOf (id);

    // A preset deleted since the menu was built gives the default preset rather than nothing.
    if (id == defaultPresetId || index < 0 || ! presetFiles[index].existsAsFile())
        processor->loadDefaultPreset();
    else
        processor->loadPresetFile (presetFiles[index]);

    // After loading: controls resync at once, the list is rebuilt in case files changed, the
    // selection is reapplied, the modified flag is cleared and the star removed.
    timerCallback();
    updatePresetComboBoxList();
    updatePresetComboBoxSelection();
    processor->setPresetModified (false);
    updatePresetStar();
}

//==============================================================================
void SuperAudioProcessorEditor::saveCurrentPreset()
{
    const auto current = processor->getCurrentPresetFile();

    // Nothing to save over while the default preset is shown: ask for a file instead.
    if ((presetsComboBox != nullptr && presetsComboBox->getSelectedId() == defaultPresetId) || ! current.existsAsFile())
    {
        saveAsCurrentPreset();
        return;
    }

    // Overwrites the current file in place.
    processor->savePresetFile (current);
    updatePresetStar();
}

void SuperAudioProcessorEditor::saveAsCurrentPreset()
{
    const auto folder = processor->getPresetsFolder (true);

    // With the folder present the chooser opens at once; otherwise the user is first asked to
    // create it.
    if (folder.isDirectory())
    {
        launchSaveAsChooser();
        return;
    }

    const auto options = MessageBoxOptions()
                             .withIconType (MessageBoxIconType::WarningIcon)
                             .withTitle ("Settings folder")
                             .withMessage ("The presets folder for this plug-in doesn't exist. Its path should be "
                                           + folder.getFullPathName() + "." + "\r\n\r\n"
                                           + "Would you like to create automatically a folder there to save your presets ?")
                             .withButton ("Yes")
                             .withButton ("No")
                             .withButton ("Cancel")
                             .withAssociatedComponent (this);

    DesktopServices::current().showMessageBox (options, [safeThis = SafePointer<SuperAudioProcessorEditor> (this), folder] (int result)
    {
        // With three buttons the framework reports Yes as 1, No as 2 and Cancel (or closing) as 0.
        if (safeThis == nullptr || result == 0)
            return;

        // On a failed creation the path goes to the clipboard, a warning is shown with no callback
        // and the chooser stays closed; "No" skips creation but still opens the chooser.
        if (result == 1 && folder.createDirectory().failed())
        {
            auto& desktop = DesktopServices::current();
            desktop.copyToClipboard (folder.getFullPathName());
            desktop.showMessageBox (MessageBoxOptions()
                                        .withIconType (MessageBoxIconType::WarningIcon)
                                        .withTitle ("Settings folder")
                                        .withMessage ("The creation of the folder has failed, you might need to create it manually. "
                                                      "The requested full path has been copied in the clipboard.")
                                        .withButton ("OK")
                                        .withAssociatedComponent (safeThis.getComponent()),
                                    nullptr);
            return;
        }

        safeThis->launchSaveAsChooser();
    });
}

void SuperAudioProcessorEditor::launchSaveAsChooser()
{
    const auto flags = FileBrowserComponent::saveMode
                     | FileBrowserComponent::canSelectFiles
                     | FileBrowserComponent::warnAboutOverwriting;

    DesktopServices::current().launchFileChooser (*saveAsChooser, flags,
                                                  [safeThis = SafePointer<SuperAudioProcessorEditor> (this)] (const File& chosen)
    {
        // A cancel reports a default File and is ignored; the safe pointer covers an editor
        // deleted while the chooser was open.
        if (safeThis != nullptr && chosen != File())
            safeThis->savePresetChosenAs (chosen);
    });
}

void SuperAudioProcessorEditor::savePresetChosenAs (File file)
{
    const auto userFolder = processor->getPresetsFolder (true);
    const auto factoryFolder = processor->getPresetsFolder (false);

    // A file outside both folders is still saved; the notice does not wait for an answer.
    if (! file.isAChildOf (userFolder) && ! file.isAChildOf (factoryFolder))
    {
        DesktopServices::current().showMessageBox (MessageBoxOptions()
                                                       .withIconType (MessageBoxIconType::InfoIcon)
                                                       .withTitle ("Preset file handling")
                                                       .withMessage ("The preset file you want to create is not located in the presets folder (located at "
                                                                     + userFolder.getFullPathName()
                                                                     + "), it will not be handled properly by the application.")
                                                       .withButton ("OK")
                                                       .withAssociatedComponent (this),
                                                   nullptr);
    }

    const auto extension = processor->getPresetFileExtension();

    // The extension is appended when missing or different, compared ignoring case: with ".xyz",
    // "Lead" becomes "Lead.xyz" while "Lead.XYZ" is kept.
    if (! file.getFileExtension().equalsIgnoreCase (extension))
        file = File (file.getFullPathName() + extension);

    processor->savePresetFile (file);

    // Rebuilt so the new file appears in the menu and can be selected.
    updatePresetComboBoxList();
    updatePresetComboBoxSelection();
    updatePresetStar();
}

} // namespace zenko
} // namespace juce
