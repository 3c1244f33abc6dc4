// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QString>

class QButtonGroup;
class QWidget;

// What keyboard users and screen readers need from every window.
namespace a11y {

// Sets the Tab order of the controls in `window` to reading order: top to
// bottom, left to right, keeping the controls of one frame together, so a
// frame that stands beside others is read as a column.
void orderTabsByPlace(QWidget* window);

// Gives every control with a tooltip that tooltip as its accessible
// description, which lists and tables do not take by themselves.
void describeByTooltips(QWidget* window);

// Names each box by the caption of its label, without the "&", where Qt
// does not do so by itself (a drop-down list; on Linux Qt still gives the
// list's current line as its name and links the label as its label).
void nameByLabels(QWidget* window);

// Gives the text box inside `box` (an editable list, or a box of numbers,
// dates or times) the box's own name whenever the box shows or gains the text
// box: a screen reader that enters it would otherwise hear only "text".
void nameTextBoxAsBox(QWidget* box);

// Lets every text box of `window` keep the desktop's text keys (select all,
// copy, cut, paste, undo, redo) from the window's shortcuts, read-only boxes
// too: Qt gives a read-only box's keys to a shortcut, so Ctrl+A in the main
// window's description would open About rather than select the text.
void keepTextKeys(QWidget* window);

// All of the above, once a window's controls are all made.
void prepareWindow(QWidget* window);

// Makes every option of a group a Tab stop again. Qt leaves only the option
// last focused as the group's stop; once a new layout hides it, Tab would
// never reach the group's shown options.
void keepOptionsReachable(const QButtonGroup* group);

// The name a screen reader gives an answer control: its letter and its
// choice ("A: Two"), or the letter alone while the choice is empty.
QString choiceName(const QString& letter, const QString& choice);

// The text colour that reads on `background`: black on a light colour,
// white on a dark one.
QColor textOn(const QColor& background);

// Sets a control's background colour and the text colour that goes with it.
void setBackAndText(QWidget* w, const QColor& background);

}  // namespace a11y
