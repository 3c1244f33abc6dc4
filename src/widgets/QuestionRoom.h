// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;
class QuestionPanel;

// Lets a fixed-size window grow with the question frame in it. While the
// question fits, the window, the frame and the controls below the frame keep
// their designed places and sizes. A question that needs more room makes the
// frame and the window taller by as much as it needs, and moves the controls
// below the frame down with it, up to the height of the screen's free area;
// past that the frame scrolls, widened by its scroll bar.
//
// Call once the window's controls are made and placed at their designed
// places, and before its first question is shown.
void growWithQuestion(QWidget* window, QuestionPanel* frame);
