// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

#include "Events.h"
#include "PanelControls.h"
#include "Records.h"
#include "Runs.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/exam/TextRules.h"
#include "results/ResultsWindow.h"
#include "results/ReviewWindow.h"
#include "widgets/AnswerWindow.h"
#include "widgets/ChoiceLabel.h"
#include "widgets/LineList.h"
#include "widgets/PictureViewer.h"

namespace {

// The colour backColour reports for a control marked as the correct answer; kWhite is an unmarked
// one.
const QColor kGreen(128, 255, 128);
const QColor kWhite(255, 255, 255);

// Every question gets the explanation "Because.", which the answer viewer test reads back.
exam::ExamRecord Question(const QString& type, const QString& text, const QString& key,
                          const QString& fill, const QStringList& choices = {},
                          const QString& picture = QString()) {
    return MakeQuestion({.type = type,
                         .text = text,
                         .key = key,
                         .fill = fill,
                         .choices = choices,
                         .explanation = QStringLiteral("Because."),
                         .picture = picture});
}

// Five choices, so that every row of choice controls is in use.
const QStringList kFive{"Alpha", "Bravo", "Charlie", "Delta", "Echo"};

// A scored run of seven positions; position p shows question 6 - p.
class Review : public ::testing::Test {
  protected:
    // Add records each question and its given answer by position. The loop then stores them in
    // reverse, so that nets.questions[p] is byPosition[6 - p] and order[p] = 6 - p: with n = 7,
    // position 0 shows question index 6, which is byPosition[0], "Pick B".
    void SetUp() override {
        nets = MakeExam(dir.Folder(), {.name = QStringLiteral("Nets")});
        nets.questions.clear();
        // By position:
        Add(Question("MC", "Pick B", "B", "B", {"Alpha", "Bravo", "Charlie"}), "");
        Add(Question("MA", "Pick A and C", "AC", "AC", kFive), "AB");
        // The stored fill has trailing spaces and the given answer a leading one; the review shows
        // the given text as typed and the correct one as "Router".
        Add(Question("FL", "Name it", "Route", "Router  "), " router");
        Add(Question("TF", "Sky is blue", "T", "T"), "");
        Add(Question("TF", "Grass is red", "F", "F"), "T");
        // The key "x" names no choice letter, so no choice is marked, while the given "C" still
        // checks option 2.
        Add(Question("MC", "Odd key", "x", "x", kFive), "C");
        // The picture name has trailing spaces, yet the picture test saves the file as "pic.png"
        // and expects the viewer to find it.
        Add(Question("MC", "With a picture", "E", "E", kFive, "pic.png  "), "E");
        const qint32 n = static_cast<qint32>(byPosition.size());
        std::vector<qint32> order;
        for (qint32 p = 0; p < n; ++p) {
            nets.questions.push_back(byPosition[n - 1 - p]);
            order.push_back(n - 1 - p);
        }
        // run is optional so that a test can replace it through emplace with a run of its own
        // before calling Open.
        run.emplace(AnsweredRun(nets, order, given));
    }
    void TearDown() override { delete w.data(); }

    void Add(const exam::ExamRecord& q, const QString& answer) {
        byPosition.push_back(q);
        given.append(answer);
    }

    // Any earlier review is deleted first, so only one exists and the helpers below reach that
    // one.
    ReviewWindow* Open(qint32 position) {
        delete w.data();
        w = new ReviewWindow(*run, position, platform);
        w->load();
        w->show();
        return w;
    }

    QuestionPanel& Panel() { return *panel::Of(*w); }
    QPushButton* Button(const char* name) { return Control<QPushButton>(*w, name); }
    QLabel* Label(const char* name) { return Control<QLabel>(*w, name); }
    // Always five rows, whether or not they are visible for the question shown.
    QList<QColor> ChoiceColours() {
        QList<QColor> out;
        for (int i = 0; i < 5; ++i) out.append(ReviewWindow::backColour(panel::Choice(Panel(), i)));
        return out;
    }
    QList<bool> Checks() {
        QList<bool> out;
        for (int i = 0; i < 5; ++i) out.append(panel::Box(Panel(), i)->isChecked());
        return out;
    }
    QList<bool> Options() {
        QList<bool> out;
        for (int i = 0; i < 5; ++i) out.append(panel::Option(Panel(), i)->isChecked());
        return out;
    }

    TempDir dir;
    exam::Exam nets;
    ScriptedPlatform platform;
    std::vector<exam::ExamRecord> byPosition;
    QStringList given;
    std::optional<run::ExamRun> run;  // position p shows question 6 - p
    QPointer<ReviewWindow> w;
};

TEST_F(Review, OpensAtTheClickedPositionWithButtonsEnabled) {
    Open(2);
    EXPECT_EQ(w->windowTitle(), "Exam Review");
    // lastPosition is the index of the last of the seven positions.
    EXPECT_EQ(w->lastPosition(), 6);
    // Right after opening, the title carries no number; a Previous or Next click sets it to
    // "Question n of 7", as the later tests show.
    EXPECT_EQ(Panel().title(), "Question");
    EXPECT_EQ(panel::QuestionText(Panel())->text(), "Name it");  // no number, whatever the option
    EXPECT_TRUE(panel::QuestionText(Panel())->toolTip().isEmpty());
    EXPECT_TRUE(Button("nextButton")->isEnabled());
    EXPECT_TRUE(Button("previousButton")->isEnabled());
    EXPECT_TRUE(Button("showAnswerButton")->isEnabled());
    EXPECT_EQ(ReviewWindow::backColour(Label("noteLabel")), kGreen);
    EXPECT_EQ(Label("noteLabel")->text(), "Green = Correct Answer");
}

// No caption is cut off by its control, in the fonts the machine has.
TEST_F(Review, CaptionsFitTheirControls) {
    Open(2);  // the fill-in group is the widest layout
    for (QLabel* l : w->findChildren<QLabel*>()) {
        // Wrapped labels may break their text over lines and empty ones have nothing to measure,
        // so both are skipped.
        if (l->wordWrap() || l->text().isEmpty()) continue;
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
            << l->objectName().toStdString();
    }
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty()) continue;
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width())
            << b->objectName().toStdString();
    }
}

TEST_F(Review, McMarksTheKeyAndShowsNoPickWhenUnanswered) {
    Open(0);
    // Only the key B is marked, and the unanswered question leaves every option unchecked.
    EXPECT_EQ(ChoiceColours(), (QList<QColor>{kWhite, kGreen, kWhite, kWhite, kWhite}));
    EXPECT_EQ(Options(), (QList<bool>{false, false, false, false, false}));
    for (int i = 0; i < 5; ++i) {
        // The options are disabled so that the review cannot change an answer, and only the three
        // rows with choices are shown.
        EXPECT_FALSE(panel::Option(Panel(), i)->isEnabled());
        EXPECT_EQ(panel::Option(Panel(), i)->isVisible(), i < 3) << i;
        EXPECT_EQ(panel::Letter(Panel(), i)->isVisible(), i < 3) << i;
        EXPECT_EQ(panel::Choice(Panel(), i)->isVisible(), i < 3) << i;
        EXPECT_FALSE(panel::Box(Panel(), i)->isVisible());
    }
    EXPECT_FALSE(panel::FillBox(Panel())->isVisible());
    EXPECT_FALSE(Label("correctFillLabel")->isVisible());
    EXPECT_FALSE(panel::TrueFalse(Panel(), 0)->isVisible());
}

TEST_F(Review, MaShowsTicksAndMarksIndependently) {
    Open(1);
    // A and C are right; A and B were ticked: B a wrong pick, C a missed one.
    EXPECT_EQ(ChoiceColours(), (QList<QColor>{kGreen, kWhite, kGreen, kWhite, kWhite}));
    // The ticks show the given AB, independently of the green marks on the keyed A and C.
    EXPECT_EQ(Checks(), (QList<bool>{true, true, false, false, false}));
    for (int i = 0; i < 5; ++i) {
        const QCheckBox* c = panel::Box(Panel(), i);
        EXPECT_TRUE(c->isVisible());
        EXPECT_FALSE(c->isEnabled());
    }
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(panel::Option(Panel(), i)->isVisible());
}

// A long right choice is marked like any other and shows whole, over as many
// lines as it takes.
TEST_F(Review, ALongChoiceIsMarkedAndShownWhole) {
    const QString twoLines = QStringLiteral("The first line of the choice\nand its second line");
    const QString tooLong =
        QString(40, u'x') + QStringLiteral(" and more").repeated(23);  // 247 of 255
    nets.questions = {Question("MC", "Which one?", "B", "B", {twoLines, tooLong})};
    // A run of one question, answered A.
    run.emplace(AnsweredRun(nets, {0}, {"A"}));
    Open(0);
    const ChoiceLabel* whole = panel::Choice(Panel(), 0);
    const ChoiceLabel* longer = panel::Choice(Panel(), 1);
    EXPECT_EQ(whole->text(), twoLines);
    // The long choice is shown in full across at least three lines, so its label is taller than
    // the two-line one; its full text is in the accessible description, not in a tooltip.
    EXPECT_TRUE(panel::ShowsWhole(longer, tooLong));
    EXPECT_GE(longer->text().count(u'\n'), 2);
    EXPECT_GT(longer->height(), whole->height());
    EXPECT_TRUE(longer->toolTip().isEmpty());
    EXPECT_EQ(longer->accessibleDescription(), tooLong);
    // The key B marks the second choice, whatever the given answer A.
    EXPECT_EQ(ChoiceColours().mid(0, 2), (QList<QColor>{kWhite, kGreen}));
}

// The correct fill-in answer shows whole however long: its label grows.
TEST_F(Review, ALongCorrectFillInShowsWhole) {
    const QString longest(100, u'W');
    nets.questions = {Question("FL", "Name it", longest, longest)};
    run.emplace(AnsweredRun(nets, {0}, {"x"}));
    Open(0);
    QLabel* correct = Label("correctFillLabel");
    EXPECT_TRUE(panel::ShowsWhole(correct, longest));
    // A height above 25 shows that the label grew past a single line.
    EXPECT_GT(correct->height(), 25);
}

TEST_F(Review, FlShowsGivenTextReadOnlyAndTheCorrectFillInGreen) {
    Open(2);
    EXPECT_EQ(panel::FillLabel(Panel())->text(), "Your Answer:");
    EXPECT_TRUE(panel::FillBox(Panel())->isVisible());
    EXPECT_TRUE(panel::FillBox(Panel())->isReadOnly());
    EXPECT_EQ(panel::FillBox(Panel())->text(), " router");
    // At 15 twips per pixel (96 dots per inch), 240 twips is 16 pixels.
    EXPECT_EQ(panel::FillBox(Panel())->x(), 16);  // 240 twips
    EXPECT_TRUE(Label("correctFillTitleLabel")->isVisible());
    EXPECT_EQ(Label("correctFillTitleLabel")->text(), "Correct Answer");
    EXPECT_TRUE(Label("correctFillLabel")->isVisible());
    // The trailing spaces of the stored fill are not shown.
    EXPECT_EQ(Label("correctFillLabel")->text(), "Router");
    EXPECT_EQ(ReviewWindow::backColour(Label("correctFillLabel")), kGreen);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(panel::Choice(Panel(), i)->isVisible());
}

TEST_F(Review, TfMarksTheKeyAndClicksAlwaysPutTheGivenAnswerBack) {
    // Each case gives a position, the colours expected on False and True, and which of the two is
    // checked.
    const struct {
        qint32 position;
        QColor falseColour, trueColour;
        bool falseOn, trueOn;
    } cases[] = {
        {3, kWhite, kGreen, false, false},  // unanswered, True is right
        {4, kGreen, kWhite, false, true},   // answered True, False is right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        Open(c.position);
        QRadioButton* f = panel::TrueFalse(Panel(), 0);
        QRadioButton* t = panel::TrueFalse(Panel(), 1);
        EXPECT_EQ(ReviewWindow::backColour(f), c.falseColour);
        EXPECT_EQ(ReviewWindow::backColour(t), c.trueColour);
        // Each click on False or True, in turn, is undone at once, so the checked button always
        // shows the given answer.
        for (QRadioButton* clicked : {f, t, f}) {
            clicked->click();
            EXPECT_EQ(f->isChecked(), c.falseOn);
            EXPECT_EQ(t->isChecked(), c.trueOn);
        }
    }
    // None of the clicks changed the run's given answers.
    EXPECT_EQ(run->givenAnswers(), given);
}

TEST_F(Review, KeyWithoutLetterMarksNothing) {
    Open(5);
    EXPECT_EQ(ChoiceColours(), (QList<QColor>(5, kWhite)));
    // The given C is checked at option 2 even though no choice is marked.
    EXPECT_EQ(Options(), (QList<bool>{false, false, true, false, false}));
}

TEST_F(Review, PreviousAtFirstAndNextAtLastStayPut) {
    Open(0);
    Button("previousButton")->click();
    EXPECT_EQ(w->position(), 0);
    // Opened at the first position, Previous stays enabled, and a click that cannot move changes
    // neither the position nor the button.
    EXPECT_TRUE(Button("previousButton")->isEnabled());
    EXPECT_EQ(Panel().title(), "Question 1 of 7");

    Open(6);
    Button("nextButton")->click();
    EXPECT_EQ(w->position(), 6);
    EXPECT_TRUE(Button("nextButton")->isEnabled());
    EXPECT_TRUE(Button("previousButton")->isEnabled());
    EXPECT_EQ(Panel().title(), "Question 7 of 7");
}

TEST_F(Review, StepsThroughPositionsClearingOldMarks) {
    Open(0);
    Button("nextButton")->click();  // MA
    EXPECT_EQ(w->position(), 1);
    EXPECT_EQ(Panel().title(), "Question 2 of 7");
    EXPECT_EQ(ChoiceColours(), (QList<QColor>{kGreen, kWhite, kGreen, kWhite, kWhite}));
    // Four more clicks step from position 1 to position 5.
    for (int i = 2; i < 6; ++i) Button("nextButton")->click();
    EXPECT_EQ(w->position(), 5);
    EXPECT_EQ(ChoiceColours(), (QList<QColor>(5, kWhite)));  // the odd key marks nothing
    EXPECT_TRUE(Button("nextButton")->isEnabled());
    Button("nextButton")->click();
    EXPECT_EQ(w->position(), 6);
    // Arriving at the last position by a step disables Next.
    EXPECT_FALSE(Button("nextButton")->isEnabled());
    // Position 6 has the key E, so only the last choice is green.
    EXPECT_EQ(ChoiceColours(), (QList<QColor>{kWhite, kWhite, kWhite, kWhite, kGreen}));

    // Five Previous clicks step back from position 6 to position 1.
    for (int i = 0; i < 5; ++i) Button("previousButton")->click();
    EXPECT_EQ(w->position(), 1);
    EXPECT_TRUE(Button("previousButton")->isEnabled());
    EXPECT_TRUE(Button("nextButton")->isEnabled());
    // The MA ticks are shown again after stepping through the other questions.
    EXPECT_EQ(Checks(), (QList<bool>{true, true, false, false, false}));
    Button("previousButton")->click();
    EXPECT_EQ(w->position(), 0);
    EXPECT_FALSE(Button("previousButton")->isEnabled());
    EXPECT_EQ(Panel().title(), "Question 1 of 7");
    EXPECT_EQ(run->givenAnswers(), given);  // nothing is stored on the way
}

TEST_F(Review, ShowAnswerOpensTheAnswerViewer) {
    Open(2);
    Button("showAnswerButton")->click();
    // The answer viewer is opened as a child of the review, which is how findChild reaches it.
    auto* viewer = w->findChild<AnswerWindow*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // The label text is compared without trailing whitespace.
    EXPECT_EQ(exam::text::trimRight(Control<QLabel>(*viewer, "answerLabel")->text()),
              "Answer: Router");
    EXPECT_EQ(exam::text::trimRight(Control<QLabel>(*viewer, "explanationLabel")->text()),
              "Because.");
}

TEST_F(Review, ShowPictureDrawsOnTheViewersBackground) {
    Open(5);
    // Position 5 has no picture, so the button is hidden there.
    EXPECT_FALSE(Button("showPictureButton")->isVisible());
    Open(6);
    EXPECT_TRUE(Button("showPictureButton")->isVisible());

    // Missing file: the loader's message, no viewer.
    Button("showPictureButton")->click();
    // The picture file does not exist yet, so the click shows a File Error message and opens no
    // viewer.
    EXPECT_EQ(w->findChild<PictureViewer*>(), nullptr);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "File Error");

    // A 30 × 20 red image is saved under the picture name without its trailing spaces.
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.Path("pic.png")));
    Button("showPictureButton")->click();
    auto* viewer = w->findChild<PictureViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // The picture is drawn as the viewer's background rather than as the label's pixmap, so a
    // grabbed pixel near the corner, scaled by the device pixel ratio, is red.
    EXPECT_TRUE(Control<QLabel>(*viewer, "pictureLabel")->pixmap().isNull());
    const QImage shot = viewer->grab().toImage();
    EXPECT_EQ(shot.pixelColor(QPoint(2, 2) * shot.devicePixelRatio()), QColor(Qt::red));
}

TEST_F(Review, CloseClosesTheReviewOnly) {
    Open(3);
    Button("nextButton")->click();
    Button("closeButton")->click();
    FlushDeletes();
    EXPECT_TRUE(w.isNull());
    // Stepping from 3 to 4 in the review leaves the run's own position at 0.
    EXPECT_EQ(run->position(), 0);  // the review moved a position of its own
}

// The results list opens the review at the clicked line's position.
TEST_F(Review, ResultsListClickOpensReviewThere) {
    // A results window with no parent, deleted by hand at the end.
    auto* results = new ResultsWindow(*run, platform, nullptr);
    results->load(Unrecorded(*run));
    results->show();
    LineList* list = Control<LineList>(*results, "resultsList");
    // Row 4 is position 4, which shows "Grass is red".
    list->setCurrentRow(4);
    results->reviewQuestion();
    auto* review = results->findChild<ReviewWindow*>();
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->isVisible());
    EXPECT_EQ(review->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(review->position(), 4);
    EXPECT_EQ(panel::QuestionText(*panel::Of(*review))->text(), "Grass is red");
    Control<QPushButton>(*review, "closeButton")->click();
    FlushDeletes();
    // Closing the review leaves all seven lines in the results list.
    EXPECT_EQ(list->count(), 7);
    delete results;
}

// Where the style opens list items on a single click, one click still opens
// one review.
TEST_F(Review, OneClickOpensOneReview) {
    // A style that activates list items on a single click, so that one click both clicks and
    // activates the line.
    struct SingleClick : QProxyStyle {
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* ret) const override {
            if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick) return 1;
            return QProxyStyle::styleHint(hint, option, widget, ret);
        }
    };
    SingleClick style;
    auto* results = new ResultsWindow(*run, platform, nullptr);
    results->load(Unrecorded(*run));
    LineList* list = Control<LineList>(*results, "resultsList");
    list->setStyle(&style);
    results->show();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->lineRect(2).center());
    ASSERT_EQ(results->findChildren<ReviewWindow*>().size(), 1);
    EXPECT_EQ(results->findChild<ReviewWindow*>()->position(), 2);

    // Once it is closed, the next click opens the next review.
    Control<QPushButton>(*results->findChild<ReviewWindow*>(), "closeButton")->click();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->lineRect(4).center());
    // The deletes are flushed only after the second click, so the count of one shows that the
    // closed review was deleted and one new review was opened.
    FlushDeletes();
    ASSERT_EQ(results->findChildren<ReviewWindow*>().size(), 1);
    EXPECT_EQ(results->findChild<ReviewWindow*>()->position(), 4);
    delete results;
}

}  // namespace
