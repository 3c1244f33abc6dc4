// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#include "ChildStep.h"
#include "TempDir.h"
#include "core/edit/QuestionCheck.h"
#include "core/exam/ExamStore.h"
#include "core/interchange/Import.h"

using namespace interchange;

namespace {

Question Mc(const QString& text, const QString& a, const QString& b, int right = 0) {
    Question q;
    q.line = 3;
    q.fields.type = exam::QuestionType::MultipleChoice;
    q.fields.question = text;
    q.fields.choices[0] = a;
    q.fields.choices[1] = b;
    q.fields.answers.options[right] = true;
    q.fields.explanation = QStringLiteral("Because.");
    return q;
}

Question Fill(const QString& answer) {
    Question q;
    q.line = 7;
    q.fields.type = exam::QuestionType::FillIn;
    q.fields.question = QStringLiteral("Capital of France?");
    q.fields.answers.fill = answer;
    q.fields.explanation = QStringLiteral("It is.");
    return q;
}

// Wraps one question in a Parsed with no reader notes and nothing skipped, so every note and skip
// comes from importBank.
Parsed One(const Question& q) {
    Parsed p;
    p.questions.push_back(q);
    return p;
}

}  // namespace

// The expected record is built by the editor's own storeQuestion from the same fields, so an
// imported question must match what the editor would store byte for byte.
TEST(Import, StoresTheRecordTheEditorWouldStore) {
    Question q =
        Mc(QStringLiteral("Two\nlines\rhere"), QStringLiteral("x"), QStringLiteral("y"), 1);
    q.picture = QStringLiteral("map.png");
    const Imported out = importBank(One(q));
    ASSERT_EQ(out.records.size(), 1u);
    EXPECT_EQ(out.imported, 1);
    EXPECT_EQ(out.skipped, 0);
    EXPECT_TRUE(out.notes.empty());

    edit::QuestionFields f = q.fields;
    f.qType = exam::QuestionType::MultipleChoice;
    // Import sets qType as the editor does and turns each bare "\n" and bare "\r" into "\r\n".
    f.question = QStringLiteral("Two\r\nlines\r\nhere");
    exam::ExamRecord expected = exam::ExamRecord::blank();
    edit::storeQuestion(expected, f, QStringLiteral("B"), QStringLiteral("map.png"));
    EXPECT_EQ(out.records[0], expected);
    // With right = 1 the key is "B", and it lands in the FillAnswer field of a multiple-choice
    // record.
    EXPECT_EQ(out.records[0].trimmed(exam::ExamField::FillAnswer), "B");
}

TEST(Import, SuppliesAMissingExplanationAndCountsIt) {
    struct Case {
        QString explanation, feedback, stored;
        int supplied;
    };
    // A given explanation wins and the feedback is ignored. A blank one, spaces included, takes
    // the right-answer feedback with its line ends turned into "\r\n". If both are blank, a fixed
    // sentence is stored. Either supply counts once in explanationsSupplied.
    const Case cases[] = {
        {"Given.", "Feedback.", "Given.", 0},
        {"", "Right\nanswer feedback.", "Right\r\nanswer feedback.", 1},
        {"   ", "", "No explanation was given.", 1},
        {"", "  ", "No explanation was given.", 1},
    };
    for (const Case& c : cases) {
        Question q = Fill(QStringLiteral("Paris"));
        q.fields.explanation = c.explanation;
        q.rightFeedback = c.feedback;
        const Imported out = importBank(One(q));
        ASSERT_EQ(out.records.size(), 1u) << c.explanation.toStdString();
        EXPECT_EQ(out.records[0].trimmed(exam::ExamField::Explanation), c.stored);
        EXPECT_EQ(out.explanationsSupplied, c.supplied);
    }
}

// Each limit is tried at its width and one over: text 1000, choice 255, answer 100, picture name
// 25. One over skips the whole question with one note at its line, naming the field, its length
// and the limit; the text is never cut.
TEST(Import, SkipsAQuestionTextTooLongForItsFieldAndNeverCutsIt) {
    struct Case {
        const char* name;
        Question q;
        bool kept;
        QString note;
    };
    const auto withChoice = [](int width) {
        Question q = Mc(QStringLiteral("Q"), QStringLiteral("a"), QString(width, u'b'));
        return q;
    };
    const auto withText = [](int width) { return Mc(QString(width, u'q'), "a", "b"); };
    // The name is width - 4 'p' characters plus ".png", so it is exactly width long; 26 gives 22
    // p's.
    const auto withPicture = [](int width) {
        Question q = Mc("Q", "a", "b");
        q.picture = QString(width - 4, u'p') + ".png";
        return q;
    };
    const Case cases[] = {
        {"text 1000", withText(1000), true, {}},
        {"text 1001", withText(1001), false,
         "Skipped: the question text has 1001 characters, more than its 1000"},
        {"choice 255", withChoice(255), true, {}},
        {"choice 256", withChoice(256), false,
         "Skipped: the choice B has 256 characters, more than its 255"},
        {"answer 100", Fill(QString(100, u'a')), true, {}},
        {"answer 101", Fill(QString(101, u'a')), false,
         "Skipped: the answer has 101 characters, more than its 100"},
        {"picture 25", withPicture(25), true, {}},
        {"picture 26", withPicture(26), false,
         "Skipped: the picture name has 26 characters, more than its 25"},
    };
    for (const Case& c : cases) {
        const Imported out = importBank(One(c.q));
        EXPECT_EQ(out.records.size(), c.kept ? 1u : 0u) << c.name;
        EXPECT_EQ(out.skipped, c.kept ? 0 : 1) << c.name;
        if (!c.kept) {
            ASSERT_EQ(out.notes.size(), 1u) << c.name;
            // The note's where is the question's source line: 3 for Mc, 7 for Fill.
            EXPECT_EQ(out.notes[0].where, c.q.line);
            EXPECT_EQ(out.notes[0].text, c.note) << c.name;
        } else {
            EXPECT_TRUE(out.notes.empty()) << c.name;
        }
    }
}

// The explanation alone may be cut: at its last blank among the first 997
// characters, or hard at 997, and marked with "..." to fit its 1000.
TEST(Import, ShortensAnExplanationTooLongForItsFieldAndKeepsTheQuestion) {
    // 990 'w', a blank, "word", CR LF, "next", a blank and 1000 'x' make 2002 characters. The last
    // blank among the first 997 (offsets 0-996) is the LF at 996. The cut drops it and the CR
    // before it, leaving 995 characters, which grow to 998 with "...".
    const QString words =
        QString(990, u'w') + QStringLiteral(" word\r\nnext ") + QString(1000, u'x');
    struct Case {
        const char* name;
        QString explanation, feedback, stored, note;
    };
    // In "blank at 997" the blank at offset 996 lies inside, so the cut gives 996 + 3 = 999. In
    // "blank just past 997" the blank at offset 997 lies outside, so a hard cut gives 997 + 3 =
    // 1000. In "feedback" the empty explanation takes the 1500-character feedback, which is then
    // cut like any explanation.
    const Case cases[] = {
        {"fits", QString(1000, u'e'), {}, QString(1000, u'e'), {}},
        {"no blank",
         QString(1999, u'e'),
         {},
         QString(997, u'e') + "...",
         "The explanation was shortened from 1999 to 1000 characters"},
        // A line end is a blank too; the blanks before the cut go with it.
        {"blanks",
         words,
         {},
         QString(990, u'w') + " word...",
         "The explanation was shortened from 2002 to 998 characters"},
        {"blank at 997",
         QString(996, u'e') + " " + QString(10, u'x'),
         {},
         QString(996, u'e') + "...",
         "The explanation was shortened from 1007 to 999 characters"},
        {"blank just past 997",
         QString(997, u'e') + " " + QString(10, u'x'),
         {},
         QString(997, u'e') + "...",
         "The explanation was shortened from 1008 to 1000 characters"},
        {"feedback",
         {},
         QString(1500, u'f'),
         QString(997, u'f') + "...",
         "The explanation was shortened from 1500 to 1000 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Question q = Fill("Paris");
        q.fields.explanation = c.explanation;
        q.rightFeedback = c.feedback;
        const Imported out = importBank(One(q));
        ASSERT_EQ(out.records.size(), 1u);
        EXPECT_EQ(out.skipped, 0);
        EXPECT_EQ(out.records[0].trimmed(exam::ExamField::Explanation), c.stored);
        // However it is cut, the stored explanation never exceeds its 1000-character field.
        EXPECT_LE(c.stored.size(), 1000);
        EXPECT_EQ(out.records[0].trimmed(exam::ExamField::QText), "Capital of France?");
        if (c.note.isEmpty()) {
            EXPECT_TRUE(out.notes.empty());
        } else {
            ASSERT_EQ(out.notes.size(), 1u);
            // An explanation note, like a skip note, carries the question's line, 7 for Fill.
            EXPECT_EQ(out.notes[0].where, 7);
            EXPECT_EQ(out.notes[0].text, c.note);
        }
    }

    // A question skipped for another reason gets no note about its explanation.
    Question refused = Fill("   ");
    // This explanation would need shortening, but the blank answer refuses the question first, so
    // only the skip note is made.
    refused.fields.explanation = QString(1200, u'e');
    const Imported out = importBank(One(refused));
    EXPECT_EQ(out.skipped, 1);
    ASSERT_EQ(out.notes.size(), 1u);
    EXPECT_EQ(out.notes[0].text, "Skipped: No answer has been given for this question");
}

// A run cannot ask a multiple-choice question with one choice, nor can the
// other programs read it: it is left out whatever the source's format.
TEST(Import, SkipsAMultipleChoiceQuestionWithFewerThanTwoChoices) {
    const QByteArray csvHeader = "type,question,A,B,C,D,E,answer,explanation,picture\n";
    const auto moodle = [](const char* type, const QByteArray& answers) {
        return "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"multichoice\"><name><text>n"
               "</text></name><questiontext format=\"plain_text\"><text>Pick</text>"
               "</questiontext><single>" +
               QByteArray(type) + "</single>" + answers + "</question>\n</quiz>\n";
    };
    const QByteArray two =
        "<answer fraction=\"100\"><text>a</text></answer>"
        "<answer fraction=\"0\"><text>b</text></answer>";
    struct Case {
        const char* name;
        Format format;
        QByteArray source;
        int imported;
    };
    // Each reader gives a one-choice question that the common step then refuses, so a skip is
    // counted and noted whatever the format; the two-choice cases import.
    const Case cases[] = {
        {"Aiken one", Format::Aiken, "Only one?\nA) Only answer\nANSWER: A\n", 0},
        {"Aiken two", Format::Aiken, "Two?\nA) One\nB) Other\nANSWER: A\n", 1},
        {"CSV MC", Format::Csv, csvHeader + "MC,Only one?,a,,,,,A,E,\n", 0},
        {"CSV MA", Format::Csv, csvHeader + "MA,Only one?,a,,,,,A,E,\n", 0},
        {"CSV two", Format::Csv, csvHeader + "MA,Two?,a,b,,,,A,E,\n", 1},
        {"XML MC", Format::MoodleXml,
         moodle("true", "<answer fraction=\"100\"><text>a</text></answer>"), 0},
        {"XML MA", Format::MoodleXml,
         moodle("false", "<answer fraction=\"100\"><text>a</text></answer>"), 0},
        {"XML two", Format::MoodleXml, moodle("true", two), 1},
        {"GIFT one", Format::Gift, "Only one?{~%100%a}\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Imported out = importBank(read(c.format, c.source));
        EXPECT_EQ(out.imported, c.imported);
        EXPECT_EQ(out.skipped, 1 - c.imported);
        if (c.imported == 0) {
            ASSERT_EQ(out.notes.size(), 1u);
            EXPECT_EQ(out.notes[0].where, c.format == Format::Csv         ? 2
                                          : c.format == Format::MoodleXml ? 3
                                                                          : 1);
            EXPECT_TRUE(out.notes[0].text.startsWith("Skipped: "))
                << out.notes[0].text.toStdString();
        }
    }
    // The common step says why, for a source that gives one choice.
    const Imported one = importBank(One(Mc("Q", "a", "")));
    ASSERT_EQ(one.notes.size(), 1u);
    EXPECT_EQ(one.notes[0].text, "Skipped: the question has fewer than two choices");
}

// Characters Windows-1252 holds are stored as they are; the others each become "?". Characters
// were replaced in both the text and choice B, yet a single note covers the question.
TEST(Import, StoresCharactersOutsideTheCodePageAsQuestionMarks) {
    // A character beyond 16 bits is one "?", not two.
    Question q =
        Mc(QStringLiteral("Caf\u00e9 \u20ac \u0416 ") + QString::fromUtf8("\xF0\x9F\x98\x80"),
           QStringLiteral("\u201cquoted\u201d"), QStringLiteral("\u4e2d"));
    const Imported out = importBank(One(q));
    ASSERT_EQ(out.records.size(), 1u);
    EXPECT_EQ(out.records[0].trimmed(exam::ExamField::QText),
              QStringLiteral("Caf\u00e9 \u20ac ? ?"));
    EXPECT_EQ(out.records[0].trimmed(exam::ExamField::ChoiceA),
              QStringLiteral("\u201cquoted\u201d"));
    EXPECT_EQ(out.records[0].trimmed(exam::ExamField::ChoiceB), "?");
    ASSERT_EQ(out.notes.size(), 1u);
    EXPECT_EQ(out.notes[0].text, "Characters outside Windows-1252 were stored as \"?\"");

    // Text entirely within the code page gets no note.
    const Imported plain = importBank(One(Mc("Why?", "a", "b")));
    EXPECT_TRUE(plain.notes.empty());
}

// Four questions the editor would refuse and one good one. The reader's own 2 skips make 6 in all.
TEST(Import, SkipsAQuestionTheEditorWouldRefuseWithItsMessage) {
    Question noAnswer = Mc("Q", "a", "b");
    noAnswer.fields.answers.options = {};
    // Choice B is blank while C is filled, which leaves a blank choice in the middle.
    Question gap = Mc("Q", "a", "");
    gap.fields.choices[2] = "c";
    Question blankFill = Fill("   ");
    Question noText = Mc("  ", "a", "b");
    Parsed p;
    p.notes.push_back({9, "Reader note"});
    p.skipped = 2;
    for (const Question& q : {noAnswer, gap, blankFill, noText}) p.questions.push_back(q);
    p.questions.push_back(Fill("Paris"));
    const Imported out = importBank(p);
    EXPECT_EQ(out.imported, 1);
    EXPECT_EQ(out.skipped, 6);
    ASSERT_EQ(out.notes.size(), 5u);
    // By line, the reader's note among them.
    EXPECT_EQ(out.notes[0].text, "Skipped: No answer provided for this question");
    EXPECT_EQ(out.notes[1].text,
              "Skipped: A blank choice is present in the middle of the question. Only choices "
              "at the end may be blank.");
    EXPECT_EQ(out.notes[2].text, "Skipped: No question has been given for this question");
    EXPECT_EQ(out.notes[3].text, "Skipped: No answer has been given for this question");
    EXPECT_EQ(out.notes[3].where, 7);
    EXPECT_EQ(out.notes[4].text, "Reader note");
}

// map.png and same.png are already in the folder before the pictures are written.
TEST(Import, WritesEmbeddedPicturesBesideTheExamWithoutReplacingOthers) {
    TempDir dir;
    dir.WriteBytes("map.png", "old map");
    dir.WriteBytes("same.png", "same bytes");
    Parsed p;
    const auto embedded = [&p](const QString& name, const QByteArray& bytes) {
        Question q = Mc("Q", "a", "b");
        // Each question's line is its position plus one, so the notes below name questions 1 to 5.
        q.line = static_cast<int>(p.questions.size()) + 1;
        q.picture = name;
        q.pictureBytes = bytes;
        p.questions.push_back(q);
    };
    embedded("new.png", "new bytes");
    embedded("map.png", "other map");
    embedded("same.png", "same bytes");
    embedded("a/very/long/folder/a-picture-name-far-too-long.jpeg", "long");
    embedded("map.png", "third map");
    Imported out = importBank(p);
    // importBank keeps all five embedded pictures, duplicate names included; writePictures then
    // chooses each file name against the folder and puts it in the record.
    ASSERT_EQ(out.pictures.size(), 5u);
    writePictures(out, dir.Folder());

    const auto picture = [&out](int i) {
        return out.records[i].trimmed(exam::ExamField::PictureFile);
    };
    // Traced: new.png is free and is written as it is. The first map.png differs from the one on
    // disk, so it becomes map-2.png and the old file stays. same.png has identical bytes, so the
    // name is reused without a note. The long path loses its folders, and its stem is cut to 20
    // characters so that with ".jpeg" it fits 25. The last map.png differs too and becomes
    // map-3.png, since map-2 is taken.
    EXPECT_EQ(picture(0), "new.png");
    EXPECT_EQ(dir.ReadBytes("new.png"), "new bytes");
    EXPECT_EQ(picture(1), "map-2.png");
    EXPECT_EQ(dir.ReadBytes("map.png"), "old map");
    EXPECT_EQ(dir.ReadBytes("map-2.png"), "other map");
    EXPECT_EQ(picture(2), "same.png");
    EXPECT_EQ(picture(3), "a-picture-name-far-t.jpeg");
    EXPECT_LE(picture(3).size(), kPictureNameWidth);
    EXPECT_EQ(dir.ReadBytes(picture(3)), "long");
    EXPECT_EQ(picture(4), "map-3.png");
    EXPECT_EQ(dir.ReadBytes("map-3.png"), "third map");

    QStringList notes;
    for (const Note& n : out.notes) notes << QString::number(n.where) + ": " + n.text;
    EXPECT_EQ(notes, QStringList({
                         "2: A different \"map.png\" is already beside the exam; the picture "
                         "was saved as \"map-2.png\"",
                         "4: Picture \"a/very/long/folder/a-picture-name-far-too-long.jpeg\" "
                         "named \"a-picture-name-far-t.jpeg\"",
                         "5: A different \"map.png\" is already beside the exam; the picture "
                         "was saved as \"map-3.png\"",
                     }));
}

TEST(Import, APictureThatCannotBeWrittenLeavesItsQuestionWithoutOne) {
    TempDir dir;
    Question q = Mc("Q", "a", "b");
    q.picture = "pic.png";
    q.pictureBytes = "bytes";
    Imported out = importBank(One(q));
    // The folder does not exist, so the write fails. The record's picture field is cleared so it
    // names no missing file, and the note gives the name and the reason.
    writePictures(out, dir.Folder() + "missing-folder/");
    EXPECT_EQ(out.records[0].trimmed(exam::ExamField::PictureFile), "");
    ASSERT_EQ(out.notes.size(), 1u);
    EXPECT_TRUE(out.notes[0].text.startsWith("The picture \"pic.png\" could not be saved: "));
}

// A picture a question names by its file is looked for beside the exam:
// where it is not (or a folder stands in its place), a note names the
// question and the file, and the question keeps the name.
TEST(Import, NotesAPictureFileThatIsNotBesideTheExam) {
    TempDir dir;
    dir.WriteBytes("there.png", "bytes");
    ASSERT_TRUE(QDir(dir.Folder()).mkdir("folder.png"));
    Parsed p;
    // The five questions: a file that exists, a missing one, a folder, no picture, and the missing
    // one again with a label. Only 2, 3 and 5 are noted: a blank name is not looked for, and a
    // label is quoted ahead of the note's text.
    for (const char* name : {"there.png", "gone.png", "folder.png", "", "gone.png"}) {
        Question q = Mc("Q", "a", "b");
        q.line = static_cast<int>(p.questions.size()) + 1;
        q.picture = QString::fromUtf8(name);
        if (q.line == 5) q.label = "Fifth";
        p.questions.push_back(q);
    }
    Imported out = importBank(p);
    writePictures(out, dir.Folder());
    ASSERT_EQ(out.records.size(), 5u);
    EXPECT_EQ(out.imported, 5);
    // Where the file is missing, the question still keeps the name it gave.
    EXPECT_EQ(out.records[1].trimmed(exam::ExamField::PictureFile), "gone.png");
    QStringList notes;
    for (const Note& n : out.notes) notes << QString::number(n.where) + ": " + n.text;
    EXPECT_EQ(notes, QStringList({
                         "2: The picture file \"gone.png\" is not beside the exam: put it there "
                         "for the question to show it",
                         "3: The picture file \"folder.png\" is not beside the exam: put it "
                         "there for the question to show it",
                         "5: \"Fifth\": The picture file \"gone.png\" is not beside the exam: "
                         "put it there for the question to show it",
                     }));
}

TEST(Import, AnExamThatCannotBeWrittenTakesItsNewPicturesAway) {
    TempDir dir;
    dir.WriteBytes("kept.png", "kept bytes");
    ASSERT_TRUE(QDir(dir.Folder()).mkdir("exam.dat"));  // the exam's name is a folder's
    Parsed p;
    // The third picture has kept.png's name with other bytes, so it needs a new name; the second
    // matches kept.png and reuses it.
    for (const auto& [name, bytes] : {std::pair<QString, QByteArray>{"new.png", "new"},
                                      {"kept.png", "kept bytes"},
                                      {"kept.png", "other bytes"}}) {
        Question q = Mc("Q", "a", "b");
        q.picture = name;
        q.pictureBytes = bytes;
        p.questions.push_back(q);
    }
    Imported out = importBank(p);
    // The header values in order: name, author, version, description, pass mark, questions on the
    // exam, time limit, as the write test below reads them back.
    const exam::ExamRecord header = headerRecord({"N", "A", "", "D", "70", "3", "60"});

    // The exam's path is a folder, so the write fails. The pictures written for it, new.png and
    // kept-2.png, are removed, and kept.png is left byte for byte.
    EXPECT_FALSE(writeImportedExam(dir.Path("exam.dat"), header, out).ok());
    QStringList left = QDir(dir.Folder()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList({"kept.png"}));
    EXPECT_EQ(dir.ReadBytes("kept.png"), "kept bytes");

    // Written where it can be, the exam and its pictures all stay.
    ASSERT_TRUE(writeImportedExam(dir.Path("new.dat"), header, out).ok());
    left = QDir(dir.Folder()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList({"kept-2.png", "kept.png", "new.dat", "new.png"}));
}

TEST(Import, WritesTheWholeExamInOneReplacement) {
    TempDir dir;
    // An older, longer exam keeps none of its records.
    exam::ExamRecord old = exam::ExamRecord::blank();
    old.setField(exam::ExamField::QText, "old");
    // The old file holds a header and 4 records, 5 in all, longer than the new one.
    const QString path = dir.WriteExam("exam.dat", old, {old, old, old, old});
    const Imported out = importBank(One(Mc("New?", "a", "b")));
    const exam::ExamRecord header =
        headerRecord({"Name", "Author", "", "Two\nlines", "70", "1", "60"});
    ASSERT_TRUE(writeExam(path, header, out.records).ok());

    // Header plus one question is 2 records, so nothing of the old file's tail remains.
    EXPECT_EQ(QFileInfo(path).size(), 2 * exam::ExamRecord::kSize);
    exam::Exam exam;
    ASSERT_TRUE(exam::store::load(path, exam).ok());
    const exam::ExamHeader h = exam.header();
    EXPECT_EQ(h.name, "Name");
    EXPECT_EQ(h.author, "Author");
    EXPECT_EQ(h.version, "");
    // The header's description gets the same "\r\n" line ends as question text.
    EXPECT_EQ(h.description, "Two\r\nlines");
    EXPECT_EQ(h.pass, "70");
    EXPECT_EQ(h.questionsOnExam, "1");
    EXPECT_EQ(h.timeLimit, "60");
    // The header's unused fields are blanks of full width: 2 for QType, 255 for PictureFile.
    EXPECT_EQ(exam.headerRecord.field(exam::ExamField::QType), "  ");
    EXPECT_EQ(exam.headerRecord.field(exam::ExamField::PictureFile), QString(255, u' '));
    ASSERT_EQ(exam.questions.size(), 1u);
    EXPECT_EQ(exam.questions[0], out.records[0]);
}

TEST(Import, WritesNothingWithoutQuestionsOrWhereTheFileCannotBeReplaced) {
    TempDir dir;
    const QString path = dir.WriteBytes("exam.dat", "keep");
    const exam::ExamRecord header = headerRecord({"N", "A", "", "D", "70", "1", "60"});
    // An empty question list writes nothing and leaves the old file's bytes as they were.
    EXPECT_FALSE(writeExam(path, header, {}).ok());
    EXPECT_EQ(dir.ReadBytes("exam.dat"), "keep");

    const Imported out = importBank(One(Mc("Q", "a", "b")));
    QDir(dir.Folder()).mkdir("folder");
    // A folder at the path is a file error with a reason, and folders that do not exist also fail.
    const exam::Status s = writeExam(dir.Path("folder"), header, out.records);
    EXPECT_EQ(s.code, exam::Status::IoError);
    EXPECT_FALSE(s.reason.isEmpty());
    EXPECT_FALSE(writeExam(dir.Path("no/such/exam.dat"), header, out.records).ok());
}

// Enough questions that the records go out in three chunks, the last one short.
Imported ManyQuestions() {
    Parsed p;
    // 700 questions named Q0? to Q699?, each a valid two-choice question, so all 700 are imported.
    for (int i = 0; i < 700; ++i)
        p.questions.push_back(Mc(QStringLiteral("Q%1?").arg(i), "a", "b"));
    return importBank(p);
}

TEST(Import, WritesAnExamOfManyChunksRecordForRecord) {
    TempDir dir;
    const Imported out = ManyQuestions();
    ASSERT_EQ(out.records.size(), 700u);
    const QString path = dir.Path("exam.dat");
    ASSERT_TRUE(
        writeExam(path, headerRecord({"N", "A", "", "D", "70", "2", "60"}), out.records).ok());
    // A header plus 700 questions is 701 records.
    EXPECT_EQ(QFileInfo(path).size(), 701 * exam::ExamRecord::kSize);
    exam::Exam exam;
    ASSERT_TRUE(exam::store::load(path, exam).ok());
    ASSERT_EQ(exam.questions.size(), 700u);
    for (std::size_t i = 0; i < exam.questions.size(); ++i) {
        // Comparing every record shows that no chunk boundary drops, repeats or shifts a record.
        ASSERT_EQ(exam.questions[i], out.records[i]) << "question " << i + 1;
    }
    EXPECT_EQ(exam.questions[699].trimmed(exam::ExamField::QText), "Q699?");
}

// A disk that fills up after the first chunk, in a child whose files may not
// grow past 1.5 MB: the exam of about 2.5 MB cannot be written whole.
TEST(Import, AWriteThatFailsPastItsFirstChunkLeavesTheOldExamWhole) {
    TempDir dir;
    const QString path = dir.WriteBytes("exam.dat", "keep");
    const Imported out = ManyQuestions();
    const ChildOutcome child = RunInChild([&](QByteArray& report) {
        // The child's files are limited to 1536 * 1024 = 1572864 bytes; an exit code of 10 means
        // that limit could not be set.
        if (!LimitFileSize(1536 * 1024)) return 10;
        const exam::Status s =
            writeExam(path, headerRecord({"N", "A", "", "D", "70", "2", "60"}), out.records);
        report = s.reason.toUtf8();
        // Passing needs a file error with a reason from writeExam, not the child being stopped by
        // the limit.
        return s.code == exam::Status::IoError ? 0 : 1;
    });
    ASSERT_TRUE(child.finished);
    ASSERT_NE(child.exitCode, 10) << "could not limit the file size";
    EXPECT_EQ(child.exitCode, 0) << "the write did not fail";
    EXPECT_FALSE(child.report.isEmpty()) << "no reason given";
    // The new exam is written apart from the old file, so after the failure exam.dat still holds
    // "keep" and is the only file left.
    EXPECT_EQ(dir.ReadBytes("exam.dat"), "keep");
    EXPECT_EQ(QDir(dir.Folder()).entryList(QDir::Files), QStringList{"exam.dat"})
        << "the unfinished new file is removed";
}

TEST(Import, CapsAnExamAtItsLargestQuestionCount) {
    Parsed p;
    // Two questions more than the cap: every one up to the cap is imported, and each one past it
    // is skipped with its own note.
    p.questions.assign(exam::store::kMaxQuestions + 2, Fill("Paris"));
    const Imported out = importBank(p);
    EXPECT_EQ(out.imported, exam::store::kMaxQuestions);
    EXPECT_EQ(out.skipped, 2);
    ASSERT_EQ(out.notes.size(), 2u);
    EXPECT_EQ(out.notes[0].text, "Skipped: an exam holds at most 32768 questions");
}

TEST(Import, FindsTheFormatByNameOrExtension) {
    // Names match regardless of case, as "XML" and "QTI" show. "moodle" is not a format name.
    // Every format survives a round trip through formatName.
    EXPECT_EQ(formatByName("gift"), Format::Gift);
    EXPECT_EQ(formatByName("XML"), Format::MoodleXml);
    EXPECT_EQ(formatByName("aiken"), Format::Aiken);
    EXPECT_EQ(formatByName("csv"), Format::Csv);
    EXPECT_EQ(formatByName("moodle"), std::nullopt);
    EXPECT_EQ(formatByName("QTI"), Format::Qti);
    EXPECT_EQ(formatByName("canvas"), Format::CanvasQti);
    for (Format f : {Format::Gift, Format::MoodleXml, Format::Aiken, Format::Csv, Format::Qti,
                     Format::CanvasQti})
        EXPECT_EQ(formatByName(formatName(f)), f);

    const QByteArray aiken = "Q?\r\nA) x\r\nB) y\r\nANSWER: A\r\n";
    // A known extension decides whatever the content, so Aiken text in a .gift file is GIFT. Only
    // .txt is judged by content: Aiken is recognised even with CR-only line ends, "A." labels and
    // an indented "ANSWER:B", while braces mean GIFT. An unknown or missing extension decides
    // nothing.
    EXPECT_EQ(sourceFormat("bank.gift", aiken), Format::Gift);
    EXPECT_EQ(sourceFormat("bank.XML", ""), Format::MoodleXml);
    EXPECT_EQ(sourceFormat("bank.csv", ""), Format::Csv);
    EXPECT_EQ(sourceFormat("bank.txt", aiken), Format::Aiken);
    EXPECT_EQ(sourceFormat("bank.txt", "Q?\rA. x\rB. y\r  ANSWER:B"), Format::Aiken);
    EXPECT_EQ(sourceFormat("bank.txt", "Q? {=x ~y}\n"), Format::Gift);
    EXPECT_EQ(sourceFormat("bank.doc", aiken), std::nullopt);
    EXPECT_EQ(sourceFormat("bank", aiken), std::nullopt);
    // For a target, .txt means GIFT and .zip in any case means QTI; .dat names no format.
    EXPECT_EQ(targetFormat("out.txt"), Format::Gift);
    EXPECT_EQ(targetFormat("out.gift"), Format::Gift);
    EXPECT_EQ(targetFormat("out.xml"), Format::MoodleXml);
    EXPECT_EQ(targetFormat("out.csv"), Format::Csv);
    EXPECT_EQ(targetFormat("out.dat"), std::nullopt);
    EXPECT_EQ(targetFormat("out.ZIP"), Format::Qti);
}

// In a save dialog the extension typed decides; the file type chosen decides
// a .txt file and gives a name without a bank's extension its own.
TEST(Import, ChoosesTheExportTargetByNameFirstThenByFileType) {
    struct Case {
        QString typed;
        std::optional<Format> type;
        QString path;
        std::optional<Format> format;
    };
    // Traced: a typed .csv, .xml or .gift decides, whatever type was chosen. .txt is Aiken only
    // when Aiken is chosen and GIFT otherwise. .zip is Canvas QTI when that is chosen and QTI
    // otherwise. A name without a bank extension, such as "Networking 2.0", gets the chosen type's
    // extension, .txt for Aiken. With no type it is left as typed, with no format.
    const Case cases[] = {
        {"geo.csv", Format::Gift, "geo.csv", Format::Csv},
        {"geo.XML", Format::Csv, "geo.XML", Format::MoodleXml},
        {"geo.gift", Format::Aiken, "geo.gift", Format::Gift},
        {"geo.txt", Format::Aiken, "geo.txt", Format::Aiken},
        {"geo.TXT", Format::Gift, "geo.TXT", Format::Gift},
        {"geo.txt", Format::Csv, "geo.txt", Format::Gift},
        {"geo.txt", std::nullopt, "geo.txt", Format::Gift},
        {"/b/geo", Format::MoodleXml, "/b/geo.xml", Format::MoodleXml},
        {"geo", Format::Aiken, "geo.txt", Format::Aiken},
        {"Networking 2.0", Format::Csv, "Networking 2.0.csv", Format::Csv},
        {"geo", std::nullopt, "geo", std::nullopt},
        {"geo.doc", std::nullopt, "geo.doc", std::nullopt},
        {"geo.zip", Format::CanvasQti, "geo.zip", Format::CanvasQti},
        {"geo.zip", Format::Gift, "geo.zip", Format::Qti},
        {"geo.Zip", std::nullopt, "geo.Zip", Format::Qti},
        {"geo", Format::Qti, "geo.zip", Format::Qti},
        {"geo", Format::CanvasQti, "geo.zip", Format::CanvasQti},
        {"geo.xml", Format::CanvasQti, "geo.xml", Format::MoodleXml},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const ExportTarget target = chooseExportTarget(c.typed, c.type);
        EXPECT_EQ(target.path, c.path);
        EXPECT_EQ(target.format, c.format);
    }
}
