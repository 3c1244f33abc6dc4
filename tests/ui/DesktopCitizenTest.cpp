// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every window owes keyboard users, screen readers, dark desktops and
// the desktop's file manager. Each check runs over one table of all windows,
// so a new window is covered by adding its row.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <memory>

#include "ChildWindows.h"
#include "Controls.h"
#include "Language.h"
#include "PanelControls.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "ZipFiles.h"
#include "core/exam/TextRules.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"
#include "editor/ExamPropertiesWindow.h"
#include "editor/PictureAttachWindow.h"
#include "editor/QuestionEditor.h"
#include "editor/TopicsWindow.h"
#include "results/HistoryWindow.h"
#include "results/ProgressWindow.h"
#include "results/ReportWindow.h"
#include "results/ResultsWindow.h"
#include "results/ReviewWindow.h"
#include "results/StatisticsWindow.h"
#include "taking/ExamWindow.h"
#include "taking/OverviewWindow.h"
#include "ui/AboutWindow.h"
#include "ui/ExamDateWindow.h"
#include "ui/MainWindow.h"
#include "ui/ManualWindow.h"
#include "ui/MemoryWindow.h"
#include "ui/QtPlatform.h"
#include "ui/TopicChoiceWindow.h"
#include "widgets/AnswerWindow.h"
#include "widgets/LineList.h"
#include "widgets/PathLabel.h"
#include "widgets/PictureViewer.h"
#include "widgets/QuestionPanel.h"
#include "widgets/Shutdown.h"

// Readable failure messages for texts and lists of texts.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
void PrintTo(const QStringList& l, std::ostream* os) {
    *os << l.join(QStringLiteral(", ")).toStdString();
}

namespace {

const QString kSample = QStringLiteral(QUANDREL_BINARY_DIR "/examples/world-geography.dat");

// The program with the sample exam loaded from a folder of its own, so that
// history written by a test stays there.
struct Program {
    TempDir dir;
    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    std::unique_ptr<MainWindow> front;
    QString exam;

    Program() {
        exam = dir.Path(QStringLiteral("world-geography.dat"));
        QFile::copy(kSample, exam);
        front = std::make_unique<MainWindow>(workspace, platform);
        platform.ChooseFile(exam);
        Control<QPushButton>(*front, "loadButton")->click();
    }
    ExamWindow* StartRun() {
        Control<QPushButton>(*front, "runButton")->click();
        return front->findChild<ExamWindow*>();
    }
    ResultsWindow* Results() {
        ExamWindow* run = StartRun();
        Button(run, "endButton")->click();
        return run->findChild<ResultsWindow*>();
    }
    QuestionEditor* Editor() {
        Control<QPushButton>(*front, "editButton")->click();
        return ChildWindow<QuestionEditor>(*front);
    }
};

// The question frame's letters touch their choices, and the fill-in caption
// its box, by a pixel.
const QStringList kPanelOverlaps = {
    "choiceLabels_0/letterLabels_0", "choiceLabels_1/letterLabels_1",
    "choiceLabels_2/letterLabels_2", "choiceLabels_3/letterLabels_3",
    "choiceLabels_4/letterLabels_4", "fillAnswerBox/fillAnswerLabel"};

// Each window, opened the way a user opens it.
// Adds a result to the history, closes the results and opens the history viewer.
HistoryWindow* OpenHistory(Program& p) {
    ResultsWindow* results = p.Results();
    Control<QLineEdit>(*results, "nameBox")->setText(QStringLiteral("Robin"));
    Button(results, "addToHistoryButton")->click();
    Button(results, "closeButton")->click();
    Control<QPushButton>(*p.front, "historyButton")->click();
    return p.front->findChild<HistoryWindow*>();
}

struct WindowCase {
    const char* name;
    std::function<QWidget*(Program&)> open;
    // Overlaps the design draws on purpose, as "first/second" object names.
    QStringList designedOverlaps = {};
};

const std::vector<WindowCase>& AllWindows() {
    static const std::vector<WindowCase> windows = {
        {"MainWindow",
         [](Program& p) -> QWidget* { return p.front.get(); },
         // The description box lies over its frame; the file's two lines reach
         // into the description frame; a label meets its box or neighbour by a pixel.
         {"timeLimitBox/timeLimitLabel", "currentExamGroup/descriptionBox",
          "descriptionGroup/examFileLabel", "passLabel/questionCountLabel"}},
        {"ExamWindow", [](Program& p) -> QWidget* { return p.StartRun(); }, kPanelOverlaps},
        {"OverviewWindow",
         [](Program& p) -> QWidget* {
             ExamWindow* run = p.StartRun();
             Button(run, "overviewButton")->click();
             return run->findChild<OverviewWindow*>();
         }},
        {"AnswerWindow",
         [](Program& p) -> QWidget* {
             Control<QAction>(*p.front, "allowShowAnswersAction")->trigger();
             ExamWindow* run = p.StartRun();
             Button(run, "showAnswerButton")->click();
             return run->findChild<AnswerWindow*>();
         }},
        {"PictureViewer", [](Program& p) -> QWidget* { return new PictureViewer(p.front.get()); }},
        {"ResultsWindow",
         [](Program& p) -> QWidget* { return p.Results(); },
         {"clickNoteLabel/resultsList"}},
        {"ReviewWindow",
         [](Program& p) -> QWidget* {
             ResultsWindow* results = p.Results();
             Control<LineList>(*results, "resultsList")->setCurrentRow(0);
             results->reviewQuestion();
             return results->findChild<ReviewWindow*>();
         },
         kPanelOverlaps + QStringList{"noteLabel/questionFrame"}},
        {"HistoryWindow", [](Program& p) -> QWidget* { return OpenHistory(p); }},
        {"ProgressWindow",
         [](Program& p) -> QWidget* {
             HistoryWindow* history = OpenHistory(p);
             Button(history, "progressButton")->click();
             return history->findChild<ProgressWindow*>();
         }},
        {"QuestionEditor",
         [](Program& p) -> QWidget* { return p.Editor(); },
         {"explanationBox/explanationLabel", "pictureButton/propertiesButton",
          "questionBox/questionLabel", "countLabel/questionLabel", "countLabel/questionBox",
          "backButton/forwardButton"}},
        {"ExamPropertiesWindow",
         [](Program& p) -> QWidget* {
             Control<QPushButton>(p.Editor(), "propertiesButton")->click();
             return ChildWindow<ExamPropertiesWindow>(*p.front);
         },
         {"authorBox/authorLabel", "descriptionBox/descriptionLabel", "examNameBox/examNameLabel",
          "versionBox/versionLabel"}},
        {"PictureAttachWindow",
         [](Program& p) -> QWidget* {
             Control<QPushButton>(p.Editor(), "pictureButton")->click();
             return ChildWindow<PictureAttachWindow>(*p.front);
         }},
        {"ReportWindow", [](Program& p) -> QWidget* { return ReportWindow::open(p.front.get()); }},
        {"AboutWindow",
         [](Program& p) -> QWidget* {
             Control<QAction>(*p.front, "aboutAction")->trigger();
             return p.front->findChild<AboutWindow*>();
         }},
        {"TopicsWindow",
         [](Program& p) -> QWidget* {
             Control<QAction>(*p.front, "topicsAction")->trigger();
             return ChildWindow<TopicsWindow>(*p.front);
         }},
        {"StatisticsWindow",
         [](Program& p) -> QWidget* {
             Control<QAction>(*p.front, "statisticsAction")->trigger();
             return ChildWindow<StatisticsWindow>(*p.front);
         }},
        {"ManualWindow",
         [](Program& p) -> QWidget* {
             // A manual of one paragraph: Tab walks a manual's links before it
             // leaves the page.
             QDir().mkpath(p.dir.Path(QStringLiteral("help")));
             p.dir.WriteBytes(QStringLiteral("help/help.htm"),
                              "<html><head><title>Quandrel manual</title></head>"
                              "<body><p>Read me.</p></body></html>");
             p.platform.folder = QDir::cleanPath(p.dir.Folder());
             Control<QAction>(*p.front, "manualAction")->trigger();
             return ChildWindow<ManualWindow>(*p.front);
         }},
    };
    return windows;
}

// The windows of the main window's menus and its Topics... button, which
// open over an exam with topics.
const std::vector<WindowCase>& MenuWindows() {
    static const std::vector<WindowCase> windows = {
        {"ExamDateWindow",
         [](Program& p) -> QWidget* {
             Control<QAction>(*p.front, "examDateAction")->trigger();
             return ChildWindow<ExamDateWindow>(*p.front);
         }},
        {"MemoryWindow",
         [](Program& p) -> QWidget* {
             Control<QAction>(*p.front, "memoryAction")->trigger();
             return ChildWindow<MemoryWindow>(*p.front);
         }},
        {"TopicChoiceWindow",
         [](Program& p) -> QWidget* {
             const std::vector<memory::Key> keys = memory::keysOf(*p.workspace.exam());
             std::vector<exam::TopicPath> perQuestion;
             for (std::size_t i = 0; i < keys.size(); ++i) {
                 perQuestion.push_back(exam::TopicPath::fromFileForm(
                     i % 2 ? QStringLiteral("Rivers/Europe") : QStringLiteral("Capitals")));
             }
             p.dir.WriteBytes(QStringLiteral("world-geography.topics"),
                              topics::format(keys, perQuestion, {}));
             p.platform.ChooseFile(p.exam);
             Control<QPushButton>(*p.front, "loadButton")->click();
             Control<QPushButton>(*p.front, "topicsButton")->click();
             return ChildWindow<TopicChoiceWindow>(*p.front);
         }},
    };
    return windows;
}

// Runs `check` over every window of `windows`, each in a fresh program.
void ForEachWindow(const std::function<void(const WindowCase&, QWidget*)>& check,
                   const std::vector<WindowCase>& windows = AllWindows()) {
    for (const WindowCase& c : windows) {
        SCOPED_TRACE(c.name);
        Program p;
        QWidget* w = c.open(p);
        ASSERT_TRUE(w) << c.name << " did not open";
        ASSERT_EQ(w->objectName(), QString::fromLatin1(c.name));
        w->show();
        check(c, w);
    }
}

bool TakesTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
           !qobject_cast<const QMenuBar*>(w);
}

// The controls of a window a user can reach now: shown, enabled, taking Tab.
QList<QWidget*> Reachable(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (c->window() == window && TakesTab(c) && c->isVisibleTo(window) && c->isEnabled()) {
            out << c;
        }
    }
    return out;
}

QString Stripped(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

QString Accessible(QWidget* w, QAccessible::Text t) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(t) : QString();
}

QString NameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The label whose buddy a control is.
const QLabel* LabelOf(QWidget* control) {
    for (const QLabel* l : control->window()->findChildren<QLabel*>()) {
        if (l->buddy() == control) return l;
    }
    return nullptr;
}

}  // namespace

namespace {

// The exclusive group an option button belongs to: Tab stops once in each such
// group and the arrow keys move within it.
const QObject* GroupOf(QWidget* w) {
    auto* radio = qobject_cast<QRadioButton*>(w);
    if (!radio) return nullptr;
    if (radio->group() && radio->group()->exclusive()) return radio->group();
    return radio->autoExclusive() ? radio->parentWidget() : nullptr;
}

// Whether a screen reader is told that `label` labels `control`.
bool LabelledBy(QWidget* control, const QLabel* label) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface) return false;
    const auto relations = iface->relations(QAccessible::Label);
    return std::any_of(relations.begin(), relations.end(),
                       [label](const auto& r) { return r.first->object() == label; });
}

}  // namespace

// Tab walks every control of each window once, in reading order (once in each
// group of options, whose other options the arrow keys reach), and a screen
// reader hears a name for each: a button its caption, a box its label, and
// every tooltip as the description.
TEST(DesktopCitizen, TabReachesEveryControlInReadingOrderAndEachHasAName) {
    // The controls each window shows first, in the order Tab visits them.
    const std::map<QString, QString> readingOrder = {
        {"MainWindow",
         "loadButton runButton newExamButton editButton numQuestionsBox timeLimitBox resetButton "
         "practiceButton topicsButton descriptionBox historyButton statisticsButton"},
        {"ExamWindow", "flagBox overviewButton pauseButton nextButton endButton"},
        {"AnswerWindow", "closeButton"},
        {"OverviewWindow", "overviewList"},
        {"PictureViewer", "closeButton"},
        {"ResultsWindow",
         "closeButton nameBox retakeButton printButton addToHistoryButton resultsList"},
        {"ReviewWindow", "showAnswerButton previousButton nextButton closeButton"},
        {"HistoryWindow", "historyList progressButton exportButton closeButton"},
        {"ProgressWindow", "nameCombo chartView closeButton"},
        {"QuestionEditor",
         "questionBox topicBox choiceBoxes_0 answerOptions_0 choiceBoxes_1 choiceBoxes_2 "
         "choiceBoxes_3 "
         "choiceBoxes_4 "
         "explanationBox typeOptions_0 propertiesButton pictureButton goBox goButton "
         "forwardButton storeButton addButton "
         "clearButton saveButton exitButton"},
        {"ExamPropertiesWindow",
         "examNameBox authorBox versionBox descriptionBox passBox questionCountBox "
         "timeLimitBox saveButton closeButton"},
        {"PictureAttachWindow", "pictureNameBox findButton viewButton closeButton"},
        {"AboutWindow", "okButton"},
        {"ReportWindow", "notesBox okButton"},
        {"StatisticsWindow",
         "filterBox questionTable forecastChart exportButton forgetButton closeButton"},
        {"ManualWindow", "findBox findNextButton manualBrowser"},
        {"TopicsWindow", "topicTree closeButton"},
    };
    ForEachWindow([&](const WindowCase& c, QWidget* w) {
        QApplication::setActiveWindow(w);
        const QList<QWidget*> controls = Reachable(w);
        ASSERT_FALSE(controls.isEmpty());
        // Start from the first control of the chain that comes after the window.
        QWidget* start = nullptr;
        for (QWidget* x = w->nextInFocusChain(); x != w && !start; x = x->nextInFocusChain()) {
            if (controls.contains(x)) start = x;
        }
        ASSERT_TRUE(start);
        start->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), start);
        QList<QWidget*> walked{start};
        for (int i = 0; i <= controls.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == start) break;
            walked << QApplication::focusWidget();
        }
        // The answer controls shown depend on the question drawn, and the
        // order is a ring: it is compared from the window's first control on.
        QStringList names;
        for (QWidget* x : walked) {
            if (!qobject_cast<QuestionPanel*>(x->parentWidget())) names << NameOf(x);
        }
        const QString expected = readingOrder.at(QString::fromLatin1(c.name));
        const qsizetype first = names.indexOf(expected.section(u' ', 0, 0));
        if (first > 0) names = names.mid(first) + names.mid(0, first);
        EXPECT_EQ(names.join(u' ').toStdString(), expected.toStdString());

        // Every control is a Tab stop but the options of a group, whose stop
        // leads by the arrow keys to all of them.
        for (QWidget* x : controls) {
            SCOPED_TRACE(NameOf(x).toStdString());
            const QObject* group = GroupOf(x);
            if (!group) {
                EXPECT_EQ(walked.count(x), 1);
                continue;
            }
            const auto stop = std::find_if(walked.begin(), walked.end(),
                                           [&](QWidget* y) { return GroupOf(y) == group; });
            ASSERT_NE(stop, walked.end()) << "no Tab stop in the option group";
            (*stop)->setFocus(Qt::TabFocusReason);
            QSet<QWidget*> reached{*stop};
            for (int i = 0; i < controls.size() && !reached.contains(x); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                reached << QApplication::focusWidget();
            }
            EXPECT_TRUE(reached.contains(x));
        }

        for (QWidget* x : controls) {
            SCOPED_TRACE(NameOf(x).toStdString());
            const QString name = Accessible(x, QAccessible::Name);
            EXPECT_FALSE(name.trimmed().isEmpty());
            if (auto* b = qobject_cast<QAbstractButton*>(x); b && !b->text().isEmpty()) {
                EXPECT_EQ(name, Stripped(b->text()));
            } else if (const QLabel* label = LabelOf(x); label && qobject_cast<QComboBox*>(x)) {
                // A drop-down list is heard by its line, with its label linked.
                EXPECT_TRUE(LabelledBy(x, label));
            } else if (label) {
                // A colon that ends the caption need not be heard.
                QString caption = Stripped(label->text());
                if (name + u':' == caption) caption.chop(1);
                EXPECT_EQ(name, caption);
            }
            if (!x->toolTip().isEmpty()) {
                EXPECT_EQ(Accessible(x, QAccessible::Description), x->toolTip());
            }
        }
    });
}

namespace {

// Whether a screen reader can land on `w` as a control of its own: a box, a
// list, a button, a tab bar, or anything else that takes the focus. The
// scroll bars and headers of a view are read as parts of the view.
bool ScreenReaderStop(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QHeaderView*>(w) ||
        qobject_cast<const QLabel*>(w) || qobject_cast<const QMenuBar*>(w) ||
        qobject_cast<const QMenu*>(w)) {
        return false;
    }
    // A view's corner button stands for its headers, its viewport is the view
    // itself, and a tab widget is read as its tab bar and its pages.
    if (qobject_cast<const QAbstractItemView*>(w->parentWidget()) &&
        qobject_cast<const QAbstractButton*>(w)) {
        return false;
    }
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
        area && area->viewport() == w) {
        return false;
    }
    if (qobject_cast<const QTabWidget*>(w)) return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           w->focusPolicy() != Qt::NoFocus;
}

// The controls of `window` shown now that a screen reader gives no name.
QStringList Unnamed(QWidget* window) {
    QStringList unnamed;
    for (QWidget* x : window->findChildren<QWidget*>()) {
        if (x->window() != window || !x->isVisibleTo(window) || !ScreenReaderStop(x)) continue;
        if (!Accessible(x, QAccessible::Name).trimmed().isEmpty()) continue;
        // A drop-down list is heard by its line on Linux, and by the label a
        // screen reader is told labels it.
        if (const QLabel* label = LabelOf(x); label && qobject_cast<QComboBox*>(x) &&
                                              LabelledBy(x, label) &&
                                              !Stripped(label->text()).trimmed().isEmpty()) {
            continue;
        }
        QString where = NameOf(x);
        if (x->objectName().isEmpty() && x->parentWidget() != window)
            where = NameOf(x->parentWidget()) + u'/' + where;
        unnamed << where;
    }
    return unnamed;
}

}  // namespace

// A screen reader names every control it can land on, in every window and
// on every tab: a box by its label, a button by its caption, a list, table
// or chart by its own name, and the text box of an editable list as the list.
TEST(DesktopCitizen, EveryControlAScreenReaderReachesHasAName) {
    const auto check = [](const WindowCase&, QWidget* w) {
        int checked = 0;
        const QList<QTabWidget*> tabs = w->findChildren<QTabWidget*>();
        // Each tab in turn; a window without tabs is looked at once.
        for (int pass = 0;; ++pass) {
            bool more = false;
            for (QTabWidget* t : tabs) {
                if (pass < t->count()) t->setCurrentIndex(pass);
                more = more || pass + 1 < t->count();
            }
            SCOPED_TRACE(pass);
            const QStringList unnamed = Unnamed(w);
            EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u' ').toStdString();
            for (QWidget* x : w->findChildren<QWidget*>()) {
                if (x->window() == w && x->isVisibleTo(w) && ScreenReaderStop(x)) ++checked;
            }
            if (!more) break;
        }
        EXPECT_GT(checked, 0);
    };
    ForEachWindow(check);
    ForEachWindow(check, MenuWindows());

    // The box a user types a topic into is heard by its label.
    Program p;
    QuestionEditor* editor = p.Editor();
    ASSERT_NE(editor, nullptr);
    editor->show();
    const QLineEdit* topic = Control<QComboBox>(*editor, "topicBox")->lineEdit();
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(Accessible(const_cast<QLineEdit*>(topic), QAccessible::Name),
              QStringLiteral("Topic"));
}

namespace {

double Luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a control's text is drawn on: a button's face, an entry field's
// base, or else the nearest widget that fills its own background, up to the
// window.
QColor DrawnOn(const QWidget* w) {
    if (qobject_cast<const QPushButton*>(w)) return w->palette().color(QPalette::Button);
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
        qobject_cast<const QAbstractItemView*>(w)) {
        return w->palette().color(QPalette::Base);
    }
    for (const QWidget* x = w; x; x = x->parentWidget()) {
        if (x->autoFillBackground() || x->isWindow())
            return x->palette().color(x->backgroundRole());
    }
    return w->palette().color(QPalette::Window);
}

QColor TextColour(const QWidget* w) {
    if (qobject_cast<const QPushButton*>(w)) return w->palette().color(QPalette::ButtonText);
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
        qobject_cast<const QAbstractItemView*>(w)) {
        return w->palette().color(QPalette::Text);
    }
    if (qobject_cast<const QGroupBox*>(w)) return w->palette().color(QPalette::WindowText);
    return w->palette().color(w->foregroundRole());
}

bool ShowsText(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return !b->text().isEmpty();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return !g->title().isEmpty();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// A desktop theme with light text on dark windows and fields.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::ToolTipBase, QColor(0x3c, 0x3c, 0x3c));
    p.setColor(QPalette::ToolTipText, QColor(0xee, 0xee, 0xee));
    return p;
}

}  // namespace

// Under a dark desktop theme every text, the white question frame and the
// light green marks of the review included, keeps a contrast of 4.5 or more.
TEST(DesktopCitizen, EveryTextIsReadableUnderADarkTheme) {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    ForEachWindow([](const WindowCase&, QWidget* w) {
        int checked = 0;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->window() != w || !c->isVisibleTo(w) || !c->isEnabled() || !ShowsText(c)) {
                continue;
            }
            ++checked;
            EXPECT_GE(Contrast(TextColour(c), DrawnOn(c)), 4.5)
                << NameOf(c).toStdString() << ": " << TextColour(c).name().toStdString() << " on "
                << DrawnOn(c).name().toStdString();
        }
        EXPECT_GT(checked, 0);
    });
    QApplication::setPalette(before);
}

namespace {

// The width a caption needs on its control, beyond its text.
int CaptionExtra(const QWidget* w) {
    const QStyle* s = w->style();
    if (qobject_cast<const QPushButton*>(w)) {
        return 2 * (s->pixelMetric(QStyle::PM_ButtonMargin) / 2 +
                    s->pixelMetric(QStyle::PM_DefaultFrameWidth));
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const bool check = qobject_cast<const QCheckBox*>(w);
        return s->pixelMetric(check ? QStyle::PM_IndicatorWidth
                                    : QStyle::PM_ExclusiveIndicatorWidth) +
               s->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                    : QStyle::PM_RadioButtonLabelSpacing);
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) return 2 * (l->frameWidth() + l->margin());
    return 0;
}

QString CaptionOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        return l->textFormat() == Qt::PlainText || !l->buddy() ? l->text() : Stripped(l->text());
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return Stripped(b->text());
    return {};
}

}  // namespace

// Every caption of a label, button or check box fits the size the design
// gives it, in English and in every translation.
void ExpectEveryCaptionFits() {
    ForEachWindow([](const WindowCase&, QWidget* w) {
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // Blanks a stored field is padded with draw nothing.
            const QString caption = exam::text::trimRight(CaptionOf(c));
            if (c->window() != w || !c->isVisibleTo(w) || caption.isEmpty()) continue;
            // A path label draws its path in the lines it has and gives up the
            // middle of one too long; its own tests check what it draws.
            if (dynamic_cast<const PathLabel*>(c)) continue;
            const auto* label = qobject_cast<const QLabel*>(c);
            const QFontMetrics fm(c->font());
            const int extra = CaptionExtra(c);
            if (label && label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(c->width()), c->height())
                    << NameOf(c).toStdString() << ": " << caption.toStdString();
                continue;
            }
            const QRect needed =
                fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, caption);
            EXPECT_LE(needed.width() + extra, c->width())
                << NameOf(c).toStdString() << ": \"" << caption.toStdString() << "\"";
            EXPECT_LE(needed.height(), c->height())
                << NameOf(c).toStdString() << ": \"" << caption.toStdString() << "\"";
        }
    });
}

TEST(DesktopCitizen, EveryCaptionFitsItsControl) {
    {
        SCOPED_TRACE("English");
        ExpectEveryCaptionFits();
    }
    SCOPED_TRACE("German");
    const Language german(QLocale(QLocale::German, QLocale::Germany));
    // The translation must really be there, or this would check English twice.
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "&Load"), QStringLiteral("&Laden"));
    ExpectEveryCaptionFits();
}

// No two shown controls overlap, but where the design lays one over another.
TEST(DesktopCitizen, NoTwoControlsOverlapBeyondTheDesign) {
    ForEachWindow([](const WindowCase& c, QWidget* w) {
        QStringList overlaps;
        QList<QWidget*> parents = w->findChildren<QWidget*>();
        parents << w;
        for (QWidget* parent : parents) {
            if (parent->window() != w) continue;
            QList<QWidget*> shown;
            for (QWidget* x : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!x->isWindow() && x->isVisibleTo(w) && !qobject_cast<QMenuBar*>(x)) shown << x;
            }
            for (int i = 0; i < shown.size(); ++i) {
                for (int j = i + 1; j < shown.size(); ++j) {
                    if (shown[i]->geometry().intersects(shown[j]->geometry())) {
                        QStringList pair{NameOf(shown[i]), NameOf(shown[j])};
                        pair.sort();
                        overlaps << pair.join(u'/');
                    }
                }
            }
        }
        // Which of the designed overlaps show depends on the question shown.
        for (const QString& o : overlaps)
            EXPECT_TRUE(c.designedOverlaps.contains(o)) << o.toStdString();
    });
}

namespace {

// Drops `urls` on the window as the desktop's file manager does; returns
// whether the window took the drag.
bool Drop(QWidget* w, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = w->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    return drop.isAccepted();
}

}  // namespace

// An exam file dropped on the main window loads exactly as Load loads it,
// refusals and their messages included; other drops are not taken.
TEST(DesktopCitizen, DroppingAnExamFileLoadsItAsLoadDoes) {
    TempDir dir;
    const QString exam = dir.Path(QStringLiteral("world-geography.dat"));
    ASSERT_TRUE(QFile::copy(kSample, exam));
    const QString junk = dir.WriteBytes(QStringLiteral("notes.dat"), QByteArray("short", 5));

    ScriptedPlatform loadPlatform, dropPlatform;
    workspace::ExamWorkspace loadWorkspace, dropWorkspace;
    MainWindow byLoad(loadWorkspace, loadPlatform), byDrop(dropWorkspace, dropPlatform);
    for (const QString& path : {junk, exam}) {
        SCOPED_TRACE(path.toStdString());
        loadPlatform.ChooseFile(path);
        Control<QPushButton>(byLoad, "loadButton")->click();
        EXPECT_TRUE(Drop(&byDrop, {QUrl::fromLocalFile(path)}));
        EXPECT_EQ(dropPlatform.MessageLines(), loadPlatform.MessageLines());
        const std::optional<exam::Exam>& byDropExam = dropWorkspace.exam();
        const std::optional<exam::Exam>& byLoadExam = loadWorkspace.exam();
        ASSERT_EQ(byDropExam.has_value(), byLoadExam.has_value());
        if (byDropExam) {
            EXPECT_EQ(byDropExam->header().name, byLoadExam->header().name);
            EXPECT_EQ(byDropExam->file, byLoadExam->file);
            EXPECT_EQ(byDropExam->last(), byLoadExam->last());
        }
        EXPECT_EQ(Control<QLabel>(byDrop, "examNameLabel")->text(),
                  Control<QLabel>(byLoad, "examNameLabel")->text());
        EXPECT_EQ(Control<QPushButton>(byDrop, "runButton")->isEnabled(),
                  Control<QPushButton>(byLoad, "runButton")->isEnabled());
    }
    ASSERT_TRUE(dropWorkspace.exam());
    EXPECT_FALSE(dropWorkspace.exam()->header().name.isEmpty());

    // Two files at once, or a file that is not local, are not an exam to load.
    dropPlatform.Clear();
    EXPECT_FALSE(Drop(&byDrop, {QUrl::fromLocalFile(exam), QUrl::fromLocalFile(junk)}));
    EXPECT_FALSE(Drop(&byDrop, {QUrl(QStringLiteral("https://example.org/exam.dat"))}));
    EXPECT_TRUE(dropPlatform.messages.empty());
}

// A question bank dropped on the main window starts Import with that file,
// whatever the case of its extension: the next step asks where the exam goes.
TEST(DesktopCitizen, DroppingAQuestionBankStartsItsImport) {
    TempDir dir;
    const QString banks[] = {
        dir.WriteBytes(QStringLiteral("one.gift"), "Is it?{T ####Yes.}\n"),
        dir.WriteBytes(QStringLiteral("one.XML"),
                       "<?xml version=\"1.0\"?><quiz><question type=\"truefalse\"><name><text>n"
                       "</text></name><questiontext format=\"plain_text\"><text>Is it?</text>"
                       "</questiontext><answer fraction=\"100\"><text>true</text></answer>"
                       "<answer fraction=\"0\"><text>false</text></answer></question></quiz>\n"),
        dir.WriteBytes(
            QStringLiteral("one.csv"),
            "type,question,A,B,C,D,E,answer,explanation,picture\nTF,Is it?,,,,,,T,Yes.,\n"),
        dir.WriteBytes(QStringLiteral("one.Zip"),
                       zipfiles::Package({{QStringLiteral("q.xml"),
                                           "<assessmentItem identifier=\"q\"><responseDeclaration "
                                           "identifier=\"R\"><correctResponse><value>t</value>"
                                           "</correctResponse></responseDeclaration><itemBody>"
                                           "<choiceInteraction responseIdentifier=\"R\" "
                                           "maxChoices=\"1\"><prompt>Is it?</prompt><simpleChoice "
                                           "identifier=\"t\">True"
                                           "</simpleChoice><simpleChoice identifier=\"f\">False"
                                           "</simpleChoice></choiceInteraction></itemBody>"
                                           "</assessmentItem>"}})),
    };
    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    for (const QString& bank : banks) {
        SCOPED_TRACE(bank.toStdString());
        platform.dialogFilters.clear();
        platform.CancelDialog();
        EXPECT_TRUE(Drop(&front, {QUrl::fromLocalFile(bank)}));
        EXPECT_EQ(platform.dialogFilters, std::vector<QString>{kExamFileFilter});
        EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join(u'\n').toStdString();
        EXPECT_FALSE(workspace.exam());
    }

    // An Aiken file is told from GIFT by its content, as Import tells it.
    const QString aiken = dir.WriteBytes(QStringLiteral("geo.txt"),
                                         "Pick B\nA) one\nB) two\nANSWER: B\n\n"
                                         "Pick A\nA) x\nB) y\nANSWER: A\n");
    platform.ChooseFile(dir.Path(QStringLiteral("geo")));
    EXPECT_TRUE(Drop(&front, {QUrl::fromLocalFile(aiken)}));
    auto* properties = ChildWindow<ExamPropertiesWindow>(front);
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(Control<QLineEdit>(properties, "examNameBox")->text(), QStringLiteral("geo"));
    Control<QPushButton>(properties, "saveButton")->click();
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join(u'\n').toStdString();
    ASSERT_TRUE(workspace.exam());
    EXPECT_EQ(workspace.exam()->file, dir.Path(QStringLiteral("geo.dat")));
    ASSERT_EQ(workspace.exam()->questions.size(), 2u);
    EXPECT_EQ(workspace.exam()->questions[0].trimmed(exam::ExamField::QType), QStringLiteral("MC"));
    EXPECT_NE(ChildWindow<ReportWindow>(front), nullptr);
}

// A screen reader hears an answer control as its letter and its choice, in
// the exam and in the editor, while the captions on screen stay empty.
TEST(DesktopCitizen, AnswerControlsAreNamedByLetterAndChoice) {
    QuestionPanel frame;
    frame.showQuestion(MakeQuestion({.type = QStringLiteral("MA"),
                                     .text = QStringLiteral("Which are even?"),
                                     .choices = {QStringLiteral("Two"), QStringLiteral("Three")}}));
    EXPECT_EQ(Accessible(panel::Box(frame, 0), QAccessible::Name), QStringLiteral("A: Two"));
    EXPECT_EQ(Accessible(panel::Option(frame, 1), QAccessible::Name), QStringLiteral("B: Three"));
    EXPECT_EQ(Accessible(panel::Box(frame, 2), QAccessible::Name), QStringLiteral("C"));
    EXPECT_TRUE(panel::Box(frame, 0)->text().isEmpty());
    frame.clearQuestion();
    EXPECT_EQ(Accessible(panel::Box(frame, 0), QAccessible::Name), QStringLiteral("A"));

    Program p;
    QuestionEditor* editor = p.Editor();
    ASSERT_TRUE(editor);
    QLineEdit* choiceD = Control<QLineEdit>(*editor, "choiceBoxes", 3);
    QRadioButton* optionD = Control<QRadioButton>(*editor, "answerOptions", 3);
    choiceD->clear();
    QTest::keyClicks(choiceD, QStringLiteral("Nile"));
    EXPECT_EQ(Accessible(optionD, QAccessible::Name), QStringLiteral("D: Nile"));
    EXPECT_EQ(Accessible(Control<QCheckBox>(*editor, "answerChecks", 3), QAccessible::Name),
              QStringLiteral("D: Nile"));
    EXPECT_TRUE(optionD->text().isEmpty());
}

// A message box is heard with its title and its text: Qt raises an Alert as
// the box shows, and the reader reads the box's name and description with it.
TEST(DesktopCitizen, MessageBoxesAnnounceTheirText) {
    QtPlatform platform;
    QString name, description;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        name = Accessible(box, QAccessible::Name);
        description = Accessible(box, QAccessible::Description);
        box->button(QMessageBox::Ok)->click();
    });
    platform.message(nullptr, QStringLiteral("No exam loaded"), QStringLiteral("No Exam"),
                     Platform::Buttons::OK);
    EXPECT_EQ(name, QStringLiteral("No Exam"));
    EXPECT_EQ(description, QStringLiteral("No exam loaded"));
}

// Every text box of every window, read-only ones too, takes the desktop's
// text keys before any shortcut of its window; a drop-down list and a button
// leave them to the window.
TEST(DesktopCitizen, TextBoxesTakeTheirTextKeysBeforeTheWindowsShortcuts) {
    const auto takes = [](QWidget* w, Qt::Key key) {
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::ControlModifier);
        override.ignore();
        QApplication::sendEvent(w, &override);
        return override.isAccepted();
    };
    int boxes = 0;
    ForEachWindow([&](const WindowCase&, QWidget* w) {
        for (QWidget* c : w->findChildren<QWidget*>()) {
            auto* list = qobject_cast<QComboBox*>(c);
            const bool isBox = qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c) ||
                               qobject_cast<QTextEdit*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
                               (list && list->isEditable());
            if (!isBox) continue;
            ++boxes;
            for (const Qt::Key key : {Qt::Key_A, Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_Z}) {
                EXPECT_TRUE(takes(c, key)) << NameOf(c).toStdString() << " Ctrl+" << char(key);
            }
        }
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            EXPECT_FALSE(takes(b, Qt::Key_A)) << NameOf(b).toStdString();
        }
    });
    EXPECT_GT(boxes, 20);
}

// A request to end closes whatever holds the program, the last opened first:
// a question over a dialog waiting in its own loop, and a modal window under
// them. The question counts as answered No.
TEST(DesktopCitizen, EndingClosesEveryBoxAndModalWindowUp) {
    QtPlatform platform;
    QWidget modalWindow;
    modalWindow.setWindowModality(Qt::ApplicationModal);
    modalWindow.show();
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    std::optional<Platform::Answer> answer;
    bool boxWasUp = false;
    QTimer::singleShot(0, &dialog, [&] {
        QTimer::singleShot(0, [&boxWasUp] {
            boxWasUp = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
            closeModalWindows();
        });
        answer = platform.message(&dialog, QStringLiteral("Throw it away?"),
                                  QStringLiteral("Question"), Platform::Buttons::YesNo);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(boxWasUp);
    EXPECT_EQ(answer, Platform::Answer::No);
    EXPECT_FALSE(modalWindow.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Enter on a question answers its default button: the one asked for, or the
// first.
TEST(DesktopCitizen, EnterOnAMessageBoxChoosesItsDefaultButton) {
    struct Case {
        Platform::Buttons buttons;
        std::optional<Platform::Answer> defaultButton;
        Platform::Answer expected;
    };
    const Case cases[] = {
        {Platform::Buttons::YesNo, std::nullopt, Platform::Answer::Yes},
        {Platform::Buttons::YesNo, Platform::Answer::No, Platform::Answer::No},
        {Platform::Buttons::YesNoCancel, Platform::Answer::Cancel, Platform::Answer::Cancel},
        {Platform::Buttons::OK, Platform::Answer::OK, Platform::Answer::OK},
    };
    QtPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.expected));
        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            shown = box != nullptr;
            if (box) QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(platform.message(nullptr, QStringLiteral("Throw it away?"),
                                   QStringLiteral("Question"), c.buttons, c.defaultButton),
                  c.expected);
        EXPECT_TRUE(shown);
    }
}

// Quandrel keeps no settings of its own, but Qt's file dialogs keep what they
// last showed in QtProject.conf, and Qt offers no way to stop them: the manual
// names the file, in both languages.
TEST(DesktopCitizen, TheManualNamesTheFileQtsFileDialogsWrite) {
    // The test programs give Qt a configuration folder of their own.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"));
    const QString conf =
        QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/QtProject.conf");
    QFile::remove(conf);
    QtPlatform platform;
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog) dialog->reject();
    });
    EXPECT_FALSE(platform.openFileDialog(nullptr, QStringLiteral("Data Files (*.dat)|*.dat")));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(QFileInfo::exists(conf));
    for (const char* manual : {"help.htm", "help_de.htm"}) {
        QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/resources/help/") +
                   QString::fromLatin1(manual));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << manual;
        EXPECT_TRUE(file.readAll().contains("<code>QtProject.conf</code>")) << manual;
    }
}
