// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTextBrowser>
#include <QXmlStreamReader>
#include <map>

#include "Controls.h"
#include "Language.h"
#include "Records.h"
#include "Runs.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/edit/HeaderValidation.h"
#include "core/exam/ExamStore.h"
#include "core/exam/ExamSummary.h"
#include "core/exam/TextRules.h"
#include "core/exam/Translations.h"
#include "core/history/HistoryExport.h"
#include "core/history/HistoryFile.h"
#include "core/history/HistoryLines.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"
#include "core/memory/MemoryStats.h"
#include "core/memory/Session.h"
#include "core/run/Scoring.h"
#include "editor/ExamPropertiesWindow.h"
#include "editor/PictureAttachWindow.h"
#include "editor/QuestionEditor.h"
#include "editor/TopicsWindow.h"
#include "results/HistoryWindow.h"
#include "results/ResultsWindow.h"
#include "results/StatisticsModel.h"
#include "results/StatisticsWindow.h"
#include "taking/ExamWindow.h"
#include "taking/OverviewWindow.h"
#include "ui/AboutWindow.h"
#include "ui/ExamDateWindow.h"
#include "ui/MainWindow.h"
#include "ui/ManualWindow.h"
#include "ui/SplashWindow.h"
#include "widgets/LineList.h"
#include "widgets/PrintDocuments.h"

namespace {

// The text a widget shows at run time, paired with the UTF-8 literal it should equal.
struct Caption {
    QString shown;
    const char* expected;
};

// The expected text is decoded from UTF-8, so umlauts and typographic quotes compare as
// characters.
void ExpectCaptions(const std::vector<Caption>& table) {
    for (const Caption& c : table) EXPECT_EQ(c.shown, QString::fromUtf8(c.expected));
}

// An exam of four questions in an exam folder of its own.
exam::Exam ScoredRun(const TempDir& dir) {
    // Every question is multiple choice with answer A as the key, so a run's score depends only on
    // which answers are A.
    std::vector<exam::ExamRecord> questions;
    for (int i = 0; i < 4; ++i) {
        questions.push_back(KeyedQuestion("MC", "A", "A", QStringLiteral("Q%1").arg(i)));
    }
    // The exam is written into the folder's own directory, so its history file, named after the
    // exam, lands in that folder too.
    return MakeExam(dir.Folder(), {.name = QStringLiteral("Nets"), .pass = QStringLiteral("70")},
                    std::move(questions), QStringLiteral("nets.dat"));
}

// A run of its four questions, three answered right.
run::ExamRun Answered(const exam::Exam& exam) {
    // The keys are all A, so answers A, A, A, B score 3 of 4, which is 75 % and above the 70 pass
    // mark.
    return AnsweredRun(exam, {0, 1, 2, 3}, {"A", "A", "A", "B"});
}

class German : public ::testing::Test {
  protected:
    // Members are built before SetUp runs, so the Language member has already switched the texts
    // when this check is made.
    void SetUp() override {
        // Without the translation every check below would pass on English texts.
        ASSERT_EQ(QCoreApplication::translate("MainWindow", "&File"), QStringLiteral("&Datei"));
    }
    // A German locale with a country, as a system would report it.
    Language german{QLocale(QLocale::German, QLocale::Germany)};
    ScriptedPlatform platform;
};

TEST_F(German, MainWindowMessagesAndQtsOwnDialogsSpeakGerman) {
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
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

    // With no exam loaded, the run is refused with exactly one message.
    front.runExam();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Keine Prüfung geladen"));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Keine Prüfung"));

    // The summary the main window shows after a load.
    const exam::store::Summary s =
        exam::store::makeSummary(MakeExam(QString(), {.author = QStringLiteral("Ann"),
                                                      .pass = QStringLiteral("70"),
                                                      .timeLimit = QStringLiteral("60")}));
    // Each summary field carries its German prefix. The percent sign takes a no-break space before
    // it.
    EXPECT_EQ(s.author, QStringLiteral("Autor: Ann"));
    EXPECT_EQ(s.pass, QStringLiteral("Ziel: 70\u00a0%"));
    EXPECT_EQ(s.timeLimit, QStringLiteral("Zeit: 60 Min."));

    // Message-box buttons come from Qt's own German translation.
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Yes | QMessageBox::No);
    // This button text comes from Qt's own German catalogue, not from the program's.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
}

// The access keys of one window (or one menu), lowercased; "&&" is a plain "&".
QString AccessKeys(const QStringList& captions) {
    // Access keys are collected in the order of the captions. For example, "E&xit" gives "x",
    // while "A && B" gives nothing.
    QString keys;
    for (const QString& caption : captions) {
        // The loop stops one character short, so a lone '&' at the end of a caption adds no key.
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            if (caption[i] != u'&') continue;
            // A doubled "&&" is a plain ampersand. Skipping its second '&' keeps the character
            // after it from being read as a key.
            if (caption[i + 1] != u'&') keys += caption[i + 1].toLower();
            ++i;
        }
    }
    return keys;
}

// findChildren searches recursively and ignores visibility, so hidden buttons, labels and tabs
// count as well.
QStringList Captions(const QWidget& window) {
    QStringList out;
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) out << b->text();
    for (const QLabel* l : window.findChildren<QLabel*>()) out << l->text();
    for (const QTabBar* t : window.findChildren<QTabBar*>()) {
        for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
    }
    return out;
}

// Menu items are checked on their own, because their keys only clash within one menu.
QStringList Captions(const QList<QAction*>& actions) {
    QStringList out;
    for (const QAction* a : actions) out << a->text();
    return out;
}

// A key used n times fails n times, and each failure prints the window and all of its keys.
void ExpectNoClash(const char* where, const QStringList& captions) {
    const QString keys = AccessKeys(captions);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys.count(keys[i]), 1) << where << ": " << keys.toStdString();
    }
}

// Every German access key is taken once in its window or menu.
TEST_F(German, AccessKeysDoNotClash) {
    TempDir dir;
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    // Opening an exam fills the windows below that need one, such as the editor and the
    // statistics.
    workspace.open(ScoredRun(dir));
    const exam::Exam& loaded = *workspace.exam();
    Control<QLineEdit>(front, "numQuestionsBox")->setText(QStringLiteral("4"));
    Control<QLineEdit>(front, "timeLimitBox")->setText(QStringLiteral("60"));
    const QMenu* fileMenu = Control<QMenu>(front, "fileMenu");
    const QMenu* optionsMenu = Control<QMenu>(front, "optionsMenu");
    const QMenu* helpMenu = Control<QMenu>(front, "helpMenu");
    QStringList frontPage = Captions(front);
    // Menu titles share their keys with the buttons of the main window, so they are checked
    // together.
    frontPage << fileMenu->title() << optionsMenu->title() << helpMenu->title();
    ExpectNoClash("main window", frontPage);
    for (const QMenu* menu : {fileMenu, optionsMenu, helpMenu}) {
        ExpectNoClash(qPrintable(menu->title()), Captions(menu->actions()));
    }
    // The file menu's keys are fixed in full and in order, not only checked for clashes.
    EXPECT_EQ(AccessKeys(Captions(fileMenu->actions())), QStringLiteral("lsanbpritkme"));

    QuestionEditor editor(workspace, platform, front);
    editor.load();
    ExpectNoClash("editor", Captions(editor));
    // The key count guards against keys being dropped to avoid a clash.
    EXPECT_EQ(AccessKeys(Captions(editor)).size(), 8);
    TopicsWindow topics(workspace, platform);
    ExpectNoClash("topics", Captions(topics));
    EXPECT_EQ(AccessKeys(Captions(topics)).size(), 5);
    PictureAttachWindow picture(loaded, platform);
    ExpectNoClash("picture", Captions(picture));
    // With topics, so that the topic box and the Topics tab show beside the
    // Forecast and Calibration tabs.
    memory::Session memory(dir.Path(QStringLiteral("memory.sqlite")));
    StatisticsWindow statistics(
        loaded, memory, platform, nullptr,
        std::vector<exam::TopicPath>(loaded.questions.size(),
                                     exam::TopicPath::fromFileForm(QStringLiteral("Regeln"))));
    statistics.load();
    ExpectNoClash("statistics", Captions(statistics));
    EXPECT_EQ(AccessKeys(Captions(statistics)).size(), 8);
    HistoryWindow history(loaded, platform);
    ExpectNoClash("history", Captions(history));
    ExamWindow exam(platform, front);
    ExpectNoClash("exam", Captions(exam));
    // The results window takes the exam window as its parent.
    ResultsWindow results(Answered(loaded), platform, &exam);
    ExpectNoClash("results", Captions(results));
}

// What a window shows speaks German, its numbers in the German format; file
// names and what files hold, which other copies of the program and other
// programs read, keep their form and their "." decimals.
TEST_F(German, ScreensSpeakGermanFilesKeepTheirForm) {
    const exam::ExamRecord q = KeyedQuestion("MC", "A", "A", QStringLiteral("Which?"));
    // Index 0 is printed as "1:", so the list is numbered from one.
    EXPECT_EQ(exam::text::trimRight(run::scoring::listLine(0, true, q)),
              QStringLiteral("1: Richtig  Frage: Which?"));
    EXPECT_EQ(exam::text::trimRight(run::scoring::listLine(1, false, q)),
              QStringLiteral("2: Falsch  Frage: Which?"));
    // A question text that looks like a place holder is shown as it stands.
    EXPECT_EQ(exam::text::trimRight(
                  run::scoring::listLine(2, true, KeyedQuestion("MC", "A", "A", "%1 or %2?"))),
              QStringLiteral("3: Richtig  Frage: %1 or %2?"));
    // Shown percentages use the German decimal comma and a no-break space, while percentFormat
    // keeps "." and no space, for text written to files.
    EXPECT_EQ(exam::text::percentShown(0.755), QStringLiteral("75,50\u00a0%"));
    EXPECT_EQ(run::scoring::scoreText(3, 4), QStringLiteral("Punkte: 3 von 4 / 75,00\u00a0%"));
    EXPECT_EQ(exam::text::percentFormat(0.755), QStringLiteral("75.50%"));
    // The history file name is the folder, then the exam name, then a fixed English suffix,
    // whatever the language.
    EXPECT_EQ(history::fileName(QStringLiteral("/x/"), QStringLiteral("Nets")),
              QStringLiteral("/x/Nets history.hst"));
    // The CSV export keeps English headings, English date and time forms and "." decimals, so
    // other programs can read it.
    EXPECT_EQ(history::csvText({HistoryEntry(QStringLiteral("Ann"), 3, 4)}),
              QByteArray("name,date,time,total,right,percent\r\n"
                         "Ann,12/13/2026,10:20:30 AM,4,3,75.00\r\n"));
    // What an import writes into the exam is written in German.
    const edit::HeaderTexts defaults =
        interchange::importDefaults(QStringLiteral("/banks/bank.gift"), 3);
    EXPECT_EQ(defaults.description, QStringLiteral("Importiert aus bank.gift"));
    // A CSV row with an empty explanation is given the default explanation in the current
    // language.
    const interchange::Imported imported =
        interchange::importBank(interchange::read(interchange::Format::Csv,
                                                  "type,question,A,B,C,D,E,answer,explanation,"
                                                  "picture\r\nMC,Which?,a,b,,,,A,,\r\n"));
    ASSERT_EQ(imported.records.size(), 1u);
    EXPECT_EQ(imported.records[0].trimmed(exam::ExamField::Explanation),
              QStringLiteral("Keine Erklärung angegeben."));
}

// Numbers on screen follow the language the program reads in, not the
// system's other settings: English reads "75.50%" on a French system too.
TEST(NumberFormat, OneFormatPerLanguage) {
    // Only the language decides the number format, not the rest of the system locale: French, C
    // and English all give "." with no space.
    const struct {
        QLocale system;
        const char* percent;
    } cases[] = {
        {QLocale::c(), "75.50%"},
        {QLocale(QLocale::French, QLocale::France), "75.50%"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "75.50%"},
        {QLocale(QLocale::German, QLocale::Germany), "75,50\u00a0%"},
        {QLocale(QLocale::German, QLocale::Austria), "75,50\u00a0%"},
    };
    for (const auto& c : cases) {
        // Each case's Language lives for one iteration only, so the cases do not affect one
        // another.
        const Language language(c.system);
        EXPECT_EQ(exam::text::percentShown(0.755), QString::fromUtf8(c.percent))
            << c.system.name().toStdString();
    }
}

// The import report's notes speak German; the type codes they quote stay as they are.
TEST_F(German, ImportNotesSpeakGerman) {
    // Type XX is no known type, so the row is skipped with exactly one note.
    const interchange::Parsed parsed =
        interchange::read(interchange::Format::Csv,
                          "type,question,A,B,C,D,E,answer,explanation,picture\r\n"
                          "XX,Which?,,,,,,A,Because,\r\n");
    ASSERT_EQ(parsed.notes.size(), 1u);
    EXPECT_EQ(parsed.notes[0].text,
              QStringLiteral("Übersprungen: die Art „XX“ ist weder MC, MA, FL noch TF"));
}

// The exam and results windows build their controls from tables of marked
// texts: each text is looked up in its window's own context.
TEST_F(German, TableMadeControlsSpeakGerman) {
    TempDir dir;
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    workspace.open(ScoredRun(dir));
    ExamWindow exam(platform, front);
    // Answered takes the exam the workspace now holds.
    ResultsWindow results(Answered(*workspace.exam()), platform, &exam);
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
        {Control<QGroupBox>(results, "summaryFrame")->title(), "Auswertung"},
        {Control<LineList>(results, "resultsList")->toolTip(),
         "Eine Frage anklicken, um die Antwort anzuzeigen"},
    };
    // Comparison is done as std::string, so a failure prints both texts readably.
    for (const auto& c : cases) EXPECT_EQ(c.shown.toStdString(), c.german);
}

// The German wording where a text once read oddly: the verdict alone, in the
// window (where it must fit its label) and on the printout; one word for a
// choice; the overview's tooltip, which screen readers read aloud.
TEST_F(German, WordingReadsTheSameWhereverItIsShown) {
    TempDir dir;
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    workspace.open(ScoredRun(dir));
    const exam::Exam& exam = *workspace.exam();
    const run::ExamRun passRun = Answered(exam);
    // A, B, B, B scores 1 of 4, which is 25 % and below the 70 pass mark, so this run gives the
    // failed verdict.
    const run::ExamRun failRun = AnsweredRun(exam, {0, 1, 2, 3}, {"A", "B", "B", "B"});
    QWidget examWindow;
    ResultsWindow passed(passRun, platform, &examWindow);
    // Unrecorded loads each window without a history record.
    passed.load(Unrecorded(passRun));
    ResultsWindow failed(failRun, platform, &examWindow);
    failed.load(Unrecorded(failRun));
    QuestionEditor editor(workspace, platform, front);
    // open returns the window it creates, and the test closes it at the end.
    ExamPropertiesWindow* properties =
        ExamPropertiesWindow::open(workspace, platform, front, &front);
    ExamWindow run(platform, front);
    OverviewWindow overview;
    const auto goButton = Control<QPushButton>(editor, "goButton");
    // Choice A is 300 characters long, which is over the 255 allowed, so the import skips the row
    // and explains why in its first note.
    const QString tooLongChoiceA =
        interchange::importBank(
            interchange::read(interchange::Format::Csv,
                              "type,question,A,B,C,D,E,answer,explanation,picture\r\n"
                              "MC,Which?," +
                                  QByteArray(300, 'x') + ",b,,,,A,Because,\r\n"))
            .notes.at(0)
            .text;
    const struct {
        const char* what;
        QString shown;
        const char* german;
    } cases[] = {
        {"verdict passed", Control<QLabel>(passed, "passLabel")->text(), "Bestanden"},
        {"verdict failed", Control<QLabel>(failed, "passLabel")->text(), "Nicht bestanden"},
        {"summary frame", Control<QGroupBox>(passed, "summaryFrame")->title(), "Auswertung"},
        {"one-answer type", Control<QWidget>(editor, "typeOptions_0")->toolTip(),
         "Auswahlfrage mit einer richtigen Antwort"},
        {"many-answers type", Control<QWidget>(editor, "typeOptions_1")->toolTip(),
         "Auswahlfrage mit mehreren richtigen Antworten"},
        {"go button", goButton->text(), "Los"},
        {"go hint", goButton->toolTip(),
         "Die Nummer der gewünschten Frage links eingeben, dann „Los“ wählen"},
        // "Beschreibung" needs 87 of the label's 73 pixels.
        {"description", Control<QLabel>(*properties, "descriptionLabel")->text(), "Beschr."},
        // "Antwort anzeigen" needs 117 of the button's 113 pixels; the option quotes the button.
        {"show answer", Control<QPushButton>(run, "showAnswerButton")->text(), "Antwort zeigen"},
        {"show answer option", Control<QAction>(front, "allowShowAnswersAction")->text(),
         "„Antwort zeigen“ &erlauben"},
        {"overview button", Control<QPushButton>(run, "overviewButton")->toolTip(),
         "Alle Fragen auflisten: beantwortet oder nicht, gemerkt oder nicht"},
        {"overview list", Control<QWidget>(overview, "overviewList")->accessibleName(),
         "Alle Fragen: beantwortet oder nicht, gemerkt oder nicht"},
        {"choice note", tooLongChoiceA,
         "Übersprungen: das Feld „Antwortmöglichkeit A“ hat 300 Zeichen, mehr als die erlaubten "
         "255"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown.toStdString(), c.german) << c.what;

    // "Nicht bestanden" is the longer verdict, so if it fits the label, both verdicts do.
    const QLabel* verdict = Control<QLabel>(failed, "passLabel");
    EXPECT_LE(verdict->fontMetrics().horizontalAdvance(verdict->text()), verdict->width());
    // The printout says what the window says: the verdict and the score.
    for (const run::ExamRun* run : {&passRun, &failRun}) {
        // Each run is checked against the window that shows it.
        const ResultsWindow& window = run == &passRun ? passed : failed;
        const QString verdict =
            QStringLiteral("<b>%1</b>").arg(Control<QLabel>(window, "passLabel")->text());
        // The printout for the run is taken from the html of its first page.
        const QString html =
            printing::resultsPaper(*run, QStringLiteral("Ann"), QStringLiteral("13.12.2026"))
                .front()
                .html;
        EXPECT_TRUE(html.contains(verdict)) << verdict.toStdString();
        const QString score = Control<QLabel>(window, "scoreLabel")->text();
        // 3 of 4 and 1 of 4 both give whole percentages, so both scores end in ",00" and a
        // no-break space before the sign.
        EXPECT_TRUE(score.endsWith(QStringLiteral(",00\u00a0%"))) << score.toStdString();
        EXPECT_TRUE(html.contains(score)) << score.toStdString();
    }
    properties->close();
}

// The reviewed German wording, as the windows and messages show it: a wrong
// answer is "falsch", not "verfehlt"; the top box is "beherrscht"; ranges take
// an en dash and a percent a no-break space before its sign.
TEST_F(German, ReviewedWordingAsTheProgramShowsIt) {
    TempDir dir;
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    workspace.open(ScoredRun(dir));
    QuestionEditor editor(workspace, platform, front);
    ExamPropertiesWindow* properties =
        ExamPropertiesWindow::open(workspace, platform, front, &front);
    // With an address, as a build that names the project's web site.
    AboutWindow about(platform, nullptr, QStringLiteral("https://www.example.org/quandrel/"));
    memory::Session memory(dir.Path(QStringLiteral("memory.sqlite")));
    StatisticsWindow statistics(*workspace.exam(), memory, platform);
    statistics.load();
    const auto* filters = Control<QComboBox>(statistics, "filterBox");
    StatisticsModel model;

    // 301 minutes is one more than the allowed maximum of 300, so the run is refused.
    Control<QLineEdit>(front, "numQuestionsBox")->setText(QStringLiteral("4"));
    Control<QLineEdit>(front, "timeLimitBox")->setText(QStringLiteral("301"));
    // Messages from earlier steps are cleared, so the single message counted next is the
    // time-limit refusal.
    platform.Clear();
    front.runExam();
    ASSERT_EQ(platform.messages.size(), 1u);
    // The same 301-minute limit goes through the properties check. value_or turns a missing
    // refusal into an empty message, which fails the comparison instead of crashing.
    edit::HeaderTexts header{.name = QStringLiteral("N"),
                             .author = QStringLiteral("A"),
                             .version = QString(),
                             .description = QStringLiteral("D"),
                             .pass = QStringLiteral("70"),
                             .numQuestions = QStringLiteral("4"),
                             .timeLimit = QStringLiteral("301")};
    // Looks a text up in a window's context directly, for messages that only appear in dialogs
    // this test does not open.
    const auto t = [](const char* context, const char* text) {
        return QCoreApplication::translate(context, text);
    };
    const struct {
        const char* what;
        QString shown;
        const char* german;
    } cases[] = {
        {"practice tip", Control<QPushButton>(front, "practiceButton")->toolTip(),
         "Die Fragen üben, die Sie am meisten brauchen: falsch beantwortete, fällige und neue "
         "zuerst"},
        {"run time tip", Control<QLineEdit>(front, "timeLimitBox")->toolTip(),
         "Das Zeitlimit der Prüfung ändern (1–300)"},
        {"run time refusal", platform.messages[0].text,
         "Ungültiges Zeitlimit. Die Zeit muss zwischen 1 und 300 Minuten (5 Stunden) liegen"},
        {"properties time refusal",
         edit::checkHeader(header).value_or(edit::HeaderRefusal{}).message,
         "Diese Prüfung braucht eine gültige Anzahl Minuten. Bitte eine gültige Zahl eingeben: "
         "1–300 (5 Stunden)"},
        {"properties time tip", Control<QLineEdit>(*properties, "timeLimitBox")->toolTip(),
         "Das Zeitlimit der Prüfung in Minuten eingeben (1–300)"},
        {"editor save tip", Control<QPushButton>(editor, "saveButton")->toolTip(),
         "Die Fragen der Prüfung in der Prüfungsdatei speichern"},
        {"editor leaving",
         t("QuestionEditor", "Data has been changed, do you wish stop and edit or add this data?"),
         "Die Angaben wurden geändert. Möchten Sie bei dieser Frage bleiben, um sie zu "
         "übernehmen oder anzufügen?"},
        {"editor full",
         t("QuestionEditor",
           "This exam already holds %1 questions, the most an exam can hold. "
           "The question was not added."),
         "Diese Prüfung enthält bereits die Höchstzahl von %1 Fragen. Die Frage wurde nicht "
         "angefügt."},
        {"time's up title", t("ExamWindow", "Exam Over"), "Prüfung beendet"},
        {"exam files", t("Platform", "Data Files (*.dat)|*.dat|All Files (*.*)|*.*"),
         "Prüfungsdateien (*.dat)|*.dat|Alle Dateien (*.*)|*.*"},
        {"about", Control<QLabel>(about, "descriptionLabel")->text(),
         "Quandrel ist das Programm des Quandrel-Projekts. Mit ihm erstellen Sie eigene "
         "Übungsprüfungen zu jedem Fach und absolvieren sie. Auf der Website des "
         "Quandrel-Projekts finden Sie Prüfungen anderer Nutzer und können Ihre eigenen mit "
         "anderen teilen."},
        {"statistics title", statistics.windowTitle(), "Fragenstatistik – Nets"},
        {"missed column",
         model.headerData(StatisticsModel::Missed, Qt::Horizontal, Qt::DisplayRole).toString(),
         "Falsch"},
        {"missed filter", filters->itemText(2), "Zuletzt falsch"},
        {"mastered filter", filters->itemText(4), "Beherrscht"},
        {"summary", memory::summaryLine({.seen = 3, .total = 4, .mastered = 1, .dueNow = 2}),
         "3 von 4 gesehen, 1 beherrscht, 2 jetzt fällig"},
        {"pass mark line", t("ProgressWindow", "Pass mark (%1%)").arg(70),
         "Bestehensgrenze (70\u00a0%)"},
        {"renamed picture", t("Interchange", "Picture \"%1\" named \"%2\"").arg("a.png", "b.png"),
         "Bild „a.png“ in „b.png“ umbenannt"},
        {"all-or-nothing", t("Interchange", "Skipped: no answer is worth 100%"),
         "Übersprungen: keine Antwort ist 100\u00a0% wert"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown.toStdString(), c.german) << c.what;
    // The properties window was created by open, so it is closed here.
    properties->close();
}

// The German captions of fixed-size controls fit them in the fonts the machine
// has: the exam date's button, the splash's tagline and the headings of the
// statistics' columns of counts and times.
TEST_F(German, CaptionsFitTheirFixedControls) {
    // No date is set, so the clear button shows its full caption.
    ExamDateWindow date(std::nullopt, QTime(9, 0), QDate(2026, 12, 14));
    const auto* clear = Control<QPushButton>(date, "clearButton");
    EXPECT_EQ(clear->text(), QStringLiteral("&Kein Datum"));
    QString shown = clear->text();
    // The '&' only marks the access key and is not drawn, so it is left out of the width.
    shown.remove(u'&');
    const int frame = clear->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, clear);
    // The caption has to fit inside the frame on both sides of the button.
    EXPECT_LE(clear->fontMetrics().horizontalAdvance(shown), clear->width() - 2 * frame);
    QWidget front;
    SplashWindow splash(&front);
    const auto* tagline = Control<QLabel>(splash, "taglineLabel");
    EXPECT_EQ(tagline->text(), QStringLiteral("Übungsprüfungen für jedes Fach"));
    // contentsRect leaves out the label's margins, so the text has to fit the space it can
    // actually use.
    EXPECT_LE(tagline->fontMetrics().horizontalAdvance(tagline->text()),
              tagline->contentsRect().width());

    TempDir dir;
    const exam::Exam exam = ScoredRun(dir);
    memory::Session memory(dir.Path(QStringLiteral("memory.sqlite")));
    // With topics, so that the Topic column shows.
    StatisticsWindow statistics(
        exam, memory, platform, nullptr,
        std::vector<exam::TopicPath>(exam.questions.size(),
                                     exam::TopicPath::fromFileForm(QStringLiteral("Regeln"))));
    statistics.load();
    const QHeaderView* header =
        Control<QTableView>(statistics, "questionTable")->horizontalHeader();
    ASSERT_FALSE(header->isSectionHidden(StatisticsModel::Topic));
    // A header section needs its margin on both sides of the heading.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < StatisticsModel::ColumnCount; ++c) {
        // The question text column is left out of the check; every other column has to fit its
        // heading.
        if (c == StatisticsModel::Text) continue;
        const QString heading =
            header->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_LE(header->fontMetrics().horizontalAdvance(heading) + 2 * margin,
                  header->sectionSize(c))
            << heading.toStdString();
    }
}

TEST_F(German, NamePromptIsTranslatedFitsTheBoxAndIsRefused) {
    TempDir dir;
    const exam::Exam scored = ScoredRun(dir);
    QWidget exam;
    const run::ExamRun run = Answered(scored);
    ResultsWindow results(run, platform, &exam);
    results.load(Unrecorded(run));
    // The name box starts out holding the prompt text itself.
    QLineEdit* nameBox = Control<QLineEdit>(results, "nameBox");
    QPushButton* addButton = Control<QPushButton>(results, "addToHistoryButton");
    EXPECT_EQ(Control<QLabel>(results, "scoreLabel")->text(),
              QStringLiteral("Punkte: 3 von 4 / 75,00\u00a0%"));

    const QString prompt = nameBox->text();
    EXPECT_EQ(prompt, QStringLiteral("Ihren Namen eingeben"));
    // A prompt longer than the box's maximum length could not be shown whole.
    EXPECT_LE(prompt.size(), 25);
    EXPECT_LE(prompt.size(), nameBox->maxLength());

    // Clicking while the box still holds the prompt is refused, and nothing is written to the
    // history.
    addButton->click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Name fehlt"));
    EXPECT_FALSE(QFileInfo::exists(dir.Path("Nets history.hst")));

    // The record holds the name, the date and time as the platform wrote them
    // and the two counts: the line is German in German and English in English.
    platform.date = QStringLiteral("13.12.2026");
    platform.time = QStringLiteral("10:20:30");
    nameBox->setText(QStringLiteral("Ann"));
    addButton->click();
    std::vector<history::HistoryRecord> records;
    ASSERT_TRUE(history::readAll(dir.Path("Nets history.hst"), records).ok());
    ASSERT_EQ(records.size(), 1u);
    // The date field has a fixed width, so a shorter date is padded with blanks.
    EXPECT_EQ(records[0].takenDate(), QStringLiteral("13.12.2026  "));
    EXPECT_EQ(records[0].rightAnswers(), 3);
    EXPECT_EQ(records[0].totalQuestions(), 4);
    // The line is padded into fixed columns: name, date, time, then the score.
    EXPECT_EQ(history::historyLine(records[0]),
              QStringLiteral("Ann                      13.12.2026    10:20:30     "
                             "Punkte: 3 von 4  (75,00\u00a0%)"));
    // While an English Language lives, the same record reads in English. The wording is chosen
    // when the line is built, not when the record is stored.
    const Language english(QLocale::c());
    EXPECT_EQ(history::historyLine(records[0]),
              QStringLiteral("Ann                      13.12.2026    10:20:30     "
                             "Score: 3 out of 4  (75.00%)"));
}

// The manual F1 opens, as the window shows it.
QString OpenedManual(MainWindow& front) {
    Control<QAction>(front, "manualAction")->trigger();
    const QList<ManualWindow*> manuals = front.findChildren<ManualWindow*>();
    if (manuals.isEmpty()) return {};
    const QString shown =
        Control<QTextBrowser>(*manuals.last(), "manualBrowser")->source().toLocalFile();
    // Deleting every manual window makes the next call find only the window it opened itself.
    for (ManualWindow* m : manuals) delete m;
    return shown;
}

TEST_F(German, ManualInTheLanguageWhereInstalledElseEnglish) {
    TempDir dir;
    // The manual is looked up in the help folder under the program folder that the platform
    // reports.
    platform.folder = dir.Path(QStringLiteral("prog"));
    ASSERT_TRUE(QDir().mkpath(platform.folder + QStringLiteral("/help")));
    dir.WriteBytes(QStringLiteral("prog/help/help.htm"), "<html><title>Manual</title></html>");
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    // With only the English file there, the German language falls back to it, and no message is
    // shown.
    EXPECT_EQ(OpenedManual(front), platform.folder + "/help/help.htm");
    dir.WriteBytes(QStringLiteral("prog/help/help_de.htm"), "<html><title>Handbuch</title></html>");
    // Once the German file exists, it is chosen over the English one.
    EXPECT_EQ(OpenedManual(front), platform.folder + "/help/help_de.htm");
    EXPECT_TRUE(platform.messages.empty());
}

// Every German text of the translation file, plural forms included.
QStringList GermanTexts() {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/resources/translations/quandrel_de.ts"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    QStringList texts;
    // For a message with plural forms, the translation element itself is skipped, and its
    // numerusform children are collected one by one.
    bool counted = false;
    // The loop ends at the first malformed token or at the end of the file.
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"message") {
            counted = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if ((xml.name() == u"translation" && !counted) || xml.name() == u"numerusform") {
            texts << xml.readElementText();
        }
    }
    // A parse error returns an empty list, which then fails the caller's check on the number of
    // texts.
    return xml.hasError() ? QStringList() : texts;
}

// The German wording once settled stays so in every text: the ellipsis is one
// character, a choice is an "Antwortmöglichkeit", showing is "anzeigen", a file
// that is there already is "bereits vorhanden", a wrong answer is "falsch" and
// the top box "beherrscht"; a range takes an en dash, a percent sign a blank
// before it, and nothing English is left.
TEST(GermanFile, EveryTextKeepsTheSettledWording) {
    const QStringList texts = GermanTexts();
    // The lower bound catches a missing or unreadable file, which would otherwise pass with no
    // texts checked.
    ASSERT_GT(texts.size(), 500);
    // Any match of these retired words and forms fails the test for that text, and the text is
    // printed.
    const QRegularExpression dropped(QStringLiteral(
        R"(\.\.\.|\bAuswahl(en|text)?\b|\bAntwort [A-E]\b|existiert|\bzeigen\b|\bgezeigt|)"
        R"([Aa]nsehen|\bsehen\b|Urteil|[Dd]urchgefallen|„LOS“|[Vv]erfehlt|\b[Ss]icher\b|)"
        R"(Vorgabe|vorbei|Datendatei|mehr geht nicht|keine von MC|als „%2“ benannt|legen sie ab|)"
        R"(anhalten, um|in die Prüfungsdatei|\d - \d|\w - $|[\d%]%|Imported|No explanation|)"
        R"(SOURCE|TARGET|EXAM\.dat)"));
    for (QString text : texts) {
        // The one exception: "Antwort anzeigen" is too wide for its button.
        text.remove(QStringLiteral("Antwort zeigen"));
        EXPECT_FALSE(dropped.match(text).hasMatch()) << text.toStdString();
    }
}

// The German manual is the one the build puts beside the program, and its
// window shows it.
TEST_F(German, ManualOpensTheGermanOneBesideTheBuiltProgram) {
    // The build puts the program and its help folder under this directory.
    platform.folder = QStringLiteral(QUANDREL_BINARY_DIR "/src");
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    Control<QAction>(front, "manualAction")->trigger();
    ManualWindow* manual = front.findChild<ManualWindow*>();
    ASSERT_NE(manual, nullptr);
    auto* browser = Control<QTextBrowser>(*manual, "manualBrowser");
    ASSERT_EQ(browser->source().toLocalFile(), platform.folder + "/help/help_de.htm");
    EXPECT_EQ(manual->windowTitle(), QStringLiteral("Quandrel-Handbuch"));
    EXPECT_TRUE(platform.messages.empty());
    QFile built(browser->source().toLocalFile());
    QFile source(QStringLiteral(QUANDREL_SOURCE_DIR "/resources/help/help_de.htm"));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The built copy has to match the source byte for byte.
    EXPECT_EQ(built.readAll(), source.readAll());
}

// The software centre's listing says everything in German too: at every place
// in the metainfo, each English text has as many German ones beside it.
TEST(Metainfo, EveryTextHasAGermanOne) {
    QFile file(
        QStringLiteral(QUANDREL_SOURCE_DIR "/resources/example.quandrel.Quandrel.metainfo.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // A stack of element names. Joined, it names the place of each text element in the file.
    QStringList path;
    std::map<QString, std::pair<int, int>> texts;  // place: English, German
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // The end of an element pops its name, so the path always matches the current nesting.
        if (token == QXmlStreamReader::EndElement) path.removeLast();
        if (token != QXmlStreamReader::StartElement) continue;
        path << xml.name().toString();
        static const QStringList kTexts = {QStringLiteral("summary"), QStringLiteral("p"),
                                           QStringLiteral("li"), QStringLiteral("caption")};
        // Only these elements hold text that is shown to users.
        if (!kTexts.contains(path.last())) continue;
        const QStringView language = xml.attributes().value(QLatin1String("xml:lang"));
        // A text without xml:lang counts as English and one marked "de" as German. Any other
        // language adds 0, so it is ignored.
        auto& [english, german] = texts[path.join(u'/')];
        (language.isEmpty() ? english : german) += language.isEmpty() || language == u"de";
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Checks that the walk got as far as the release notes.
    EXPECT_TRUE(texts.contains(QStringLiteral("component/releases/release/description/p")));
    for (const auto& [place, counts] : texts) {
        // At each place, the number of German texts must equal the number of English ones.
        EXPECT_EQ(counts.second, counts.first) << place.toStdString();
    }
}

// What a manual's links and chapters hang on: each heading's level and id, and
// every id and every link within the page, in order.
struct ManualOutline {
    // Heading entries read level#id, and a heading without an id gives "level#".
    QStringList headings, ids, links;
};

// Reads the manual from the source tree. If the file is missing, the outline is empty.
ManualOutline Outline(const QString& name) {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/resources/help/") + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString html = QString::fromUtf8(file.readAll());
    // Joins each match's captured groups with '#'. For example, <h2 id="x"> gives "2#x".
    const auto all = [&html](const char* pattern) {
        QStringList found;
        for (const QRegularExpressionMatch& m :
             QRegularExpression(QLatin1String(pattern)).globalMatch(html)) {
            found << m.capturedTexts().mid(1).join(u'#');
        }
        return found;
    };
    // The three patterns collect headings, every id, and links within the page.
    return {all(R"re(<h([1-6])(?:\s+id="([^"]*)")?[\s>])re"), all(R"re(\bid="([^"]*)")re"),
            all(R"re(href="#([^"]*)")re")};
}

// The German manual keeps up with the English one: the same chapters and
// sections in the same order, and the same anchors, so links keep working.
TEST(Manual, GermanHasTheChaptersAndAnchorsOfTheEnglish) {
    const ManualOutline english = Outline(QStringLiteral("help.htm"));
    const ManualOutline german = Outline(QStringLiteral("help_de.htm"));
    // A missing English manual would leave both outlines empty and equal, so the count guards
    // against that.
    ASSERT_GT(english.headings.size(), 30);
    EXPECT_EQ(german.headings, english.headings);
    EXPECT_EQ(german.ids, english.ids);
    EXPECT_EQ(german.links, english.links);
    // Every link within the page has to point at an id that exists.
    for (const QString& link : german.links)
        EXPECT_TRUE(german.ids.contains(link)) << qPrintable(link);
}

// The printed exam counts its minutes in the plural form of the number and the
// language; a time limit that is no plain number is printed as it stands.
TEST(PluralForms, PrintedTimeLimit) {
    // Each case sets its own language through a Language object that lives only for its iteration.
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct {
        QLocale locale;
        const char* limit;
        // The expected text ends in "<", so nothing may follow the unit word inside the element.
        const char* printed;
    } cases[] = {
        {QLocale::c(), "1", "<b>Time:</b> 1 minute<"},
        {QLocale::c(), "2", "<b>Time:</b> 2 minutes<"},
        {QLocale::c(), "01", "<b>Time:</b> 01 minutes<"},
        {german, "1", "<b>Zeit:</b> 1 Minute<"},
        {german, "2", "<b>Zeit:</b> 2 Minuten<"},
    };
    for (const auto& c : cases) {
        const Language language(c.locale);
        const exam::Exam exam = MakeExam(
            QString(), {.name = QStringLiteral("Nets"), .timeLimit = QString::fromLatin1(c.limit)});
        // The heading with the time limit is on the first page of the printed exam.
        const QString head = printing::examPaper(exam).front().html;
        EXPECT_TRUE(head.contains(QString::fromUtf8(c.printed))) << head.toStdString();
    }
}

// Under C and English locales every text is the English one, byte for byte.
TEST(English, EveryTextIsTheDesignedOne) {
    // Both a C locale and a US English locale must give the same English texts.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const Language english(locale);
        ScriptedPlatform platform;
        workspace::ExamWorkspace workspace;
        MainWindow front(workspace, platform);
        // An empty exam is enough to build the picture window.
        const exam::Exam none{};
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

        // With nothing loaded, the run is refused with one message, just as in German.
        front.runExam();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("No exam loaded"));
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("No Exam"));
        EXPECT_EQ(run::scoring::verdictText(false), QStringLiteral("Result: Failed"));

        TempDir dir;
        const exam::Exam scored = ScoredRun(dir);
        QWidget exam;
        // The same 3-of-4 run as in German, here with English wording and a "." decimal.
        const run::ExamRun run = Answered(scored);
        ResultsWindow results(run, platform, &exam);
        results.load(Unrecorded(run));
        EXPECT_EQ(Control<QLineEdit>(results, "nameBox")->text(),
                  QStringLiteral("Enter your name here"));
        EXPECT_EQ(Control<QLabel>(results, "scoreLabel")->text(),
                  QStringLiteral("Score: 3 out of 4 / 75.00%"));

        // The list, the history and what an import writes, as designed.
        const exam::ExamRecord q = KeyedQuestion("MC", "A", "A", QStringLiteral("Which?"));
        EXPECT_EQ(exam::text::trimRight(run::scoring::listLine(0, true, q)),
                  QStringLiteral("1: Right  Q: Which?"));
        EXPECT_EQ(exam::text::trimRight(run::scoring::listLine(1, false, q)),
                  QStringLiteral("2: Wrong  Q: Which?"));
        // In English the history line uses the US date form and a 12-hour time with AM or PM.
        EXPECT_EQ(history::historyLine(HistoryEntry(QStringLiteral("Ann"), 3, 4)),
                  QStringLiteral("Ann                      12/13/2026    10:20:30 AM  "
                                 "Score: 3 out of 4  (75.00%)"));
        EXPECT_EQ(interchange::importDefaults(QStringLiteral("/banks/bank.gift"), 3).description,
                  QStringLiteral("Imported from bank.gift"));
        // This is the explanation an import gives a question that has none.
        EXPECT_EQ(interchange::noExplanation(), QStringLiteral("No explanation was given."));
    }
}

}  // namespace
