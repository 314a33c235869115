/*
 * Draws a SudokuProblem as a 9 x 9 board sized to the component. Mouse clicks, arrow keys, digit
 * keys and the right-click menu become edits of problem->current and of the pencil marks in hints.
 * Every editing path checks the selection first and ends in updateInformation, which recomputes
 * marks and information and notifies listeners. The selection is two independent indices, either
 * of which may be -1. paint shows marks and the selection only while the board's own enabled flag
 * is set.
 */
#include "SudokuJUCE.h"

using namespace juce;

const String SudokuComponent::paradoxText =
    "The current state of the sudoku grid has a paradox. You should change the content of the last case you have modified.";
const String SudokuComponent::wrongValueText = "Some cases in the sudoku grid are not the ones in the solution !";
const String SudokuComponent::wonText = "You have won ! Congratulations !";

SudokuComponent::SudokuComponent (SudokuProblem* problemToShow)
    : problem (problemToShow)
{
    jassert (problem != nullptr);
    // Lets the component take keyboard focus, so arrow and digit keys reach keyPressed.
    setWantsKeyboardFocus (true);
}

SudokuComponent::~SudokuComponent() = default;

void SudokuComponent::setEnabled (bool shouldBeEnabled)
{
    enabled = shouldBeEnabled;
    repaint();
}

void SudokuComponent::setSelectedCell (int i, int j)
{
    // Each index is checked on its own, so (3, 12) selects row 3 with no column.
    selectedRow = isPositiveAndBelow (i, 9) ? i : -1;
    selectedColumn = isPositiveAndBelow (j, 9) ? j : -1;
    repaint();
}

SudokuComponent::Geometry SudokuComponent::getGeometry() const noexcept
{
    const auto w = getWidth(), h = getHeight();

    // The shorter side sets the cell size at a tenth of it, leaving room for the nine-cell board
    // and its margins. Example: 400 x 300 gives cell 30, board 270, left (400 - 270) / 2 = 65 and
    // top 15.
    if (h < w)
    {
        const auto c = h / 10;
        return { c, 9 * c, (w - 9 * c) / 2, h / 20 };
    }

    const auto c = w / 10;
    return { c, 9 * c, w / 20, (h - 9 * c) / 2 };
}

Rectangle<int> SudokuComponent::getCellBounds (int i, int j) const
{
    const auto g = getGeometry();
    // board is 9 * cell, so board * j / 9 equals j * cell and the cells tile the board without
    // gaps.
    return { g.left + g.board * j / 9, g.top + g.board * i / 9, g.cell, g.cell };
}

//==============================================================================
void SudokuComponent::updateInformation()
{
    auto& current = problem->current;
    information = {};

    // Order matters: repeated digits take priority over the win and wrong-digit checks. When no
    // unit repeats, marks has already been cleared, so a won grid shows no marks.
    if (SudokuGridFunctions::detectParadoxes (current, marks))
        information = paradoxText;
    else if (current == problem->solution)
        information = wonText;
    else if (SudokuGridFunctions::detectWrongCases (*problem, marks) > 0)
        information = wrongValueText;
    else
        marks.clear();

    // Sent even when the text is unchanged, so listeners re-read information after every edit.
    sendChangeMessage();
    repaint();
}

bool SudokuComponent::canEditSelection() const
{
    return enabled && hasCompleteSelection() && ! problem->isCaseInProblemStatement (selectedRow, selectedColumn);
}

void SudokuComponent::eraseSelection()
{
    // The first erase empties the digit; a second erase on the now empty cell drops its pencil
    // marks.
    if (problem->getCurrentValue (selectedRow, selectedColumn) != 0)
        problem->setCurrentValue (0, selectedRow, selectedColumn);
    else
        hints.getValue (selectedRow, selectedColumn).clear();
}

void SudokuComponent::applyMenuResult (int result)
{
    // The answer may come after the game was won or the selection moved onto a given; neither
    // may change.
    if (! canEditSelection())
        return;

    const auto i = selectedRow, j = selectedColumn;

    if (result >= 1 && result <= 9)
    {
        problem->setCurrentValue (result, i, j);
    }
    else if (result >= firstHintId && result < firstHintId + 9)
    {
        // Ids 21-29 map to digits 1-9, so 23 gives 3.
        const auto digit = result - firstHintId + 1;
        auto& list = hints.getValue (i, j);

        // Pencil marks change only on empty cells. On a filled cell the choice is ignored, but
        // information is still refreshed.
        if (problem->getCurrentValue (i, j) == 0)
        {
            if (list.contains (digit))
                list.removeAllInstancesOf (digit);
            else
                list.add (digit);
        }
    }
    else if (result == removeValueId)
    {
        eraseSelection();
    }
    else
    {
        // 0 (a dismissed menu) and unknown ids return here, so no change message is sent.
        return;
    }

    updateInformation();
}

//==============================================================================
void SudokuComponent::moveSelection (int keyCode)
{
    // Runs even when the board is disabled; only editing checks the flag.
    const auto noRow = selectedRow < 0, noColumn = selectedColumn < 0;

    if (keyCode == KeyPress::upKey || keyCode == KeyPress::downKey)
    {
        const auto up = keyCode == KeyPress::upKey;

        if (noRow)
        {
            // With no row selected, up enters at the bottom row and down at the top row. Column 0
            // is taken if the column is missing too.
            selectedRow = up ? 8 : 0;
            if (noColumn)
                selectedColumn = 0;
        }
        else if (noColumn)
        {
            selectedRow = up ? 8 : 0;
            selectedColumn = 0;
        }
        else
        {
            selectedRow += up ? -1 : 1;
            // Stepping past an edge drops the row, and the next press in the same direction enters
            // from the opposite edge: from row 0, up gives no row, then row 8.
            if (selectedRow < 0 || selectedRow > 8)
                selectedRow = -1;
        }
    }
    else
    {
        const auto left = keyCode == KeyPress::leftKey;

        if (noRow)
        {
            selectedRow = 0;
            // With no row, left enters at row 0, column 8, and right at row 0, column 0.
            selectedColumn = left ? 8 : 0;
        }
        else if (noColumn)
        {
            selectedColumn = left ? 8 : 0;
        }
        else
        {
            selectedColumn += left ? -1 : 1;
            // Same edge rule as rows: from column 8, right gives no column, then column 0.
            if (selectedColumn < 0 || selectedColumn > 8)
                selectedColumn = -1;
        }
    }

    repaint();
}

bool SudokuComponent::keyPressed (const KeyPress& key)
{
    const auto code = key.getKeyCode();

    if (code == KeyPress::upKey || code == KeyPress::downKey || code == KeyPress::leftKey || code == KeyPress::rightKey)
    {
        moveSelection (code);
        // Arrow keys are always consumed, so they never reach other components.
        return true;
    }

    // Other keys are consumed too when the cell cannot be edited, so a digit typed on a given or
    // on a disabled board has no effect.
    if (! canEditSelection())
        return true;

    const auto character = key.getTextCharacter();

    if (character >= '1' && character <= '9')
    {
        problem->setCurrentValue ((int) (character - '0'), selectedRow, selectedColumn);
        updateInformation();
    }
    else if (code == KeyPress::deleteKey || code == KeyPress::backspaceKey || character == '0')
    {
        eraseSelection();
        updateInformation();
    }

    return true;
}

//==============================================================================
void SudokuComponent::mouseDown (const MouseEvent& e)
{
    if (! enabled)
        return;

    const auto g = getGeometry();
    const auto x = e.getPosition().x, y = e.getPosition().y;

    // The board > 0 test guards the division below when the component is too small to hold a
    // board.
    if (g.board > 0 && x >= g.left && x < g.left + g.board && y >= g.top && y < g.top + g.board)
    {
        // Example: with top 15 and board 270, y 100 gives (85 * 9) / 270 = 2.
        const auto i = (y - g.top) * 9 / g.board, j = (x - g.left) * 9 / g.board;
        if (i != selectedRow || j != selectedColumn)
        {
            selectedRow = i;
            selectedColumn = j;
            repaint();
        }
    }
    else
    {
        // Clicking outside the board clears both indices, and no menu opens.
        if (selectedRow >= 0 || selectedColumn >= 0)
        {
            selectedRow = selectedColumn = -1;
            repaint();
        }
        return;
    }

    // Only the right button opens the menu, and only on a cell that is not a given; a left click
    // just selects. applyMenuResult checks the selection again when the answer arrives.
    if (e.mods.isRightButtonDown() && ! problem->isCaseInProblemStatement (selectedRow, selectedColumn))
        showCellMenu (createCellMenu(), e.getScreenPosition());
}

PopupMenu SudokuComponent::createCellMenu()
{
    PopupMenu menu;
    // Digit items use the digit itself as their id, which applyMenuResult relies on.
    for (int d = 1; d <= 9; ++d)
        menu.addItem (d, String (d));

    menu.addSeparator();
    menu.addSectionHeader ("Hints only");
    for (int d = 1; d <= 9; ++d)
        menu.addItem (firstHintId + d - 1, String (d));

    menu.addSeparator();
    menu.addItem (removeValueId, "Remove current value");
    return menu;
}

void SudokuComponent::showCellMenu (const PopupMenu& menu, Point<int> screenPosition)
{
    // The menu's look lives as long as the menu: its callback owns it.
    auto look = std::make_shared<LookAndFeel_V3>();
    // The look is set on a copy, so the caller's menu is left unchanged.
    auto styled = menu;
    styled.setLookAndFeel (look.get());

    // The SafePointer makes a late answer do nothing if the board was deleted while the menu was
    // open. Capturing look keeps the look-and-feel alive as long as the callback.
    styled.showMenuAsync (PopupMenu::Options().withTargetScreenArea ({ screenPosition.x, screenPosition.y, 0, 0 }),
                          [safeThis = SafePointer<SudokuComponent> (this), look] (int result)
                          {
                              if (safeThis != nullptr)
                                  safeThis->applyMenuResult (result);
                          });
}

//==============================================================================
void SudokuComponent::paint (Graphics& g)
{
    const auto geometry = getGeometry();
    const auto c = geometry.cell, board = geometry.board, left = geometry.left, top = geometry.top;

    if (enabled)
    {
        // Marked cells are filled before the grid lines and digits, so both are drawn over them.
        g.setColour (Colours::lightsalmon);
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 9; ++j)
                if (marks.getValue (i, j))
                    g.fillRect (getCellBounds (i, j));

        if (hasCompleteSelection())
        {
            // The selected cell turns salmon instead of green when it is also marked.
            g.setColour (marks.getValue (selectedRow, selectedColumn) ? Colours::salmon : Colours::lightgreen);
            g.fillRect (getCellBounds (selectedRow, selectedColumn));
        }
    }

    for (int k = 1; k < 9; ++k)
    {
        // Every third line is black to outline the squares. The outer edge is drawn after the
        // loop.
        g.setColour (k % 3 == 0 ? Colours::black : Colours::lightgrey);
        g.fillRect (left, top + board * k / 9, board, 1);
        g.fillRect (left + board * k / 9, top, 1, board);
    }

    for (int i = 0; i < 9; ++i)
    {
        for (int j = 0; j < 9; ++j)
        {
            const auto cell = getCellBounds (i, j);
            const auto value = problem->getCurrentValue (i, j);

            if (value != 0)
            {
                const auto given = problem->isCaseInProblemStatement (i, j);
                // Givens are black and the player's digits grey, except that a disabled board
                // shows every digit in black.
                g.setColour (given || ! enabled ? Colours::black : Colours::grey);
                g.setFont (Font (0.5f * (float) c));
                g.drawFittedText (String (value), cell, Justification::centred, 1);
                continue;
            }

            const auto& marked = hints.getValue (i, j);
            // A cell holding all nine pencil marks draws none of them.
            if (marked.isEmpty() || marked.size() > 8)
                continue;

            g.setColour (Colours::black);
            g.setFont (Font (0.2f * (float) c));
            for (int d = 1; d <= 9; ++d)
            {
                if (! marked.contains (d))
                    continue;

                // Digit d sits in a 3 x 3 sub-grid of the cell, at column (d - 1) % 3 and row (d -
                // 1) / 3. So 5 lands in the centre and 9 at the bottom right.
                const Rectangle<int> area (cell.getX() + c * ((d - 1) % 3) / 3, cell.getY() + c * ((d - 1) / 3) / 3,
                                           board / 27, board / 27);
                g.drawFittedText (String (d), area, Justification::centred, 1);
            }
        }
    }

    g.setColour (Colours::black);
    g.drawRect (left, top, board, board, 1);

    g.setFont (Font (0.25f * (float) c));
    const String letters ("abcdefghi"), digits ("123456789");
    for (int k = 0; k < 9; ++k)
    {
        // Letters a-i label the columns in the margin above the board, and digits 1-9 label the
        // rows in the margin to its left.
        g.drawFittedText (letters.substring (k, k + 1), { left + board * k / 9, top - board / 18, c, board / 18 },
                          Justification::centred, 1);
        g.drawFittedText (digits.substring (k, k + 1), { left - board / 18, top + board * k / 9, board / 18, c },
                          Justification::centred, 1);
    }
}
