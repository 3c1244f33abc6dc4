// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/ResultsWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "core/exam/Exam.h"
#include "core/history/HistoryRecord.h"
#include "core/run/Scoring.h"
#include "core/workspace/ExamWorkspace.h"
#include "results/ReviewWindow.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/LineList.h"
#include "widgets/Platform.h"
#include "widgets/PrintDocuments.h"
#include "widgets/Twips.h"

namespace {

// The prompt is translated; the check that refuses it compares the translated text.
const char* const kNamePrompt = QT_TRANSLATE_NOOP("ResultsWindow", "Enter your name here");
// Used by tryAddToHistory, clearNamePrompt and printResults to tell the untouched prompt from a
// typed name. Only tryAddToHistory also refuses an empty box.
QString namePrompt() { return ResultsWindow::tr(kNamePrompt); }

// The window as designed is this tall; the topic lines go below.
constexpr int kDesignedHeight = 6735;
// Both controls below the designed area start at this top. placeBelowDesign moves the topic list
// down past the missed label when that label shows. kTopicListHeight is the least height the list
// keeps, even with fewer lines than fill it.
constexpr int kTopicListTop = 6615;
constexpr int kTopicListHeight = 1335;
// The topic list grows to show this many lines whole; beyond them it scrolls,
// and then takes the focus so that the keys scroll it too.
constexpr int kMostTopicLines = 10;

}  // namespace

ResultsWindow::ResultsWindow(const run::ExamRun& run, Platform& platform, QWidget* examWindow,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), run_(run), platform_(platform), examWindow_(examWindow) {
    setObjectName(QStringLiteral("ResultsWindow"));
    // The window deletes itself after closing, so nothing may keep a raw pointer to it past close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Exam Results"));
    // Sizes are in twips, converted to pixels. The height is the designed one until
    // placeBelowDesign grows the window for the missed label or the topic list.
    resize(twips::px(10215), twips::px(kDesignedHeight));

    const QFont frameFont = twips::arialBold(12);
    // Each entry gives the member to fill, the object name, the translatable caption and tooltip,
    // the twips left, top, width and height, the enclosing frame or none, and the font.
    controls::make(
        this, "ResultsWindow",
        {
            {&resultsFrame, "resultsFrame", QT_TRANSLATE_NOOP("ResultsWindow", "Results"), nullptr,
             120, 120, 7335, 1335, nullptr, frameFont},
            {&examLabel, "examLabel", QT_TRANSLATE_NOOP("ResultsWindow", "Exam:"),
             QT_TRANSLATE_NOOP("ResultsWindow", "Name of the current exam"), 120, 360, 4095, 375,
             &resultsFrame, frameFont},
            {&scoreLabel, "scoreLabel", QT_TRANSLATE_NOOP("ResultsWindow", "Score:"),
             QT_TRANSLATE_NOOP("ResultsWindow", "Your score for this exam"), 120, 840, 4095, 375,
             &resultsFrame, frameFont},
            // The trailing blank before the verdict is filled in is intended.
            {&passLabel, "passLabel", QT_TRANSLATE_NOOP("ResultsWindow", "Result: "),
             QT_TRANSLATE_NOOP("ResultsWindow", "Passed or Failed"), 4560, 840, 2655, 375,
             &resultsFrame, frameFont},
            {&closeButton, "closeButton", QT_TRANSLATE_NOOP("ResultsWindow", "Close"),
             QT_TRANSLATE_NOOP("ResultsWindow", "Close this window"), 8040, 120, 1455, 495},
            {&nameBox, "nameBox", kNamePrompt,
             QT_TRANSLATE_NOOP("ResultsWindow",
                               "Enter your name here to be added to the history file"),
             7620, 787, 2295, 360, nullptr, twips::arialBold(9.75)},
            {&addToHistoryButton, "addToHistoryButton",
             QT_TRANSLATE_NOOP("ResultsWindow", "Add to History"),
             QT_TRANSLATE_NOOP("ResultsWindow", "Add your results to the exam's history file"),
             7920, 1320, 1695, 495},
            {&summaryFrame, "summaryFrame", QT_TRANSLATE_NOOP("ResultsWindow", "Exam Summary"),
             nullptr, 120, 2040, 9975, 4455, nullptr, frameFont},
            {&clickNoteLabel, "clickNoteLabel",
             QT_TRANSLATE_NOOP("ResultsWindow", "Click on a question to view the answer"), nullptr,
             4800, 240, 5055, 255, &summaryFrame, twips::arial(9.75)},
            {&resultsList, "resultsList", nullptr,
             QT_TRANSLATE_NOOP("ResultsWindow", "Click on a question to view the answer"), 120, 480,
             9720, 3570, &summaryFrame, twips::arial(12)},
            // Beside the designed controls, in the free space between the two frames.
            {&retakeButton, "retakeButton", QT_TRANSLATE_NOOP("ResultsWindow", "&Retake Wrong"),
             QT_TRANSLATE_NOOP("ResultsWindow", "Take the questions marked Wrong again"), 4200,
             1545, 1695, 435},
            {&printButton, "printButton", QT_TRANSLATE_NOOP("ResultsWindow", "&Print..."),
             QT_TRANSLATE_NOOP("ResultsWindow", "Print these results or save them as a PDF file"),
             6000, 1545, 1455, 435},
            // Below the designed controls; the window grows to show them.
            {&missedLabel, "missedLabel", nullptr,
             QT_TRANSLATE_NOOP("ResultsWindow",
                               "The topics in which too few answers were right to pass"),
             120, kTopicListTop, 9975, 375, nullptr, twips::arialBold(9.75)},
            {&topicList, "topicList", nullptr,
             QT_TRANSLATE_NOOP("ResultsWindow", "Your score in each topic"), 120, kTopicListTop,
             9975, kTopicListHeight, nullptr, twips::arial(12)},
        });
    // A longer name would not fit the history record's user name field, so the box refuses more
    // characters.
    nameBox->setMaxLength(history::HistoryRecord::kUserNameWidth);
    nameBox->setAccessibleName(nameBox->toolTip());
    // Lets eventFilter see mouse presses on the box, so a click clears the prompt before typing.
    nameBox->installEventFilter(this);
    clickNoteLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resultsList->setAccessibleName(resultsList->toolTip());
    // Stays disabled until load finds at least one wrong question.
    retakeButton->setEnabled(false);
    topicList->setAccessibleName(topicList->toolTip());
    // The topic list only shows scores: it has no selection, and it takes no focus until
    // showTopicScores finds more lines than fit. It stays hidden until a run has topics.
    topicList->setSelectionMode(QAbstractItemView::NoSelection);
    topicList->setFocusPolicy(Qt::NoFocus);
    topicList->hide();
    // Word wrap lets placeBelowDesign size the label by heightForWidth when there are several
    // missed rules.
    missedLabel->setTextFormat(Qt::PlainText);
    missedLabel->setWordWrap(true);
    missedLabel->hide();

    connect(retakeButton, &QPushButton::clicked, this, &ResultsWindow::retakeWrong);
    connect(printButton, &QPushButton::clicked, this, &ResultsWindow::printResults);
    connect(closeButton, &QPushButton::clicked, this, &ResultsWindow::closeResults);
    connect(addToHistoryButton, &QPushButton::clicked, this, &ResultsWindow::addToHistory);
    // Both signals open the review; reviewQuestion ignores the second report when one gesture
    // raises both.
    connect(resultsList, &LineList::clicked, this, &ResultsWindow::reviewQuestion);
    connect(resultsList, &LineList::activated, this, &ResultsWindow::reviewQuestion);

    a11y::prepareWindow(this);
    centreOnScreen(this);
}

// Setting historyPending here makes Close, the close box and Retake ask about the history file
// until the result is added.
void ResultsWindow::load(const workspace::RunResults& results) {
    if (examWindow_) examWindow_->hide();
    historyPending = true;
    // score_ is stored before setLines because the line builder reads it later, whenever a line is
    // shown.
    score_ = results.score;
    if (results.memoryFailure) tellMemoryFailure(*results.memoryFailure);
    // Each row's line comes from score_.right and run_.questionAt, so score_.right must hold at
    // least score_.total entries.
    resultsList->setLines(score_.total, [this](int row) {
        return run::scoring::listLine(row, score_.right[static_cast<std::size_t>(row)],
                                      run_.questionAt(row));
    });
    examLabel->setText(run::scoring::examText(run_.exam().header().name));
    scoreLabel->setText(run::scoring::scoreText(score_.rightCount, score_.total));
    passLabel->setText(run::scoring::verdictText(score_.passed));
    // The verdict as designed, then each At least that failed the run.
    QStringList missed;
    // A missed-rules line is added for each At least rule that isMet reports as unmet. With two
    // rules and one unmet, the label holds one line and shows.
    for (const run::scoring::AtLeastScore& a : score_.atLeast) {
        if (!a.isMet()) missed << run::scoring::missedText(a);
    }
    missedLabel->setText(missed.join(u'\n'));
    missedLabel->setVisible(!missed.isEmpty());
    retakeButton->setEnabled(!score_.wrongQuestions.empty());
    showTopicScores(results.topics);
    // This must run after showTopicScores, because it reads the topic list's visibility and the
    // height set there.
    placeBelowDesign();
}

// With 14 topics, lines is 10 and the focus policy is StrongFocus. The height is the larger of
// kTopicListHeight in pixels and 10 line heights plus both frame edges. With 3 topics, the list
// keeps at least the kTopicListHeight height and takes no focus.
void ResultsWindow::showTopicScores(const std::vector<exam::TopicPath>& perPosition) {
    topicScores_ = topics::topicScores(perPosition, score_.right);
    // withAtLeast runs only when there are topic scores, so a run without topics leaves the list
    // empty and hidden.
    if (!topicScores_.empty()) topicScores_ = topics::withAtLeast(topicScores_, score_.atLeast);
    topicList->setLines(static_cast<int>(topicScores_.size()), [this](int row) {
        return topics::scoreLine(topicScores_[static_cast<std::size_t>(row)]);
    });
    topicList->setVisible(!topicScores_.empty());
    const int lines = std::min(static_cast<int>(topicScores_.size()), kMostTopicLines);
    // The row height is clamped to at least 1, so an empty or unsized list never gives a zero or
    // negative height.
    const int lineHeight = std::max(topicList->sizeHintForRow(0), 1);
    topicList->resize(
        topicList->width(),
        std::max(twips::px(kTopicListHeight), lines * lineHeight + 2 * topicList->frameWidth()));
    topicList->setFocusPolicy(
        static_cast<int>(topicScores_.size()) > kMostTopicLines ? Qt::StrongFocus : Qt::NoFocus);
}

// isVisibleTo is used rather than isVisible because load runs before the window is shown, when
// isVisible would still be false.
void ResultsWindow::placeBelowDesign() {
    const int left = twips::px(120);
    const int gap = twips::px(120);
    int bottom = twips::px(kTopicListTop);
    if (missedLabel->isVisibleTo(this)) {
        const int w = twips::px(9975);
        missedLabel->setGeometry(left, bottom, w, missedLabel->heightForWidth(w));
        // QRect::bottom is top plus height minus 1, hence the +1 before the gap. A label 40 pixels
        // high at top 500 makes the list start at 540 plus the gap.
        bottom = missedLabel->geometry().bottom() + 1 + gap;
    }
    // The list is moved even when hidden, so it sits in the right place whenever it is shown.
    topicList->move(left, bottom);
    if (topicList->isVisibleTo(this)) bottom += topicList->height() + gap;
    const bool grown = missedLabel->isVisibleTo(this) || topicList->isVisibleTo(this);
    // With nothing below the design showing, the window returns to its designed height of 6735
    // twips.
    resize(width(), grown ? bottom : twips::px(kDesignedHeight));
}

// A zero-delay timer runs the message from the event loop, after load has returned and the window
// has opened. The message is captured by value.
void ResultsWindow::tellMemoryFailure(const QString& message) {
    // Told after the window has opened; the results and the history never
    // depend on the memory.
    QTimer::singleShot(0, this, [this, message] {
        platform_.message(this, message, tr("Question Memory"), Platform::Buttons::OK);
    });
}

// The pending check comes first, so a second attempt reports the earlier success rather than
// complaining about the name.
bool ResultsWindow::tryAddToHistory() {
    if (!historyPending) {
        platform_.message(this, tr("You have already added these results to your history file"),
                          tr("History Already Added"), Platform::Buttons::OK);
        return false;
    }
    const QString name = nameBox->text();
    // Only the untouched prompt and an empty box are refused; any other text is written as typed.
    if (name == namePrompt() || name.isEmpty()) {
        platform_.message(this, tr("Name is not valid, enter a name"), tr("Enter a name"),
                          Platform::Buttons::OK);
        return false;
    }

    // The date and time come from the platform at the moment of adding. The counts come from the
    // scored run.
    const workspace::HistoryEntry entry{.userName = name,
                                        .dateText = platform_.dateText(),
                                        .timeText = platform_.timeText(),
                                        .total = score_.total,
                                        .right = score_.rightCount};
    const exam::Status status = workspace::ExamWorkspace::addToHistory(run_.exam(), entry);
    if (!status.ok()) {
        // historyPending stays true, so the user can try again once the cause is fixed.
        platform_.message(this, status.message(), exam::store::kFileErrorTitle,
                          Platform::Buttons::OK);
        return false;
    }

    platform_.message(this, tr("Exam results have been added to your history file"),
                      tr("History Added"), Platform::Buttons::OK);
    // historyPending is cleared only after the workspace reports success and the user has been
    // told.
    historyPending = false;
    return true;
}

// review_ is a QPointer, so it becomes null once the review window deletes itself on close.
// Another review can then open.
void ResultsWindow::reviewQuestion() {
    // A style that opens items on a single click reports that click twice.
    if (review_ && review_->isVisible()) return;
    const int row = resultsList->currentRow();
    // A row below zero means the list has no current line, so there is nothing to review.
    if (row < 0) return;
    auto* review = new ReviewWindow(run_, row, platform_, this);
    review->load();
    // Application-modal keeps the results and the exam window from being used while a question is
    // reviewed.
    review->setWindowModality(Qt::ApplicationModal);
    review->show();
    review_ = review;
}

void ResultsWindow::clearNamePrompt() {
    if (nameBox->text() == namePrompt()) nameBox->setText(QString());
}

void ResultsWindow::addToHistory() { tryAddToHistory(); }

void ResultsWindow::closeResults() {
    // closing_ is set only once the user agrees to close. closeEvent then skips asking a second
    // time when close() runs.
    if (!mayClose()) return;
    closing_ = true;
    closeExamWindow();
    close();
}

// The retake is copied before close, and the signal is emitted after it. The window, scheduled for
// deletion by close, still exists while receivers run.
void ResultsWindow::retakeWrong() {
    if (score_.wrongQuestions.empty()) return;
    // The retake ends this run the way Close does, history question included.
    if (!mayClose()) return;
    const run::Retake retake = score_.retake;
    closing_ = true;
    closeExamWindow();
    close();
    emit retakeRequested(retake);
}

void ResultsWindow::printResults() {
    QPrinter printer(QPrinter::HighResolution);
    printing::preparePrinter(printer, run_.exam().header().name);
    if (!platform_.printDialog(this, printer)) return;
    // The untouched prompt prints as no name rather than as the prompt text.
    const QString name = nameBox->text() == namePrompt() ? QString() : nameBox->text();
    if (!printing::printPaper(printing::resultsPaper(run_, name, platform_.dateText()), printer)) {
        platform_.message(this, printing::printFailureMessage(printer),
                          printing::printFailureTitle(printer), Platform::Buttons::OK);
    }
}

// closing_ is false when the close box or the system closes the window. The history question is
// then asked here, and ignoring the event keeps the window open.
void ResultsWindow::closeEvent(QCloseEvent* event) {
    // The title bar's close box ends the run the same way as Close does.
    if (!closing_) {
        if (!mayClose()) {
            event->ignore();
            return;
        }
        closing_ = true;
        closeExamWindow();
    }
    event->accept();
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on to the base filter, so the press still reaches the name box.
    if (watched == nameBox && event->type() == QEvent::MouseButtonPress) clearNamePrompt();
    return QWidget::eventFilter(watched, event);
}

// Answering Yes closes only if adding the history succeeds, so a failed write keeps the window
// open. OK and Cancel keep it open.
bool ResultsWindow::mayClose() {
    if (!historyPending) return true;
    const Platform::Answer answer = platform_.message(
        // The comma splice is intended, as in the design.
        this, tr("You haven't saved these results to your history file, would you like to now?"),
        tr("Save History?"), Platform::Buttons::YesNoCancel);
    switch (answer) {
        case Platform::Answer::Yes:
            return tryAddToHistory();
        case Platform::Answer::No:
            return true;
        case Platform::Answer::OK:
        case Platform::Answer::Cancel:
            break;
    }
    return false;
}

void ResultsWindow::closeExamWindow() {
    // examWindow_ is a QPointer, so an exam window already gone is skipped.
    if (examWindow_) examWindow_->close();
}
