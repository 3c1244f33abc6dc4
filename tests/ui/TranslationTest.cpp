// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "Controls.h"
#include "Records.h"
#include "Runs.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/ExamStore.h"
#include "core/HistoryExport.h"
#include "core/HistoryFile.h"
#include "core/HistoryLines.h"
#include "core/Scoring.h"
#include "core/TextRules.h"
#include "core/Translations.h"
#include "core/interchange/Interchange.h"
#include "editor/PictureAttachWindow.h"
#include "editor/QuestionEditor.h"
#include "results/HistoryWindow.h"
#include "results/ResultsWindow.h"
#include "run/ExamWindow.h"
#include "ui/AboutWindow.h"
#include "ui/MainWindow.h"
#include "widgets/LineList.h"

namespace {

struct Caption {
    QString shown;
    const char* expected;
};

void ExpectCaptions(const std::vector<Caption>& table) {
    for (const Caption& c : table) EXPECT_EQ(c.shown, QString::fromUtf8(c.expected));
}

// Sets the language for one test as the program does from the system's:
// Qt's default locale plus the translators InstallTranslations picks for it.
class Language {
  public:
    explicit Language(const QLocale& locale) : saved_(QLocale()) {
        QLocale::setDefault(locale);
        InstallTranslations(*QCoreApplication::instance(), locale);
    }
    ~Language() {
        RemoveTranslations(*QCoreApplication::instance());
        QLocale::setDefault(saved_);
    }

  private:
    QLocale saved_;
};

// An exam of four questions in an exam folder of its own.
Exam ScoredRun(const TempDir& dir) {
    std::vector<ExamRecord> questions;
    for (int i = 0; i < 4; ++i) {
        questions.push_back(KeyedQuestion("MC", "A", "A", QStringLiteral("Q%1").arg(i)));
    }
    return MakeExam(dir.Folder(), {.name = QStringLiteral("Nets"), .pass = QStringLiteral("70")},
                    std::move(questions), QStringLiteral("nets.dat"));
}

// A run of its four questions, three answered right.
ExamRun Answered(const Exam& exam) { return AnsweredRun(exam, {0, 1, 2, 3}, {"A", "A", "A", "B"}); }

class German : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without the translation every check below would pass on English texts.
        ASSERT_EQ(QCoreApplication::translate("MainWindow", "&File"), QStringLiteral("&Datei"));
    }
    Language german{QLocale(QLocale::German, QLocale::Germany)};
    ScriptedPlatform platform;
};

TEST_F(German, MainWindowMessagesAndQtsOwnDialogsSpeakGerman) {
    MainWindow front(platform);
    ExpectCaptions({
        {Control<QMenu>(front, "fileMenu")->title(), "&Datei"},
        {Control<QAction>(front, "loadAction")->text(), "&Laden"},
        {Control<QMenu>(front, "optionsMenu")->title(), "&Optionen"},
        {Control<QMenu>(front, "helpMenu")->title(), "&Hilfe"},
        {Control<QPushButton>(front, "loadButton")->text(), "&Laden"},
        {Control<QPushButton>(front, "loadButton")->toolTip(), "Eine Prüfung laden"},
        {Control<QPushButton>(front, "historyButton")->text(), "&Verlauf"},
        {Control<QGroupBox>(front, "currentExamGroup")->title(), "Aktuelle Prüfung"},
    });

    front.runExam();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Keine Prüfung geladen"));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Keine Prüfung"));

    // The summary the main window shows after a load.
    const store::Summary s =
        store::MakeSummary(MakeExam(QString(), {.author = QStringLiteral("Ann"),
                                                .pass = QStringLiteral("70"),
                                                .timeLimit = QStringLiteral("60")}));
    EXPECT_EQ(s.author, QStringLiteral("Autor: Ann"));
    EXPECT_EQ(s.pass, QStringLiteral("Ziel: 70%"));
    EXPECT_EQ(s.timeLimit, QStringLiteral("Zeit: 60 Min."));

    // Message-box buttons come from Qt's own German translation.
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
}

// The access keys of one window (or one menu), lowercased; "&&" is a plain "&".
QString AccessKeys(const QStringList& captions) {
    QString keys;
    for (const QString& caption : captions) {
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            if (caption[i] != u'&') continue;
            if (caption[i + 1] != u'&') keys += caption[i + 1].toLower();
            ++i;
        }
    }
    return keys;
}

QStringList Captions(const QWidget& window) {
    QStringList out;
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) out << b->text();
    for (const QLabel* l : window.findChildren<QLabel*>()) out << l->text();
    return out;
}

QStringList Captions(const QList<QAction*>& actions) {
    QStringList out;
    for (const QAction* a : actions) out << a->text();
    return out;
}

void ExpectNoClash(const char* where, const QStringList& captions) {
    const QString keys = AccessKeys(captions);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys.count(keys[i]), 1) << where << ": " << keys.toStdString();
    }
}

// Every German access key is taken once in its window or menu.
TEST_F(German, AccessKeysDoNotClash) {
    TempDir dir;
    MainWindow front(platform);
    front.loadedExam() = ScoredRun(dir);
    Exam& loaded = *front.loadedExam();
    Control<QLineEdit>(front, "numQuestionsBox")->setText(QStringLiteral("4"));
    Control<QLineEdit>(front, "timeLimitBox")->setText(QStringLiteral("60"));
    const QMenu* fileMenu = Control<QMenu>(front, "fileMenu");
    const QMenu* optionsMenu = Control<QMenu>(front, "optionsMenu");
    const QMenu* helpMenu = Control<QMenu>(front, "helpMenu");
    QStringList frontPage = Captions(front);
    frontPage << fileMenu->title() << optionsMenu->title() << helpMenu->title();
    ExpectNoClash("main window", frontPage);
    for (const QMenu* menu : {fileMenu, optionsMenu, helpMenu}) {
        ExpectNoClash(qPrintable(menu->title()), Captions(menu->actions()));
    }
    EXPECT_EQ(AccessKeys(Captions(fileMenu->actions())), QStringLiteral("lsanbpitke"));

    QuestionEditor editor(loaded, platform, front);
    editor.load();
    ExpectNoClash("editor", Captions(editor));
    EXPECT_EQ(AccessKeys(Captions(editor)).size(), 7);
    PictureAttachWindow picture(loaded, platform);
    ExpectNoClash("picture", Captions(picture));
    HistoryWindow history(loaded, platform);
    ExpectNoClash("history", Captions(history));
    ExamWindow exam(loaded, platform, front);
    ExpectNoClash("exam", Captions(exam));
    ResultsWindow results(Answered(loaded), platform, &exam);
    ExpectNoClash("results", Captions(results));
}

// Lists, file names, the percent and the history file hold data that other
// copies of the program and other files read: they never change with the language.
TEST_F(German, DataTextsStayAsDesigned) {
    const ExamRecord q = KeyedQuestion("MC", "A", "A", QStringLiteral("Which?"));
    EXPECT_EQ(text::TrimRight(scoring::ListLine(0, true, q)),
              QStringLiteral("1: Right  Q: Which?"));
    EXPECT_EQ(text::TrimRight(scoring::ListLine(1, false, q)),
              QStringLiteral("2: Wrong  Q: Which?"));
    EXPECT_EQ(text::PercentFormat(0.755), QStringLiteral("75.50%"));
    EXPECT_EQ(scoring::ScoreText(3, 4), QStringLiteral("Punkte: 3 von 4 / 75.00%"));
    EXPECT_EQ(history::FileName(QStringLiteral("/x/"), QStringLiteral("Nets")),
              QStringLiteral("/x/Nets history.hst"));
    EXPECT_TRUE(history::CsvText({HistoryEntry(QStringLiteral("Ann"), 3, 4)})
                    .startsWith("name,date,time,total,right,percent\r\n"));
}

// The import report's notes speak German; the type codes they quote stay as they are.
TEST_F(German, ImportNotesSpeakGerman) {
    const interchange::Parsed parsed =
        interchange::Read(interchange::Format::Csv,
                          "type,question,A,B,C,D,E,answer,explanation,picture\r\n"
                          "XX,Which?,,,,,,A,Because,\r\n");
    ASSERT_EQ(parsed.notes.size(), 1u);
    EXPECT_EQ(parsed.notes[0].text,
              QStringLiteral("Übersprungen: die Art „XX“ ist keine von MC, MA, FL und TF"));
}

// The exam and results windows build their controls from tables of marked
// texts: each text is looked up in its window's own context.
TEST_F(German, TableMadeControlsSpeakGerman) {
    TempDir dir;
    MainWindow front(platform);
    front.loadedExam() = ScoredRun(dir);
    ExamWindow exam(*front.loadedExam(), platform, front);
    ResultsWindow results(Answered(*front.loadedExam()), platform, &exam);
    const struct {
        QString shown;
        const char* german;
    } cases[] = {
        {Control<QPushButton>(exam, "pauseButton")->toolTip(),
         "Die Prüfung anhalten oder fortsetzen"},
        {Control<QPushButton>(exam, "nextButton")->toolTip(), "Zur nächsten Frage"},
        {Control<QCheckBox>(exam, "flagBox")->text(), "&Merken"},
        {Control<QLabel>(exam, "timeLeftLabel")->toolTip(),
         "Verbleibende Zeit in Minuten und Sekunden"},
        {Control<QPushButton>(results, "retakeButton")->toolTip(),
         "Die als falsch markierten Fragen noch einmal beantworten"},
        {Control<QGroupBox>(results, "summaryFrame")->title(), "Übersicht"},
        {Control<LineList>(results, "resultsList")->toolTip(),
         "Eine Frage anklicken, um die Antwort zu sehen"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown.toStdString(), c.german);
}

TEST_F(German, NamePromptIsTranslatedFitsTheBoxAndIsRefused) {
    TempDir dir;
    const Exam scored = ScoredRun(dir);
    QWidget exam;
    ResultsWindow results(Answered(scored), platform, &exam);
    results.load();
    QLineEdit* nameBox = Control<QLineEdit>(results, "nameBox");
    QPushButton* addButton = Control<QPushButton>(results, "addToHistoryButton");
    EXPECT_EQ(Control<QLabel>(results, "scoreLabel")->text(),
              QStringLiteral("Punkte: 3 von 4 / 75.00%"));

    const QString prompt = nameBox->text();
    EXPECT_EQ(prompt, QStringLiteral("Ihren Namen eingeben"));
    EXPECT_LE(prompt.size(), 25);
    EXPECT_LE(prompt.size(), nameBox->maxLength());

    addButton->click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Name eingeben"));
    EXPECT_FALSE(QFileInfo::exists(dir.Path("Nets history.hst")));

    // What is written and listed is the designed record and line.
    nameBox->setText(QStringLiteral("Ann"));
    addButton->click();
    std::vector<HistoryRecord> records;
    ASSERT_TRUE(history::ReadAll(dir.Path("Nets history.hst"), records).ok());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(history::HistoryLine(records[0]),
              QStringLiteral("Ann                      12/13/2026    10:20:30 AM  "
                             "Score: 3 out of 4  (75.00%)"));
}

TEST_F(German, ManualInTheLanguageWhereInstalledElseEnglish) {
    TempDir dir;
    platform.programFolder = dir.Path(QStringLiteral("prog"));
    ASSERT_TRUE(QDir().mkpath(platform.programFolder + QStringLiteral("/help")));
    MainWindow front(platform);
    Control<QAction>(front, "manualAction")->trigger();
    dir.WriteBytes(QStringLiteral("prog/help/help_de.htm"), "<html></html>");
    Control<QAction>(front, "manualAction")->trigger();
    EXPECT_EQ(platform.opened, QStringList({platform.programFolder + "/help/help.htm",
                                            platform.programFolder + "/help/help_de.htm"}));
}

// Under C and English locales every text is the English one, byte for byte.
TEST(English, EveryTextIsTheDesignedOne) {
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const Language english(locale);
        ScriptedPlatform platform;
        MainWindow front(platform);
        const Exam none{};
        PictureAttachWindow picture(none, platform);
        AboutWindow about(platform);
        ExpectCaptions({
            {Control<QMenu>(front, "fileMenu")->title(), "&File"},
            {Control<QAction>(front, "exitAction")->text(), "E&xit"},
            {Control<QAction>(front, "allowShowAnswersAction")->text(), "&Allow \"Show Answers\""},
            {Control<QAction>(front, "manualAction")->text(), "&Manual"},
            {Control<QPushButton>(front, "resetButton")->text(), "Re&set"},
            {Control<QLabel>(front, "numQuestionsLabel")->text(), "# of Questions"},
            {Control<QLineEdit>(front, "timeLimitBox")->toolTip(),
             "Change the time limit of the exam (1 - 300)"},
            {Control<QLabel>(front, "questionCountLabel")->text(), "Number of Questions:"},
            {Control<QLabel>(front, "questionsOnExamLabel")->text(), "Questions On Exam:"},
            {picture.windowTitle(), "Add Picture"},
            {Control<QPushButton>(picture, "findButton")->text(), "&Find"},
            {Control<QLabel>(about, "shareLabel")->text(), "Free to share"},
        });

        front.runExam();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("No exam loaded"));
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("No Exam"));
        EXPECT_EQ(scoring::VerdictText(false), QStringLiteral("Result: Failed"));

        TempDir dir;
        const Exam scored = ScoredRun(dir);
        QWidget exam;
        ResultsWindow results(Answered(scored), platform, &exam);
        results.load();
        EXPECT_EQ(Control<QLineEdit>(results, "nameBox")->text(),
                  QStringLiteral("Enter your name here"));
        EXPECT_EQ(Control<QLabel>(results, "scoreLabel")->text(),
                  QStringLiteral("Score: 3 out of 4 / 75.00%"));
    }
}

}  // namespace
