// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QUrl>
#include <utility>

#include "core/exam/Exam.h"
#include "core/exam/ExamSummary.h"
#include "core/exam/Status.h"
#include "core/exam/TextRules.h"
#include "core/interchange/BankFiles.h"
#include "core/workspace/ExamForecast.h"
#include "core/workspace/PaperAnswers.h"
#include "editor/ExamPropertiesWindow.h"
#include "editor/PictureAttachWindow.h"
#include "editor/QuestionEditor.h"
#include "editor/TopicsWindow.h"
#include "results/HistoryWindow.h"
#include "results/ReportWindow.h"
#include "results/ResultsWindow.h"
#include "results/StatisticsWindow.h"
#include "taking/ExamWindow.h"
#include "ui/AboutWindow.h"
#include "ui/ExamDateWindow.h"
#include "ui/ManualWindow.h"
#include "ui/MemoryWindow.h"
#include "ui/SplashWindow.h"
#include "ui/TopicChoiceWindow.h"
#include "widgets/Access.h"
#include "widgets/BusyCursor.h"
#include "widgets/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/PathLabel.h"
#include "widgets/Platform.h"
#include "widgets/PrintDocuments.h"
#include "widgets/Resources.h"
#include "widgets/Twips.h"

namespace {

// The run option boxes stop typing at five characters, but the summary may put
// a longer stored value there; the user may still shorten it.
constexpr int kOptionBoxTyping = 5;

void setOptionBoxText(QLineEdit* box, const QString& text) {
    box->setMaxLength(qMax<int>(kOptionBoxTyping, text.size()));
    box->setText(text);
}

// The run option boxes take five characters as typed; a longer stored value
// shown there may still be shortened.
void limitTyping(QLineEdit* box) {
    box->setMaxLength(kOptionBoxTyping);
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        box->setMaxLength(qMax<int>(kOptionBoxTyping, text.size()));
    });
}

// The question banks' file dialogs: one entry for each format, and all files.
const QString kGiftFilter = QStringLiteral("GIFT (*.gift *.txt)");
const QString kMoodleXmlFilter = QStringLiteral("Moodle XML (*.xml)");
const QString kAikenFilter = QStringLiteral("Aiken (*.txt)");
const QString kCsvFilter = QStringLiteral("CSV (*.csv)");
const QString kCanvasQtiFilter = QStringLiteral("Canvas QTI 1.2 (*.zip)");
QString qtiExportFilter() { return MainWindow::tr("QTI 2.1 package (*.zip)"); }
QString allFilesFilter() { return MainWindow::tr("All Files (*.*)") + QStringLiteral("|*.*"); }
QString formatFilters() {
    return kGiftFilter + QStringLiteral("|*.gift;*.txt|") + kMoodleXmlFilter +
           QStringLiteral("|*.xml|") + kAikenFilter + QStringLiteral("|*.txt|") + kCsvFilter +
           QStringLiteral("|*.csv|");
}

// The export's dialog offers the QTI packages as well, one type for each
// version.
QString exportFileFilter() {
    return formatFilters() + qtiExportFilter() + QStringLiteral("|*.zip|") + kCanvasQtiFilter +
           QStringLiteral("|*.zip|") + allFilesFilter();
}

// Import reads QTI too: an .xml file by its content, and packages.
const QString kXmlImportFilter = QStringLiteral("Moodle XML, QTI (*.xml)");
QString qtiPackageFilter() { return MainWindow::tr("QTI packages (*.zip)"); }

// The import's dialog offers every bank first, and each format for a file
// whose extension and content tell nothing.
QString importFileFilter() {
    return MainWindow::tr("All question banks (*.gift *.xml *.txt *.csv *.zip)") +
           QStringLiteral("|*.gift;*.xml;*.txt;*.csv;*.zip|") + kGiftFilter +
           QStringLiteral("|*.gift;*.txt|") + kXmlImportFilter + QStringLiteral("|*.xml|") +
           qtiPackageFilter() + QStringLiteral("|*.zip|") + kAikenFilter +
           QStringLiteral("|*.txt|") + kCsvFilter + QStringLiteral("|*.csv|") +
           MainWindow::tr("All Files (*.*)") + QStringLiteral("|*.*");
}

// Whether a dropped file is a question bank to import rather than an exam.
bool isBankFile(const QString& path) {
    static const QStringList kBankExtensions = {QStringLiteral("gift"), QStringLiteral("xml"),
                                                QStringLiteral("txt"), QStringLiteral("csv"),
                                                QStringLiteral("zip")};
    return kBankExtensions.contains(QFileInfo(path).suffix().toLower());
}

// A step of the import that reads or writes files, under the wait cursor.
template <typename TakeStep>
workspace::ImportFlow::Step busyStep(TakeStep takeStep) {
    const BusyCursor busy;
    return takeStep();
}

// The format a file dialog's chosen filter names; none for all files.
std::optional<interchange::Format> filterFormat(const QString& filter) {
    if (filter == kGiftFilter) return interchange::Format::Gift;
    if (filter == kMoodleXmlFilter || filter == kXmlImportFilter)
        return interchange::Format::MoodleXml;
    if (filter == qtiPackageFilter()) return interchange::Format::Qti;
    if (filter == kAikenFilter) return interchange::Format::Aiken;
    if (filter == kCsvFilter) return interchange::Format::Csv;
    if (filter == qtiExportFilter()) return interchange::Format::Qti;
    if (filter == kCanvasQtiFilter) return interchange::Format::CanvasQti;
    return std::nullopt;
}

}  // namespace

MainWindow::MainWindow(workspace::ExamWorkspace& workspace, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      platform_(platform),
      workspace_(workspace) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Quandrel"));
    initQuandrelResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/quandrel.svg")));
    buildMenus();
    buildControls();
    connect(&forecasts_, &workspace::ForecastWorker::forecastReady, this,
            [this](const QString& status) { statusBar->showMessage(status); });
    // Other weights in force forecast otherwise; the workspace has read them
    // by now.
    connect(&workspace_.fits(), &workspace::FitWorker::taskDone, this,
            [this](const workspace::FitDone& done) {
                if (done.isWeightsChanged) showForecast();
            });
    // An exam file dropped from the desktop loads as Load does; a question
    // bank is imported.
    setAcceptDrops(true);
    a11y::prepareWindow(this);

    centreOnScreen(this);
}

MainWindow::~MainWindow() {
    // The windows this one opened go after it and tell nothing on their way.
    // A forecast still being worked out ends before them, as the forecast
    // worker goes, and is not shown.
    for (QObject* child : children()) disconnect(child, nullptr, this, nullptr);
}

void MainWindow::buildMenus() {
    // Placed with the controls, once its menus give it its height.
    // The menu bar and the status bar are in a font the program names, so
    // that the window's size is the same whatever the desktop's default is.
    controls::make(this, "MainWindow",
                   {{.member = &menuBar, .name = "menuBar", .font = twips::arial(9)}});
    fileMenu = addMenu("fileMenu", tr("&File"));
    addItems(
        fileMenu, false,
        {
            {&loadAction, "loadAction", tr("&Load"), Qt::CTRL | Qt::Key_L, &MainWindow::loadExam},
            {&runAction, "runAction", tr("&Run"), Qt::CTRL | Qt::Key_R, &MainWindow::runExam},
            // "P" belongs to Print Exam.
            {&practiceAction, "practiceAction", tr("Pr&actice"), {}, &MainWindow::practiceExam},
            {&newExamAction, "newExamAction", tr("&New"), Qt::CTRL | Qt::Key_N,
             &MainWindow::newExam},
            {&editAction, "editAction", tr("&Edit"), Qt::CTRL | Qt::Key_E, &MainWindow::openEditor},
            {&printExamAction, "printExamAction", tr("&Print Exam..."), {}, &MainWindow::printExam},
            {&paperAnswersAction,
             "paperAnswersAction",
             tr("Enter Paper Ans&wers..."),
             {},
             &MainWindow::enterPaperAnswers},
            {&importQuestionsAction,
             "importQuestionsAction",
             tr("&Import Questions..."),
             {},
             &MainWindow::importQuestions},
            {&exportQuestionsAction,
             "exportQuestionsAction",
             tr("Expor&t Questions..."),
             {},
             &MainWindow::exportQuestions},
            {&statisticsAction,
             "statisticsAction",
             tr("&Statistics..."),
             {},
             &MainWindow::showStatistics},
            {&topicsAction, "topicsAction", tr("T&opics..."), {}, &MainWindow::showTopics},
            {&exitAction, "exitAction", tr("E&xit"), Qt::CTRL | Qt::Key_X,
             &MainWindow::exitProgram},
        });
    optionsMenu = addMenu("optionsMenu", tr("&Options"));
    addItems(optionsMenu, true,
             {
                 {&allowShowAnswersAction, "allowShowAnswersAction", tr("&Allow \"Show Answers\""),
                  Qt::Key_F2, &MainWindow::toggleShowAnswers},
                 {&showQuestionNumbersAction, "showQuestionNumbersAction",
                  tr("Show &Question Numbers"), Qt::Key_F3, &MainWindow::toggleQuestionNumbers},
                 {&turnOffClockAction, "turnOffClockAction", tr("Turn Off &Clock"), Qt::Key_F4,
                  &MainWindow::toggleClock},
             });
    // Beside the designed items, and carrying no mark.
    addItems(optionsMenu, false,
             {
                 {&examDateAction,
                  "examDateAction",
                  tr("Exam &Date..."),
                  {},
                  &MainWindow::chooseExamDate},
                 {&memoryAction, "memoryAction", tr("&Memory..."), {}, &MainWindow::showMemory},
             });
    helpMenu = addMenu("helpMenu", tr("&Help"));
    addItems(
        helpMenu, false,
        {
            {&manualAction, "manualAction", tr("&Manual"), Qt::Key_F1, &MainWindow::showManual},
            {&aboutAction, "aboutAction", tr("&About"), Qt::CTRL | Qt::Key_A,
             &MainWindow::showAbout},
        });
    // Ctrl+Q ends a program on every desktop; the menu shows the designed Ctrl+X.
    exitAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    // Shown once an exam is loaded: an exam's topics are all it shows.
    topicsAction->setVisible(false);
}

QMenu* MainWindow::addMenu(const char* name, const QString& title) {
    QMenu* menu = menuBar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

void MainWindow::addItems(QMenu* menu, bool marked, std::initializer_list<MenuItem> items) {
    for (const MenuItem& item : items) {
        QAction* a = menu->addAction(item.caption);
        a->setObjectName(QString::fromLatin1(item.name));
        a->setShortcut(item.key);
        a->setCheckable(marked);
        const auto handler = item.handler;
        connect(a, &QAction::triggered, this, [this, a, marked, handler] {
            // Qt flips a checkable item's mark before its handler runs; the
            // handler owns that step, so the flip is undone first.
            if (marked) {
                const QSignalBlocker quiet(a);
                a->setChecked(!a->isChecked());
            }
            (this->*handler)();
        });
        *item.action = a;
    }
}

void MainWindow::buildControls() {
    // The design's positions are those of the area below the menu bar; the
    // status bar, beside the design, adds its height below it.
    const int menuHeight = menuBar->sizeHint().height();
    controls::make(this, "MainWindow",
                   {{.member = &statusBar, .name = "statusBar", .font = twips::arial(9)}});
    statusBar->setSizeGripEnabled(false);
    const int statusHeight = statusBar->sizeHint().height();
    const int clientHeight = twips::px(6990);
    setFixedSize(twips::px(7140), menuHeight + clientHeight + statusHeight);
    menuBar->setGeometry(0, 0, width(), menuHeight);
    statusBar->setGeometry(0, menuHeight + clientHeight, width(), statusHeight);
    QWidget* client = nullptr;
    controls::make(this, "MainWindow", {{.member = &client, .name = nullptr}});
    client->setGeometry(0, menuHeight, width(), clientHeight);
    client->setFont(twips::arialBold());

    // Every control in the design's order, which is also the order Tab visits
    // them. The member a control goes to names its kind; a control without a
    // frame sits on the window itself.
    controls::make(
        client, "MainWindow",
        {
            {&optionsGroup, "optionsGroup", QT_TRANSLATE_NOOP("MainWindow", "Options"), nullptr,
             240, 240, 1815, 2775},
            {&loadButton, "loadButton", QT_TRANSLATE_NOOP("MainWindow", "&Load"),
             QT_TRANSLATE_NOOP("MainWindow", "Load an exam"), 240, 360, 1335, 375, &optionsGroup},
            {&runButton, "runButton", QT_TRANSLATE_NOOP("MainWindow", "&Run"),
             QT_TRANSLATE_NOOP("MainWindow", "Run the loaded exam"), 240, 960, 1335, 375,
             &optionsGroup},
            {&newExamButton, "newExamButton", QT_TRANSLATE_NOOP("MainWindow", "&New"),
             QT_TRANSLATE_NOOP("MainWindow", "Create a new exam"), 240, 1560, 1335, 375,
             &optionsGroup},
            {&editButton, "editButton", QT_TRANSLATE_NOOP("MainWindow", "&Edit"),
             QT_TRANSLATE_NOOP("MainWindow", "Edit and create questions"), 240, 2160, 1335, 375,
             &optionsGroup},
            {&editOptionsGroup, "editOptionsGroup", QT_TRANSLATE_NOOP("MainWindow", "Edit Options"),
             nullptr, 240, 3240, 1815, 2535},
            {&numQuestionsLabel, "numQuestionsLabel",
             QT_TRANSLATE_NOOP("MainWindow", "# of Questions"), nullptr, 120, 360, 1455, 255,
             &editOptionsGroup},
            {&numQuestionsBox, "numQuestionsBox", nullptr,
             QT_TRANSLATE_NOOP("MainWindow", "Change the number of questions on the exam"), 960,
             720, 735, 315, &editOptionsGroup},
            {&timeLimitLabel, "timeLimitLabel", QT_TRANSLATE_NOOP("MainWindow", "Time Limit"),
             nullptr, 120, 1320, 1575, 255, &editOptionsGroup},
            {&timeLimitBox, "timeLimitBox", nullptr,
             QT_TRANSLATE_NOOP("MainWindow", "Change the time limit of the exam (1 - 300)"), 960,
             1560, 735, 315, &editOptionsGroup},
            {&resetButton, "resetButton", QT_TRANSLATE_NOOP("MainWindow", "Re&set"),
             QT_TRANSLATE_NOOP("MainWindow", "Reset the options back to their defaults"), 240, 2040,
             1335, 375, &editOptionsGroup},
            // Beside the designed controls: below the run options.
            {&practiceButton, "practiceButton", QT_TRANSLATE_NOOP("MainWindow", "&Practice"),
             QT_TRANSLATE_NOOP("MainWindow",
                               "Run the questions you need most: missed, due and new ones first"),
             480, 5895, 1335, 375},
            {&topicsButton, "topicsButton", QT_TRANSLATE_NOOP("MainWindow", "Top&ics..."),
             QT_TRANSLATE_NOOP("MainWindow", "Choose the topics Practice draws from"), 480, 6390,
             1335, 375},
            {&currentExamGroup, "currentExamGroup", QT_TRANSLATE_NOOP("MainWindow", "Current Exam"),
             nullptr, 2280, 240, 4695, 6615},
            // The name and time labels reach across to the frame's inner edge: the
            // first drawn widths cut off any name past twenty letters and "Time: 300 mins".
            {&examNameLabel, "examNameLabel", QT_TRANSLATE_NOOP("MainWindow", "Exam:"), nullptr,
             120, 240, 4455, 255, &currentExamGroup},
            {&examFileLabel, "examFileLabel", QT_TRANSLATE_NOOP("MainWindow", "File:"), nullptr,
             120, 600, 4455, 615, &currentExamGroup},
            {&descriptionGroup, "descriptionGroup",
             QT_TRANSLATE_NOOP("MainWindow", "Exam Description"), nullptr, 120, 1200, 4455, 3375,
             &currentExamGroup},
            {&authorLabel, "authorLabel", QT_TRANSLATE_NOOP("MainWindow", "Author:"), nullptr, 120,
             4680, 4335, 255, &currentExamGroup},
            {&versionLabel, "versionLabel", QT_TRANSLATE_NOOP("MainWindow", "Version:"), nullptr,
             120, 5040, 3855, 255, &currentExamGroup},
            {&questionCountLabel, "questionCountLabel",
             QT_TRANSLATE_NOOP("MainWindow", "Number of Questions:"), nullptr, 120, 5400, 3015, 255,
             &currentExamGroup},
            {&passLabel, "passLabel", QT_TRANSLATE_NOOP("MainWindow", "Pass:"), nullptr, 3120, 5400,
             1455, 255, &currentExamGroup},
            {&questionsOnExamLabel, "questionsOnExamLabel",
             QT_TRANSLATE_NOOP("MainWindow", "Questions On Exam:"), nullptr, 120, 5760, 2895, 255,
             &currentExamGroup},
            {&timeLabel, "timeLabel", QT_TRANSLATE_NOOP("MainWindow", "Time:"), nullptr, 3120, 5760,
             1455, 255, &currentExamGroup},
            {&historyButton, "historyButton", QT_TRANSLATE_NOOP("MainWindow", "&History"),
             QT_TRANSLATE_NOOP("MainWindow", "View previous exam results"), 120, 6120, 1455, 375,
             &currentExamGroup},
            // Beside the designed controls: next to History.
            {&statisticsButton, "statisticsButton", QT_TRANSLATE_NOOP("MainWindow", "S&tatistics"),
             QT_TRANSLATE_NOOP("MainWindow", "View how you did on each question"), 1695, 6120, 1455,
             375, &currentExamGroup},
            // The description box sits on the window itself, over its frame.
            {&descriptionBox, "descriptionBox", nullptr, nullptr, 2520, 1680, 4215, 3015},
        });
    prepareControls();
    connectControls();
}

void MainWindow::prepareControls() {
    for (QLineEdit* box : {numQuestionsBox, timeLimitBox}) limitTyping(box);
    runButton->setEnabled(false);
    practiceButton->setEnabled(false);
    topicsButton->setEnabled(false);
    editButton->setEnabled(false);
    editOptionsGroup->setVisible(false);
    numQuestionsLabel->setBuddy(numQuestionsBox);
    numQuestionsTip_ = numQuestionsBox->toolTip();
    timeLimitLabel->setBuddy(timeLimitBox);
    descriptionBox->setFont(twips::arial());
    descriptionBox->setReadOnly(true);
    descriptionBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    descriptionBox->setAccessibleName(descriptionGroup->title());
    descriptionBox->raise();
    // The summary shows stored texts as they are, never as markup.
    for (QLabel* l : {numQuestionsLabel, timeLimitLabel, examNameLabel,
                      static_cast<QLabel*>(examFileLabel), authorLabel, versionLabel,
                      questionCountLabel, passLabel, questionsOnExamLabel, timeLabel}) {
        l->setTextFormat(Qt::PlainText);
    }
}

void MainWindow::connectControls() {
    connect(loadButton, &QPushButton::clicked, this, &MainWindow::loadExam);
    connect(runButton, &QPushButton::clicked, this, &MainWindow::runExam);
    connect(newExamButton, &QPushButton::clicked, this, &MainWindow::newExam);
    connect(editButton, &QPushButton::clicked, this, &MainWindow::openEditor);
    connect(historyButton, &QPushButton::clicked, this, &MainWindow::showHistory);
    connect(practiceButton, &QPushButton::clicked, this, &MainWindow::practiceExam);
    connect(topicsButton, &QPushButton::clicked, this, &MainWindow::choosePracticeTopics);
    connect(statisticsButton, &QPushButton::clicked, this, &MainWindow::showStatistics);
    // Reset puts the exam's own run options back, as the summary has them.
    connect(resetButton, &QPushButton::clicked, this, &MainWindow::showExamSummary);
}

void MainWindow::showSplash() {
    startingUp_ = true;
    hide();
    splashWindow = new SplashWindow(this);
    splashWindow->load();
}

void MainWindow::showExamSummary() {
    // While New or Import waits for its properties, the window goes on showing
    // the exam loaded before: New may still stop without a trace.
    if (!workspace_.exam() || workspace_.isStaging()) return;
    const exam::store::Summary s = exam::store::makeSummary(*workspace_.exam());
    authorLabel->setText(s.author);
    versionLabel->setText(s.version);
    examNameLabel->setText(s.name);
    descriptionBox->setPlainText(exam::text::toBoxText(s.description));
    passLabel->setText(s.pass);
    questionsOnExamLabel->setText(s.questionsOnExam);
    timeLabel->setText(s.timeLimit);
    examFileLabel->setText(s.file);
    questionCountLabel->setText(s.questionCount);
    setOptionBoxText(numQuestionsBox, s.numQuestionsBox);
    setOptionBoxText(timeLimitBox, s.timeBox);
    showQuestionsPerRun();
    showForecast();
}

void MainWindow::showQuestionsPerRun() {
    if (!workspace_.exam() || workspace_.isStaging()) return;
    const std::vector<topics::Part> parts = workspace_.blueprint();
    const bool byBlueprint = !parts.empty();
    if (byBlueprint) {
        setOptionBoxText(numQuestionsBox, QString::number(topics::questionsPerRun(parts)));
    } else if (numQuestionsBox->isReadOnly()) {
        // The blueprint's sum goes; what the user may have typed before it
        // came is gone too.
        setOptionBoxText(numQuestionsBox,
                         exam::store::makeSummary(*workspace_.exam()).numQuestionsBox);
    }
    numQuestionsBox->setReadOnly(byBlueprint);
    const QString tip =
        byBlueprint ? tr("Set by the exam's blueprint: File > Topics...") : numQuestionsTip_;
    numQuestionsBox->setToolTip(tip);
    // A screen reader reads the tip as the box's description.
    numQuestionsBox->setAccessibleDescription(tip);
}

bool MainWindow::tryLoadExam(const QString& path, const QString&) {
    const workspace::LoadResult result = workspace_.load(path);
    // An exam named at start that cannot be loaded is told over this window,
    // as Load tells it, and the window stays once the message is read.
    if (startingUp_ && result.step != workspace::LoadResult::Step::Loaded && splashWindow) {
        splashWindow->showMainWindow();
    }
    if (!showLoadResult(result)) return false;
    if (startingUp_) {
        offerWaiting_ = true;
    } else {
        offerKeptRun();
    }
    return true;
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startingUp_ = false;
    // Once the window is on screen, so that the question has it for parent.
    if (std::exchange(offerWaiting_, false)) {
        QMetaObject::invokeMethod(this, &MainWindow::offerKeptRun, Qt::QueuedConnection);
    }
}

namespace {

// The time left as the exam window's clock shows it: "29:59".
QString clockText(qint32 seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

void MainWindow::offerKeptRun() {
    const workspace::KeptRunFound found = workspace_.keptRun();
    const QString title = tr("Unfinished Exam");
    switch (found.step) {
        case workspace::KeptRunFound::Step::None:
            return;
        case workspace::KeptRunFound::Step::Changed:
            platform_.message(this,
                              tr("This exam has changed since its unfinished run was kept. The "
                                 "run cannot be resumed and is thrown away."),
                              title, Platform::Buttons::OK);
            workspace_.discardKeptRun();
            return;
        case workspace::KeptRunFound::Step::Resumable:
            break;
    }
    const run::ExamRun::Saved& state = found.run.state;
    const QString question =
        tr("You have an unfinished run of this exam from %1: question %2 of %3, %4 left. "
           "Resume it?")
            .arg(platform_.dateTimeText(found.run.startedMs), QString::number(state.position + 1),
                 QString::number(state.order.size()), clockText(state.secondsLeft));
    if (platform_.message(this, question, title, Platform::Buttons::YesNo) ==
        Platform::Answer::Yes) {
        resumeKeptRun(found.run);
        return;
    }
    // Enter keeps the run: only a deliberate Yes throws it away.
    if (platform_.message(this,
                          tr("Are you sure you want to throw away the unfinished run? It cannot "
                             "be resumed later."),
                          title, Platform::Buttons::YesNo,
                          Platform::Answer::No) == Platform::Answer::Yes) {
        workspace_.discardKeptRun();
    }
}

bool MainWindow::newRunAccepted() {
    if (workspace_.keptRun().step == workspace::KeptRunFound::Step::None) return true;
    if (platform_.message(this,
                          tr("You have an unfinished run of this exam. Start a new run and throw "
                             "the unfinished one away?"),
                          tr("Unfinished Exam"), Platform::Buttons::YesNo,
                          Platform::Answer::No) != Platform::Answer::Yes) {
        return false;
    }
    workspace_.discardKeptRun();
    return true;
}

void MainWindow::resumeKeptRun(const memory::KeptRun& kept) {
    // The run goes on with the Options marks it started with.
    allowShowAnswersAction->setChecked(kept.settings.mayShowAnswers);
    showQuestionNumbersAction->setChecked(kept.settings.showsNumbers);
    turnOffClockAction->setChecked(kept.settings.isClockOff);
    showExamWindow(workspace_.resumeRun(kept), true);
}

bool MainWindow::showLoadResult(const workspace::LoadResult& result) {
    switch (result.step) {
        case workspace::LoadResult::Step::NoFileChosen:
            platform_.message(this, tr("No file selected"), tr("No File"), Platform::Buttons::OK);
            return false;
        case workspace::LoadResult::Step::Refused:
            showFileFailure(result.status);
            return false;
        case workspace::LoadResult::Step::Loaded:
            break;
    }
    showLoadedExam();
    if (!result.topicsMessage.isEmpty()) showTopicsMessage(result.topicsMessage);
    return true;
}

void MainWindow::showTopicsChanged() {
    if (!workspace_.exam() || workspace_.isStaging()) return;
    showQuestionsPerRun();
    showForecast();
}

void MainWindow::showForecast() {
    statusBar->clearMessage();
    if (!workspace_.hasExam() || workspace_.isStaging()) {
        forecasts_.clear();
        return;
    }
    // A large exam's forecast is shown once worked out, unless something newer
    // has been asked for meanwhile.
    forecasts_.ask(workspace_.forecastRequest(platform_.nowMs()));
}

void MainWindow::showLoadedExam() {
    practiceTopics_.reset();
    showExamSummary();
    enableExamCommands();
    // What a load tells is in its result; New has it still to take.
    if (const std::optional<QString> told = workspace_.takeTopicsMessage()) {
        showTopicsMessage(*told);
    }
}

void MainWindow::showTopicsMessage(const QString& text) {
    platform_.message(this, text, tr("Topics"), Platform::Buttons::OK);
}

void MainWindow::startNewExam(const QString& path) {
    // A new exam starts with one empty question; the loaded one stays until
    // the new one is written.
    workspace_.beginNew(path);
    ExamPropertiesWindow* properties =
        ExamPropertiesWindow::open(workspace_, platform_, *this, this, true);
    connect(properties, &QDialog::finished, this,
            [this](int result) { finishNewExam(result == QDialog::Accepted); });
}

void MainWindow::finishNewExam(bool saved) {
    const exam::Status s = workspace_.finishNew(saved);
    if (!s.ok()) {
        showFileFailure(s);
    } else if (saved) {
        showLoadedExam();
    }
}

void MainWindow::showFileFailure(const exam::Status& status) {
    if (status.code == exam::Status::Damaged) {
        platform_.message(this, status.message(), tr("Bad File"), Platform::Buttons::OK);
    } else {
        platform_.message(this, status.message(), exam::store::kFileErrorTitle,
                          Platform::Buttons::OK);
    }
}

void MainWindow::enableExamCommands() {
    editButton->setEnabled(true);
    runButton->setEnabled(true);
    practiceButton->setEnabled(true);
    topicsButton->setEnabled(true);
    editOptionsGroup->setVisible(true);
    topicsAction->setVisible(true);
}

void MainWindow::loadExam() {
    const auto choice = platform_.openFileDialog(this, kExamFileFilter);
    if (!choice) return;
    tryLoadExam(choice->path, choice->name);
}

namespace {

// The one local file a drag carries, or an empty path.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls[0].isLocalFile()) return {};
    return urls[0].toLocalFile();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // While another window holds the program modal, Load cannot be used either.
    if (!droppedFile(event->mimeData()).isEmpty() && !QApplication::activeModalWidget()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty() || QApplication::activeModalWidget()) return;
    event->acceptProposedAction();
    // A question bank is imported as Import does once its dialog has given the
    // file; anything else loads exactly as Load does.
    if (isBankFile(path)) {
        importBank({path, QFileInfo(path).fileName(), QString()});
        return;
    }
    tryLoadExam(path, QFileInfo(path).fileName());
}

bool MainWindow::runOptionsAccepted() {
    const run::RunRefusal refusal =
        workspace_.checkRun(numQuestionsBox->text(), timeLimitBox->text());
    if (refusal == run::RunRefusal::None) return true;
    const RefusalText shown = refusalText(refusal);
    platform_.message(this, shown.text, shown.title, Platform::Buttons::OK);
    if (shown.focus) shown.focus->setFocus();
    return false;
}

MainWindow::RefusalText MainWindow::refusalText(run::RunRefusal refusal) const {
    switch (refusal) {
        case run::RunRefusal::NoExam:
            return {tr("No exam loaded"), tr("No Exam"), nullptr};
        case run::RunRefusal::BadNumber:
            // "then" and "questiosn" are the message as users know it: intended.
            return {tr("Invalid number of questions. Must be equal or lesser then the "
                       "number of questiosn on the exam"),
                    tr("Invalid number of questions"), numQuestionsBox};
        case run::RunRefusal::BadTime:
            // "then" for "than" is intended, as above.
            return {tr("Invalid time limit. Time cannot be less then 1 minute or more "
                       "then 300 (5 hours)"),
                    tr("Invalid time limit"), timeLimitBox};
        case run::RunRefusal::NoQuestions:
            return {tr("This exam has no questions. Go to Edit to add questions."),
                    tr("No Questions"), nullptr};
        case run::RunRefusal::None:
            break;
    }
    return {};
}

void MainWindow::runExam() {
    if (runOptionsAccepted()) openExamWindow(runRequestOf(*this, platform_));
}

// Practice takes the run options and their checks as Run does; only the
// questions drawn differ.
void MainWindow::practiceExam() {
    if (!runOptionsAccepted()) return;
    workspace::RunRequest request = runRequestOf(*this, platform_, run::RunKind::Practice);
    request.topics = practiceTopics_;
    // Topics renamed or merged since, or none checked, may leave nothing.
    if (practiceTopics_ && topics::questionsUnder(workspace_.topics(), *practiceTopics_).empty()) {
        platform_.message(this,
                          tr("No question of this exam is under the topics chosen for Practice."),
                          tr("Practice Topics"), Platform::Buttons::OK);
        return;
    }
    openExamWindow(request);
}

void MainWindow::choosePracticeTopics() {
    if (!examAtHand()) return;
    const std::vector<topics::TopicNode> tree = workspace_.topicTree();
    if (tree.empty()) {
        platform_.message(this, tr("The questions of this exam have no topics."),
                          tr("Practice Topics"), Platform::Buttons::OK);
        return;
    }
    auto* window = new TopicChoiceWindow(tree, practiceTopics_, this);
    connect(window, &QDialog::finished, this, [this, window](int result) {
        if (result == QDialog::Accepted) practiceTopics_ = window->chosenTopics();
    });
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

// Answers "No exam loaded" when no exam is, as Run and Edit on the menu do;
// true when one is.
bool MainWindow::examAtHand() {
    if (workspace_.hasExam()) return true;
    platform_.message(this, tr("No exam loaded"), tr("No Exam"), Platform::Buttons::OK);
    return false;
}

void MainWindow::chooseExamDate() {
    if (!examAtHand()) return;
    const QString name = workspace_.exam()->header().name;
    std::optional<QDate> date;
    QTime time;
    workspace_.memory().examDate(name, date);
    workspace_.memory().examTime(name, time);
    const QDate today = QDateTime::fromMSecsSinceEpoch(platform_.nowMs()).date();
    auto* window = new ExamDateWindow(date, time, today, this);
    connect(window, &QDialog::finished, this, [this, window, name](int result) {
        if (result != QDialog::Accepted) return;
        // The user asked for it: a date that cannot be kept is said so at once.
        const exam::Status s =
            workspace_.memory().setExamDate(name, window->chosenDate(), window->chosenTime());
        if (!s.ok()) {
            platform_.message(this, s.message(), tr("Question Memory"), Platform::Buttons::OK);
        }
        showForecast();
    });
    window->show();
}

void MainWindow::showMemory() {
    auto* window = new MemoryWindow(workspace_.fits(), workspace_.memory().path(), platform_, this);
    window->show();
    window->load();
}

void MainWindow::showStatistics() {
    if (!examAtHand()) return;
    auto* statistics = new StatisticsWindow(*workspace_.exam(), workspace_.memory(), platform_,
                                            this, workspace_.topics(), workspace_.topicRules());
    statistics->load();
    // Forget there changes what the forecast knows.
    connect(statistics, &QObject::destroyed, this, &MainWindow::showForecast);
    statistics->setWindowModality(Qt::ApplicationModal);
    statistics->show();
}

void MainWindow::showTopics() {
    if (!examAtHand()) return;
    auto* window = new TopicsWindow(workspace_, platform_, this);
    // Each change of the topics or the blueprint there is shown at once.
    connect(window, &TopicsWindow::topicsChanged, this, &MainWindow::showTopicsChanged);
    window->load();
    window->show();
}

void MainWindow::newExam() {
    const auto choice = platform_.saveFileDialog(this, kExamFileFilter);
    if (!choice) return;
    startNewExam(choice->path);
}

void MainWindow::openEditor() {
    if (examAtHand()) openEditorWindow();
}

// Like Run and Edit on the menu, it is always enabled and answers "No exam
// loaded" until an exam is.
void MainWindow::printExam() {
    if (!examAtHand()) return;
    const exam::Exam& exam = *workspace_.exam();
    QPrinter printer(QPrinter::HighResolution);
    printing::preparePrinter(printer, exam.header().name);
    if (!platform_.printDialog(this, printer)) return;
    if (!printing::printPaper(printing::examPaper(exam), printer)) {
        platform_.message(this, printing::printFailureMessage(printer),
                          printing::printFailureTitle(printer), Platform::Buttons::OK);
    }
}

// The answers are read and checked before the kind is asked: a file with a
// bad line records nothing.
void MainWindow::enterPaperAnswers() {
    if (!examAtHand()) return;
    const QString title = tr("Paper Answers");
    const auto chosen =
        platform_.openFileDialog(this, kCsvFilter + QStringLiteral("|*.csv|") + allFilesFilter());
    if (!chosen) return;
    QFile file(chosen->path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform_.message(this,
                          tr("The file %1 could not be read.\n\n%2")
                              .arg(QDir::toNativeSeparators(chosen->path), file.errorString()),
                          title, Platform::Buttons::OK);
        return;
    }
    const workspace::PaperAnswers answers =
        workspace::readPaperAnswers(file.readAll(), *workspace_.exam());
    if (!answers.ok()) {
        // The first lines at fault, as many as a message box holds.
        constexpr std::size_t kShown = 10;
        QStringList lines;
        for (std::size_t i = 0; i < answers.problems.size() && i < kShown; ++i) {
            const workspace::PaperProblem& p = answers.problems[i];
            lines << tr("Line %1: %2").arg(p.line).arg(workspace::problemText(p));
        }
        if (answers.problems.size() > kShown) {
            lines << tr("and %n more line(s)", nullptr,
                        static_cast<int>(answers.problems.size() - kShown));
        }
        platform_.message(this,
                          tr("Nothing was recorded: %1 has lines that cannot be read.\n\n%2")
                              .arg(chosen->name, lines.join(u'\n')),
                          title, Platform::Buttons::OK);
        return;
    }
    const Platform::Answer kind = platform_.message(
        this,
        tr("Record the %n answer(s) in %1 as a Run?\n\nYes: a Run, judged by the pass mark, "
           "its forecast kept. No: Practice.",
           nullptr, static_cast<int>(answers.questions.size()))
            .arg(chosen->name),
        title, Platform::Buttons::YesNoCancel);
    if (kind != Platform::Answer::Yes && kind != Platform::Answer::No) return;
    const workspace::PaperRecord record = workspace_.recordPaper(
        {.kind = kind == Platform::Answer::Yes ? run::RunKind::Run : run::RunKind::Practice,
         .questions = answers.questions,
         .answers = answers.answers,
         .atMs = platform_.nowMs()});
    if (!record.refusal.isEmpty() || !record.run) {
        platform_.message(this, record.refusal, title, Platform::Buttons::OK);
        return;
    }
    // The results as after a run taken here: the history line is added there.
    auto* window = new ResultsWindow(*record.run, platform_, nullptr, this);
    window->load(record.results);
    connect(window, &ResultsWindow::retakeRequested, this, &MainWindow::openRetake);
    connect(window, &QObject::destroyed, this, &MainWindow::showForecast);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

// The source is read before anything else is asked, so a file with nothing
// usable in it ends at the report.
void MainWindow::importQuestions() {
    const auto source = platform_.openFileDialog(this, importFileFilter());
    if (!source) return;
    importBank(*source);
}

void MainWindow::importBank(const Platform::FileChoice& source) {
    importFlow_ = std::make_unique<workspace::ImportFlow>(workspace_);
    workspace::ImportFlow& flow = *importFlow_;
    showImportStep(
        busyStep([&] { return flow.read(source.path, source.name, filterFormat(source.filter)); }));
}

void MainWindow::showImportStep(workspace::ImportFlow::Step step) {
    using Step = workspace::ImportFlow::Step;
    workspace::ImportFlow& flow = *importFlow_;
    switch (step) {
        case Step::Done:
            break;
        case Step::FileFailure:
            showFileFailure(flow.failure());
            break;
        case Step::UnknownFormat:
            platform_.message(this,
                              tr("The format of %1 is not known. Choose its format in the list of "
                                 "file types.")
                                  .arg(flow.sourceName()),
                              tr("Import Questions"), Platform::Buttons::OK);
            break;
        case Step::NothingToSave:
            showReport(flow.source(), flow.imported(), false);
            break;
        case Step::ChooseTarget: {
            const auto typed = platform_.saveFileDialog(
                this, kExamFileFilter, {tr("Save the imported exam as"), flow.suggestedTarget()});
            const std::optional<QString> path =
                typed ? std::optional<QString>(typed->path) : std::nullopt;
            showImportStep(busyStep([&] { return flow.chooseTarget(path); }));
            return;
        }
        case Step::ConfirmReplace: {
            const bool agreed =
                platform_.message(this, tr("%1 exists already. Replace it?").arg(flow.targetName()),
                                  tr("Import Questions"),
                                  Platform::Buttons::YesNo) == Platform::Answer::Yes;
            showImportStep(busyStep([&] { return flow.confirmReplace(agreed); }));
            return;
        }
        case Step::EditProperties: {
            ExamPropertiesWindow* properties =
                ExamPropertiesWindow::open(workspace_, platform_, *this, this, true);
            connect(properties, &QDialog::finished, this, [this](int result) {
                if (!importFlow_) return;
                workspace::ImportFlow& waiting = *importFlow_;
                showImportStep(
                    busyStep([&] { return waiting.finish(result == QDialog::Accepted); }));
            });
            return;
        }
        case Step::Imported:
            showLoadResult(flow.loaded());
            showReport(flow.source(), flow.imported(), true);
            break;
    }
    importFlow_.reset();
}

void MainWindow::showReport(const QString& source, const interchange::Imported& imported,
                            bool saved) {
    reportWindow = ReportWindow::open(this);
    reportWindow->load(source, imported, saved);
}

void MainWindow::exportQuestions() {
    if (!examAtHand()) return;
    const auto typed = platform_.saveFileDialog(this, exportFileFilter());
    if (!typed) return;
    // The extension typed decides the format; the chosen file type decides a
    // .txt file (GIFT or Aiken) and a .zip file (QTI 2.1 or Canvas), and gives
    // a name without one its extension.
    const interchange::ExportTarget target =
        interchange::chooseExportTarget(typed->path, filterFormat(typed->filter));
    if (!exportTargetAccepted(target)) return;

    interchange::BankExport result;
    {
        const BusyCursor busy;
        result = workspace_.exportBank(*target.format, target.path);
    }
    if (!result.status.ok()) {
        showFileFailure(result.status);
        return;
    }
    reportWindow = ReportWindow::open(this);
    reportWindow->load(target.path, *target.format, result.exported, result.written);
}

bool MainWindow::exportTargetAccepted(const interchange::ExportTarget& target) {
    const QString targetName = QFileInfo(target.path).fileName();
    if (!target.format) {
        platform_.message(this,
                          tr("The format of %1 is not known. Choose a format in the list of "
                             "file types.")
                              .arg(targetName),
                          tr("Export Questions"), Platform::Buttons::OK);
        return false;
    }
    return !QFileInfo::exists(target.path) ||
           platform_.message(this, tr("%1 exists already. Replace it?").arg(targetName),
                             tr("Export Questions"),
                             Platform::Buttons::YesNo) == Platform::Answer::Yes;
}

void MainWindow::showHistory() {
    if (!workspace_.hasExam()) {
        // "it's" is the message as users know it: intended.
        platform_.message(this, tr("No Exam is loaded to view it's history"), tr("No Exam Loaded"),
                          Platform::Buttons::OK);
        return;
    }
    openHistoryWindow();
}

void MainWindow::toggleShowAnswers() {
    allowShowAnswersAction->setChecked(!allowShowAnswersAction->isChecked());
}

void MainWindow::toggleQuestionNumbers() {
    showQuestionNumbersAction->setChecked(!showQuestionNumbersAction->isChecked());
}

void MainWindow::toggleClock() { turnOffClockAction->setChecked(!turnOffClockAction->isChecked()); }

// The manual opens in a window of its own, whatever the desktop offers; a
// second F1 brings the open one to the front.
void MainWindow::showManual() {
    if (manualWindow) {
        manualWindow->show();
        manualWindow->raise();
        manualWindow->activateWindow();
        return;
    }
    auto* manual = new ManualWindow(platform_, this);
    if (!manual->load(ManualWindow::manualFile(platform_.programFolder()))) {
        delete manual;
        return;
    }
    manualWindow = manual;
    manual->show();
}

void MainWindow::showAbout() { (new AboutWindow(platform_, this))->load(); }

QString MainWindow::questionsText() const { return numQuestionsBox->text(); }

QString MainWindow::timeText() const { return timeLimitBox->text(); }

bool MainWindow::mayShowAnswers() const { return allowShowAnswersAction->isChecked(); }

bool MainWindow::isClockOff() const { return turnOffClockAction->isChecked(); }

bool MainWindow::showsNumbers() const { return showQuestionNumbersAction->isChecked(); }

PictureAttachWindow& MainWindow::pictureAttachWindow() {
    if (!pictureWindow) {
        pictureWindow = new PictureAttachWindow(*workspace_.exam(), platform_, this);
    }
    return *pictureWindow;
}

void MainWindow::keep(QuestionEditor& editor) {
    editorWindow = &editor;
    connect(&editor, &QuestionEditor::summaryChanged, this, &MainWindow::showExamSummary);
    connect(&editor, &QuestionEditor::questionsSaved, this, &MainWindow::showTopicsChanged);
}

void MainWindow::keep(ExamPropertiesWindow& properties) {
    propertiesWindow = &properties;
    connect(&properties, &ExamPropertiesWindow::summaryChanged, this, &MainWindow::showExamSummary);
}

void MainWindow::exitProgram() {
    if (pictureWindow) pictureWindow->close();
    if (editorWindow) editorWindow->close();
    if (propertiesWindow) propertiesWindow->close();
    close();
}

// The exam window, the history viewer and the question editor open from here.
// The workspace draws the run and scores it once it ends.
void MainWindow::openExamWindow(const workspace::RunRequest& request) {
    if (!newRunAccepted()) return;
    showExamWindow(workspace_.startRun(request), false);
}

void MainWindow::openRetake(const run::Retake& next) {
    if (next.pool.empty()) return;
    workspace::RunRequest retake = runRequestOf(*this, platform_, run::RunKind::RetakeWrong);
    retake.retake = next;
    openExamWindow(retake);
}

void MainWindow::showExamWindow(run::ExamRun run, bool resumed) {
    auto* window = new ExamWindow(platform_, *this, this);
    connect(window, &ExamWindow::retakeRequested, this, &MainWindow::openRetake);
    if (resumed) {
        window->resume(std::move(run), &workspace_);
    } else {
        window->start(std::move(run), &workspace_);
    }
    // Once the run and its results are gone, the memory has learnt from them.
    connect(window, &QObject::destroyed, this, &MainWindow::showForecast);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

void MainWindow::openHistoryWindow() {
    auto* history = new HistoryWindow(*workspace_.exam(), platform_, this);
    history->load();
    history->setWindowModality(Qt::ApplicationModal);
    history->show();
}

void MainWindow::openEditorWindow() {
    auto* editor = new QuestionEditor(workspace_, platform_, *this, this);
    editor->load();
    editor->setWindowModality(Qt::ApplicationModal);
    editor->show();
}
