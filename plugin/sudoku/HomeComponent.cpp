/*
 * Shows the game's home screen and reports which button was pressed. The constructor wires the
 * four difficulty buttons and Quit to buttonClicked, which stores the choice and broadcasts a
 * change for the listener to read from `choice`. updateCompleted reads the processor's atomic
 * counters through counterFor. resized places the buttons and count labels in two four-column
 * grids of the same width, so each count sits under its own button.
 */
#include "HomeComponent.h"

#include "PluginProcessor.h"

using namespace juce;

HomeComponent::HomeComponent (SkelvaneAudioProcessor* p)
    : processor (p)
{
    // The four difficulties read as one strip.
    easyButton.setConnectedEdges (Button::ConnectedOnRight);
    mediumButton.setConnectedEdges (Button::ConnectedOnLeft | Button::ConnectedOnRight);
    hardButton.setConnectedEdges (Button::ConnectedOnLeft | Button::ConnectedOnRight);
    evilButton.setConnectedEdges (Button::ConnectedOnLeft);

    for (auto* button : { &easyButton, &mediumButton, &hardButton, &evilButton, &quitButton })
    {
        addAndMakeVisible (button);
        button->addListener (this);
    }

    completedLabel.setJustificationType (Justification::centredRight);
    addAndMakeVisible (completedLabel);

    for (auto& label : countLabels)
    {
        label.setJustificationType (Justification::centred);
        addAndMakeVisible (label);
    }

    // The counts show from the start; a null processor shows "0 times" for each.
    updateCompleted();
}

HomeComponent::~HomeComponent()
{
    for (auto* button : { &easyButton, &mediumButton, &hardButton, &evilButton, &quitButton })
        button->removeListener (this);
}

std::atomic<int>& HomeComponent::counterFor (SkelvaneAudioProcessor& p, int choiceMade)
{
    // default catches Evil and also Quit and 0, so any choice outside 1-3 maps to the Evil
    // counter.
    switch (choiceMade)
    {
        case easy:   return p.sudokuCompletedEasy;
        case medium: return p.sudokuCompletedMedium;
        case hard:   return p.sudokuCompletedHard;
        default:     return p.sudokuCompletedEvil;
    }
}

void HomeComponent::updateCompleted()
{
    for (int k = 0; k < 4; ++k)
    {
        // Label k shows choice k + 1, so the label order matches the button order Easy to Evil.
        const auto count = processor != nullptr ? counterFor (*processor, k + 1).load() : 0;
        countLabels[k].setText (String (count) + " times", dontSendNotification);
    }
}

void HomeComponent::buttonClicked (Button* button)
{
    if (button == &easyButton)        choice = easy;
    else if (button == &mediumButton) choice = medium;
    else if (button == &hardButton)   choice = hard;
    else if (button == &evilButton)   choice = evil;
    else if (button == &quitButton)   choice = quit;
    else                              return;

    // Clicking the same difficulty twice still sends a message each time.
    sendChangeMessage();
}

void HomeComponent::paint (Graphics& g)
{
    g.fillAll (Colours::white);
    g.setColour (Colours::black);
    // The font is a quarter of the height, and the title fills the top third.
    g.setFont (Font (0.25f * (float) getHeight()));
    g.drawFittedText ("Sudoku", 0, 0, getWidth(), getHeight() / 3, Justification::centred, 1);
}

void HomeComponent::resized()
{
    // Four equal columns with no gap keep the connected-edge buttons touching.
    const auto layOutRow = [] (Rectangle<int> area, std::initializer_list<Component*> components)
    {
        Grid grid;
        grid.templateRows = { Grid::TrackInfo (Grid::Fr (1)) };
        grid.templateColumns = { Grid::TrackInfo (Grid::Fr (1)), Grid::TrackInfo (Grid::Fr (1)),
                                 Grid::TrackInfo (Grid::Fr (1)), Grid::TrackInfo (Grid::Fr (1)) };
        grid.columnGap = Grid::Px (0);

        for (auto* c : components)
            grid.items.add (GridItem (*c));

        grid.performLayout (area);
    };

    const auto bounds = getLocalBounds();
    const auto rowWidth = scaled (500), rowHeight = scaled (24);
    // At ratio 1 the row is 500 by 24 around the centre; at 1.5 it is 750 by 36.
    const auto buttons = Rectangle<int> (rowWidth, rowHeight).withCentre (bounds.getCentre());
    layOutRow (buttons, { &easyButton, &mediumButton, &hardButton, &evilButton });

    // The count row is the button row moved down 40 scaled pixels, so the columns line up.
    const auto counts = buttons.withY (buttons.getY() + scaled (40));
    layOutRow (counts, { &countLabels[0], &countLabels[1], &countLabels[2], &countLabels[3] });

    // This reads the bounds layOutRow just set, so it must run after the count row is laid out.
    const auto first = countLabels[0].getBounds();
    // The caption is as wide as one count cell (125 at ratio 1) and ends 10 scaled pixels left of
    // the first count.
    completedLabel.setBounds (first.withX (first.getX() - scaled (10) - first.getWidth()));

    // Quit is centred horizontally and placed 120 scaled pixels below the top of the button row.
    quitButton.setBounds (Rectangle<int> (scaled (200), rowHeight)
                              .withCentre (bounds.getCentre())
                              .withY (buttons.getY() + scaled (120)));
}
