// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ChildWindows.h"
#include "Controls.h"
#include "Events.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "ZipFiles.h"
#include "core/exam/ExamStore.h"
#include "editor/ExamPropertiesWindow.h"
#include "results/ReportWindow.h"
#include "ui/MainWindow.h"

namespace {

const QString kGift = QStringLiteral("GIFT (*.gift *.txt)");
const QString kAiken = QStringLiteral("Aiken (*.txt)");

// Two questions, one without an explanation, and an essay that is skipped.
const QByteArray kBank =
    "Which is blue?{=The sky ~Grass ~Coal ####Light scatters.}\n"
    "\n"
    "Water boils at 100 C at sea level.{T}\n"
    "\n"
    "Write about the sea.{}\n";

class InterchangeWindow : public ::testing::Test {
  protected:
    // The main window is shown before any test step runs, so its child windows open over a window
    // that is already on screen.
    InterchangeWindow() { front.show(); }
    // A long step shows the wait cursor; no message comes under it, and
    // none is left up once the step is over.
    void TearDown() override {
        // A step that sets the wait cursor must restore it on every path, including the ones that
        // end at an error message; any leftover override cursor fails the test here.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Each recorded message carries whether the wait cursor was up when it was shown; the
        // message text is printed for any that was.
        for (const ScriptedPlatform::Shown& m : platform.messages)
            EXPECT_FALSE(m.busy) << m.text.toStdString();
    }

    // Queues two file choices in the order the import asks for them: first the bank to read, with
    // the GIFT filter, then the exam to write, with the .dat filter. Returns the properties
    // window, or null when the flow stops before it opens, as on a refused replace.
    ExamPropertiesWindow* StartImport(const QString& source, const QString& target) {
        platform.ChooseFile(source, kGift);
        platform.ChooseFile(target, QStringLiteral("Data Files (*.dat)"));
        Control<QAction>(front, "importQuestionsAction")->trigger();
        return ChildWindow<ExamPropertiesWindow>(front);
    }
    // The report opened last, as the user reads it; none when no report is open.
    QString Report() const {
        // The title, summary and notes are joined by newlines, so a test can match text that runs
        // across them, such as "Import Report\nFile: ...".
        const ReportWindow* report = ChildWindow<ReportWindow>(front);
        if (!report) return QString();
        return report->windowTitle() + u'\n' + Control<QLabel>(report, "summaryLabel")->text() +
               u'\n' + Control<QPlainTextEdit>(report, "notesBox")->toPlainText();
    }
    // Files in the test's folder, by name.
    QStringList Files() const { return QDir(dir.Folder()).entryList(QDir::Files, QDir::Name); }

    // Declared first, so the folder exists before the windows and is removed only after they are
    // destroyed.
    TempDir dir;
    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    // Built after the workspace and platform it takes by reference, and so destroyed before them.
    MainWindow front{workspace, platform};
};

// Every File menu item must have an access key, and no two may share one.
TEST_F(InterchangeWindow, MenuItemsTakeKeysNoOtherFileItemHas) {
    EXPECT_EQ(Control<QAction>(front, "importQuestionsAction")->text(),
              QStringLiteral("&Import Questions..."));
    EXPECT_EQ(Control<QAction>(front, "exportQuestionsAction")->text(),
              QStringLiteral("Expor&t Questions..."));
    QStringList keys;
    for (const QAction* a : Control<QMenu>(front, "fileMenu")->actions()) {
        const qsizetype amp = a->text().indexOf(u'&');
        ASSERT_GE(amp, 0) << a->text().toStdString();
        keys << a->text().mid(amp + 1, 1).toUpper();
    }
    // After duplicates are removed, the count still equals the number of actions only if every key
    // was unique.
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), Control<QMenu>(front, "fileMenu")->actions().size())
        << keys.join(u' ').toStdString();
}

TEST_F(InterchangeWindow, ImportFillsThePropertiesWritesTheExamOnSaveAndLoadsIt) {
    const QString source = dir.WriteBytes(QStringLiteral("bank.gift"), kBank);
    const QString target = dir.Path(QStringLiteral("bank.dat"));
    ExamPropertiesWindow* h = StartImport(source, target);
    ASSERT_NE(h, nullptr);
    // Two dialogs are opened: one to open the bank, then one to save the exam.
    EXPECT_EQ(platform.dialogFilters.size(), 2u);
    // Each file type is a label followed by its patterns, all joined by bars. The combined "All
    // question banks" entry comes first and "All Files" comes last.
    EXPECT_EQ(platform.dialogFilters[0],
              QStringLiteral("All question banks (*.gift *.xml *.txt *.csv *.zip)|"
                             "*.gift;*.xml;*.txt;*.csv;*.zip|GIFT (*.gift *.txt)|*.gift;*.txt|"
                             "Moodle XML, QTI (*.xml)|*.xml|QTI packages (*.zip)|*.zip|"
                             "Aiken (*.txt)|*.txt|CSV (*.csv)|*.csv|All Files (*.*)|*.*"));
    EXPECT_EQ(platform.dialogFilters[1], kExamFileFilter);
    EXPECT_EQ(Control<QPushButton>(h, "saveButton")->text(), QStringLiteral("Save"));
    const auto box = [h](const char* name) { return Control<QLineEdit>(h, name)->text(); };
    // The defaults come from the bank. Its base name "bank" fills the name and author, and the
    // description names the source file. The question count of 2 is the imported questions, with
    // the essay left out.
    EXPECT_EQ((QStringList{box("examNameBox"), box("authorBox"), box("versionBox"),
                           Control<QPlainTextEdit>(h, "descriptionBox")->toPlainText(),
                           box("passBox"), box("questionCountBox"), box("timeLimitBox")}),
              (QStringList{"bank", "bank", "", "Imported from bank.gift", "70", "2", "60"}));
    EXPECT_FALSE(QFile::exists(target)) << "the exam is written once its properties are saved";

    // The typed name must reach the file, which shows the saved values are read from the boxes.
    Control<QLineEdit>(h, "examNameBox")->setText(QStringLiteral("Nature"));
    Control<QPushButton>(h, "saveButton")->click();
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join(u'\n').toStdString();
    FlushDeletes();

    // The whole exam is in the file, and nothing else was left in its folder.
    EXPECT_EQ(Files(), (QStringList{"bank.dat", "bank.gift"}));
    // Reads the file back from disk, apart from the workspace, to check what was actually written.
    exam::Exam read;
    ASSERT_TRUE(exam::store::load(target, read).ok());
    EXPECT_EQ(read.header().name, QStringLiteral("Nature"));
    // last() is the index of the last question, so 1 here means two questions; the one-question
    // exam further down gives 0.
    EXPECT_EQ(read.last(), 1);
    EXPECT_EQ(read.questions[0].trimmed(exam::ExamField::QText), QStringLiteral("Which is blue?"));
    // The true/false question had no "####" part, so it gets this placeholder.
    EXPECT_EQ(read.questions[1].trimmed(exam::ExamField::Explanation),
              QStringLiteral("No explanation was given."));

    // Loaded as Load would.
    ASSERT_TRUE(workspace.exam());
    EXPECT_EQ(workspace.exam()->file, target);
    EXPECT_EQ(workspace.exam()->folder(), dir.Folder());
    EXPECT_EQ(workspace.exam()->last(), 1);
    EXPECT_EQ(Control<QLabel>(front, "examNameLabel")->text(), QStringLiteral("Exam: Nature"));
    EXPECT_TRUE(Control<QPushButton>(front, "runButton")->isEnabled());

    const ReportWindow* reportWindow = ChildWindow<ReportWindow>(front);
    ASSERT_TRUE(reportWindow);
    EXPECT_TRUE(reportWindow->isVisible());
    const QString report = Report();
    // The counts follow from kBank: two questions imported, the essay skipped, and the true/false
    // question without an explanation. The path is shown with native separators.
    EXPECT_TRUE(report.startsWith(QStringLiteral("Import Report\nFile: ") +
                                  QDir::toNativeSeparators(source) +
                                  "\nQuestions imported: 2\nQuestions skipped: 1\n"
                                  "Questions with no explanation in the bank: 1\n"))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\nLine 5: "))) << report.toStdString();
    // With two questions imported, there is no warning that a run needs two.
    EXPECT_FALSE(report.contains(QStringLiteral("at least two"))) << report.toStdString();
}

// An exam of one question is made, and the report says a run needs two.
TEST_F(InterchangeWindow, ImportOfOneQuestionSaysARunNeedsTwo) {
    // A single true/false question with an explanation and no topic.
    const QString source = dir.WriteBytes(QStringLiteral("one.gift"), "Is it?{T ####Yes.}\n");
    ExamPropertiesWindow* h = StartImport(source, dir.Path(QStringLiteral("one.dat")));
    ASSERT_NE(h, nullptr);
    Control<QPushButton>(h, "saveButton")->click();
    ASSERT_TRUE(workspace.exam());
    EXPECT_EQ(workspace.exam()->questions.size(), 1u);
    // The counts show zero questions without an explanation, no topics, and one question without a
    // topic, followed by the run warning.
    EXPECT_TRUE(Report().contains(QStringLiteral(
        "Questions with no explanation in the bank: 0\nTopics found: 0\nQuestions with no "
        "topic: 1\nA run needs at least two questions: add more in the editor.\n")))
        << Report().toStdString();
}

// A bank's Per runs become the exam's blueprint; when they break its rules,
// the exam keeps its topics alone and the report says so.
TEST_F(InterchangeWindow, ABanksPerRunsBecomeTheBlueprintUnlessTheyBreakItsRules) {
    // Builds a QTI 1.2 bank with a single "Physics" section holding two items, a and b. The
    // section's selection number is the "Per run" value under test.
    const auto bank = [](const QByteArray& number) {
        QByteArray items;
        for (const char* id : {"a", "b"}) {
            items += QByteArray("<item ident=\"") + id +
                     "\"><presentation><material><mattext>Is it " + id +
                     "?</mattext></material><response_lid ident=\"r\"><render_choice>"
                     "<response_label ident=\"t\"><material><mattext>Yes</mattext></material>"
                     "</response_label><response_label ident=\"f\"><material><mattext>No"
                     "</mattext></material></response_label></render_choice></response_lid>"
                     "</presentation><resprocessing><respcondition><conditionvar><varequal "
                     "respident=\"r\">t</varequal></conditionvar><setvar action=\"Set\">100"
                     "</setvar></respcondition></resprocessing></item>";
        }
        return "<?xml version=\"1.0\"?><questestinterop><assessment ident=\"x\" title=\"X\">"
               "<section ident=\"g\" title=\"Physics\"><selection_ordering><selection>"
               "<selection_number>" +
               number + "</selection_number></selection></selection_ordering>" + items +
               "</section></assessment></questestinterop>";
    };
    const QString leftOut = QStringLiteral(
        "The bank's Per runs break the blueprint's rules, so the exam has no blueprint.");
    // With "1", the section gives one rule: one question per run from Physics. With "3", the
    // section asks for three questions from a section that holds two, so no rules are kept and the
    // report says so.
    const struct {
        const char* number;
        std::vector<topics::Rule> rules;
        bool toldLeftOut;
    } cases[] = {
        {"1", {{1, std::nullopt, exam::TopicPath({"Physics"})}}, false},
        {"3", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const QString source =
            dir.WriteBytes(QStringLiteral("bank%1.xml").arg(c.number), bank(c.number));
        ExamPropertiesWindow* h =
            StartImport(source, dir.Path(QStringLiteral("physics%1.dat").arg(c.number)));
        ASSERT_NE(h, nullptr);
        Control<QPushButton>(h, "saveButton")->click();
        ASSERT_TRUE(workspace.exam());
        // The topic count is the same in both cases; only the rules differ.
        EXPECT_EQ(workspace.topics().size(), 2u);
        EXPECT_EQ(workspace.topicRules(), c.rules);
        EXPECT_EQ(Report().contains(leftOut), c.toldLeftOut) << Report().toStdString();
    }
}

// The exam's save dialog says what it saves and suggests the bank's name,
// with .dat for its extension, in the bank's folder.
TEST_F(InterchangeWindow, TheExamIsSuggestedUnderTheBanksNameInItsFolder) {
    // A subfolder checks that the suggestion keeps the bank's folder and not the test's top
    // folder.
    ASSERT_TRUE(QDir(dir.Folder()).mkpath(QStringLiteral("banks")));
    // Only the last extension is replaced: "nets.v2.gift" becomes "nets.v2.dat" and does not lose
    // ".v2".
    const struct {
        const char* bank;
        const char* suggested;
    } cases[] = {
        {"banks/nets.v2.gift", "banks/nets.v2.dat"},
        {"Routing.txt", "Routing.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bank);
        // Cleared for each case, so the size check counts only this case's save dialog.
        platform.saveStarts.clear();
        platform.ChooseFile(dir.WriteBytes(QString::fromLatin1(c.bank), kBank), kGift);
        // Cancelling the save dialog ends the import after the suggestion has been recorded.
        platform.CancelDialog();
        Control<QAction>(front, "importQuestionsAction")->trigger();
        ASSERT_EQ(platform.saveStarts.size(), 1u);
        EXPECT_EQ(platform.saveStarts[0].title, QStringLiteral("Save the imported exam as"));
        EXPECT_EQ(platform.saveStarts[0].path, dir.Path(QString::fromLatin1(c.suggested)));
    }
    // A cancel is not an error: no message is shown and no properties window is left open.
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join(u'\n').toStdString();
    EXPECT_FALSE(ChildWindow<ExamPropertiesWindow>(front));
}

// Load lists only .dat files: a name typed without it gets it, and the
// question about replacing a file is asked of that name.
TEST_F(InterchangeWindow, TheImportedExamIsSavedAsADatFile) {
    const QString source = dir.WriteBytes(QStringLiteral("bank.gift"), kBank);
    // An existing file under the name the typed one becomes, to check that the question names it.
    dir.WriteBytes(QStringLiteral("moodle-import.dat"), "keep me");
    platform.QueueAnswer(Platform::Answer::No);
    // The typed "moodle-import" becomes "moodle-import.dat", which exists. The queued No then
    // stops the import before the properties window opens.
    EXPECT_EQ(StartImport(source, dir.Path(QStringLiteral("moodle-import"))), nullptr);
    EXPECT_EQ(platform.MessageLines(),
              QStringList{QStringLiteral(
                  "Import Questions: moodle-import.dat exists already. Replace it?")});

    platform.Clear();
    ExamPropertiesWindow* h = StartImport(source, dir.Path(QStringLiteral("routing")));
    ASSERT_NE(h, nullptr);
    Control<QPushButton>(h, "saveButton")->click();
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join(u'\n').toStdString();
    ASSERT_TRUE(workspace.exam());
    EXPECT_EQ(workspace.exam()->file, dir.Path(QStringLiteral("routing.dat")));
    // "upper.DAT" already ends in .dat in another case, so it is kept as typed and gets no second
    // extension.
    h = StartImport(source, dir.Path(QStringLiteral("upper.DAT")));
    ASSERT_NE(h, nullptr);
    Control<QPushButton>(h, "saveButton")->click();
    FlushDeletes();
    // The refused replace left "moodle-import.dat" holding its own bytes, and no extension-less
    // file was made.
    EXPECT_EQ(Files(), (QStringList{"bank.gift", "moodle-import.dat", "routing.dat", "upper.DAT"}));
}

// Closing the properties window without saving leaves no file and the
// exam that was loaded as it was.
TEST_F(InterchangeWindow, ClosedPropertiesLeaveNothingBehind) {
    // A loaded exam of one question, to check that an abandoned import leaves it in place.
    const QString old = dir.WriteExam(
        QStringLiteral("old.dat"),
        MakeHeader({.name = "Old", .pass = "70", .questionsOnExam = "1", .timeLimit = "10"}),
        {MakeQuestion({.type = "TF", .text = "Is it?", .key = "T", .explanation = "Yes."})});
    platform.ChooseFile(old);
    Control<QPushButton>(front, "loadButton")->click();
    ASSERT_TRUE(workspace.exam());
    ASSERT_EQ(workspace.exam()->header().name, QStringLiteral("Old"));

    const QString source = dir.WriteBytes(QStringLiteral("bank.gift"), kBank);
    ExamPropertiesWindow* h = StartImport(source, dir.Path(QStringLiteral("new.dat")));
    ASSERT_NE(h, nullptr);
    // Closed without Save: the exam is never written and the workspace is not touched.
    h->close();
    FlushDeletes();
    EXPECT_EQ(Files(), (QStringList{"bank.gift", "old.dat"}));
    ASSERT_TRUE(workspace.exam());
    EXPECT_EQ(workspace.exam()->file, old);
    EXPECT_EQ(workspace.exam()->header().name, QStringLiteral("Old"));
    // 0 is the last index of the old one-question exam, so the import's two questions did not
    // replace it.
    EXPECT_EQ(workspace.exam()->last(), 0);
    EXPECT_EQ(Control<QLabel>(front, "examNameLabel")->text(), QStringLiteral("Exam: Old"));
    EXPECT_FALSE(ChildWindow<ReportWindow>(front));
}

TEST_F(InterchangeWindow, AnExistingExamIsReplacedOnlyWhenTheUserSaysSo) {
    const QString source = dir.WriteBytes(QStringLiteral("bank.gift"), kBank);
    const QString target = dir.WriteBytes(QStringLiteral("bank.dat"), "keep me");
    // The first attempt is answered No, and the file must keep its bytes.
    platform.QueueAnswer(Platform::Answer::No);
    EXPECT_EQ(StartImport(source, target), nullptr);
    EXPECT_EQ(
        platform.MessageLines(),
        QStringList{QStringLiteral("Import Questions: bank.dat exists already. Replace it?")});
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("bank.dat")), QByteArray("keep me"));

    // The second attempt is answered Yes, and the file is replaced on Save.
    platform.QueueAnswer(Platform::Answer::Yes);
    ExamPropertiesWindow* h = StartImport(source, target);
    ASSERT_NE(h, nullptr);
    Control<QPushButton>(h, "saveButton")->click();
    ASSERT_TRUE(workspace.exam());
    EXPECT_EQ(workspace.exam()->file, target);
    EXPECT_EQ(workspace.exam()->last(), 1);
    // The replaced file is three fixed-size records for a two-question exam, with nothing of the
    // old bytes left.
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("bank.dat")).size(), 3 * exam::ExamRecord::kSize);
}

TEST_F(InterchangeWindow, ASourceWithNothingUsableEndsAtTheReport) {
    // A bank with only an essay, which is skipped, so nothing can be imported.
    const QString source =
        dir.WriteBytes(QStringLiteral("essays.gift"), "Write about the sea.{}\n");
    platform.ChooseFile(source, kGift);
    Control<QAction>(front, "importQuestionsAction")->trigger();
    // Only the open dialog is shown: with nothing to import, no exam is asked for and no
    // properties window opens.
    EXPECT_EQ(platform.dialogFilters.size(), 1u) << "no exam is asked for";
    EXPECT_EQ(ChildWindow<ExamPropertiesWindow>(front), nullptr);
    const QString report = Report();
    EXPECT_TRUE(report.contains(QStringLiteral("No question could be imported")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Line 1: "))) << report.toStdString();
    EXPECT_EQ(Files(), QStringList{"essays.gift"});
}

// A source that cannot be read, or whose format nothing names, ends at a
// message shown once the wait cursor is gone.
TEST_F(InterchangeWindow, AnUnreadableOrUnknownSourceEndsAtAMessage) {
    // A path that was never written, so reading it fails.
    const QString missing = dir.Path(QStringLiteral("absent.gift"));
    platform.ChooseFile(missing, kGift);
    Control<QAction>(front, "importQuestionsAction")->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("File Error"));
    // The error names the file with native separators. It is shown after the wait cursor is gone.
    EXPECT_TRUE(platform.messages[0].text.contains(QDir::toNativeSeparators(missing)))
        << platform.messages[0].text.toStdString();
    EXPECT_FALSE(platform.messages[0].busy);

    platform.Clear();
    // .dat is in no bank file type, and "All Files" names no format, so the format cannot be
    // chosen.
    platform.ChooseFile(dir.WriteBytes(QStringLiteral("bank.dat"), kBank),
                        QStringLiteral("All Files (*.*)"));
    Control<QAction>(front, "importQuestionsAction")->trigger();
    EXPECT_EQ(platform.MessageLines(),
              QStringList{QStringLiteral("Import Questions: The format of bank.dat is not known. "
                                         "Choose its format in the list of file types.")});
    // The count of two matches one open dialog for each attempt, with no save dialog after either
    // one.
    EXPECT_EQ(platform.dialogFilters.size(), 2u) << "no exam is asked for";
    EXPECT_EQ(ChildWindow<ExamPropertiesWindow>(front), nullptr);
    EXPECT_FALSE(ChildWindow<ReportWindow>(front));
}

// A QTI package: a multiple-choice item with a picture, and an essay.
QByteArray QtiPackage() {
    // A QTI 2.1 choice item whose picture is referred to from "items/" as "../img/sky.png", which
    // resolves to the package's "img/sky.png".
    const QByteArray choice =
        "<assessmentItem identifier=\"q1\" title=\"Colours\"><responseDeclaration "
        "identifier=\"R\"><correctResponse><value>b</value></correctResponse>"
        "</responseDeclaration><itemBody><p>Which is blue? <img src=\"../img/sky.png\"/></p>"
        "<choiceInteraction responseIdentifier=\"R\" maxChoices=\"1\"><simpleChoice "
        "identifier=\"a\">Grass</simpleChoice><simpleChoice identifier=\"b\">The sky"
        "</simpleChoice></choiceInteraction></itemBody><modalFeedback identifier=\"correct\" "
        "outcomeIdentifier=\"F\">Light scatters.</modalFeedback></assessmentItem>";
    // An essay item, which is skipped on import.
    const QByteArray essay =
        "<assessmentItem identifier=\"q2\" title=\"Sea\"><itemBody><p>Write about the sea."
        "</p><extendedTextInteraction responseIdentifier=\"R\"/></itemBody></assessmentItem>";
    // The manifest lists both items, so both are read and one is reported as skipped.
    return zipfiles::Make(
        {{QStringLiteral("imsmanifest.xml"),
          "<manifest><resources><resource type=\"imsqti_item_xmlv2p1\" href=\"items/q1.xml\"/>"
          "<resource type=\"imsqti_item_xmlv2p1\" href=\"items/q2.xml\"/></resources>"
          "</manifest>"},
         {QStringLiteral("items/q1.xml"), choice},
         {QStringLiteral("items/q2.xml"), essay},
         {QStringLiteral("img/sky.png"), QByteArray::fromHex("89504e470d0a1a0a") + "sky"}});
}

// File > Import Questions reads a QTI package chosen with its filter: the
// question and its picture go beside the exam, the report names the item
// skipped and its file.
TEST_F(InterchangeWindow, ImportReadsAQtiPackage) {
    const QString source = dir.WriteBytes(QStringLiteral("course.zip"), QtiPackage());
    // Chosen with the QTI package filter; the second choice is the exam to write.
    platform.ChooseFile(source, QStringLiteral("QTI packages (*.zip)"));
    platform.ChooseFile(dir.Path(QStringLiteral("course.dat")),
                        QStringLiteral("Data Files (*.dat)"));
    Control<QAction>(front, "importQuestionsAction")->trigger();
    ExamPropertiesWindow* h = ChildWindow<ExamPropertiesWindow>(front);
    ASSERT_NE(h, nullptr);
    Control<QPushButton>(h, "saveButton")->click();
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join(u'\n').toStdString();
    FlushDeletes();
    // The picture is copied beside the exam under its bare file name, with no "img" folder.
    EXPECT_EQ(Files(), (QStringList{"course.dat", "course.zip", "sky.png"}));
    ASSERT_TRUE(workspace.exam());
    const exam::ExamRecord& q = workspace.exam()->questions[0];
    EXPECT_EQ(q.trimmed(exam::ExamField::QText), QStringLiteral("Which is blue?"));
    EXPECT_EQ(q.trimmed(exam::ExamField::PictureFile), QStringLiteral("sky.png"));
    EXPECT_EQ(q.trimmed(exam::ExamField::Explanation), QStringLiteral("Light scatters."));
    const QString report = Report();
    EXPECT_TRUE(report.contains(QStringLiteral("Questions imported: 1\nQuestions skipped: 1\n")))
        << report.toStdString();
    // The skipped item is named by its file inside the package, its line and its title.
    EXPECT_TRUE(
        report.contains(QStringLiteral("items/q2.xml, line 1: \"Sea\": Skipped: a question of type "
                                       "\"extendedTextInteraction\"")))
        << report.toStdString();
}

// A package past a limit ends at a message that says why; nothing is asked
// for and nothing written.
TEST_F(InterchangeWindow, APackageThatCannotBeReadWholeEndsAtAMessage) {
    // An entry of over four million spaces packs far smaller than it inflates, more than the
    // stated 200 times.
    const QByteArray bomb =
        zipfiles::Package({{QStringLiteral("big.xml"),
                            "<assessmentItem>" + QByteArray(4 << 20, ' ') + "</assessmentItem>"}});
    const QString source = dir.WriteBytes(QStringLiteral("bomb.zip"), bomb);
    platform.ChooseFile(source, QStringLiteral("QTI packages (*.zip)"));
    Control<QAction>(front, "importQuestionsAction")->trigger();
    EXPECT_EQ(platform.MessageLines(),
              QStringList{QStringLiteral("File Error: The file %1 could not be used.\n\nThe entry "
                                         "big.xml inflates to more than 200 times its packed size.")
                              .arg(QDir::toNativeSeparators(source))});
    // The package fails before the save dialog, so only the open dialog is shown and no file is
    // written.
    EXPECT_EQ(platform.dialogFilters.size(), 1u) << "no exam is asked for";
    EXPECT_EQ(Files(), QStringList{"bomb.zip"});
}

class ExportFromWindow : public InterchangeWindow {
  protected:
    // Loads a two-question exam: a multiple-choice question keyed B, and a true/false question.
    void LoadExam() {
        const QString exam = dir.WriteExam(
            QStringLiteral("exam.dat"),
            MakeHeader({.name = "Exam", .pass = "70", .questionsOnExam = "2", .timeLimit = "10"}),
            {MakeQuestion({.type = "MC",
                           .text = "Pick B",
                           .key = "B",
                           .choices = {"A one", "B one"},
                           .explanation = "B it is."}),
             MakeQuestion({.type = "TF", .text = "Is it?", .key = "T", .explanation = "Yes."})});
        platform.ChooseFile(exam);
        Control<QPushButton>(front, "loadButton")->click();
        ASSERT_TRUE(workspace.exam());
        ASSERT_EQ(workspace.exam()->header().name, QStringLiteral("Exam"));
    }
};

TEST_F(ExportFromWindow, TheChosenFilterDecidesTheFormatOfATxtFile) {
    LoadExam();
    // Chosen with the Aiken filter, the .txt file is written as Aiken.
    platform.ChooseFile(dir.Path(QStringLiteral("bank.txt")), kAiken);
    Control<QAction>(front, "exportQuestionsAction")->trigger();
    EXPECT_TRUE(platform.messages.empty());
    const QByteArray aiken = dir.ReadBytes(QStringLiteral("bank.txt"));
    // Only the multiple-choice question is written as Aiken; the true/false question is left out
    // and reported as question 2.
    EXPECT_TRUE(aiken.startsWith("Pick B\nA) A one\nB) B one\nANSWER: B\n")) << aiken.toStdString();
    EXPECT_FALSE(aiken.contains("Is it?"));
    const QString report = Report();
    EXPECT_TRUE(report.startsWith(QStringLiteral("Export Report\nFile: ") +
                                  QDir::toNativeSeparators(dir.Path("bank.txt")) +
                                  "\nFormat: Aiken\nQuestions exported: 1\nQuestions skipped: "
                                  "1\nQuestion 2: "))
        << report.toStdString();

    // All files: the extension decides, and .txt is GIFT. The file is there,
    // so the user is asked first.
    platform.ChooseFile(dir.Path(QStringLiteral("bank.txt")), QStringLiteral("All Files (*.*)"));
    platform.QueueAnswer(Platform::Answer::Yes);
    Control<QAction>(front, "exportQuestionsAction")->trigger();
    EXPECT_EQ(
        platform.MessageLines(),
        QStringList{QStringLiteral("Export Questions: bank.txt exists already. Replace it?")});
    // The true/false question is in the GIFT output, with its answer in braces.
    EXPECT_TRUE(dir.ReadBytes(QStringLiteral("bank.txt")).contains("Is it?{"));
    EXPECT_TRUE(Report().contains(QStringLiteral("Questions exported: 2\nQuestions skipped: 0\n")))
        << Report().toStdString();
}

// An extension typed decides the format; a name without one gets the
// extension of the file type chosen.
TEST_F(ExportFromWindow, TheTypedExtensionDecidesTheFormat) {
    // A typed extension wins over the filter, in any case: geo.csv with the GIFT filter is CSV,
    // and geo.XML with the Aiken filter is Moodle XML. A name with no extension takes the
    // filter's, so plain becomes plain.txt.
    LoadExam();
    const struct {
        const char* typed;
        QString filter;
        const char* written;
        const char* format;
        QByteArray starts;
    } cases[] = {
        {"geo.csv", kGift, "geo.csv", "CSV", "\xEF\xBB\xBFtype,question,"},
        {"geo.XML", kAiken, "geo.XML", "Moodle XML", "<?xml"},
        {"plain", kAiken, "plain.txt", "Aiken", "Pick B\nA) A one\n"},
        {"moodle", QStringLiteral("Moodle XML (*.xml)"), "moodle.xml", "Moodle XML", "<?xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        platform.ChooseFile(dir.Path(c.typed), c.filter);
        Control<QAction>(front, "exportQuestionsAction")->trigger();
        EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join(u'\n').toStdString();
        EXPECT_TRUE(dir.ReadBytes(c.written).startsWith(c.starts))
            << dir.ReadBytes(c.written).left(40).toStdString();
        EXPECT_TRUE(Report().contains(QStringLiteral("File: ") +
                                      QDir::toNativeSeparators(dir.Path(c.written)) +
                                      "\nFormat: " + c.format + "\n"))
            << Report().toStdString();
    }
    // No file is written under the bare typed name.
    EXPECT_FALSE(QFileInfo::exists(dir.Path("plain")));

    // The name with its extension added is the one asked about.
    platform.ChooseFile(dir.Path("plain"), kAiken);
    // plain.txt exists from the loop, so the question names it and the No keeps it.
    platform.QueueAnswer(Platform::Answer::No);
    Control<QAction>(front, "exportQuestionsAction")->trigger();
    EXPECT_EQ(
        platform.MessageLines(),
        QStringList{QStringLiteral("Export Questions: plain.txt exists already. Replace it?")});
}

// Both QTI versions are zip files: the file type chosen decides between them.
TEST_F(ExportFromWindow, TheChosenFileTypeDecidesTheQtiVersion) {
    LoadExam();
    // Both of these file types use *.zip, so the extension alone cannot choose between them.
    const QString qti = QStringLiteral("QTI 2.1 package (*.zip)");
    const QString canvas = QStringLiteral("Canvas QTI 1.2 (*.zip)");
    const struct {
        const char* typed;
        QString filter;
        const char* written;
        const char* format;
        // "other.zip" with the Aiken filter shows that a .zip name with a non-zip filter is
        // written as QTI 2.1. "course2.ZIP" keeps the Canvas type chosen for it.
        const char* entry;  // a file only this version's package holds
    } cases[] = {
        {"plain", qti, "plain.zip", "QTI", "test.xml"},
        {"course", canvas, "course.zip", "Canvas QTI 1.2", "assessment_meta.xml"},
        {"course2.ZIP", canvas, "course2.ZIP", "Canvas QTI 1.2", "assessment_meta.xml"},
        {"other.zip", kAiken, "other.zip", "QTI", "test.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        platform.Clear();
        platform.ChooseFile(dir.Path(c.typed), c.filter);
        Control<QAction>(front, "exportQuestionsAction")->trigger();
        ASSERT_FALSE(platform.dialogFilters.empty());
        // The save dialog lists the two zip file types one after the other.
        EXPECT_TRUE(platform.dialogFilters.back().contains(
            QStringLiteral("|QTI 2.1 package (*.zip)|*.zip|Canvas QTI 1.2 (*.zip)|*.zip|")))
            << platform.dialogFilters.back().toStdString();
        EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join(u'\n').toStdString();
        const QByteArray written = dir.ReadBytes(c.written);
        // Every case writes a zip archive.
        EXPECT_TRUE(written.startsWith("PK\x03\x04"));
        EXPECT_TRUE(written.contains(c.entry));
        EXPECT_TRUE(Report().contains(QStringLiteral("File: ") +
                                      QDir::toNativeSeparators(dir.Path(c.written)) +
                                      "\nFormat: " + c.format + "\nQuestions exported: 2\n"))
            << Report().toStdString();
    }
}

TEST_F(ExportFromWindow, ARefusedReplaceOrNoExamWritesNothing) {
    // With no exam loaded, export stops at a message before any dialog opens.
    Control<QAction>(front, "exportQuestionsAction")->trigger();
    EXPECT_EQ(platform.MessageLines(), QStringList{QStringLiteral("No Exam: No exam loaded")});
    EXPECT_TRUE(platform.dialogFilters.empty());

    LoadExam();
    platform.Clear();
    const QString target = dir.WriteBytes(QStringLiteral("bank.csv"), "keep me");
    platform.ChooseFile(target, QStringLiteral("CSV (*.csv)"));
    platform.QueueAnswer(Platform::Answer::No);
    Control<QAction>(front, "exportQuestionsAction")->trigger();
    // The one message is the replace question; the No leaves the CSV untouched and opens no
    // report.
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("bank.csv")), QByteArray("keep me"));
    EXPECT_FALSE(ChildWindow<ReportWindow>(front));
}

TEST_F(ExportFromWindow, AWriteThatFailsSaysWhy) {
    LoadExam();
    platform.Clear();
    // The folder does not exist, so the write must fail.
    const QString target = dir.Path(QStringLiteral("missing/bank.gift"));
    platform.ChooseFile(target, kGift);
    Control<QAction>(front, "exportQuestionsAction")->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("File Error"));
    EXPECT_TRUE(platform.messages[0].text.contains(QDir::toNativeSeparators(target)))
        << platform.messages[0].text.toStdString();
    // A failed write leaves no file behind and opens no report.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(ChildWindow<ReportWindow>(front));
}

}  // namespace
