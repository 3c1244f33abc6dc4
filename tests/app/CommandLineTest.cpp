// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTextStream>
#include <memory>
#include <vector>

#include "CommandRun.h"
#include "Language.h"
#include "Schedulers.h"
#include "TempDir.h"
#include "ZipFiles.h"
#include "app/CommandLine.h"
#include "core/base/Calendar.h"
#include "core/exam/Exam.h"
#include "core/exam/ExamStore.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/QuestionKey.h"

namespace {

// Two usable questions and one the exam cannot hold (an essay).
const QByteArray kBank =
    "// a small bank\n"
    "::Capital::What is the capital of France? {=Paris ~Lyon ~Nice ####Paris is the capital.}\n"
    "\n"
    "Write about rivers. {}\n"
    "\n"
    "The sun is a star. {T ####It is.}\n";

// Loads an exam as the main window's Load does.
exam::Exam Loaded(const QString& path) {
    // EXPECT rather than ASSERT, so a load that fails is reported with its path while the test
    // goes on and its later checks run against whatever exam holds.
    exam::Exam exam;
    EXPECT_TRUE(exam::store::load(path, exam).ok()) << path.toStdString();
    return exam;
}

class CommandLine : public ::testing::Test {
  protected:
    // dir must be declared before bank and exam: members are initialized in declaration order, and
    // both of them call into dir.
    TempDir dir;
    QString bank = dir.WriteBytes(QStringLiteral("bank.gift"), kBank);
    QString exam = dir.Path(QStringLiteral("bank.dat"));
};

TEST_F(CommandLine, ImportWritesTheExamWithTheDefaultHeaderAndReportsEachSkip) {
    // Import with no options; the skip notes and the summary both go to the error stream.
    const Outcome o = Quandrel({QStringLiteral("import"), bank, exam});
    EXPECT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    // The multiple-choice capital and the true/false sun are the two imported; the essay is the
    // one skipped.
    EXPECT_EQ(o.Summary(), QStringLiteral("Imported 2 questions, skipped 1"));
    // The essay starts on line 4 of the source.
    EXPECT_TRUE(o.err.startsWith(bank + QStringLiteral(":4: "))) << o.err.toStdString();

    // Header fields not given as options take defaults: name and author from the source's base
    // name, a description naming the source file, pass 70, time 60, and here a question count of
    // 2, the number imported.
    const exam::Exam loaded = Loaded(exam);
    const exam::ExamHeader h = loaded.header();
    EXPECT_EQ(loaded.last(), 1);
    EXPECT_EQ(h.name, QStringLiteral("bank"));
    EXPECT_EQ(h.author, QStringLiteral("bank"));
    EXPECT_EQ(h.version, QString());
    EXPECT_EQ(h.description, QStringLiteral("Imported from bank.gift"));
    EXPECT_EQ(h.pass, QStringLiteral("70"));
    EXPECT_EQ(h.questionsOnExam, QStringLiteral("2"));
    EXPECT_EQ(h.timeLimit, QStringLiteral("60"));
    // The questions keep the source's order: the multiple-choice first, the true/false second.
    EXPECT_EQ(loaded.questions[0].trimmed(exam::ExamField::QType), QStringLiteral("MC"));
    EXPECT_EQ(loaded.questions[1].trimmed(exam::ExamField::QType), QStringLiteral("TF"));
}

TEST_F(CommandLine, ImportTakesTheHeaderFromItsOptions) {
    const Outcome o = Quandrel(
        {QStringLiteral("import"), bank, exam, QStringLiteral("--name"), QStringLiteral("Geo"),
         QStringLiteral("--author"), QStringLiteral("Ann"), QStringLiteral("--exam-version"),
         QStringLiteral("2"), QStringLiteral("--description"), QStringLiteral("Capitals"),
         QStringLiteral("--pass"), QStringLiteral("80"), QStringLiteral("--questions"),
         QStringLiteral("1"), QStringLiteral("--time"), QStringLiteral("5")});
    // ASSERT, because reading the header back means nothing if no exam was written.
    ASSERT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    const exam::ExamHeader h = Loaded(exam).header();
    // Comparing every field as one list shows them all at once on a failure; --exam-version is the
    // option that fills the header's version.
    EXPECT_EQ(QStringList({h.name, h.author, h.version, h.description, h.pass, h.questionsOnExam,
                           h.timeLimit}),
              QStringList({"Geo", "Ann", "2", "Capitals", "80", "1", "5"}));
}

// A description of several lines comes from a file, as written there: its
// line ends stored as the editor stores them, and its last one dropped.
TEST_F(CommandLine, ImportReadsADescriptionOfSeveralLinesFromAFile) {
    // The file starts with a UTF-8 byte order mark and ends with a newline; the expected
    // description has neither, its inner newlines become CRLF, and the backslash followed by n
    // stays as two plain characters.
    const QString description = dir.WriteBytes(QStringLiteral("about.txt"),
                                               "\xEF\xBB\xBF"
                                               "First line.\n\nThird, \\n as is.\n");
    const Outcome o = Quandrel(
        {QStringLiteral("import"), bank, exam, QStringLiteral("--description-file"), description});
    ASSERT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    EXPECT_EQ(Loaded(exam).header().description,
              QStringLiteral("First line.\r\n\r\nThird, \\n as is."));

    // Giving both --description and --description-file is a usage error.
    const Outcome both =
        Quandrel({QStringLiteral("import"), bank, dir.Path(QStringLiteral("b.dat")),
                  QStringLiteral("--description"), QStringLiteral("x"),
                  QStringLiteral("--description-file"), description});
    EXPECT_EQ(both.status, cli::kUsageError);
    // A description file that cannot be found is a failure to write rather than a usage error, and
    // its message names the file.
    const Outcome missing =
        Quandrel({QStringLiteral("import"), bank, dir.Path(QStringLiteral("c.dat")),
                  QStringLiteral("--description-file"), dir.Path(QStringLiteral("absent.txt"))});
    EXPECT_EQ(missing.status, cli::kNotWritten);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("absent.txt"))) << missing.err.toStdString();
    // Neither refused import leaves a target behind.
    EXPECT_FALSE(QFileInfo::exists(dir.Path(QStringLiteral("b.dat"))));
    EXPECT_FALSE(QFileInfo::exists(dir.Path(QStringLiteral("c.dat"))));
}

TEST_F(CommandLine, AnExistingTargetIsReplacedOnlyWithForce) {
    // A real exam is needed for the export command to read.
    ASSERT_EQ(Quandrel({QStringLiteral("import"), bank, exam}).status, cli::kWritten);
    const QString existing = dir.Path(QStringLiteral("existing"));
    // Import and export both aim at the same existing path, so each must refuse to overwrite it on
    // its own.
    const QStringList commands[] = {{QStringLiteral("import"), bank, existing},
                                    {QStringLiteral("export"), exam, existing}};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        // The file is written again on each pass because the forced run of the previous pass
        // replaced it.
        dir.WriteBytes(QStringLiteral("existing"), "keep me");
        // The target name has no extension, so the format is named outright.
        const QStringList args = command + QStringList{QStringLiteral("--format"), "gift"};
        const Outcome refused = Quandrel(args);
        EXPECT_EQ(refused.status, cli::kNotWritten);
        // The refusal tells the user which option overrides it.
        EXPECT_TRUE(refused.err.contains(QStringLiteral("--force")));
        EXPECT_EQ(dir.ReadBytes(QStringLiteral("existing")), QByteArray("keep me"));

        EXPECT_EQ(Quandrel(args + QStringList{QStringLiteral("--force")}).status, cli::kWritten);
        // The forced run must really change the file's bytes, not merely report success.
        EXPECT_NE(dir.ReadBytes(QStringLiteral("existing")), QByteArray("keep me"));
    }
}

// An exam of one question is written, with a word that a run needs two.
TEST_F(CommandLine, ImportOfOneQuestionSaysARunNeedsTwo) {
    // A bank holding a single true/false question.
    const QString one =
        dir.WriteBytes(QStringLiteral("one.gift"), "The sun is a star. {T ####It is.}\n");
    const Outcome o = Quandrel({QStringLiteral("import"), one, exam});
    EXPECT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    EXPECT_EQ(Loaded(exam).questions.size(), 1u);
    // The whole error stream is compared: the warning, prefixed with the exam's path, comes before
    // the summary, and the count uses the singular "question".
    EXPECT_EQ(o.err, exam + QStringLiteral(": a run needs at least two questions; add more in the "
                                           "editor\nImported 1 question, skipped 0\n"));

    // A bank of two usable questions must not give the warning.
    const Outcome two = Quandrel({QStringLiteral("import"), bank, dir.Path("two.dat")});
    EXPECT_FALSE(two.err.contains(QStringLiteral("at least two"))) << two.err.toStdString();
}

// A count reads in the plural form of its number, in English (also where the
// program has no translation of its own) as in German.
TEST_F(CommandLine, ImportSummaryCountsInThePluralFormOfItsLanguage) {
    const QString one =
        dir.WriteBytes(QStringLiteral("one.gift"), "The sun is a star. {T ####It is.}\n");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France);
    // Each case pairs a locale with a source and the exact summary expected from it.
    const struct {
        QLocale locale;
        // source refers to the test's own strings, which outlive the array.
        const QString& source;
        const char* summary;
    } cases[] = {
        {QLocale::c(), one, "Imported 1 question, skipped 0"},
        {QLocale::c(), bank, "Imported 2 questions, skipped 1"},
        {french, one, "Imported 1 question, skipped 0"},
        {french, bank, "Imported 2 questions, skipped 1"},
        {german, one, "1 Frage importiert, 0 übersprungen"},
        {german, bank, "2 Fragen importiert, 1 übersprungen"},
    };
    for (const auto& c : cases) {
        // The Language object lives for one pass of the loop only, so each case runs under its own
        // locale.
        const Language language(c.locale);
        // --force is needed because every pass after the first writes over the same exam; it is
        // accepted before the positional arguments.
        const Outcome o =
            Quandrel({QStringLiteral("import"), QStringLiteral("--force"), c.source, exam});
        EXPECT_EQ(o.status, cli::kWritten) << o.err.toStdString();
        EXPECT_EQ(o.Summary().toStdString(), c.summary) << c.locale.name().toStdString();
    }
}

TEST_F(CommandLine, NothingIsWrittenWhenNoQuestionCanBeUsed) {
    const QString essays = dir.WriteBytes(QStringLiteral("essays.gift"), "Write. {}\n");
    // An essay-only bank yields no usable question, so no empty exam is written: the status is
    // kNotWritten and the file is absent.
    const Outcome none = Quandrel({QStringLiteral("import"), essays, exam});
    EXPECT_EQ(none.status, cli::kNotWritten);
    EXPECT_EQ(none.Summary(), QStringLiteral("Imported 0 questions, skipped 1"));
    EXPECT_FALSE(QFileInfo::exists(exam));

    // A missing source fails the same way, and its message names the file.
    const Outcome missing =
        Quandrel({QStringLiteral("import"), dir.Path(QStringLiteral("absent.gift")), exam});
    EXPECT_EQ(missing.status, cli::kNotWritten);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("absent.gift")));
    EXPECT_FALSE(QFileInfo::exists(exam));
}

// A QTI package imports by its extension, and --format qti reads a QTI file
// whatever its name; each skip names the item and its file in the package.
TEST_F(CommandLine, ImportReadsQtiPackagesAndFiles) {
    // A single-choice item whose correct response is the second choice, b.
    const QByteArray item =
        "<assessmentItem identifier=\"q1\" title=\"Sky\"><responseDeclaration identifier=\"R\">"
        "<correctResponse><value>b</value></correctResponse></responseDeclaration><itemBody>"
        "<choiceInteraction responseIdentifier=\"R\" maxChoices=\"1\"><prompt>Which is blue?"
        "</prompt><simpleChoice identifier=\"a\">Grass</simpleChoice><simpleChoice "
        "identifier=\"b\">The sky</simpleChoice></choiceInteraction></itemBody></assessmentItem>";
    // An item with an extended text interaction, which the import cannot use.
    const QByteArray essay =
        "<assessmentItem identifier=\"q2\"><itemBody><extendedTextInteraction "
        "responseIdentifier=\"R\"/></itemBody></assessmentItem>";
    // The package has a .zip name, so its format comes from the extension without --format.
    const QString package = dir.WriteBytes(
        QStringLiteral("course.zip"), zipfiles::Package({{QStringLiteral("items/q1.xml"), item},
                                                         {QStringLiteral("items/q2.xml"), essay}}));
    const Outcome o = Quandrel({QStringLiteral("import"), package, exam});
    EXPECT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    EXPECT_TRUE(
        o.err.startsWith(package + QStringLiteral(":items/q2.xml:1: \"q2\": Skipped: a question of "
                                                  "type \"extendedTextInteraction\"")))
        << o.err.toStdString();
    EXPECT_EQ(o.Summary(), QStringLiteral("Imported 1 question, skipped 1"));
    // The imported question's text is the prompt alone, without the choices.
    EXPECT_EQ(Loaded(exam).questions[0].trimmed(exam::ExamField::QText),
              QStringLiteral("Which is blue?"));

    // A .txt name says nothing of QTI, so --format qti is what makes it read as one; --force
    // replaces the exam just written.
    const QString named = dir.WriteBytes(QStringLiteral("item.txt"), item);
    const Outcome byName =
        Quandrel({QStringLiteral("import"), named, exam, QStringLiteral("--format"),
                  QStringLiteral("qti"), QStringLiteral("--force")});
    EXPECT_EQ(byName.status, cli::kWritten) << byName.err.toStdString();
    EXPECT_EQ(byName.Summary(), QStringLiteral("Imported 1 question, skipped 0"));

    // A damaged package writes nothing and says why.
    QFile::remove(exam);
    // The bytes open with the zip signature but stop short of anything readable.
    const QString damaged = dir.WriteBytes(QStringLiteral("damaged.zip"), "PK\x03\x04 cut short");
    const Outcome bad = Quandrel({QStringLiteral("import"), damaged, exam});
    EXPECT_EQ(bad.status, cli::kNotWritten);
    EXPECT_TRUE(
        bad.err.startsWith(damaged + QStringLiteral(": It is not a readable zip package: ")))
        << bad.err.toStdString();
    // The exam was removed before this run, so its absence shows that the damaged import wrote
    // nothing.
    EXPECT_FALSE(QFileInfo::exists(exam));
}

TEST_F(CommandLine, UsageErrorsEndWithStatusTwoAndWriteNothing) {
    struct Case {
        QStringList args;
        QString message;  // a part of what is said
    };
    // Each case breaks one rule: a missing positional argument, an unknown format, an unknown
    // option, header values the properties window rejects, an extension with no known format, a
    // stats call with too few or too many arguments, and two bare words; bank.doc is written while
    // this array is built.
    const Case cases[] = {
        {{QStringLiteral("import"), bank}, QStringLiteral("expected")},
        {{QStringLiteral("import"), bank, exam, QStringLiteral("--format"), QStringLiteral("doc")},
         QStringLiteral("unknown format")},
        {{QStringLiteral("import"), bank, exam, QStringLiteral("--colour")},
         QStringLiteral("colour")},
        // The properties window's own refusals, with its messages.
        {{QStringLiteral("import"), bank, exam, QStringLiteral("--pass"), QStringLiteral("0")},
         QStringLiteral("A valid pass value is required for this exam")},
        {{QStringLiteral("import"), bank, exam, QStringLiteral("--time"), QStringLiteral("301")},
         QStringLiteral("A valid number of minutes is required for this exam")},
        {{QStringLiteral("import"), bank, exam, QStringLiteral("--name"), QString()},
         QStringLiteral("A name is required for this exam")},
        {{QStringLiteral("import"), bank, exam, QStringLiteral("--name"), QString(300, u'n')},
         QStringLiteral("longer than the 255 characters")},
        {{QStringLiteral("import"), dir.WriteBytes(QStringLiteral("bank.doc"), kBank), exam},
         QStringLiteral("--format")},
        {{QStringLiteral("export"), exam, dir.Path(QStringLiteral("out.doc"))},
         QStringLiteral("--format")},
        {{QStringLiteral("stats")}, QStringLiteral("expected")},
        {{QStringLiteral("stats"), exam, bank}, QStringLiteral("expected")},
        {{QStringLiteral("stats"), exam, QStringLiteral("--colour")}, QStringLiteral("colour")},
        {{QStringLiteral("--bogus")}, QStringLiteral("bogus")},
        {{QStringLiteral("one.dat"), QStringLiteral("two.dat")}, QStringLiteral("two.dat")},
    };
    // Each message is matched case-insensitively, so a capitalised message still matches its part.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Outcome o = Quandrel(c.args);
        EXPECT_EQ(o.status, cli::kUsageError);
        EXPECT_TRUE(o.err.contains(c.message, Qt::CaseInsensitive)) << o.err.toStdString();
        // Checked after every case: none of them may create the exam.
        EXPECT_FALSE(QFileInfo::exists(exam));
    }
}

TEST_F(CommandLine, ExportNotesEachQuestionItLeavesOut) {
    ASSERT_EQ(Quandrel({QStringLiteral("import"), bank, exam}).status, cli::kWritten);
    const QString aiken = dir.Path(QStringLiteral("out.txt"));
    // Aiken holds only one of the two imported questions; the second, the true/false, is skipped
    // and noted as ":question 2:" after the exam path.
    const Outcome o = Quandrel({QStringLiteral("export"), exam, aiken, QStringLiteral("--format"),
                                QStringLiteral("aiken")});
    EXPECT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    EXPECT_EQ(o.Summary(), QStringLiteral("Exported 1 question, skipped 1"));
    EXPECT_TRUE(o.err.startsWith(exam + QStringLiteral(":question 2: "))) << o.err.toStdString();
    // "ANSWER: A" shows the multiple-choice question was written with Paris, its first choice in
    // the source, as the answer.
    EXPECT_TRUE(dir.ReadBytes(QStringLiteral("out.txt")).contains("ANSWER: A"));

    // Exporting from an exam that does not exist writes nothing.
    const Outcome missing =
        Quandrel({QStringLiteral("export"), dir.Path(QStringLiteral("none.dat")),
                  dir.Path(QStringLiteral("x.gift"))});
    EXPECT_EQ(missing.status, cli::kNotWritten);
    EXPECT_FALSE(QFileInfo::exists(dir.Path(QStringLiteral("x.gift"))));
}

// A .zip target is a QTI 2.1 package; --format canvas makes it Canvas's.
TEST_F(CommandLine, ExportWritesQtiPackages) {
    ASSERT_EQ(Quandrel({QStringLiteral("import"), bank, exam}).status, cli::kWritten);
    // entry is looked for in the raw bytes of the archive, where zip stores each entry's name
    // uncompressed.
    const struct {
        QStringList extra;
        const char* target;
        const char* entry;  // a file only this version's package holds
    } cases[] = {
        {{}, "qti.zip", "test.xml"},
        {{QStringLiteral("--format"), QStringLiteral("qti")}, "qti.pkg", "test.xml"},
        {{QStringLiteral("--format"), QStringLiteral("canvas")},
         "canvas.zip",
         "assessment_meta.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const Outcome o =
            Quandrel(QStringList{QStringLiteral("export"), exam, dir.Path(c.target)} + c.extra);
        EXPECT_EQ(o.status, cli::kWritten) << o.err.toStdString();
        // On success the error stream holds the summary and nothing else.
        EXPECT_EQ(o.err, QStringLiteral("Exported 2 questions, skipped 0\n"));
        const QByteArray written = dir.ReadBytes(c.target);
        // Every package starts with the zip local file header signature.
        EXPECT_TRUE(written.startsWith("PK\x03\x04"));
        EXPECT_TRUE(written.contains(c.entry));
    }
}

// The statistics read the memory and never create it: a missing one is empty.
TEST_F(CommandLine, StatsPrintsWhatTheMemoryHoldsOfEachQuestion) {
    // 2001-09-09 10:15 local time.
    const qint64 kRecorded = QDateTime(QDate(2001, 9, 9), QTime(10, 15)).toMSecsSinceEpoch();
    ASSERT_EQ(Quandrel({QStringLiteral("import"), bank, exam}).status, cli::kWritten);
    // The memory is placed in a subfolder that does not exist, so any creation by stats would
    // show.
    const QString memoryFile = dir.Path(QStringLiteral("memory/progress.sqlite"));
    const QStringList stats = {QStringLiteral("stats"), exam, QStringLiteral("--memory"),
                               memoryFile};
    // CSV rows end in CRLF.
    const QString header = QStringLiteral(
        "question,text,seen,missed,percent,last_seen,due,recall,stability,difficulty,p_right,"
        "topic\r\n");

    // With no memory file, each question is listed with its number and text and every other column
    // left empty.
    const Outcome empty = Quandrel(stats);
    EXPECT_EQ(empty.status, cli::kWritten) << empty.err.toStdString();
    EXPECT_EQ(empty.out, header + QStringLiteral("1,What is the capital of France?,,,,,,,,,,\r\n"
                                                 "2,The sun is a star.,,,,,,,,,,\r\n"));
    EXPECT_EQ(empty.Summary(), QStringLiteral("Seen 0 of 2, mastered 0, due now 0"));
    // Not even the folder is created.
    EXPECT_FALSE(QFileInfo::exists(dir.Path(QStringLiteral("memory"))));
    // Nor is the user's own memory created.
    ASSERT_EQ(Quandrel({QStringLiteral("stats"), exam}).status, cli::kWritten);
    // Both the default memory file and its folder must be absent after a stats run without
    // --memory.
    EXPECT_FALSE(QFileInfo::exists(memory::defaultPath()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(memory::defaultPath()).absolutePath()));

    {
        // The store lives in its own block, so it is destroyed before the command reads the same
        // file.
        memory::Store store(memoryFile);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        const std::vector<memory::Key> keys = memory::keysOf(Loaded(exam));
        // Records one wrong answer (false) for the second question, the true/false, at kRecorded.
        ASSERT_TRUE(store.record({{keys[1], false}}, kRecorded, UtcScheduler()).ok());
    }
    // A date alone is the exam's time of day, 09:00 unset: 2 days 22:45 after
    // one Again, recall (1 + F·2.9479/0.212)^-0.1542, due since the day
    // before; a true/false question is right half the time without it.
    const Outcome known =
        Quandrel(stats + QStringList{QStringLiteral("--at"), QStringLiteral("2001-09-12")});
    EXPECT_EQ(known.status, cli::kWritten) << known.err.toStdString();
    const QStringList lines = known.out.split(QStringLiteral("\r\n"));
    // Four parts: the header, two rows, and the empty string after the last CRLF.
    ASSERT_EQ(lines.size(), 4) << known.out.toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("1,What is the capital of France?,,,,,,,,,,"));
    // seen 1, missed 1, percent 0.00, then the last-seen time, checked only up to its hour.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2,The sun is a star.,1,1,0.00,2001-09-09T10:")))
        << lines[2].toStdString();
    // due reads "now" because the due moment has passed; the fields after it are recall,
    // stability, difficulty, p_right, and an empty topic.
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(",now,0.6612,0.2120,6.4133,0.8306,")))
        << lines[2].toStdString();
    // The same moment written with its time must print exactly the same CSV as the date alone.
    const Outcome atNine =
        Quandrel(stats + QStringList{QStringLiteral("--at"), QStringLiteral("2001-09-12T09:00")});
    EXPECT_EQ(atNine.out, known.out);
    EXPECT_EQ(known.Summary(), QStringLiteral("Seen 1 of 2, mastered 0, due now 1"));

    // The same evening it has faded for 12:45 already, and it is not due.
    const Outcome evening =
        Quandrel(stats + QStringList{QStringLiteral("--at"), QStringLiteral("2001-09-09T23:00")});
    EXPECT_TRUE(evening.out.contains(QStringLiteral(",0.8259,0.2120,6.4133,0.9130,\r\n")))
        << evening.out.toStdString();
    EXPECT_EQ(evening.Summary(), QStringLiteral("Seen 1 of 2, mastered 0, due now 0"));

    // A day-first date is refused as a usage error before any CSV is printed.
    const Outcome badDate =
        Quandrel(stats + QStringList{QStringLiteral("--at"), QStringLiteral("12/09/2001")});
    EXPECT_EQ(badDate.status, cli::kUsageError);
    EXPECT_TRUE(badDate.err.contains(QStringLiteral("\"12/09/2001\" is not a date")))
        << badDate.err.toStdString();
    EXPECT_TRUE(badDate.out.isEmpty());
}

// The recall printed is read with the weights kept in the memory.
TEST_F(CommandLine, StatsReadRecallWithTheWeightsKeptInTheMemory) {
    ASSERT_EQ(Quandrel({QStringLiteral("import"), bank, exam}).status, cli::kWritten);
    const QString memoryFile = dir.Path(QStringLiteral("progress.sqlite"));
    // The same calendar serves the store and the expected values computed below.
    const base::Calendar calendar = base::Calendar::system();
    const qint64 recorded = QDateTime(QDate(2001, 9, 9), QTime(10, 15)).toMSecsSinceEpoch();
    const qint64 at = QDateTime(QDate(2001, 9, 12), QTime(9, 0)).toMSecsSinceEpoch();
    const memory::Key key = memory::keysOf(Loaded(exam))[1];
    memory::Weights fitted;
    fitted.w[20] = 0.5;  // a curve that falls faster
    memory::Recall recalled;
    {
        memory::Store store(memoryFile);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        ASSERT_TRUE(store.record({{key, false}}, recorded, memory::Scheduler(calendar)).ok());
        // Adopting the fitted weights stores them in the memory, where stats must then find them.
        ASSERT_TRUE(store.adoptWeights({.weights = fitted}, calendar).ok());
        // recalled takes the key's stored state, so the expected recall can be computed apart from
        // the command.
        ASSERT_TRUE(store.recall({key}, recalled).ok());
    }
    const Outcome o = Quandrel({QStringLiteral("stats"), exam, QStringLiteral("--memory"),
                                memoryFile, QStringLiteral("--at"), QStringLiteral("2001-09-12")});
    ASSERT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    // value(2) is the second question's row and section 7 its eighth field, recall; value gives an
    // empty string if the row is missing, so the comparison fails instead of crashing.
    const QString recall = o.out.split(QStringLiteral("\r\n")).value(2).section(u',', 7, 7);
    // Recall at 09:00 on the --at date, printed with four decimals as the command does, under the
    // given weights.
    const auto shown = [&](const memory::Weights& w) {
        return QString::number(memory::Scheduler(calendar, w).recallAt(recalled.at(key), at), 'f',
                               4);
    };
    EXPECT_EQ(recall, shown(fitted)) << o.out.toStdString();
    // The default weights must give a different figure, or this test could not tell which weights
    // were used.
    EXPECT_NE(recall, shown(memory::Weights{}));
}

TEST_F(CommandLine, StatsFailsWhenTheExamOrTheMemoryCannotBeRead) {
    // A missing exam fails as not written, names the file and prints no CSV.
    const Outcome noExam =
        Quandrel({QStringLiteral("stats"), dir.Path(QStringLiteral("none.dat"))});
    EXPECT_EQ(noExam.status, cli::kNotWritten);
    EXPECT_TRUE(noExam.err.contains(QStringLiteral("none.dat"))) << noExam.err.toStdString();
    EXPECT_TRUE(noExam.out.isEmpty());

    ASSERT_EQ(Quandrel({QStringLiteral("import"), bank, exam}).status, cli::kWritten);
    // 2048 bytes of '!' are no database the store can open.
    const QByteArray damaged(2048, '!');
    const QString memoryFile = dir.WriteBytes(QStringLiteral("progress.sqlite"), damaged);
    const Outcome badMemory =
        Quandrel({QStringLiteral("stats"), exam, QStringLiteral("--memory"), memoryFile});
    EXPECT_EQ(badMemory.status, cli::kNotWritten);
    EXPECT_TRUE(
        badMemory.err.startsWith(QStringLiteral("Cannot open the question memory ") + memoryFile))
        << badMemory.err.toStdString();
    EXPECT_TRUE(badMemory.out.isEmpty());
    // The damaged file is left byte for byte as it was.
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("progress.sqlite")), damaged);
}

TEST(CommandLineWords, CommandsAndTheWindowAreToldApart) {
    struct Case {
        QStringList rest;
        bool command;
        QString examToOpen;
    };
    const Case cases[] = {
        {{}, false, {}},
        {{QStringLiteral("exam.dat")}, false, QStringLiteral("exam.dat")},
        {{QStringLiteral("import"), QStringLiteral("a.gift"), QStringLiteral("b.dat")}, true, {}},
        {{QStringLiteral("export")}, true, {}},
        {{QStringLiteral("stats"), QStringLiteral("exam.dat")}, true, {}},
        {{QStringLiteral("--help")}, true, {}},
        {{QStringLiteral("--version")}, true, {}},
        {{QStringLiteral("a.dat"), QStringLiteral("b.dat")}, true, {}},
        // A word that names no file is a mistyped command; a name with a
        // folder or an extension, or one that is there, is an exam to open.
        {{QStringLiteral("frobnicate")}, true, {}},
        {{QStringLiteral("missing.dat")}, false, QStringLiteral("missing.dat")},
        {{QStringLiteral("exams/missing")}, false, QStringLiteral("exams/missing")},
        {{QStringLiteral("nets")}, false, QStringLiteral("nets")},
    };
    // "nets" is an exam file without an extension in the current folder.
    TempDir dir;
    // Only the existence of a file by that name matters here, not its contents.
    dir.WriteBytes(QStringLiteral("nets"), QByteArray(3637, ' '));
    // The working folder is saved and restored, since the lookup of bare names depends on it.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.Folder()));
    for (const Case& c : cases) {
        // args[0] is the program's own name, as in argv, and is never taken as a command word.
        const QStringList args = QStringList{QStringLiteral("quandrel")} + c.rest;
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_EQ(cli::isCommand(args), c.command);
        EXPECT_EQ(cli::examToOpen(args).value_or(QString()), c.examToOpen);
    }
    QDir::setCurrent(before);
    // An unknown word fails as a usage error with exactly two lines on stderr and nothing on
    // stdout.
    const Outcome unknown = Quandrel({QStringLiteral("frobnicate")});
    EXPECT_EQ(unknown.status, cli::kUsageError);
    EXPECT_EQ(unknown.err, QStringLiteral("quandrel: unknown command \"frobnicate\"\n"
                                          "Run \"quandrel --help\" for help.\n"));
    EXPECT_TRUE(unknown.out.isEmpty());
    const Outcome help = Quandrel({QStringLiteral("--help")});
    EXPECT_EQ(help.status, cli::kWritten);
    EXPECT_TRUE(help.out.contains(QStringLiteral("quandrel import SOURCE EXAM.dat")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("quandrel stats EXAM.dat")));
    // Help for a single command lists options that only that command has.
    const Outcome importHelp = Quandrel({QStringLiteral("import"), QStringLiteral("--help")});
    EXPECT_EQ(importHelp.status, cli::kWritten);
    EXPECT_TRUE(importHelp.out.contains(QStringLiteral("--exam-version")));
}

// The help names its place holders and the values of its options in the
// user's language.
TEST_F(CommandLine, HelpNamesItsValuesInTheUsersLanguage) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct {
        QLocale locale;
        const char* command;
        // Texts that must each appear somewhere in that command's help.
        std::vector<const char*> shown;
    } cases[] = {
        {QLocale::c(),
         "import",
         {"quandrel import SOURCE EXAM.dat [options]", "--time <minutes>",
          "--description-file <file>", "--questions <count>", "--pass <percent>", "--name <text>",
          "--format <format>"}},
        {QLocale::c(),
         "stats",
         {"quandrel stats EXAM.dat [options]", "--memory <file>", "--at <date>"}},
        {QLocale::c(), "forecast", {"--date <date>", "--questions <count>", "--memory <file>"}},
        {QLocale::c(),
         "fit",
         {"quandrel fit [options]", "--memory <file>", "--dry-run", "--weights"}},
        {german,
         "import",
         {"quandrel import QUELLE PRÜFUNG.dat [Optionen]", "--time <Minuten>",
          "--description-file <Datei>", "--questions <Anzahl>", "--pass <Prozent>", "--name <Text>",
          "--format <Format>", "„Importiert"}},
        {german, "export", {"quandrel export PRÜFUNG.dat ZIEL [Optionen]"}},
        {german,
         "stats",
         {"quandrel stats PRÜFUNG.dat [Optionen]", "--memory <Datei>", "--at <Zeitpunkt>",
          "(Standard:"}},
        {german,
         "forecast",
         {"quandrel forecast PRÜFUNG.dat [Optionen]", "--date <Zeitpunkt>", "--questions <Anzahl>",
          "--memory <Datei>"}},
        {german, "fit", {"quandrel fit [Optionen]", "--memory <Datei>", "(Standard:"}},
    };
    for (const auto& c : cases) {
        const Language language(c.locale);
        const Outcome help = Quandrel({QString::fromLatin1(c.command), QStringLiteral("--help")});
        EXPECT_EQ(help.status, cli::kWritten);
        for (const char* text : c.shown) {
            EXPECT_TRUE(help.out.contains(QString::fromUtf8(text)))
                << c.locale.name().toStdString() << " " << c.command << ": " << text << "\n"
                << help.out.toStdString();
        }
    }
    // Without a command, the general help still shows import's translated syntax line.
    const Language language(german);
    EXPECT_TRUE(Quandrel({QStringLiteral("--help")})
                    .out.contains(QStringLiteral("quandrel import QUELLE PRÜFUNG.dat [Optionen]")));
}

// The German usage, printed without a command, fits a terminal of 80 columns.
TEST_F(CommandLine, GermanUsageFitsEightyColumns) {
    const Language german(QLocale(QLocale::German, QLocale::Germany));
    const Outcome help = Quandrel({QStringLiteral("--help")});
    ASSERT_EQ(help.status, cli::kWritten);
    ASSERT_TRUE(help.out.startsWith(QStringLiteral("Aufruf:"))) << help.out.toStdString();
    // QString::size counts UTF-16 units, which for German letters such as umlauts is one per
    // character.
    for (const QString& line : help.out.split(u'\n')) {
        EXPECT_LE(line.size(), 80) << line.toStdString();
    }
}

// Each command's help tells what the command does, under its syntax, in
// English and in German.
TEST(CommandLineWords, EachCommandsHelpSaysWhatItDoes) {
    const struct {
        const char* command;
        const char* syntax;
        const char* description;
    } commands[] = {
        {"import", "quandrel import SOURCE EXAM.dat [options]",
         "Makes an exam of a question bank."},
        {"export", "quandrel export EXAM.dat TARGET [options]",
         "Writes an exam's questions to a question bank."},
        {"stats", "quandrel stats EXAM.dat [options]",
         "Prints what the question memory holds of each of an exam's questions, as CSV."},
        {"fit", "quandrel fit [options]",
         "Fits the memory model's weights to the reviews in the question memory and puts them in "
         "force when they predict each question's reviews, fitted without that question, better "
         "than the weights in force. Prints how both did, and why the fit was adopted or not, as "
         "CSV."},
    };
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        const Language language(locale);
        for (const auto& c : commands) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(locale.name(), c.command).toStdString());
            // The description is translated here in the CommandLine context, giving the same
            // string the help must print.
            const QString description = QCoreApplication::translate("CommandLine", c.description);
            // Under German the translation must exist, shown by its differing from the English.
            if (locale != QLocale::c()) {
                EXPECT_NE(description, QString::fromUtf8(c.description));
            }
            // -h is the short form of --help.
            const Outcome help = Quandrel({QString::fromLatin1(c.command), QStringLiteral("-h")});
            ASSERT_EQ(help.status, cli::kWritten);
            // The help's layout: syntax, a blank line, the description, a blank line, then a
            // heading ending in a colon.
            const QStringList lines = help.out.split(u'\n');
            ASSERT_GT(lines.size(), 4) << help.out.toStdString();
            EXPECT_EQ(lines[0], QCoreApplication::translate("CommandLine", c.syntax));
            EXPECT_EQ(lines[1], QString());
            EXPECT_EQ(lines[2], description) << help.out.toStdString();
            EXPECT_EQ(lines[3], QString());
            EXPECT_TRUE(lines[4].endsWith(u':')) << help.out.toStdString();  // "Options:"
        }
    }
}

// The program itself runs a command without any display.
TEST_F(CommandLine, TheProgramImportsWithoutADisplay) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these variables removed the program has no display to connect to and no platform named
    // for it.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUANDREL_BINARY_DIR "/src/quandrel"),
                  {QStringLiteral("import"), bank, exam});
    // Waits at most a minute for the program to finish.
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), cli::kWritten);
    // The summary goes to stderr.
    EXPECT_TRUE(program.readAllStandardError().contains("Imported 2 questions, skipped 1"));
    EXPECT_EQ(Loaded(exam).last(), 1);

    // The same QProcess runs again, started only after the previous run has finished.
    program.start(QStringLiteral(QUANDREL_BINARY_DIR "/src/quandrel"),
                  {QStringLiteral("stats"), exam});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), cli::kWritten);
    EXPECT_TRUE(program.readAllStandardOutput().startsWith("question,text,seen,"));

    program.start(QStringLiteral(QUANDREL_BINARY_DIR "/src/quandrel"),
                  {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().startsWith("Quandrel 1.2"));
}

}  // namespace

namespace {

// The manual page names every option a help text prints, so the two cannot
// drift apart, and groff reads it without a warning.
TEST(ManualPage, NamesEveryOptionTheHelpPrintsAndReadsCleanly) {
    const QString page = QStringLiteral(QUANDREL_SOURCE_DIR "/resources/quandrel.1");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // The page writes each hyphen of an option as "\-".
    const QString text =
        QString::fromUtf8(file.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));

    QStringList options;
    // Matches a word of one or two hyphens and a lowercase letter not preceded by a word character
    // or hyphen, so the tail of "--exam-version" is not taken as an option of its own.
    const QRegularExpression option(QStringLiteral("(?<![\\w-])(--?[a-z][a-z-]*)"));
    // The general help and every command's help; the options they print are gathered once each.
    for (const QStringList& asked : {QStringList{QStringLiteral("--help")},
                                     {QStringLiteral("import"), QStringLiteral("--help")},
                                     {QStringLiteral("export"), QStringLiteral("--help")},
                                     {QStringLiteral("stats"), QStringLiteral("--help")},
                                     {QStringLiteral("forecast"), QStringLiteral("--help")},
                                     {QStringLiteral("fit"), QStringLiteral("--help")},
                                     {QStringLiteral("topics"), QStringLiteral("--help")},
                                     {QStringLiteral("record"), QStringLiteral("--help")}}) {
        const Outcome help = Quandrel(asked);
        ASSERT_EQ(help.status, cli::kWritten) << asked.join(u' ').toStdString();
        for (const QRegularExpressionMatch& m : option.globalMatch(help.out)) {
            if (!options.contains(m.captured(1))) options << m.captured(1);
        }
    }
    // At least 13 distinct options, so a matcher that finds almost nothing cannot let the check
    // pass emptily.
    EXPECT_GE(options.size(), 13) << options.join(u' ').toStdString();
    for (const QString& o : options) {
        // Each option must appear in the page as a whole word, not only as the start of a longer
        // option.
        EXPECT_TRUE(text.contains(QRegularExpression(
            QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(o)))))
            << o.toStdString() << " is not in the manual page";
    }

    QProcess groff;
    // -ww turns on every warning and -z discards the formatted output, so only warnings reach
    // stderr.
    groff.start(QStringLiteral("groff"),
                {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z"), page});
    ASSERT_TRUE(groff.waitForFinished(30000)) << "groff did not run";
    EXPECT_EQ(groff.exitCode(), 0);
    // Any warning at all fails the test.
    EXPECT_EQ(groff.readAllStandardError(), QByteArray());
}

// The first match of `pattern` in the file at `path` under the source tree.
QString FirstIn(const char* path, const char* pattern) {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/") + QLatin1String(path));
    // A file that cannot be opened gives a text naming it, which never equals a version, so the
    // comparison fails and shows the path.
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("(no %1)").arg(path);
    // With no match, captured(1) gives an empty string.
    return QRegularExpression(QLatin1String(pattern))
        .match(QString::fromUtf8(file.readAll()))
        .captured(1);
}

// The version the program reports is the one its Debian package, its
// software-centre listing (newest release first) and its manual page name.
TEST(Version, TheProgramItsPackageAndItsListingsAgree) {
    QProcess program;
    program.start(QStringLiteral(QUANDREL_BINARY_DIR "/src/quandrel"),
                  {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString reported = QString::fromUtf8(program.readAllStandardOutput()).trimmed();
    ASSERT_TRUE(reported.startsWith(QStringLiteral("Quandrel "))) << reported.toStdString();
    // Drops the nine characters of "Quandrel ".
    const QString version = reported.mid(9);
    // The version of the changelog's first entry, in parentheses after the package name.
    EXPECT_EQ(FirstIn("debian/changelog", R"re(^quandrel \(([^)]*)\))re"), version);
    EXPECT_EQ(FirstIn("resources/example.quandrel.Quandrel.metainfo.xml",
                      R"re(<release version="([^"]*)")re"),
              version);
    // (?m) lets ^ match at each line start, so the .TH line is found wherever it sits in the page.
    EXPECT_EQ(
        FirstIn("resources/quandrel.1", R"re((?m)^\.TH QUANDREL 1 "[^"]*" "Quandrel ([^"]*)")re"),
        version);
}

}  // namespace
