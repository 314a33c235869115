#pragma once

#include "SudokuGrid.h"
#include "SudokuGridFunctions.h"
#include "SudokuProblem.h"

/** The playing board of the hidden game: draws a SudokuProblem's grid, lets the player select a
    cell with the mouse or the arrow keys, enter and clear digits and keep pencil marks, and after
    every change checks the grid and publishes `information` with a change message.

    The game shell owns the board and the problem, listens to the change messages and disables
    the board (its own flag, not the framework's enablement) once the game is won. Message
    thread only. */
class SudokuComponent : public juce::Component,
                        public juce::ChangeBroadcaster
{
public:
    explicit SudokuComponent (SudokuProblem* problemToShow);
    ~SudokuComponent() override;

    /** The board's own flag: while false, mouse and editing keys do nothing and neither marks
        nor the selection are drawn. Repaints. */
    void setEnabled (bool shouldBeEnabled);
    bool isBoardEnabled() const noexcept { return enabled; }

    /** Checks the current grid (repeats first, then the win, then wrong digits), sets `marks`
        and `information`, sends a change message and repaints. */
    void updateInformation();

    /** Applies a choice of the cell menu (1-9 digit, 21-29 pencil mark, 99 remove) to the cell
        selected now; 0 and unknown ids do nothing. */
    void applyMenuResult (int result);

    /** Selects cell (i, j); -1 in either leaves that index unselected. Repaints. */
    void setSelectedCell (int i, int j);
    int getSelectedRow() const noexcept    { return selectedRow; }
    int getSelectedColumn() const noexcept { return selectedColumn; }
    const SudokuGridMark& getMarks() const noexcept { return marks; }

    /** The cell square of (i, j) in the component's coordinates. */
    juce::Rectangle<int> getCellBounds (int i, int j) const;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key) override;

    static const juce::String paradoxText, wrongValueText, wonText;

    /** Menu ids. */
    enum MenuIds
    {
        firstHintId = 21,
        removeValueId = 99
    };

    /** The last text from updateInformation; the shell copies it into its message panel. */
    juce::String information;
    /** The player's pencil marks, per cell in the order added; the shell clears them for a new game. */
    SudokuGridAvailable hints;

protected:
    /** Opens the cell menu without blocking; its answer goes to applyMenuResult. Tests stand in
        for it, so that no real menu opens. */
    virtual void showCellMenu (const juce::PopupMenu& menu, juce::Point<int> screenPosition);

    /** The cell menu: digits 1-9, the "Hints only" marks 21-29 and "Remove current value". */
    static juce::PopupMenu createCellMenu();

private:
    struct Geometry
    {
        int cell, board, left, top;
    };

    Geometry getGeometry() const noexcept;
    bool hasCompleteSelection() const noexcept { return selectedRow >= 0 && selectedColumn >= 0; }
    bool canEditSelection() const;
    void moveSelection (int keyCode);
    void eraseSelection();

    SudokuProblem* problem;
    SudokuGridMark marks;
    int selectedRow = -1, selectedColumn = -1;
    bool enabled = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SudokuComponent)
};
