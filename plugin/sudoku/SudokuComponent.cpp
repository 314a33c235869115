/*
 * Runs the game shell around a shared problem. The constructor loads a fixed problem, adds the
 * board, clock, Back and home screen, and listens to the board and the home screen. A home choice
 * starts a game, or on Quit stops the clock and broadcasts to the owner. Board changes check for a
 * win and refresh the message drawn in the right-hand panel. The board holds a pointer to
 * `problem`, so generateProblem changes what the board shows.
 */
#include "SudokuComponent.h"

#include "PluginProcessor.h"

using namespace juce;

MainContentComponent::MainContentComponent (SkelvaneAudioProcessor* p)
    : home (p), processor (p)
{
    SudokuGridFunctions::loadFixedProblem (problem);
    setLookAndFeel (&lookAndFeel);

    addAndMakeVisible (board);
    board.addChangeListener (this);
    addAndMakeVisible (timer);
    addAndMakeVisible (backButton);
    backButton.addListener (this);
    addAndMakeVisible (home);
    home.addChangeListener (this);

    // This first message is the board's text without the line break added on later changes.
    message = board.information;
}

MainContentComponent::~MainContentComponent()
{
    home.removeChangeListener (this);
    board.removeChangeListener (this);
    backButton.removeListener (this);
    // Cancelling the pending update stops a repaint from arriving after destruction.
    cancelPendingUpdate();
    // lookAndFeel is destroyed before the children declared above it, so it is detached here
    // first.
    setLookAndFeel (nullptr);
}

void MainContentComponent::setSizeRatio (double newSizeRatio)
{
    // The home screen computes its own scaled lengths, so its ratio is written too.
    sizeRatio = home.sizeRatio = newSizeRatio;
    resized();
    // If the shell's size is unchanged, setBounds would not re-run the home screen's layout, so it
    // is called directly.
    home.resized();
    repaint();
}

//==============================================================================
void MainContentComponent::changeListenerCallback (ChangeBroadcaster* source)
{
    if (source == &home)
    {
        if (home.choice == HomeComponent::quit)
        {
            // On Quit the clock stops and the owner is told; a choice of 0 does nothing.
            timer.stop();
            sendChangeMessage();
        }
        else if (home.choice >= HomeComponent::easy && home.choice <= HomeComponent::evil)
        {
            startGame (home.choice);
        }
    }
    else if (source == &board)
    {
        checkForWin();
        message = board.information + "\r\n";
        repaint();
    }
}

void MainContentComponent::startGame (int difficulty)
{
    // Synchronous: the window waits for the puzzle (tens of milliseconds at most for Hard).
    SudokuGridFunctions::generateProblem (problem, difficulty);
    // Hiding home uncovers the board, and enabling it undoes the disable left by a previous win.
    home.setVisible (false);
    board.setEnabled (true);
    board.hints.clear();
    board.updateInformation();
    // The clock is stopped and then started for the new game.
    timer.stop();
    timer.start();
}

void MainContentComponent::checkForWin()
{
    // A won board is disabled, so one win can only be counted once.
    if (! board.isBoardEnabled() || problem.current != problem.solution)
        return;

    board.setEnabled (false);
    timer.pause();

    if (processor != nullptr)
    {
        // home.choice still holds this game's difficulty, because it only changes through a click
        // that starts a game or quits.
        auto& counter = HomeComponent::counterFor (*processor, home.choice);
        counter.store (counter.load() + 1);
        // Saving right away keeps the new count in the settings file.
        processor->saveSettings();
    }

    home.updateCompleted();
}

void MainContentComponent::buttonClicked (Button* button)
{
    if (button == &backButton)
    {
        // Back stops the clock and covers the board with home; the board's state is left as it is.
        timer.stop();
        home.setVisible (true);
    }
}

void MainContentComponent::handleAsyncUpdate()
{
    repaint();
}

//==============================================================================
void MainContentComponent::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto margin = scaled (20);

    // The board takes the left two thirds minus margins. At w = 900 and ratio 1 it starts at x 10
    // and is 580 wide.
    board.setBounds (margin / 2, margin / 2, jmax (0, w - margin - w / 3), h - margin);
    timer.setBounds (2 * w / 3, scaled (10), w / 3, scaled (80));
    // At w = 900 and ratio 1, Back sits at x 670 and is 160 wide. The jmax calls keep the width
    // from going below zero.
    backButton.setBounds (2 * w / 3 + scaled (10) + scaled (60), h - scaled (40),
                          jmax (0, jmax (0, w / 3 - 2 * scaled (10)) - 2 * scaled (60)), scaled (24));
    home.setBounds (getLocalBounds());
}

void MainContentComponent::paint (Graphics& g)
{
    const auto w = getWidth(), h = getHeight();

    g.fillAll (Colours::white);
    g.setColour (Colour (0xFFF8F8F8));
    // The right third is shaded as the message panel.
    g.fillRect (2 * w / 3, 0, w / 3, h);

    g.setColour (Colours::black);
    const auto lineY = scaled (95);
    g.drawHorizontalLine (lineY, (float) (2 * w / 3) + 10.0f * (float) sizeRatio, (float) w - 10.0f * (float) sizeRatio);

    // The panel keeps its fixed top of 100 pixels up to the normal size; above it the line comes
    // lower, and the text starts 5 pixels below the line instead of being struck through by it.
    const auto textTop = jmax (100, lineY + 5);
    // The font grows with the height: at h = 600 it is 18.
    g.setFont (Font (0.01f * (float) h + 12.0f));
    zenko::GraphicsFunctions::drawMultiLineTextIntoRectangle (g, message, { 2 * w / 3 + 10, textTop, w / 3 - 20, h - 10 - textTop },
                                                              Justification::topLeft);
}
