// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "Controls.h"
#include "Events.h"
#include "PdfText.h"
#include "Records.h"
#include "Runs.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "results/ResultsWindow.h"
#include "results/ReviewWindow.h"
#include "widgets/LineList.h"

namespace {

using Answer = Platform::Answer;

// The results window's list, by its object name.
LineList* List(const ResultsWindow* w) { return Control<LineList>(*w, "resultsList"); }

// A scored run of ten positions over ten questions drawn in reverse order, seven
// answered right, in an exam folder of its own.
class ResultsWindowTest : public ::testing::Test {
  protected:
    // Builds the exam "Nets" with pass mark 70 in a temporary folder, ten questions keyed "A", and
    // a run that shows them in reverse order with the first seven positions answered right, so the
    // score is 7 of 10. A plain widget deleted on close is handed to the results window as its
    // exam window; tests check that loading hides it and that closing removes it.
    void SetUp() override {
        nets =
            MakeExam(dir.Folder(), {.name = QStringLiteral("Nets"), .pass = QStringLiteral("70")},
                     {}, QStringLiteral("nets.dat"));
        // Drops whatever questions MakeExam left, so the exam holds exactly these ten, each with
        // text "Question i".
        nets.questions.clear();
        for (int i = 0; i < 10; ++i) {
            nets.questions.push_back(
                KeyedQuestion("MC", "A", "A", QStringLiteral("Question %1").arg(i)));
        }
        // Position p shows question 9-p: position 0 is Question 9 and position 9 is Question 0.
        // Answers A for p < 7 and B after, so 7 right makes 70%, exactly the pass mark.
        std::vector<qint32> order;
        QStringList answers;
        for (int p = 0; p < 10; ++p) {
            order.push_back(9 - p);
            answers.append(p < 7 ? "A" : "B");
        }
        exam = new QWidget;
        exam->setAttribute(Qt::WA_DeleteOnClose);
        exam->show();
        // Unrecorded leaves the result not yet added to the history, which is why isHistoryPending
        // starts true.
        const run::ExamRun run = AnsweredRun(nets, order, answers);
        results = new ResultsWindow(run, platform, exam);
        results->load(Unrecorded(run));
        results->show();
    }

    // Deleting through data() is harmless when a close test has already deleted a window: the
    // QPointer is then null and deleting null does nothing.
    void TearDown() override {
        delete results.data();
        delete exam.data();
    }

    // The history file is named after the exam, as "<name> history.hst", in the folder of the exam
    // file.
    QString HistoryPath() const { return dir.Path("Nets history.hst"); }
    QByteArray HistoryBytes() const { return dir.ReadBytes("Nets history.hst"); }

    // Members are destroyed in reverse order, so the temporary folder outlives the exam and
    // platform; TearDown has already deleted the windows that hold the platform by reference.
    TempDir dir;
    exam::Exam nets;
    ScriptedPlatform platform;
    QPointer<QWidget> exam;
    QPointer<ResultsWindow> results;
};

TEST_F(ResultsWindowTest, LoadHidesExamWindowAndScoreFillsTheWindow) {
    EXPECT_FALSE(exam->isVisible());
    EXPECT_TRUE(results->isHistoryPending());
    EXPECT_EQ(results->windowTitle(), "Exam Results");
    EXPECT_EQ(Label(results, "examLabel")->text(), "Exam: Nets");
    EXPECT_EQ(Label(results, "scoreLabel")->text(), "Score: 7 out of 10 / 70.00%");
    EXPECT_EQ(Label(results, "passLabel")->text(), "Result: Passed");
    EXPECT_EQ(results->score().rightCount, 7);
    EXPECT_EQ(results->score().total, 10);
    ASSERT_EQ(List(results)->count(), 10);
    EXPECT_EQ(List(results)->line(0),
              "1: Right  Q: " + nets.questions[9].field(exam::ExamField::QText));
    EXPECT_EQ(List(results)->line(9),
              "10: Wrong  Q: " + nets.questions[0].field(exam::ExamField::QText));
    EXPECT_EQ(NameBox(results)->text(), "Enter your name here");
    EXPECT_EQ(NameBox(results)->maxLength(), 25);
    EXPECT_TRUE(platform.messages.empty());
    // A run without topics shows no topic lines.
    EXPECT_FALSE(Control<LineList>(*results, "topicList")->isVisible());
}

// Pass mark 1 and both answers empty: 0 of 2 is 0.00%, below 1, so Failed. The order {1, 0} puts
// question 1, text "?", on the first line. The window has no parent, so the test deletes it
// itself.
TEST(ResultsWindowVerdict, BelowPassMarkFailsAndNothingAnsweredScoresZero) {
    ScriptedPlatform platform;
    const exam::Exam nets =
        MakeExam(QString(), {.name = QStringLiteral("Nets"), .pass = QStringLiteral("1")},
                 {KeyedQuestion("TF", "T", "T", "Sky is blue"),
                  KeyedQuestion("FL", "Route", "Router", "?")});
    const run::ExamRun run = AnsweredRun(nets, {1, 0}, {"", ""});
    auto* results = new ResultsWindow(run, platform, nullptr);
    results->load(Unrecorded(run));
    EXPECT_EQ(Label(results, "scoreLabel")->text(), "Score: 0 out of 2 / 0.00%");
    EXPECT_EQ(Label(results, "passLabel")->text(), "Result: Failed");
    EXPECT_TRUE(List(results)->line(0).startsWith("1: Wrong  Q: ?"));
    EXPECT_TRUE(List(results)->line(1).startsWith("2: Wrong  Q: Sky is blue"));
    delete results;
}

// A Run judged by At least rules: the nodes' lines carry their At least, a
// deeper node gets a line after its first level's, and a missed one fails
// the run under the designed verdict, naming the node. The history record
// stays the score alone.
TEST(ResultsWindowAtLeast, MarksTheNodesLinesAndNamesTheNodeThatFailed) {
    TempDir dir;
    ScriptedPlatform platform;
    exam::Exam nets = MakeExam(dir.Folder(), {.name = QStringLiteral("Nets"), .pass = "50"}, {},
                               QStringLiteral("nets.dat"));
    nets.questions.clear();
    for (int i = 0; i < 6; ++i) {
        nets.questions.push_back(KeyedQuestion("MC", "A", "A", QStringLiteral("Q%1").arg(i)));
    }
    // Per position: 0 and 1 are Rules › Purpose, 2 is Rules, 3 and 4 are Operating, 5 is Math. The
    // rules ask for 2 right among positions 0–1 and 1 right among 3–4.
    const auto path = [](const char* f) { return exam::TopicPath::fromFileForm(f); };
    const std::vector<exam::TopicPath> topics = {path("Rules/Purpose"), path("Rules/Purpose"),
                                                 path("Rules"),         path("Operating"),
                                                 path("Operating"),     path("Math")};
    const std::vector<run::scoring::AtLeast> atLeast = {{path("Rules/Purpose"), 2, {0, 1}},
                                                        {path("Operating"), 1, {3, 4}}};
    // Case one: A A B A B B gives 3 of 6, which is 50% and meets the mark; Purpose has 2 of 2 and
    // Operating 1 of 2, so it passes. Case two: A B A A B A gives 4 of 6, but Purpose has only 1
    // of 2, so it fails while the mark is met.
    const struct {
        const char* name;
        QStringList answers;
        QString verdict, missed, purposeLine;
    } cases[] = {
        {"every At least met",
         {"A", "A", "B", "A", "B", "B"},
         "Result: Passed",
         "",
         "Rules \u203A Purpose: 2 of 2 (at least 2)"},
        {"one missed, the pass mark met",
         {"A", "B", "A", "A", "B", "A"},
         "Result: Failed",
         "Failed: fewer than 2 right in Rules \u203A Purpose.",
         "Rules \u203A Purpose: 1 of 2 (at least 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run::ExamRun run = AnsweredRun(nets, {0, 1, 2, 3, 4, 5}, c.answers);
        run.judgeBy(atLeast);
        workspace::RunResults handed = Unrecorded(run);
        handed.topics = topics;
        QPointer<ResultsWindow> results = new ResultsWindow(run, platform, nullptr);
        results->load(handed);
        results->show();
        EXPECT_EQ(Label(results, "passLabel")->text(), c.verdict);
        QLabel* missed = Label(results, "missedLabel");
        EXPECT_EQ(missed->text(), c.missed);
        EXPECT_EQ(missed->isVisible(), !c.missed.isEmpty());
        const LineList* lines = Control<LineList>(*results, "topicList");
        ASSERT_EQ(lines->count(), 4);
        // Rules counts its own position and those under it, 0 to 2. Both cases have two of those
        // right, so the line reads 2 of 3.
        EXPECT_EQ(lines->line(0), QStringLiteral("Rules: 2 of 3"));
        EXPECT_EQ(lines->line(1), c.purposeLine);
        EXPECT_EQ(lines->line(2), QStringLiteral("Operating: 1 of 2 (at least 1)"));
        EXPECT_EQ(lines->line(3), c.answers[5] == "A" ? QStringLiteral("Math: 1 of 1")
                                                      : QStringLiteral("Math: 0 of 1"));
        // Below the designed controls, the missed rule first; the window holds both.
        const QRect summary = Control<QWidget>(*results, "summaryFrame")->geometry();
        // When the missed rule shows, it sits below the summary frame and the topic list sits
        // below it. When the rule is hidden, the list follows the frame directly.
        if (missed->isVisible()) {
            EXPECT_GT(missed->geometry().top(), summary.bottom());
            EXPECT_GT(lines->geometry().top(), missed->geometry().bottom());
        } else {
            EXPECT_GT(lines->geometry().top(), summary.bottom());
        }
        EXPECT_GE(results->height(), lines->geometry().bottom());
        // Printing runs only in the failing case, so the PDF is checked to carry the verdict and
        // the missed rule. Its pages are joined with form feeds so text can be searched across
        // them.
        if (missed->isVisible()) {
            platform.PrintToPdf(dir.Path("results.pdf"));
            Button(results, "printButton")->click();
            const QString printed = PdfPages(dir.Path("results.pdf")).join(u'\f');
            EXPECT_TRUE(printed.contains(QLatin1String("Result: Failed")));
            EXPECT_TRUE(printed.contains(QLatin1String("Failed: fewer than 2 right in Rules")))
                << printed.toStdString();
        }

        // Only "A" is right. right is at most 6, so it fits in one byte.
        const int right = static_cast<int>(c.answers.count("A"));
        NameBox(results)->setText("Ann");
        ASSERT_TRUE(results->tryAddToHistory());
        // The last four bytes of a record hold the total, then the right count, two bytes each
        // with the low byte first: 06 00 then right 00. The failed verdict leaves no mark in the
        // record.
        const QByteArray record = dir.ReadBytes("Nets history.hst").right(4);
        EXPECT_EQ(record, QByteArray("\x06\x00", 2) + char(right) + '\0');
        delete results.data();
    }
}

// A click empties the box only while it holds the exact prompt. The same words in other case stay
// after clearNamePrompt.
TEST_F(ResultsWindowTest, NameBoxClearsOnlyThePrompt) {
    QTest::mouseClick(NameBox(results), Qt::LeftButton);
    EXPECT_EQ(NameBox(results)->text(), "");
    NameBox(results)->setText("enter your name here");
    results->clearNamePrompt();
    EXPECT_EQ(NameBox(results)->text(), "enter your name here");
}

// Both the prompt and an empty name are refused with one OK message. The result stays pending and
// no history file is created.
TEST_F(ResultsWindowTest, AddToHistoryRefusesPromptAndEmptyName) {
    for (const QString& name : {QStringLiteral("Enter your name here"), QString()}) {
        platform.Clear();
        NameBox(results)->setText(name);
        EXPECT_FALSE(results->tryAddToHistory());
        EXPECT_EQ(platform.MessageLines(),
                  QStringList{"Enter a name: Name is not valid, enter a name"});
        EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::OK);
        EXPECT_TRUE(results->isHistoryPending());
        EXPECT_FALSE(QFileInfo::exists(HistoryPath()));
    }
}

// A record is the name padded to 25 bytes, a 12-byte date, a 12-byte time and the 4 count bytes.
// That is 25+12+12+4 = 53 bytes, so kSize is 53, as the one-record size checked below also shows.
TEST_F(ResultsWindowTest, AddToHistoryWritesOneRecordThenRefusesAgain) {
    NameBox(results)->setText("Ann");
    Button(results, "addToHistoryButton")->click();
    EXPECT_EQ(platform.MessageLines(),
              QStringList{"History Added: Exam results have been added to your history file"});
    EXPECT_FALSE(results->isHistoryPending());

    // 0a 00 07 00 is a total of 10 and 7 right, each low byte first.
    const QByteArray expected = QByteArray("Ann") + QByteArray(22, ' ') + "12/13/2026  " +
                                "10:20:30 AM " + QByteArray("\x0a\x00\x07\x00", 4);
    EXPECT_EQ(HistoryBytes(), expected);

    // A second add writes nothing and leaves the file byte for byte as it was.
    platform.Clear();
    EXPECT_FALSE(results->tryAddToHistory());
    EXPECT_EQ(platform.MessageLines(),
              QStringList{"History Already Added: You have already added these results to your "
                          "history file"});
    EXPECT_EQ(HistoryBytes(), expected);
}

// 80 bytes over 53 is about 1.5, which rounds to 2 records. So the new record starts at byte 106
// and the file grows to 159 bytes.
TEST_F(ResultsWindowTest, AddToHistoryAcceptsBlanksOtherCaseAndAppendsAtRoundedCount) {
    // A hand-written 80-byte file counts as two records.
    dir.WriteBytes("Nets history.hst", QByteArray(80, 'x'));
    // A name of blanks is accepted; only the prompt and an empty name are refused. It is written
    // as 25 spaces.
    NameBox(results)->setText("   ");
    // The date is cut to its first 12 characters, "Thursday, 13". The 4-character time is padded
    // with spaces to 12.
    platform.date = QStringLiteral("Thursday, 13 December 2026");  // longer than 12: cut
    platform.time = QStringLiteral("9:05");
    ASSERT_TRUE(results->tryAddToHistory());
    const QByteArray bytes = HistoryBytes();
    ASSERT_EQ(bytes.size(), 3 * history::HistoryRecord::kSize);
    EXPECT_EQ(
        bytes.mid(2 * history::HistoryRecord::kSize),
        QByteArray(25, ' ') + "Thursday, 13" + "9:05        " + QByteArray("\x0a\x00\x07\x00", 4));
}

// The exam name changes after the window was built. The slash in "../up" becomes "_", so the file
// lands in the exam's own folder and not the one above.
TEST_F(ResultsWindowTest, HistoryFileOfTheExamNameStaysInItsFolder) {
    nets.headerRecord.setField(exam::header::kName, QStringLiteral("../up"));
    NameBox(results)->setText("Ann");
    ASSERT_TRUE(results->tryAddToHistory());
    EXPECT_TRUE(QFileInfo::exists(dir.Path(".._up history.hst")));
}

// The exam file now points into a folder that does not exist. The error names the native history
// path and the system's reason, and the result stays pending.
TEST_F(ResultsWindowTest, FileErrorKeepsResultToAddAgain) {
    nets.file = dir.Path("missing/nets.dat");
    NameBox(results)->setText("Ann");
    EXPECT_FALSE(results->tryAddToHistory());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "File Error");
    EXPECT_TRUE(platform.messages[0].text.contains(
        QDir::toNativeSeparators(dir.Path("missing/Nets history.hst"))));
    EXPECT_TRUE(platform.messages[0].text.contains("No such file or directory"))
        << platform.messages[0].text.toStdString();
    EXPECT_TRUE(results->isHistoryPending());

    // Once the folder is there the same result goes in.
    QDir(dir.Folder()).mkdir("missing");
    // Retrying after the folder is made adds the same result once: the file is exactly one record
    // long.
    platform.Clear();
    EXPECT_TRUE(results->tryAddToHistory());
    EXPECT_EQ(platform.MessageLines(),
              QStringList{"History Added: Exam results have been added to your history file"});
    EXPECT_EQ(QFileInfo(dir.Path("missing/Nets history.hst")).size(),
              history::HistoryRecord::kSize);
}

// With the history added, Close asks no question. FlushDeletes lets the deferred deletions run, so
// both QPointers become null.
TEST_F(ResultsWindowTest, CloseAfterAddingClosesBothWithoutAsking) {
    NameBox(results)->setText("Ann");
    ASSERT_TRUE(results->tryAddToHistory());
    platform.Clear();
    Button(results, "closeButton")->click();
    FlushDeletes();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(results.isNull());
    EXPECT_TRUE(exam.isNull());
}

// The Close button and the title bar's close box ask the same question and
// take the same answers.
struct CloseCase {
    // Names the case in gtest output through PrintTo.
    const char* what;
    // True closes through close() and its close event, as the title bar does. False uses
    // closeResults, as the Close button does.
    bool titleBar;
    // The answer queued for the Save History question.
    Answer answer;
    QString name;
    // Whether the results and exam windows are both expected gone.
    bool closed;
    // Every message expected, in the order shown.
    QStringList messages;
};

// Lets gtest show a case by its what text instead of its raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.what; }

class CloseQuestion : public ResultsWindowTest, public ::testing::WithParamInterface<CloseCase> {};

const QString kAsk =
    "Save History?: You haven't saved these results to your history file, would you like to now?";

// The name decides what Yes does: with a valid name the result is added and both windows close.
// With the prompt or an empty name the name message follows, and both windows stay open.
TEST_P(CloseQuestion, AnswersDecideWhetherBothWindowsClose) {
    const CloseCase& c = GetParam();
    NameBox(results)->setText(c.name);
    platform.QueueAnswer(c.answer);
    if (c.titleBar) {
        results->close();
    } else {
        results->closeResults();
    }
    FlushDeletes();
    EXPECT_EQ(platform.MessageLines(), c.messages);
    // The first message is always the question, with Yes, No and Cancel.
    EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::YesNoCancel);
    EXPECT_EQ(results.isNull(), c.closed);
    EXPECT_EQ(exam.isNull(), c.closed);
    if (!c.closed) {
        EXPECT_TRUE(results->isVisible());
    }
    // The file exists only when Yes both added the result and let the windows close. No closes
    // without writing, and Cancel does neither.
    const bool written = c.answer == Answer::Yes && c.closed;
    EXPECT_EQ(QFileInfo::exists(HistoryPath()), written);
}

const QString kAdded = "History Added: Exam results have been added to your history file";
const QString kBadName = "Enter a name: Name is not valid, enter a name";

INSTANTIATE_TEST_SUITE_P(
    Table, CloseQuestion,
    ::testing::Values(
        CloseCase{"button, No", false, Answer::No, "Ann", true, {kAsk}},
        CloseCase{"button, Cancel", false, Answer::Cancel, "Ann", false, {kAsk}},
        CloseCase{"button, Yes", false, Answer::Yes, "Ann", true, {kAsk, kAdded}},
        CloseCase{"button, Yes, prompt as name",
                  false,
                  Answer::Yes,
                  "Enter your name here",
                  false,
                  {kAsk, kBadName}},
        CloseCase{"title bar, No", true, Answer::No, "Ann", true, {kAsk}},
        CloseCase{"title bar, Cancel", true, Answer::Cancel, "Ann", false, {kAsk}},
        CloseCase{"title bar, Yes", true, Answer::Yes, "Ann", true, {kAsk, kAdded}},
        CloseCase{"title bar, Yes, empty name", true, Answer::Yes, "", false, {kAsk, kBadName}}));

// The review window is found as a child of the results window, and it opens at the row that was
// current, 3.
TEST_F(ResultsWindowTest, ListClickSetsCurrentPosition) {
    List(results)->setCurrentRow(3);
    results->reviewQuestion();
    const auto* review = results->findChild<ReviewWindow*>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->position(), 3);
}

// The print button must not overlap any of the five designed controls.
TEST_F(ResultsWindowTest, PrintWritesTheResultsThroughThePrintDialog) {
    EXPECT_EQ(Button(results, "printButton")->text(), "&Print...");
    // It sits clear of every designed control.
    const QWidget* designed[] = {Control<QGroupBox>(*results, "resultsFrame"),
                                 Button(results, "closeButton"), NameBox(results),
                                 Button(results, "addToHistoryButton"),
                                 Control<QGroupBox>(*results, "summaryFrame")};
    for (const QWidget* other : designed) {
        EXPECT_FALSE(Button(results, "printButton")->geometry().intersects(other->geometry()))
            << other->objectName().toStdString();
    }

    NameBox(results)->setText("Ann");
    platform.PrintToPdf(dir.Path("results.pdf"));
    Button(results, "printButton")->click();
    // The print dialog is parented to the results window, and the job takes the exam's name.
    EXPECT_EQ(platform.lastParent, results.data());
    // The job, and so the PDF file the dialog offers, is named after the exam.
    EXPECT_EQ(platform.printDocNames, QStringList{"Nets"});
    const QString text = PdfPages(dir.Path("results.pdf")).join(u'\f');
    // "1. Right" is followed by Question 9 because of the reversed order. Position 8 is the first
    // wrong one, answered B where A was keyed.
    for (const char* line : {"Exam: Nets", "Name: Ann", "Date: 12/13/2026",
                             "Score: 7 out of 10 / 70.00%", "Result: Passed", "1. Right",
                             "Question 9", "8. Wrong", "Your answer: B", "Correct answer: A"}) {
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    }
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(results->isHistoryPending());  // printing is not adding to the history

    // The prompt in the name box is no name; Cancel prints nothing.
    NameBox(results)->setText("Enter your name here");
    platform.PrintToPdf(dir.Path("unnamed.pdf"));
    Button(results, "printButton")->click();
    EXPECT_FALSE(PdfPages(dir.Path("unnamed.pdf")).join("").contains("Name:"));
    platform.CancelPrint();
    Button(results, "printButton")->click();
    EXPECT_TRUE(platform.prints.empty());

    // A PDF path in a folder that does not exist gives a File Error naming that path in native
    // form.
    platform.PrintToPdf(dir.Path("gone/results.pdf"));
    Button(results, "printButton")->click();
    EXPECT_EQ(platform.MessageLines(),
              QStringList{"File Error: The file " +
                          QDir::toNativeSeparators(dir.Path("gone/results.pdf")) +
                          " could not be written."});
}

}  // namespace

namespace {

// A run of `topics` questions, each in a topic of its own and answered right.
QPointer<ResultsWindow> ResultsOfTopics(ScriptedPlatform& platform, exam::Exam& nets, int topics) {
    // Each of the topics questions gets its own topic "Topic i" and an answer of A, in identity
    // order, so every topic line reads 1 of 1.
    nets.questions.clear();
    std::vector<qint32> order;
    QStringList answers;
    std::vector<exam::TopicPath> perPosition;
    for (int i = 0; i < topics; ++i) {
        nets.questions.push_back(KeyedQuestion("MC", "A", "A", QStringLiteral("Q%1").arg(i)));
        order.push_back(i);
        answers.append("A");
        perPosition.push_back(exam::TopicPath::fromFileForm(QStringLiteral("Topic %1").arg(i)));
    }
    const run::ExamRun run = AnsweredRun(nets, order, answers);
    workspace::RunResults handed = Unrecorded(run);
    handed.topics = perPosition;
    // The window has no parent, so the caller deletes it.
    QPointer<ResultsWindow> results = new ResultsWindow(run, platform, nullptr);
    results->load(handed);
    results->show();
    return results;
}

}  // namespace

// Up to ten topic lines all show at the window's own size, below the designed
// controls, which keep their places; more scroll, and the list then takes the
// focus so that the keys scroll it.
TEST(ResultsWindowTopics, EveryTopicLineShowsWithinTheWindow) {
    TempDir dir;
    ScriptedPlatform platform;
    exam::Exam nets = MakeExam(dir.Folder(), {.name = QStringLiteral("Nets"), .pass = "50"}, {},
                               QStringLiteral("nets.dat"));
    // 1 and 10 fit without scrolling. 14 goes past ten, so only its first ten rows are checked as
    // fully inside the viewport.
    for (const int topics : {1, 10, 14}) {
        SCOPED_TRACE(topics);
        QPointer<ResultsWindow> results = ResultsOfTopics(platform, nets, topics);
        const LineList* lines = Control<LineList>(*results, "topicList");
        ASSERT_EQ(lines->count(), topics);
        const QRect summary = Control<QWidget>(*results, "summaryFrame")->geometry();
        EXPECT_GT(lines->geometry().top(), summary.bottom());
        EXPECT_LE(lines->geometry().bottom(), results->rect().bottom());
        const int shown = std::min(topics, 10);
        for (int row = 0; row < shown; ++row) {
            EXPECT_TRUE(lines->viewport()->rect().contains(lines->lineRect(row))) << "line " << row;
        }
        // The list takes focus only when it has more than ten lines to scroll.
        EXPECT_EQ(lines->focusPolicy() != Qt::NoFocus, topics > 10);
        // The window fits a 1024×768 screen with a title bar and a panel.
        EXPECT_LE(results->height(), 690);
        delete results.data();
    }
}
