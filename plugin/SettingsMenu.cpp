/*
 * Builds the settings popup menu from a snapshot of the editor's state, and handles two actions
 * that need only an item ID or a folder: mapping the website items to URLs, and showing the
 * presets folder. Both dialog and file-manager calls go through the current
 * zenko::DesktopServices. The folder action can finish later, inside the message box callback,
 * after revealPresetsFolder has already returned.
 */
#include "SettingsMenu.h"

using namespace juce;

PopupMenu SettingsMenu::create (const State& state, LookAndFeel* lookAndFeel)
{
    PopupMenu sizes;
    const char* sizeNames[] { "Very small UI size", "Small UI size", "Normal UI size", "Large UI size", "Very large UI size" };

    // Item IDs run from 60 to 64, but the tick compares state.uiSize with the zero-based index, so
    // a uiSize of 2 ticks ID 62, "Normal UI size". sizeNames must keep lastUISize - firstUISize +
    // 1 entries, five here.
    for (int i = 0; i <= lastUISize - firstUISize; ++i)
        sizes.addItem (firstUISize + i, sizeNames[i], true, state.uiSize == i);

    PopupMenu menu;
    menu.setLookAndFeel (lookAndFeel);

    menu.addSeparator();
    menu.addItem (openPresetsFolder, "Open the presets folder...");
    menu.addItem (displayInteractiveHelp, "Display interactive help", true, state.helpEnabled);
    menu.addSeparator();
    menu.addItem (originalManual, "Original manual");
    menu.addItem (tutorial, "Tutorial");
    menu.addSeparator();
    menu.addSubMenu ("User interface size...", sizes);
    menu.addSeparator();
    menu.addItem (syncWithHostTempo, "Sync. LFO with host tempo", true, state.syncOn);
    menu.addSeparator();
    menu.addItem (visitMakerWebsite, "Visit calvorin website");
    menu.addItem (visitPedalMakerWebsite, "Visit Voltgrove website");
    menu.addItem (visitPartnerWebsite, "Visit Ambrel website");
    menu.addSeparator();
    menu.addItem (about, "About Skelvane...");
    return menu;
}

URL SettingsMenu::getWebsite (int itemId)
{
    // Any other ID, including every item that is not a website, yields an empty URL.
    switch (itemId)
    {
        case visitMakerWebsite:       return URL (JucePlugin_ManufacturerWebsite);
        case visitPedalMakerWebsite:  return URL ("https://voltgrove.example.com");
        case visitPartnerWebsite:     return URL ("https://ambrel.example.com");
        default:                      return {};
    }
}

void SettingsMenu::revealPresetsFolder (const File& folder, Component* associatedComponent)
{
    auto& desktop = zenko::DesktopServices::current();

    // An existing folder is revealed at once, without any dialog.
    if (folder.isDirectory())
    {
        desktop.revealToUser (folder);
        return;
    }

    const auto options = MessageBoxOptions()
                             .withIconType (MessageBoxIconType::WarningIcon)
                             .withTitle ("Presets folder")
                             .withMessage ("The presets folder for this plug-in doesn't exist. Its path should be "
                                           + folder.getFullPathName() + "." + "\r\n" + "\r\n"
                                           + "Would you like to create automatically a folder there to save your presets ?")
                             .withButton ("Yes")
                             .withButton ("No")
                             .withButton ("Cancel")
                             .withAssociatedComponent (associatedComponent);

    // The box answers asynchronously, so the callback copies the folder by value. It holds the
    // component only through a SafePointer, which reads as null if the component is deleted before
    // the user answers.
    desktop.showMessageBox (options, [folder, safeComponent = Component::SafePointer<Component> (associatedComponent)] (int result)
    {
        // Three buttons: Yes is 1, No is 2, Cancel (or closing the box) is 0.
        if (result == 0)
            return;

        auto& services = zenko::DesktopServices::current();

        // Only Yes tries to create the folder; No (2) goes straight on to revealToUser. When
        // createDirectory fails, the path goes to the clipboard and a second box explains, and
        // nothing is revealed.
        if (result == 1 && folder.createDirectory().failed())
        {
            services.copyToClipboard (folder.getFullPathName());
            services.showMessageBox (MessageBoxOptions()
                                         .withIconType (MessageBoxIconType::WarningIcon)
                                         .withTitle ("Presets folder")
                                         .withMessage ("The creation of the folder has failed, you might need to create it manually. "
                                                       "The requested full path has been copied in the clipboard.")
                                         .withButton ("OK")
                                         .withAssociatedComponent (safeComponent.getComponent()),
                                     nullptr);
            return;
        }

        // Reached after a successful creation, or after No.
        services.revealToUser (folder);
    });
}
