// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

class QPushButton;
class ExamRecord;
class QuestionPanel;
struct GlobalData;
struct Exam;

// Next, Previous and the position caption over the positions 0..last of a run,
// shared by the exam window and the review window. Each window hands in its
// own steps: the exam window stores the answer on screen before it moves, the
// review stores nothing, and each shows a question in its own way.
class QuestionNavigation {
  public:
    struct Steps {
        // Runs before moving; empty for none.
        std::function<void()> storeAnswer;
        std::function<void(qint32 position)> showQuestion;
    };

    // `last` is the window's own last position, read at every step.
    QuestionNavigation(GlobalData& g, const Exam& exam, QuestionPanel& panel, QPushButton& next,
                       QPushButton& back, const qint32& last, Steps steps);

    // Next: store, move up unless at the last position (Next is disabled on
    // reaching it), enable Previous, show the question, the position and the
    // answer kept for it.
    void Next();
    // Previous: the mirror of Next, but the position caption is written before
    // the question is shown.
    void Previous();
    // A jump to any position runs the steps of Next: store, move, show the
    // question, the position and its answer, and set Previous and Next for
    // the new position.
    void GoTo(qint32 position);

    // "Question n of m" on the frame.
    void ShowPosition();
    // Puts the answer kept for the current position back on the panel.
    void RestoreAnswer();

    const ExamRecord& QuestionAt(qint32 position) const;
    const ExamRecord& CurrentQuestion() const;

  private:
    GlobalData& g_;
    const Exam& exam_;
    QuestionPanel& panel_;
    QPushButton& next_;
    QPushButton& back_;
    const qint32& last_;
    Steps steps_;
};
