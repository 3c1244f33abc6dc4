// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

class QPushButton;
namespace exam {
class ExamRecord;
}
namespace run {
class ExamRun;
}
class QuestionPanel;

// Next, Previous and the position caption over the positions of a run, shared
// by the exam window and the review window. The exam window moves the run
// itself; the review keeps a position of its own, so the finished run stays as
// it was scored. Each window hands in its own steps: the exam window stores the
// answer on screen before it moves, the review stores nothing, and each shows a
// question in its own way.
class QuestionNavigation {
  public:
    struct Steps {
        // Runs before moving; empty for none.
        std::function<void()> storeAnswer;
        std::function<void(qint32 position)> showQuestion;
    };

    // Moves the run's own position.
    QuestionNavigation(run::ExamRun& run, QuestionPanel& panel, QPushButton& next,
                       QPushButton& back, Steps steps);
    // A position of its own over the run's positions, starting at `start`.
    QuestionNavigation(const run::ExamRun& run, qint32 start, QuestionPanel& panel,
                       QPushButton& next, QPushButton& back, Steps steps);
    ~QuestionNavigation();

    // Next: store, move up unless at the last position (Next is disabled on
    // reaching it), enable Previous, show the question, the position and the
    // answer kept for it.
    void next();
    // Previous: the mirror of Next, but the position caption is written before
    // the question is shown.
    void previous();
    // A jump to any position runs the steps of Next: store, move, show the
    // question, the position and its answer, and set Previous and Next for
    // the new position.
    void goTo(qint32 target);

    // "Question n of m" on the frame.
    void showPosition();
    // Puts the answer kept for the current position back on the panel.
    void restoreAnswer();

    qint32 position() const;
    qint32 lastPosition() const;
    const exam::ExamRecord& questionAt(qint32 position) const;
    const exam::ExamRecord& currentQuestion() const;

    // Where a window is in the run and how it moves; each move returns
    // whether the position changed.
    class Cursor;

  private:
    const run::ExamRun& run_;
    std::unique_ptr<Cursor> at_;
    QuestionPanel& panel_;
    QPushButton& next_;
    QPushButton& back_;
    Steps steps_;
};
