// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Questions whose texts need more room than the designed rows: the exam window
// and the review show every one whole, growing up to the screen's free height
// and scrolling past it, by keyboard too. A question that fits keeps the
// designed layout.
//
// The tests run at whatever scale the process has; ctest runs them once for
// each of 1.0, 1.5 and 2.0 (QT_SCALE_FACTOR), on a full-HD screen beside a small one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "Events.h"
#include "Language.h"
#include "PanelControls.h"
#include "Records.h"
#include "Runs.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/exam/FieldLimits.h"
#include "results/ReviewWindow.h"
#include "taking/ExamWindow.h"
#include "taking/RunOptions.h"
#include "widgets/QuestionPanel.h"

namespace {

// The designed inner sizes of the two windows, in pixels at 1.0.
const QSize kExamWindow(707, 496);
const QSize kReviewWindow(707, 490);

const QString kEnglish = QStringLiteral(
    "When a host sends a packet to an address outside its own network, it hands the packet to "
    "its default gateway, which looks the destination up in its routing table, chooses the "
    "route with the longest matching prefix and forwards the packet to the next hop. ");
const QString kGerman = QStringLiteral(
    "Wenn ein Rechner ein Paket an eine Adresse außerhalb seines eigenen Netzwerks sendet, "
    "übergibt er es dem Standardgateway, das die Zieladresse in seiner Routingtabelle "
    "nachschlägt; Datenübertragungsgeschwindigkeitsbegrenzungen und "
    "Zugriffskontrolllistenüberprüfungen kommen hinzu. ");

// `length` characters of `source` from `from` on, repeated as needed, ending
// in no blank (a field's trailing blanks are not its text).
QString Filled(const QString& source, qsizetype length, qsizetype from = 0) {
    QString s;
    while (s.size() < from + length) s += source;
    s = s.mid(from, length);
    if (s.back() == u' ') s.back() = u'.';
    return s;
}

struct Texts {
    const char* what;
    QString source;  // empty for one unbroken run of the widest letter
    QString Field(qsizetype length, int index = 0) const {
        return source.isEmpty() ? QString(length, u'W') : Filled(source, length, index * 37);
    }
};

// The longest question a record holds, of `type`, in `texts`.
exam::ExamRecord Longest(const QString& type, const Texts& texts) {
    QStringList choices;
    for (int i = 0; i < 5; ++i) choices << texts.Field(exam::limits::kChoice, i + 1);
    return MakeQuestion({.type = type,
                         .text = texts.Field(exam::limits::kQuestionText),
                         .key = QStringLiteral("A"),
                         .fill = texts.Field(exam::limits::kFillAnswer, 7),
                         .choices = choices,
                         .explanation = QStringLiteral("Because.")});
}

struct Options : RunOptions {
    QString questionsText() const override { return QStringLiteral("1"); }
    QString timeText() const override { return QStringLiteral("30"); }
    bool mayShowAnswers() const override { return true; }
    bool isClockOff() const override { return false; }
    bool showsNumbers() const override { return true; }
};

// Whether the frame shows every part of `label` as the keyboard pages through
// it: Home, then PageDown until the frame moves no further. The keys go to
// the label, and from it to the frame, as they do from a focused answer.
::testing::AssertionResult PagedThrough(QuestionPanel& frame, QWidget* label) {
    QTest::keyClick(label, Qt::Key_Home);
    // The rows of the label shown so far, in its own coordinates.
    QRegion seen;
    std::optional<QPoint> before;
    for (int step = 0; step < 1000 && before != label->pos(); ++step) {
        before = label->pos();
        const QRect part = frame.shownArea().intersected(label->geometry());
        if (!part.isEmpty()) {
            if (part.width() != label->width()) {
                return ::testing::AssertionFailure()
                       << label->objectName().toStdString() << " is wider than the frame shows";
            }
            seen += part.translated(-label->pos());
        }
        QTest::keyClick(label, Qt::Key_PageDown);
    }
    if (seen != QRegion(label->rect())) {
        const QRect b = seen.boundingRect();
        return ::testing::AssertionFailure()
               << label->objectName().toStdString() << " has " << label->height()
               << " rows; the frame showed " << seen.rectCount() << " parts within rows " << b.top()
               << " to " << b.bottom();
    }
    return ::testing::AssertionSuccess();
}

// The window keeps to the screen's free height unless designed taller, grows
// as far as its question needs or the screen lets it, and keeps its buttons
// below the frame and inside the window.
void ExpectRoomMade(QWidget* window, const QuestionPanel& frame, const QSize& designed) {
    const QRect free = window->screen()->availableGeometry();
    const int decoration =
        std::max(window->frameGeometry().height() - window->height(),
                 window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
    const int grown = window->height() - designed.height();
    EXPECT_GE(grown, 0);
    if (frame.scrolls()) {
        EXPECT_LT(grown, frame.growth());
        EXPECT_EQ(window->height(), std::max(designed.height(), free.height() - decoration));
    } else {
        EXPECT_EQ(grown, frame.growth());
    }
    EXPECT_LE(window->height() + decoration,
              std::max(free.height(), designed.height() + decoration));
    EXPECT_TRUE(window->rect().contains(frame.geometry()));
    const int frameBottom = frame.geometry().bottom();
    for (QPushButton* b : window->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (b->y() < frame.y()) continue;  // the row above the frame
        EXPECT_GT(b->y(), frameBottom) << b->objectName().toStdString();
        EXPECT_TRUE(window->rect().contains(b->geometry())) << b->objectName().toStdString();
    }
}

// The labels of the frame that show question data, with the text each shows.
std::vector<std::pair<QLabel*, QString>> ShownTexts(const QuestionPanel& frame,
                                                    const exam::ExamRecord& q,
                                                    const QString& numbered) {
    std::vector<std::pair<QLabel*, QString>> out;
    out.emplace_back(panel::QuestionText(frame), numbered + q.trimmed(exam::ExamField::QText));
    for (int i = 0; i < 5; ++i) {
        QLabel* l = panel::Choice(frame, i);
        if (!l->isHidden()) out.emplace_back(l, q.trimmed(exam::kChoiceFields[std::size_t(i)]));
    }
    return out;
}

class LongFields : public ::testing::Test {
  protected:
    void SetUp() override {
        scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    }
    void TearDown() override { FlushDeletes(); }

    // An exam window over a run of the one question `q`, on `screen` or the
    // primary screen.
    ExamWindow* OpenExam(const exam::ExamRecord& q, QScreen* screen = nullptr) {
        nets = MakeExam(dir.Folder(), {.name = QStringLiteral("Nets")}, {q});
        auto* window = new ExamWindow(platform, options);
        if (screen) window->setScreen(screen);
        window->start(RunInOrder(nets, {0}, 30));
        window->show();
        return window;
    }

    // The review of a scored run of `q`, answered A.
    ReviewWindow* OpenReview(const exam::ExamRecord& q) {
        nets = MakeExam(dir.Folder(), {.name = QStringLiteral("Nets")}, {q});
        const bool trueFalse = q.trimmed(exam::ExamField::QType) == QStringLiteral("TF");
        run.emplace(
            AnsweredRun(nets, {0}, {trueFalse ? QStringLiteral("T") : QStringLiteral("A")}));
        auto* window = new ReviewWindow(*run, 0, platform);
        window->load();
        window->show();
        return window;
    }

    double scale = 1;
    TempDir dir;
    exam::Exam nets;
    std::optional<run::ExamRun> run;
    Options options;
    ScriptedPlatform platform;
};

// Every label of the longest question shows whole, in the exam window and in
// the review, for each type, in English and German.
TEST_F(LongFields, TheLongestFieldsShowWholeInBothWindows) {
    struct LanguageCase {
        QLocale locale;
        Texts prose;
    };
    const LanguageCase languages[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), {"English", kEnglish}},
        {QLocale(QLocale::German, QLocale::Germany), {"German", kGerman}},
    };
    for (const LanguageCase& language : languages) {
        Language speaking(language.locale);
        for (const Texts& texts : {language.prose, Texts{"one long word", QString()}}) {
            for (const char* type : {"MC", "MA", "FL", "TF"}) {
                SCOPED_TRACE(language.locale.name().toStdString() + ", " + texts.what + ", " +
                             type);
                const exam::ExamRecord q = Longest(QString::fromLatin1(type), texts);

                QPointer<ExamWindow> taking = OpenExam(q);
                EXPECT_DOUBLE_EQ(taking->devicePixelRatioF(), scale);
                QuestionPanel& frame = *panel::Of(*taking);
                // Five rows of long choices need more than the frame has.
                if (QString::fromLatin1(type).startsWith(u'M')) {
                    EXPECT_GT(frame.growth(), 0);
                }
                for (auto& [label, text] : ShownTexts(frame, q, QStringLiteral("(1) "))) {
                    EXPECT_TRUE(panel::ShowsWhole(label, text));
                    EXPECT_TRUE(PagedThrough(frame, label));
                }
                ExpectRoomMade(taking, frame, kExamWindow);
                delete taking.data();

                QPointer<ReviewWindow> review = OpenReview(q);
                QuestionPanel& reviewed = *panel::Of(*review);
                auto shown = ShownTexts(reviewed, q, QString());
                if (q.trimmed(exam::ExamField::QType) == QStringLiteral("FL")) {
                    shown.emplace_back(Control<QLabel>(*review, "correctFillLabel"),
                                       q.trimmed(exam::ExamField::FillAnswer));
                }
                for (auto& [label, text] : shown) {
                    EXPECT_TRUE(panel::ShowsWhole(label, text));
                    EXPECT_TRUE(PagedThrough(reviewed, label));
                }
                ExpectRoomMade(review, reviewed, kReviewWindow);
                delete review.data();
            }
        }
    }
}

// Choices of two full lines and a question text of several lines fit the
// designed rows: every control keeps its designed place and size, as with a
// question of one word a line.
TEST_F(LongFields, AQuestionThatFitsKeepsTheDesignedLayout) {
    const QString twoLines = QStringLiteral(
        "Das Paket geht an das Standardgateway, das die Zieladresse in seiner Routingtabelle "
        "nachschlägt und es auf der besten Route weitersendet.");
    QStringList choices;
    for (int i = 0; i < 5; ++i) choices << twoLines;
    const exam::ExamRecord fits = MakeQuestion({.type = QStringLiteral("MC"),
                                                .text = Filled(kGerman, 400),
                                                .key = QStringLiteral("B"),
                                                .choices = choices});
    const exam::ExamRecord small = MakeQuestion({.type = QStringLiteral("MC"),
                                                 .text = QStringLiteral("Which port?"),
                                                 .key = QStringLiteral("B"),
                                                 .choices = {"21", "22", "23", "24", "25"}});
    // Every named control's place in the window, and the window's size.
    const auto places = [](QWidget* window) {
        QStringList out{QStringLiteral("window %1x%2").arg(window->width()).arg(window->height())};
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_")) continue;
            const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
            out << QStringLiteral("%1 %2,%3 %4x%5")
                       .arg(w->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
        }
        return out;
    };
    Language german(QLocale(QLocale::German, QLocale::Germany));

    QPointer<ExamWindow> taking = OpenExam(small);
    const QStringList designed = places(taking);
    EXPECT_EQ(taking->size(), kExamWindow);
    delete taking.data();
    taking = OpenExam(fits);
    EXPECT_EQ(places(taking), designed);
    EXPECT_EQ(panel::Choice(*taking, 0)->text().count(u'\n'), 1);  // two lines, not one
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(panel::ShowsWhole(panel::Choice(*taking, i), twoLines));
    }
    EXPECT_EQ(panel::Of(*taking)->growth(), 0);
    EXPECT_FALSE(panel::Of(*taking)->scrolls());
    delete taking.data();

    QPointer<ReviewWindow> review = OpenReview(small);
    const QStringList reviewDesigned = places(review);
    EXPECT_EQ(review->size(), kReviewWindow);
    delete review.data();
    review = OpenReview(fits);
    EXPECT_EQ(places(review), reviewDesigned);
    delete review.data();
}

// A German choice of three lines: its row grows, the rows below and the
// buttons move down by as much, and the frame and the window grow with them.
TEST_F(LongFields, ARowGrowsAndMovesTheRestDown) {
    const QString threeLines = QStringLiteral(
        "Das Paket wird an das Standardgateway weitergeleitet, das das Zielnetzwerk in seiner "
        "Routing-Tabelle nachschlägt und es über die beste ihm bekannte Route schickt oder "
        "verwirft, wenn es keine kennt; der Absender erfährt davon durch eine ICMP-Meldung.");
    const exam::ExamRecord q =
        MakeQuestion({.type = QStringLiteral("MA"),
                      .text = QStringLiteral("Was geschieht?"),
                      .key = QStringLiteral("B"),
                      .choices = {"Nichts", threeLines, "Drei", "Vier", "Fünf"}});
    QPointer<ExamWindow> taking = OpenExam(q);
    QuestionPanel& frame = *panel::Of(*taking);
    const QLabel* b = panel::Choice(frame, 1);
    EXPECT_EQ(b->text().count(u'\n'), 2);
    EXPECT_TRUE(panel::ShowsWhole(b, threeLines));
    const int grown = b->height() - 38;
    EXPECT_GT(grown, 0);
    EXPECT_EQ(frame.growth(), grown);
    // Row A stays; rows C to E move down by what B grew.
    EXPECT_EQ(panel::Choice(frame, 0)->y(), 194);
    EXPECT_EQ(panel::Letter(frame, 1)->y(), 232);
    EXPECT_EQ(panel::Box(frame, 1)->y(), 238);
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(panel::Letter(frame, i)->y(), 192 + 40 * i + grown) << i;
        EXPECT_EQ(panel::Choice(frame, i)->y(), 194 + 40 * i + grown) << i;
        EXPECT_EQ(panel::Box(frame, i)->y(), 200 + 38 * i + grown) << i;
    }
    ExpectRoomMade(taking, frame, kExamWindow);
    if (!frame.scrolls()) {
        EXPECT_EQ(Control<QPushButton>(*taking, "endButton")->y(), 456 + grown);
        EXPECT_EQ(frame.height(), 409 + grown);
    }
    delete taking.data();
}

// Past the screen's free height the frame scrolls, and the keyboard moves it:
// the focus moving to a choice brings its whole row into view, and the keys
// no answer takes (PageUp, PageDown, Home, End) page the frame. The window
// opens on the smallest screen there is.
TEST_F(LongFields, TheKeyboardScrollsTheFrame) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* smallest = *std::min_element(screens.begin(), screens.end(), [](auto* a, auto* b) {
        return a->availableGeometry().height() < b->availableGeometry().height();
    });
    for (const char* type : {"MC", "MA"}) {
        SCOPED_TRACE(type);
        const exam::ExamRecord q = Longest(QString::fromLatin1(type), {"one long word", {}});
        QPointer<ExamWindow> taking = OpenExam(q, smallest);
        EXPECT_EQ(taking->screen(), smallest);
        taking->activateWindow();
        QApplication::setActiveWindow(taking);
        QuestionPanel& frame = *panel::Of(*taking);
        ASSERT_TRUE(frame.scrolls());
        const auto control = [&](int i) -> QWidget* {
            return q.trimmed(exam::ExamField::QType) == QStringLiteral("MC")
                       ? static_cast<QWidget*>(panel::Option(frame, i))
                       : static_cast<QWidget*>(panel::Box(frame, i));
        };
        const auto rowShown = [&](int i) {
            return frame.shownArea().contains(panel::Choice(frame, i)->geometry() |
                                              panel::Letter(frame, i)->geometry() |
                                              control(i)->geometry());
        };
        ASSERT_EQ(QApplication::focusWidget(), control(0));
        EXPECT_TRUE(rowShown(0));
        // The options of a group take the arrow keys; the boxes take Tab.
        const Qt::Key next =
            q.trimmed(exam::ExamField::QType) == QStringLiteral("MC") ? Qt::Key_Down : Qt::Key_Tab;
        for (int i = 1; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), next);
            ASSERT_EQ(QApplication::focusWidget(), control(i));
            EXPECT_TRUE(rowShown(i)) << i;
        }
        const QLabel* text = panel::QuestionText(frame);
        const int atE = text->y();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        EXPECT_EQ(text->y(), frame.shownArea().top());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        EXPECT_LT(text->y(), frame.shownArea().top());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        EXPECT_LE(text->y(), atE);
        EXPECT_TRUE(rowShown(4));
        EXPECT_EQ(QApplication::focusWidget(), control(4));  // paging moves no focus
        delete taking.data();
    }
}

// In the review nothing in the frame takes the focus, so the frame itself
// does while it scrolls: Tab reaches it, and the keys and the wheel page it.
TEST_F(LongFields, TheReviewFrameTakesTheKeysWhileItScrolls) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* smallest = *std::min_element(screens.begin(), screens.end(), [](auto* a, auto* b) {
        return a->availableGeometry().height() < b->availableGeometry().height();
    });
    nets = MakeExam(dir.Folder(), {.name = QStringLiteral("Nets")},
                    {Longest(QStringLiteral("MA"), {"one long word", {}})});
    run.emplace(AnsweredRun(nets, {0}, {QStringLiteral("AC")}));
    QPointer<ReviewWindow> review = new ReviewWindow(*run, 0, platform);
    review->setScreen(smallest);
    review->load();
    review->show();
    review->activateWindow();
    QApplication::setActiveWindow(review);
    QuestionPanel& frame = *panel::Of(*review);
    ASSERT_TRUE(frame.scrolls());
    const QLabel* text = panel::QuestionText(frame);
    const int top = text->y();
    bool reached = false;
    for (int i = 0; i < 12 && !reached; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : static_cast<QWidget*>(review),
                        Qt::Key_Tab);
        reached = QApplication::focusWidget() == &frame;
    }
    ASSERT_TRUE(reached);
    QTest::keyClick(&frame, Qt::Key_Down);
    EXPECT_LT(text->y(), top);
    QTest::keyClick(&frame, Qt::Key_End);
    EXPECT_TRUE(frame.shownArea().contains(panel::Choice(frame, 4)->geometry()));
    QTest::keyClick(&frame, Qt::Key_Home);
    EXPECT_EQ(text->y(), top);

    // A turn of the wheel scrolls the frame down. (Qt passes a real wheel
    // event from a choice on to the frame, but not one sent by a test.)
    const QPointF at(frame.width() / 2.0, frame.height() / 2.0);
    QWheelEvent wheel(at, frame.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&frame, &wheel);
    EXPECT_LT(text->y(), top);
    delete review.data();
}

}  // namespace
