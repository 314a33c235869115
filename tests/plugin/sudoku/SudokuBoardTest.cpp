/*
 * Tests the sudoku board on a fixed puzzle by calling its mouse and key handlers directly. Arrow
 * keys move, wrap and deselect, while typed keys and menu results change the selected empty cell's
 * digit and pencil marks. Clicks select by cell geometry, and a right-click builds the cell menu.
 * Entering a digit sets the information text, the marks and change broadcasts. TestBoard records
 * menus instead of showing them, and pixel snapshots check what is drawn.
 */
#include <gtest/gtest.h>

#include "SudokuTestGrids.h"
#include "sudoku/SudokuJUCE.h"
#include "support/ReferenceImages.h"
#include "support/TestEnvironment.h"

using namespace juce;
using namespace sudokutest;

namespace
{
/** The board with its menu recorded instead of opened. */
class TestBoard : public SudokuComponent
{
public:
    // With 500 x 400 the shorter side is 400 and cells are 40, so the 360-pixel board sits at
    // ((500 - 360) / 2, (400 - 360) / 2) = (70, 20), the layout the click tests rely on.
    explicit TestBoard (SudokuProblem* p) : SudokuComponent (p) { setSize (500, 400); }

    void showCellMenu (const PopupMenu& menu, Point<int>) override
    {
        // Counting and copying the menu instead of opening it keeps right-click tests synchronous
        // and lets them inspect the items.
        ++menusShown;
        lastMenu = menu;
    }

    int menusShown = 0;
    PopupMenu lastMenu;
};

struct ChangeCounter : public ChangeListener
{
    // Counts each change broadcast the board sends; tests pump messages before reading it.
    void changeListenerCallback (ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

MouseEvent mouseAt (Component& c, Point<int> position, ModifierKeys mods)
{
    const auto p = position.toFloat();
    const auto now = Time::getCurrentTime();
    // Event and originator are both c, the mouse-down time and position equal the event's, and it
    // is a single click with no drag.
    return { Desktop::getInstance().getMainMouseSource(), p, mods, MouseInputSource::defaultPressure,
             MouseInputSource::defaultOrientation, MouseInputSource::defaultRotation,
             MouseInputSource::defaultTiltX, MouseInputSource::defaultTiltY, &c, &c, now, p, now, 1, false };
}

void click (SudokuComponent& board, Point<int> position, bool right = false)
{
    const auto button = right ? ModifierKeys::rightButtonModifier : ModifierKeys::leftButtonModifier;
    // Only mouseDown is called, so selection and menus are tested as decided on press, with no
    // mouse-up.
    board.mouseDown (mouseAt (board, position, ModifierKeys (button)));
}

void clickCell (SudokuComponent& board, int i, int j, bool right = false)
{
    click (board, board.getCellBounds (i, j).getCentre(), right);
}

void type (SudokuComponent& board, juce_wchar character)
{
    // Every key sent this way, ignored ones included, must be reported as used, since a false
    // return from keyPressed fails the test.
    EXPECT_TRUE (board.keyPressed (KeyPress (character, ModifierKeys(), character)));
}

void press (SudokuComponent& board, int keyCode)
{
    EXPECT_TRUE (board.keyPressed (KeyPress (keyCode)));
}

int countMarks (const SudokuComponent& board)
{
    int n = 0;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            n += board.getMarks().getValue (i, j) ? 1 : 0;
    return n;
}

// In the fixed puzzle (0, 0) is empty (its solution is 8) and (0, 7) holds the given 1.
constexpr int emptyI = 0, emptyJ = 0, givenI = 0, givenJ = 7;

Array<int> arrayOf (const std::vector<int>& v) { return Array<int> (v.data(), (int) v.size()); }

/** Selects the empty cell and puts a digit (or 0) and pencil marks in it. */
void prepareEmptyCell (SudokuProblem& problem, TestBoard& board, int value, const std::vector<int>& hints)
{
    // Selecting first makes later keys and menu results target (0, 0); the hints are written
    // straight into the board's hints grid, with no key or menu involved.
    board.setSelectedCell (emptyI, emptyJ);
    problem.setCurrentValue (value, emptyI, emptyJ);
    board.hints.setValue (arrayOf (hints), emptyI, emptyJ);
}
} // namespace

//==============================================================================
namespace
{
struct MoveCase
{
    // A -1 row or column stands for a selection with that coordinate cleared, as left after moving
    // off an edge.
    int row, column, keyCode, expectedRow, expectedColumn;
};

class BoardArrows : public ::testing::TestWithParam<MoveCase> {};
} // namespace

TEST_P (BoardArrows, MoveTheSelectionWrapAndDeselectAtTheEdges)
{
    const auto& c = GetParam();
    auto problem = fixedProblem();
    TestBoard board (&problem);

    board.setSelectedCell (c.row, c.column);
    press (board, c.keyCode);
    EXPECT_EQ (board.getSelectedRow(), c.expectedRow);
    EXPECT_EQ (board.getSelectedColumn(), c.expectedColumn);
}

// Each case reads start row, start column, key, then the expected row and column; with nothing
// selected, Up and Left enter from the far side at row 8 or column 8, Down and Right at 0.
INSTANTIATE_TEST_SUITE_P (
    SudokuBoard, BoardArrows,
    ::testing::Values (
        // nothing selected
        MoveCase { -1, -1, KeyPress::upKey, 8, 0 }, MoveCase { -1, -1, KeyPress::downKey, 0, 0 },
        MoveCase { -1, -1, KeyPress::leftKey, 0, 8 }, MoveCase { -1, -1, KeyPress::rightKey, 0, 0 },
        // a column left after moving off the top or bottom: re-enter in that column
        MoveCase { -1, 5, KeyPress::upKey, 8, 5 }, MoveCase { -1, 5, KeyPress::downKey, 0, 5 },
        MoveCase { -1, 5, KeyPress::leftKey, 0, 8 }, MoveCase { -1, 5, KeyPress::rightKey, 0, 0 },
        // a row left after moving off a side: re-enter in that row
        MoveCase { 3, -1, KeyPress::upKey, 8, 0 }, MoveCase { 3, -1, KeyPress::downKey, 0, 0 },
        MoveCase { 3, -1, KeyPress::leftKey, 3, 8 }, MoveCase { 3, -1, KeyPress::rightKey, 3, 0 },
        // inside
        MoveCase { 4, 4, KeyPress::upKey, 3, 4 }, MoveCase { 4, 4, KeyPress::downKey, 5, 4 },
        MoveCase { 4, 4, KeyPress::leftKey, 4, 3 }, MoveCase { 4, 4, KeyPress::rightKey, 4, 5 },
        // off an edge
        MoveCase { 0, 4, KeyPress::upKey, -1, 4 }, MoveCase { 8, 4, KeyPress::downKey, -1, 4 },
        MoveCase { 4, 0, KeyPress::leftKey, 4, -1 }, MoveCase { 4, 8, KeyPress::rightKey, 4, -1 }));

TEST (SudokuBoard, UpFromTheTopRowDeselectsThenReentersAtTheBottomOfTheSameColumn)
{
    auto problem = fixedProblem();
    TestBoard board (&problem);
    board.setSelectedCell (0, 6);

    press (board, KeyPress::upKey);
    // Either coordinate may be the cleared one here; only a complete selection would fail.
    EXPECT_FALSE (board.getSelectedRow() >= 0 && board.getSelectedColumn() >= 0);
    press (board, KeyPress::upKey);
    EXPECT_EQ (board.getSelectedRow(), 8);
    EXPECT_EQ (board.getSelectedColumn(), 6);
}

namespace
{
struct KeyCase
{
    const char* name;
    int existingValue;                  // in the selected empty cell before the key
    std::vector<int> existingHints;
    std::function<void (SudokuComponent&)> key;
    int expectedValue;
    std::vector<int> expectedHints;
};

class BoardEditingKeys : public ::testing::TestWithParam<KeyCase> {};
} // namespace

TEST_P (BoardEditingKeys, ChangeTheSelectedCell)
{
    const auto& c = GetParam();
    auto problem = fixedProblem();
    TestBoard board (&problem);
    prepareEmptyCell (problem, board, c.existingValue, c.existingHints);

    c.key (board);

    EXPECT_EQ (problem.getCurrentValue (emptyI, emptyJ), c.expectedValue);
    EXPECT_EQ (board.hints.getValue (emptyI, emptyJ), arrayOf (c.expectedHints));
}

// Each case reads name, starting digit and hints, keys, then the expected digit and hints. A digit
// leaves the hints stored, and Delete clears the digit first and the hints only once the cell is
// empty. The last lambda names each case in the test list.
INSTANTIATE_TEST_SUITE_P (
    SudokuBoard, BoardEditingKeys,
    ::testing::Values (
        KeyCase { "digit", 0, {}, [] (auto& b) { type (b, '7'); }, 7, {} },
        KeyCase { "digitOverDigit", 3, {}, [] (auto& b) { type (b, '9'); }, 9, {} },
        KeyCase { "digitKeepsHiddenHints", 0, { 2 }, [] (auto& b) { type (b, '1'); }, 1, { 2 } },
        KeyCase { "deleteClearsDigitOnly", 4, { 2, 6 }, [] (auto& b) { press (b, KeyPress::deleteKey); }, 0, { 2, 6 } },
        KeyCase { "backspaceClearsDigit", 4, {}, [] (auto& b) { press (b, KeyPress::backspaceKey); }, 0, {} },
        KeyCase { "zeroClearsDigit", 4, {}, [] (auto& b) { type (b, '0'); }, 0, {} },
        KeyCase { "deleteOnEmptyClearsHints", 0, { 5, 1, 9 }, [] (auto& b) { press (b, KeyPress::deleteKey); }, 0, {} },
        KeyCase { "otherKeysDoNothing", 4, { 1 }, [] (auto& b) { type (b, 'a'); press (b, KeyPress::spaceKey); }, 4, { 1 } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (SudokuBoard, EditingKeysIgnoreGivensIncompleteSelectionsAndADisabledBoard)
{
    auto problem = fixedProblem();
    TestBoard board (&problem);
    ChangeCounter changes;
    board.addChangeListener (&changes);

    board.setSelectedCell (givenI, givenJ);
    type (board, '5');
    press (board, KeyPress::deleteKey);
    // Neither typing nor Delete alters the given 1 at (0, 7).
    EXPECT_EQ (problem.getCurrentValue (givenI, givenJ), 1);

    // A row without a column, or a column without a row, is not a cell, so typing changes nothing.
    board.setSelectedCell (emptyI, -1);
    type (board, '5');
    board.setSelectedCell (-1, emptyJ);
    type (board, '5');

    board.setSelectedCell (emptyI, emptyJ);
    board.setEnabled (false);
    type (board, '5');
    EXPECT_EQ (problem.getCurrentValue (emptyI, emptyJ), 0);

    // Arrows still move on a disabled board.
    press (board, KeyPress::rightKey);
    EXPECT_EQ (board.getSelectedColumn(), emptyJ + 1);

    // Pumping first lets any change message reach the counter; zero broadcasts and a current grid
    // still equal to the puzzle show that no edit got through.
    skelvane::test::pumpMessages (50);
    EXPECT_EQ (changes.count, 0);
    EXPECT_TRUE (problem.current == problem.problem);
    board.removeChangeListener (&changes);
}

//==============================================================================
TEST (SudokuBoard, ClicksSelectCellsAndAClickOutsideTheBoardDeselects)
{
    auto problem = fixedProblem();
    TestBoard board (&problem);   // 500 x 400: cells of 40, the board at (70, 20)

    // The cell is (position - origin) / 40: (70, 20) is (0, 0), 359 pixels further is still (8,
    // 8), and (191, 219) gives column 121 / 40 = 3 and row 199 / 40 = 4.
    click (board, { 70, 20 });
    EXPECT_EQ (board.getSelectedRow(), 0);
    EXPECT_EQ (board.getSelectedColumn(), 0);

    click (board, { 70 + 359, 20 + 359 });
    EXPECT_EQ (board.getSelectedRow(), 8);
    EXPECT_EQ (board.getSelectedColumn(), 8);

    click (board, { 70 + 3 * 40 + 1, 20 + 5 * 40 - 1 });
    EXPECT_EQ (board.getSelectedRow(), 4);
    EXPECT_EQ (board.getSelectedColumn(), 3);

    // Each point is one pixel past an edge: x 69 and 430 = 70 + 360, y 19 and 380 = 20 + 360.
    for (const auto outside : { Point<int> (69, 100), Point<int> (430, 100), Point<int> (200, 19), Point<int> (200, 380) })
    {
        board.setSelectedCell (2, 2);
        click (board, outside);
        EXPECT_EQ (board.getSelectedRow(), -1) << outside.toString();
        EXPECT_EQ (board.getSelectedColumn(), -1) << outside.toString();

        click (board, outside);   // nothing selected: nothing happens
        EXPECT_EQ (board.getSelectedRow(), -1);
    }

    // Left clicks never open the cell menu.
    EXPECT_EQ (board.menusShown, 0);

    board.setEnabled (false);
    // A disabled board ignores clicks, so nothing gets selected.
    click (board, { 100, 100 });
    EXPECT_EQ (board.getSelectedRow(), -1);
}

TEST (SudokuBoard, BoardGeometryFollowsTheShorterSide)
{
    auto problem = fixedProblem();
    TestBoard board (&problem);

    board.setSize (500, 400);
    EXPECT_EQ (board.getCellBounds (0, 0), Rectangle<int> (70, 20, 40, 40));
    // (8, 8) starts 8 × 40 = 320 pixels past the origin on both axes.
    EXPECT_EQ (board.getCellBounds (8, 8), Rectangle<int> (70 + 320, 20 + 320, 40, 40));

    board.setSize (301, 700);   // taller than wide: c = 30, B = 270, left = 15, top = 215
    EXPECT_EQ (board.getCellBounds (0, 0), Rectangle<int> (15, 215, 30, 30));
    // The first index is the row and moves the cell down, the second the column: (2, 4) sits 60
    // lower and 120 further right.
    EXPECT_EQ (board.getCellBounds (2, 4), Rectangle<int> (15 + 120, 215 + 60, 30, 30));
}

TEST (SudokuBoard, RightClickOpensTheCellMenuExceptOnAGiven)
{
    auto problem = fixedProblem();
    TestBoard board (&problem);

    clickCell (board, givenI, givenJ, true);
    EXPECT_EQ (board.menusShown, 0);
    EXPECT_EQ (board.getSelectedRow(), givenI);   // but the given is selected
    EXPECT_EQ (board.getSelectedColumn(), givenJ);

    clickCell (board, emptyI, emptyJ, false);
    EXPECT_EQ (board.menusShown, 0);

    clickCell (board, emptyI, emptyJ, true);
    ASSERT_EQ (board.menusShown, 1);

    // Each item's id, text and separator and header flags are compared in order with the layout
    // built below.
    struct Item { int id; String text; bool separator, header; };
    std::vector<Item> items;
    for (PopupMenu::MenuItemIterator it (board.lastMenu); it.next();)
    {
        const auto& item = it.getItem();
        // The fresh empty cell's menu has every item enabled and none ticked.
        EXPECT_TRUE (item.isEnabled);
        EXPECT_FALSE (item.isTicked);
        items.push_back ({ item.itemID, item.text, item.isSeparator, item.isSectionHeader });
    }

    // Digits use ids 1 to 9, hint toggles 21 to 29 (20 plus the digit) under the Hints only
    // header, and removal uses 99; separators and the header carry id 0.
    std::vector<Item> expected;
    for (int d = 1; d <= 9; ++d)
        expected.push_back ({ d, String (d), false, false });
    expected.push_back ({ 0, {}, true, false });
    expected.push_back ({ 0, "Hints only", false, true });
    for (int d = 1; d <= 9; ++d)
        expected.push_back ({ 20 + d, String (d), false, false });
    expected.push_back ({ 0, {}, true, false });
    expected.push_back ({ 99, "Remove current value", false, false });

    ASSERT_EQ (items.size(), expected.size());
    for (size_t n = 0; n < items.size(); ++n)
    {
        EXPECT_EQ (items[n].id, expected[n].id) << n;
        EXPECT_EQ (items[n].text, expected[n].text) << n;
        EXPECT_EQ (items[n].separator, expected[n].separator) << n;
        EXPECT_EQ (items[n].header, expected[n].header) << n;
    }
}

namespace
{
struct MenuCase
{
    const char* name;
    int existingValue;
    std::vector<int> existingHints;
    // The id passed to applyMenuResult, as if picked from the menu; 0 is a dismissed menu.
    int result;
    int expectedValue;
    std::vector<int> expectedHints;
    bool checked;   // updateInformation ran
};

class BoardMenu : public ::testing::TestWithParam<MenuCase> {};
} // namespace

TEST_P (BoardMenu, AppliesItsChoiceToTheSelectedCell)
{
    const auto& c = GetParam();
    auto problem = fixedProblem();
    TestBoard board (&problem);
    prepareEmptyCell (problem, board, c.existingValue, c.existingHints);
    // Any text updateInformation writes other than "before" then counts as checked.
    board.information = "before";

    board.applyMenuResult (c.result);

    EXPECT_EQ (problem.getCurrentValue (emptyI, emptyJ), c.expectedValue);
    EXPECT_EQ (board.hints.getValue (emptyI, emptyJ), arrayOf (c.expectedHints));
    EXPECT_EQ (board.information != "before", c.checked);
}

// Id 23 toggles hint 3: it is appended when absent, removed when present and ignored under a
// digit. 99 clears a digit but keeps its hints, or clears the hints of an empty cell. Ids 0 and 50
// change nothing and skip the information update.
INSTANTIATE_TEST_SUITE_P (
    SudokuBoard, BoardMenu,
    ::testing::Values (
        MenuCase { "digit", 0, {}, 8, 8, {}, true },
        MenuCase { "digitOverDigit", 5, {}, 6, 6, {}, true },
        MenuCase { "hintAdded", 0, { 7 }, 23, 0, { 7, 3 }, true },
        MenuCase { "hintRemoved", 0, { 3, 5 }, 23, 0, { 5 }, true },
        MenuCase { "noHintOnADigit", 4, { 5 }, 23, 4, { 5 }, true },
        MenuCase { "removeClearsTheDigit", 4, { 5 }, 99, 0, { 5 }, true },
        MenuCase { "removeClearsHintsOfAnEmptyCell", 0, { 5, 2 }, 99, 0, {}, true },
        MenuCase { "dismissed", 4, { 5 }, 0, 4, { 5 }, false },
        MenuCase { "unknownId", 4, { 5 }, 50, 4, { 5 }, false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (SudokuBoard, LateMenuAnswersNeverChangeAGivenOrAWonBoard)
{
    auto problem = fixedProblem();
    TestBoard board (&problem);

    board.setSelectedCell (givenI, givenJ);
    // Neither a digit result nor a removal result changes the given.
    board.applyMenuResult (5);
    board.applyMenuResult (99);
    EXPECT_EQ (problem.getCurrentValue (givenI, givenJ), 1);

    board.setSelectedCell (emptyI, emptyJ);
    // A disabled board also refuses menu results.
    board.setEnabled (false);
    board.applyMenuResult (5);
    EXPECT_EQ (problem.getCurrentValue (emptyI, emptyJ), 0);
}

//==============================================================================
TEST (SudokuBoard, ARepeatMarksTheWholeUnitAndTellsOfAParadox)
{
    auto problem = fixedProblem();
    TestBoard board (&problem);
    ChangeCounter changes;
    board.addChangeListener (&changes);

    // Line 1 holds the given 3 at (1, 8); a 3 at (1, 0) repeats it there and nowhere else.
    board.setSelectedCell (1, 0);
    type (board, '3');

    EXPECT_EQ (board.information, SudokuComponent::paradoxText);
    EXPECT_EQ (countMarks (board), 9);
    for (int j = 0; j < 9; ++j)
        EXPECT_TRUE (board.getMarks().getValue (1, j));

    skelvane::test::pumpMessages (50);
    // One entered digit gives exactly one change broadcast.
    EXPECT_EQ (changes.count, 1);

    // The selected marked cell is salmon, the rest of the line light salmon, the others white.
    const auto image = skelvane::test::snapshotOf (board);
    // Sampling 3 pixels inside each cell's corner avoids the grid lines and reads the fill colour.
    const auto corner = [&] (int i, int j) { return image.getPixelAt (board.getCellBounds (i, j).getX() + 3, board.getCellBounds (i, j).getY() + 3); };
    EXPECT_EQ (corner (1, 0).getARGB(), Colours::salmon.getARGB());
    EXPECT_EQ (corner (1, 4).getARGB(), Colours::lightsalmon.getARGB());
    // Pixel (0, 0) lies outside the board, which starts at (70, 20), so it gives the background
    // that unmarked cells are compared with.
    EXPECT_EQ (corner (2, 4).getARGB(), image.getPixelAt (0, 0).getARGB());

    board.removeChangeListener (&changes);
}

TEST (SudokuBoard, AWrongDigitWithoutRepeatMarksOnlyItsCell)
{
    auto problem = fixedProblem();
    TestBoard board (&problem);

    board.setSelectedCell (emptyI, emptyJ);
    type (board, '5');   // the solution is 8; no 5 in line 0, column 0 or square 0

    EXPECT_EQ (board.information, SudokuComponent::wrongValueText);
    EXPECT_EQ (countMarks (board), 1);
    EXPECT_TRUE (board.getMarks().getValue (emptyI, emptyJ));

    // Typing the right digit over the wrong one clears both the message and the mark.
    type (board, '8');
    EXPECT_EQ (board.information, String());
    EXPECT_EQ (countMarks (board), 0);
}

TEST (SudokuBoard, TheSolutionWins)
{
    auto problem = fixedProblem();
    // Every cell but (8, 8) holds the solution before the board is built, so one keystroke
    // completes the grid.
    problem.setCurrent (problem.solution);
    problem.setCurrentValue (0, 8, 8);
    TestBoard board (&problem);

    board.setSelectedCell (8, 8);
    // '0' plus the solution digit gives that digit's character.
    type (board, (juce_wchar) ('0' + problem.getSolutionValue (8, 8)));
    EXPECT_EQ (board.information, SudokuComponent::wonText);
    EXPECT_EQ (countMarks (board), 0);
}

TEST (SudokuBoard, NinePencilMarksShowNoneAndEightShowEight)
{
    auto problem = fixedProblem();
    TestBoard board (&problem);

    const auto cellPixels = [&] (int i, int j)
    {
        const auto image = skelvane::test::snapshotOf (board);
        // The 2-pixel inset drops the cell borders, and createCopy gives the clipped area an image
        // of its own.
        return image.getClippedImage (board.getCellBounds (i, j).reduced (2)).createCopy();
    };
    const auto same = [] (const Image& a, const Image& b)
    {
        // Both images come from the same cell bounds, so their sizes match and a pixel-by-pixel
        // comparison is enough.
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };

    const auto blank = cellPixels (emptyI, emptyJ);

    // A full set of nine marks is drawn as nothing, identical to the blank cell.
    board.hints.setValue ({ 1, 2, 3, 4, 5, 6, 7, 8, 9 }, emptyI, emptyJ);
    EXPECT_TRUE (same (cellPixels (emptyI, emptyJ), blank));

    board.hints.setValue ({ 1, 2, 3, 4, 5, 6, 7, 8 }, emptyI, emptyJ);
    EXPECT_FALSE (same (cellPixels (emptyI, emptyJ), blank));

    // Marks under a digit are not drawn.
    board.hints.setValue ({ 1 }, emptyI, emptyJ);
    const auto withMark = cellPixels (emptyI, emptyJ);
    problem.setCurrentValue (8, emptyI, emptyJ);
    board.hints.clear();
    const auto digitOnly = cellPixels (emptyI, emptyJ);
    board.hints.setValue ({ 1 }, emptyI, emptyJ);
    // Restoring the mark under digit 8 changes no pixel, while withMark differing from digitOnly
    // shows that the digit itself is drawn.
    EXPECT_TRUE (same (cellPixels (emptyI, emptyJ), digitOnly));
    EXPECT_FALSE (same (withMark, digitOnly));
}
