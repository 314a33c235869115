/*
 * Drives the game shell MainContentComponent the way the editor does. The fixture builds an audio
 * processor inside a temporary home, owns a shell that points to it, listens to the shell for
 * quits and sizes it at a UI scale. The tests walk from the home screen through choosing a
 * difficulty, typing the last digit to win, going back and quitting. They check the clock, the
 * board's enabled state, the message panel, and the per-difficulty completion counters with their
 * settings keys. One test plays through a real window via EditorStandIn, and the screenshot tests
 * compare renders at the smallest and largest UI size with reference images. Most actions post
 * asynchronous messages, so each one is followed by settle().
 */
#include <gtest/gtest.h>

#include "PluginProcessor.h"
#include "SudokuTestGrids.h"
#include "sudoku/SudokuComponent.h"
#include "support/OnScreen.h"
#include "support/ReferenceImages.h"
#include "support/TestEnvironment.h"

using namespace juce;
using namespace sudokutest;

namespace
{
// Counts every change message from the shell; the tests read this count as the number of quits.
struct ChangeCounter : public ChangeListener
{
    void changeListenerCallback (ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

/** The scale factor and the size of the editor's middle area at UI size index 0-4. */
double scaleOf (int uiSize)
{
    // uiSize must be 0-4 to index this table.
    const double scales[] = { 0.75, 0.825, 1.0, 1.125, 1.25 };
    return scales[uiSize];
}

Rectangle<int> middleAreaAt (double s)
{
    const auto bar = roundToInt (40 * s);
    // The editor is 800 x 500 at scale 1, with a 40-pixel bar at top and bottom. At 0.75 the bar
    // is 30 and the area is 600 x 315; at 1.25 it is 1000 x 525.
    return { roundToInt (800 * s), roundToInt (500 * s) - 2 * bar };
}

/** A processor in a fresh home with a presets folder, and the shell as the editor drives it:
    owned, in a parent, sized with the UI scale factor, listened to. */
struct ShellFixture : public ::testing::Test
{
    void SetUp() override
    {
        // The home is created first and destroyed last, so the processor reads and writes its
        // settings only inside the temporary home.
        home = std::make_unique<skelvane::test::ScopedHome> (true);
        processor = std::make_unique<SkelvaneAudioProcessor>();
        shell = std::make_unique<MainContentComponent> (processor.get());
        shell->addChangeListener (&quits);
        openAt (1.0);
    }

    void TearDown() override
    {
        // The listener is removed before the shell dies, and the shell is destroyed before the
        // processor it points to.
        shell->removeChangeListener (&quits);
        shell.reset();
        processor.reset();
        home.reset();
    }

    void openAt (double s)
    {
        // The ratio is set before the bounds, so the resize that setBounds triggers lays out at
        // the new scale.
        shell->setSizeRatio (s);
        shell->setBounds (middleAreaAt (s));
    }

    /** Lets the chain of asynchronous messages run out: the click, the home screen's change, a
        puzzle generation that can outlast one pumping, the board's change. */
    static void settle()
    {
        // There are four separate pumpings, one for each link of the chain named above.
        for (int n = 0; n < 4; ++n)
            skelvane::test::pumpMessages (30);
    }

    void clickAndWait (Button& button)
    {
        button.triggerClick();
        settle();
    }

    void choose (Button& difficulty) { clickAndWait (difficulty); }

    /** Everything but (i, j) set to the solution, then its digit typed. */
    void winByTyping (int i, int j)
    {
        auto& problem = shell->problem;
        // Every other cell is filled through the problem directly, bypassing the board, so the win
        // can only be detected by the key press below.
        for (int a = 0; a < 9; ++a)
            for (int b = 0; b < 9; ++b)
                if (a != i || b != j)
                    problem.setCurrentValue (problem.getSolutionValue (a, b), a, b);

        // The target cell is cleared in case it already held a digit, so the key is what completes
        // the grid.
        problem.setCurrentValue (0, i, j);
        shell->board.setSelectedCell (i, j);
        // The digit is sent as both key code and text character; a solution of 7 sends '7'.
        shell->board.keyPressed (KeyPress ('0' + problem.getSolutionValue (i, j), {}, (juce_wchar) ('0' + problem.getSolutionValue (i, j))));
        settle();
    }

    /** The first empty cell of the puzzle on a board. */
    static Point<int> firstEmptyCellOf (const MainContentComponent& game)
    {
        // The result puts i in x and j in y. A board with no empty cell gives (0, 0).
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j)
                if (! game.problem.isCaseInProblemStatement (i, j))
                    return { i, j };
        return {};
    }

    Point<int> firstEmptyCell() const { return firstEmptyCellOf (*shell); }

    String settingsText() const { return home->settingsFile().loadFileAsString(); }

    std::unique_ptr<skelvane::test::ScopedHome> home;
    std::unique_ptr<SkelvaneAudioProcessor> processor;
    std::unique_ptr<MainContentComponent> shell;
    ChangeCounter quits;
};
} // namespace

TEST_F (ShellFixture, StartsOnTheHomeScreenOverTheFixedPuzzle)
{
    EXPECT_TRUE (shell->isShowingHome());
    EXPECT_TRUE (shell->problem.problem == fixedProblem().problem);
    EXPECT_TRUE (shell->problem.current == fixedProblem().problem);
    EXPECT_EQ (shell->timer.getDisplayText(), "00:00");
    EXPECT_FALSE (shell->timer.isRunning());
    EXPECT_EQ (shell->getMessage(), String());
    // All four counters start at zero in a fresh home.
    for (auto& label : shell->home.countLabels)
        EXPECT_EQ (label.getText(), "0 times");
}

TEST_F (ShellFixture, ChoosingADifficultyStartsAGame)
{
    // This stale pencil mark must be cleared when a game starts.
    shell->board.hints.setValue ({ 4 }, 0, 0);
    choose (shell->home.easyButton);

    EXPECT_FALSE (shell->isShowingHome());
    EXPECT_TRUE (shell->board.isBoardEnabled());
    EXPECT_TRUE (shell->timer.isRunning());
    EXPECT_TRUE (shell->board.hints.getValue (0, 0).isEmpty());
    EXPECT_TRUE (SudokuGridFunctions::isWithinDifficulty (shell->problem.problem, 1));
    EXPECT_TRUE (shell->problem.current == shell->problem.problem);
    EXPECT_EQ (shell->getMessage(), "\r\n");   // the board's empty text, then the line break
}

TEST_F (ShellFixture, WinningCountsTheGameSavesTheSettingsFreezesTheClockAndDisablesTheBoard)
{
    choose (shell->home.easyButton);
    const auto cell = firstEmptyCell();
    winByTyping (cell.x, cell.y);

    EXPECT_EQ (shell->getMessage(), SudokuComponent::wonText + "\r\n");
    EXPECT_FALSE (shell->board.isBoardEnabled());
    EXPECT_FALSE (shell->timer.isRunning());
    EXPECT_EQ (processor->sudokuCompletedEasy.load(), 1);
    EXPECT_EQ (processor->sudokuCompletedMedium.load(), 0);
    // The Easy count is saved under the key SUEA as a quoted attribute value.
    EXPECT_TRUE (settingsText().contains ("SUEA=\"1\"")) << settingsText();
    EXPECT_EQ (shell->home.countLabels[0].getText(), "1 times");
    EXPECT_EQ (shell->home.countLabels[1].getText(), "0 times");

    const auto frozen = shell->timer.getDisplayText();
    const auto frozenAt = shell->timer.now;
    // Time passes here, yet the won clock's now and its text must not move.
    skelvane::test::pumpMessages (250);
    EXPECT_EQ (shell->timer.now, frozenAt);
    EXPECT_EQ (shell->timer.getDisplayText(), frozen);

    // Nothing typed on the won board changes it or counts again.
    shell->board.keyPressed (KeyPress (KeyPress::deleteKey));
    ShellFixture::settle();
    EXPECT_EQ (processor->sudokuCompletedEasy.load(), 1);

    // A new instance reads the count back from the settings file.
    SkelvaneAudioProcessor next;
    EXPECT_EQ (next.sudokuCompletedEasy.load(), 1);
}

namespace
{
struct CounterCase
{
    int buttonIndex;
    // A pointer to member lets one test body raise and read any of the four atomic counters.
    std::atomic<int> SkelvaneAudioProcessor::*counter;
    const char* key;
};

class ShellCounters : public ShellFixture, public ::testing::WithParamInterface<CounterCase> {};
} // namespace

TEST_P (ShellCounters, EachDifficultyHasItsOwnCounterAndKey)
{
    const auto& c = GetParam();
    Button* buttons[] = { &shell->home.easyButton, &shell->home.mediumButton, &shell->home.hardButton, &shell->home.evilButton };
    (processor.get()->*c.counter) = 41;

    choose (*buttons[c.buttonIndex]);
    const auto cell = firstEmptyCell();
    winByTyping (cell.x, cell.y);

    EXPECT_EQ ((processor.get()->*c.counter).load(), 42);
    EXPECT_TRUE (settingsText().contains (String (c.key) + "=\"42\"")) << settingsText();
    EXPECT_EQ (shell->home.countLabels[c.buttonIndex].getText(), "42 times");
}

INSTANTIATE_TEST_SUITE_P (
    SudokuShell, ShellCounters,
    ::testing::Values (CounterCase { 0, &SkelvaneAudioProcessor::sudokuCompletedEasy, "SUEA" },
                       CounterCase { 1, &SkelvaneAudioProcessor::sudokuCompletedMedium, "SUMD" },
                       CounterCase { 2, &SkelvaneAudioProcessor::sudokuCompletedHard, "SUHD" },
                       CounterCase { 3, &SkelvaneAudioProcessor::sudokuCompletedEvil, "SUEV" }));

TEST_F (ShellFixture, ANewGameAfterAWinStartsCleanWithTheClockAtZero)
{
    choose (shell->home.evilButton);
    const auto cell = firstEmptyCell();
    winByTyping (cell.x, cell.y);
    // A pencil mark added after the win must not survive into the next game.
    shell->board.hints.setValue ({ 1, 2 }, 4, 4);

    clickAndWait (shell->backButton);
    EXPECT_TRUE (shell->isShowingHome());
    EXPECT_EQ (shell->timer.getDisplayText(), "00:00");

    choose (shell->home.mediumButton);
    EXPECT_TRUE (shell->board.isBoardEnabled());
    EXPECT_TRUE (shell->timer.isRunning());
    EXPECT_EQ (shell->timer.getDisplayText(), "00:00");
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            EXPECT_TRUE (shell->board.hints.getValue (i, j).isEmpty());
    // The new puzzle has empty cells, so its current grid cannot already equal its solution.
    EXPECT_FALSE (shell->problem.current == shell->problem.solution);
}

TEST_F (ShellFixture, BackKeepsTheUnfinishedGameUntilADifficultyReplacesIt)
{
    choose (shell->home.evilButton);
    shell->problem.setCurrentValue (8, 0, 0);
    // This pumps long enough for the clock to move past 00:00, so the reset on Back can be seen.
    skelvane::test::pumpMessages (1100);
    EXPECT_NE (shell->timer.getDisplayText(), "00:00");

    clickAndWait (shell->backButton);
    EXPECT_TRUE (shell->isShowingHome());
    EXPECT_FALSE (shell->timer.isRunning());
    // Back stops the clock and shows zero, but keeps the player's digits.
    EXPECT_EQ (shell->timer.getDisplayText(), "00:00");
    EXPECT_EQ (shell->problem.getCurrentValue (0, 0), 8);
    // Back is not a quit, so the editor hears nothing.
    EXPECT_EQ (quits.count, 0);

    choose (shell->home.evilButton);
    // Choosing a difficulty replaces the unfinished game, so the player's 8 is gone.
    EXPECT_EQ (shell->problem.getCurrentValue (0, 0), 0);
}

TEST_F (ShellFixture, QuitTellsTheEditorAndLeavesTheHomeScreenForTheNextOpening)
{
    clickAndWait (shell->home.quitButton);
    EXPECT_EQ (quits.count, 1);
    // The home screen records the quit as its choice.
    EXPECT_EQ (shell->home.choice, HomeComponent::quit);

    // The editor hides the shell; the next opening shows the home screen again.
    shell->setVisible (false);
    // Hiding and then showing the shell brings it back to the home screen with the clock stopped.
    shell->setVisible (true);
    EXPECT_TRUE (shell->isShowingHome());
    EXPECT_FALSE (shell->timer.isRunning());

    // Quitting from a finished round's home screen stops its clock too.
    choose (shell->home.easyButton);
    // This goes back without winning and then quits, so the quit happens from a home screen with a
    // game still pending.
    clickAndWait (shell->backButton);
    clickAndWait (shell->home.quitButton);
    EXPECT_EQ (quits.count, 2);
    EXPECT_EQ (shell->timer.getDisplayText(), "00:00");
}

TEST_F (ShellFixture, TheMessagePanelShowsTheBoardsTextsEachWithALineBreak)
{
    choose (shell->home.evilButton);
    auto& board = shell->board;

    board.setSelectedCell (1, 0);
    board.keyPressed (KeyPress ('3', {}, '3'));   // repeats the given 3 of line 1
    ShellFixture::settle();
    EXPECT_EQ (shell->getMessage(), SudokuComponent::paradoxText + "\r\n");

    board.keyPressed (KeyPress ('5', {}, '5'));   // no repeat, but the solution is 1
    ShellFixture::settle();
    EXPECT_EQ (shell->getMessage(), SudokuComponent::wrongValueText + "\r\n");

    board.keyPressed (KeyPress ('1', {}, '1'));
    ShellFixture::settle();
    // The correct digit leaves only the line break in the panel.
    EXPECT_EQ (shell->getMessage(), "\r\n");
}

namespace
{
/** What the main editor does with the game: one shell, hidden over the middle area between the
    two bars, shown when the code word is complete, hidden again when the shell says the player
    quit, and scaled with the UI size. */
struct EditorStandIn : public Component, public ChangeListener
{
    explicit EditorStandIn (SkelvaneAudioProcessor* p) : shell (p)
    {
        // addChildComponent adds the shell hidden, matching the state before the code word is
        // typed.
        addChildComponent (shell);
        shell.addChangeListener (this);
    }

    ~EditorStandIn() override { shell.removeChangeListener (this); }

    void setScale (double s)
    {
        shell.setSizeRatio (s);
        setSize (roundToInt (800 * s), roundToInt (500 * s));
        const auto bar = roundToInt (40 * s);
        // This is the same geometry as middleAreaAt, placed below the top bar.
        shell.setBounds (0, bar, getWidth(), getHeight() - 2 * bar);
    }

    void codeWordTyped() { shell.setVisible (true); }

    void changeListenerCallback (ChangeBroadcaster* source) override
    {
        // The editor hides the shell and counts a closing only for messages from its own shell.
        if (source == &shell)
        {
            shell.setVisible (false);
            ++closings;
        }
    }

    // Converts a child's centre into the editor's coordinates, which is what screen.click
    // receives.
    Point<int> centreOf (Component& c) { return getLocalPoint (&c, c.getLocalBounds().getCentre()); }

    MainContentComponent shell;
    int closings = 0;
};
} // namespace

TEST_F (ShellFixture, PlaysThroughARealWindowAsTheEditorShowsIt)
{
    EditorStandIn editor (processor.get());
    editor.setScale (scaleOf (0));
    // The editor is placed in a real window so clicks travel the normal mouse path.
    skelvane::test::OnScreen screen (editor);
    auto& game = editor.shell;

    editor.codeWordTyped();
    screen.click (editor.centreOf (game.home.easyButton));
    settle();
    ASSERT_FALSE (game.isShowingHome());
    EXPECT_TRUE (game.timer.isRunning());

    // A click on an empty cell selects it. (The virtual display has no window manager to hand
    // the window the keyboard focus, so the keys go to the board as they would once it has it.)
    const auto cell = firstEmptyCellOf (game);
    // The cell centre is mapped from the board's coordinates to the editor's.
    screen.click (editor.getLocalPoint (&game.board, game.board.getCellBounds (cell.x, cell.y).getCentre()));
    EXPECT_EQ (game.board.getSelectedRow(), cell.x);
    EXPECT_EQ (game.board.getSelectedColumn(), cell.y);
    EXPECT_TRUE (game.board.getWantsKeyboardFocus());

    const auto digit = game.problem.getSolutionValue (cell.x, cell.y);
    game.board.keyPressed (KeyPress ('0' + digit, {}, (juce_wchar) ('0' + digit)));
    EXPECT_EQ (game.problem.getCurrentValue (cell.x, cell.y), digit);

    screen.click (editor.centreOf (game.backButton));
    settle();
    EXPECT_TRUE (game.isShowingHome());
    EXPECT_EQ (game.timer.getDisplayText(), "00:00");

    screen.click (editor.centreOf (game.home.quitButton));
    settle();
    EXPECT_EQ (editor.closings, 1);
    // The quit message makes the editor hide the shell.
    EXPECT_FALSE (game.isVisible());

    // The next opening, at another size, starts on the home screen again.
    editor.setScale (scaleOf (4));
    editor.codeWordTyped();
    EXPECT_TRUE (game.isShowingHome());
    // After the rescale, the home screen fills the whole shell.
    EXPECT_EQ (game.home.getBounds(), game.getLocalBounds());
    // The back button's height follows the new scale.
    EXPECT_EQ (game.backButton.getHeight(), 30);
}

TEST (SudokuClock, ShowsMinutesAndSecondsThenHours)
{
    // Under an hour the format is mm:ss; from an hour on it is h:mm:ss with the hours unpadded.
    // Milliseconds are dropped, so 999 still shows 00:00.
    const std::pair<int64, const char*> cases[] = {
        { 0, "00:00" },
        { 999, "00:00" },
        { 61000, "01:01" },
        { 59 * 60000 + 59 * 1000 + 999, "59:59" },
        { 3600000, "1:00:00" },
        { 3600000 + 9 * 60000 + 5000, "1:09:05" },
        { 36000000 + 59 * 60000, "10:59:00" },
    };

    for (const auto& [milliseconds, text] : cases)
        EXPECT_EQ (TimerComponent::formatElapsed (milliseconds), text) << milliseconds;

    TimerComponent clock;
    EXPECT_EQ (clock.getDisplayText(), "00:00");
    clock.start();
    // Moving startTime back 3599 seconds shows 59:59 without waiting.
    clock.startTime = clock.now - RelativeTime::seconds (3599);
    EXPECT_EQ (clock.getDisplayText(), "59:59");
    // Pausing keeps the elapsed time, while stopping resets it to zero.
    clock.pause();
    EXPECT_EQ (clock.getDisplayText(), "59:59");
    clock.stop();
    EXPECT_EQ (clock.getDisplayText(), "00:00");
}

//==============================================================================
namespace
{
class SudokuScreenshot : public ShellFixture, public ::testing::WithParamInterface<int> {};

// Only sizes 0 and 4 are used, named by their scale times 100.
String sizeName (int uiSize) { return uiSize == 0 ? "075" : "125"; }

/** The clock shows a fixed time, whatever the test's pace. */
void setClock (TimerComponent& timer, int64 elapsedMs)
{
    // The clock is paused before now is set, so no tick moves now before the snapshot.
    timer.pause();
    timer.now = Time (1700000000000LL);
    timer.startTime = timer.now - RelativeTime::milliseconds (elapsedMs);
    // Repainting makes the fixed time appear in the snapshot.
    timer.repaint();
}
} // namespace

TEST_P (SudokuScreenshot, HomeScreen)
{
    openAt (scaleOf (GetParam()));
    processor->sudokuCompletedEasy = 12;
    processor->sudokuCompletedMedium = 3;
    processor->sudokuCompletedHard = 1;
    // The counters are set directly, and updateCompleted copies them into the labels.
    shell->home.updateCompleted();

    EXPECT_TRUE (skelvane::test::matchesReference (skelvane::test::snapshotOf (*shell), "sudoku-home-" + sizeName (GetParam())));
}

TEST_P (SudokuScreenshot, GameInProgress)
{
    openAt (scaleOf (GetParam()));
    choose (shell->home.evilButton);
    auto& board = shell->board;

    // Two player digits, one repeating the given 3 of line 1, pencil marks in three cells.
    board.setSelectedCell (0, 0);
    board.keyPressed (KeyPress ('8', {}, '8'));
    board.setSelectedCell (1, 0);
    board.keyPressed (KeyPress ('3', {}, '3'));
    board.hints.setValue ({ 1, 5, 9 }, 4, 4);
    board.hints.setValue ({ 2, 4, 6, 7 }, 0, 2);
    board.hints.setValue ({ 3 }, 8, 8);
    ShellFixture::settle();
    // The clock is fixed at 12:34.
    setClock (shell->timer, 12 * 60000 + 34000);

    EXPECT_TRUE (skelvane::test::matchesReference (skelvane::test::snapshotOf (*shell), "sudoku-game-" + sizeName (GetParam())));
}

TEST_P (SudokuScreenshot, WonGame)
{
    openAt (scaleOf (GetParam()));
    choose (shell->home.evilButton);
    winByTyping (8, 8);
    // The clock is fixed at 1:02:03, which uses the hour format.
    setClock (shell->timer, 3600000 + 2 * 60000 + 3000);

    EXPECT_TRUE (skelvane::test::matchesReference (skelvane::test::snapshotOf (*shell), "sudoku-won-" + sizeName (GetParam())));
}

// The cases are named Size075 and Size125.
INSTANTIATE_TEST_SUITE_P (SudokuShell, SudokuScreenshot, ::testing::Values (0, 4),
                          [] (const auto& info) { return "Size" + sizeName (info.param).toStdString(); });
