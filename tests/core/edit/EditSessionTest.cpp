// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <cctype>
#include <string>
#include <vector>

#include "Records.h"
#include "TempDir.h"
#include "core/edit/EditSession.h"
#include "core/exam/ExamStore.h"
#include "core/workspace/ExamWorkspace.h"

// Failures show texts as text. At file scope, where lookup for QString finds them.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// A failing list prints as its items joined by " | " inside braces, e.g. {MC Question 1 [one.png]
// | TF Question 2}.
static void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace {

using Q = exam::QuestionType;

// Fields that pass every check, as the window gathers them: the type option
// on and qType left unset, since the session supplies the type.
edit::QuestionFields Fields(exam::QuestionType type, const QString& question) {
    // Each type gets a valid answer: MC has two choices with B marked, MA has three choices with A
    // and C checked, FL has the fill-in "Paris", and TF is true. FL and TF leave the choices
    // empty. The stored keys in the cases below are therefore B, AC, Paris and T.
    edit::QuestionFields f;
    f.type = type;
    f.question = question;
    f.explanation = QStringLiteral("Because");
    switch (type) {
        case exam::QuestionType::MultipleChoice:
            f.choices = {QStringLiteral("a"), QStringLiteral("b")};
            f.answers.options[1] = true;
            break;
        case exam::QuestionType::MultipleAnswer:
            f.choices = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
            f.answers.checks[0] = f.answers.checks[2] = true;
            break;
        case exam::QuestionType::FillIn:
            f.answers.fill = QStringLiteral("Paris");
            break;
        case exam::QuestionType::TrueFalse:
            f.answers.tfTrue = true;
            break;
    }
    return f;
}

// Three questions; the third has a type code that is none of the four.
exam::Exam ThreeQuestions() {
    exam::Exam exam;
    exam.file = QStringLiteral("unused.dat");
    exam.headerRecord = MakeHeader({.name = QStringLiteral("Nets")});
    // Question 1 is MC with key A, two choices and a picture. Question 2 is TF with key T and no
    // picture. Question 3 is coded XX and has a picture.
    exam.questions = {
        MakeQuestion({.type = QStringLiteral("MC"),
                      .text = QStringLiteral("Question 1"),
                      .key = QStringLiteral("A"),
                      .choices = {QStringLiteral("one"), QStringLiteral("two")},
                      .picture = QStringLiteral("one.png")}),
        MakeQuestion({.type = QStringLiteral("TF"),
                      .text = QStringLiteral("Question 2"),
                      .key = QStringLiteral("T")}),
        MakeQuestion({.type = QStringLiteral("XX"),
                      .text = QStringLiteral("Question 3"),
                      .picture = QStringLiteral("three.png")}),
    };
    return exam;
}

// Each question in short: its type code, text and picture, if any.
QStringList Summary(const exam::Exam& exam) {
    QStringList lines;
    for (const exam::ExamRecord& q : exam.questions) {
        // The type code is read untrimmed, while the text and picture are trimmed. A question
        // without a picture gets no brackets, as in "TF Question 2".
        QString line = q.field(exam::ExamField::QType) + u' ' + q.trimmed(exam::ExamField::QText);
        const QString picture = q.trimmed(exam::ExamField::PictureFile);
        if (!picture.isEmpty()) line += QStringLiteral(" [%1]").arg(picture);
        lines << line;
    }
    return lines;
}

// Summary() of ThreeQuestions() as built. It is the expected list for every case that stores
// nothing.
const QStringList kUnchanged = {QStringLiteral("MC Question 1 [one.png]"),
                                QStringLiteral("TF Question 2"),
                                QStringLiteral("XX Question 3 [three.png]")};

// One thing the window does to the session.
struct Op {
    // kind picks the session call that Apply makes. text and type are read only by the kinds named
    // beside them and keep their defaults otherwise.
    enum Kind { Back, Forward, Go, Edit, Add, Change, Type, Picture } kind;
    QString text = {};  // Go's number, Edit's and Add's question, Picture's name
    exam::QuestionType type =
        exam::QuestionType::MultipleChoice;  // Edit's and Add's fields, Type's option
};

// Replays one Op on the session. An ASSERT in the Add branch returns only from Apply, so the
// caller must check for a fatal failure itself.
void Apply(edit::EditSession& s, const Op& op) {
    switch (op.kind) {
        case Op::Back:
            s.back();
            break;
        case Op::Forward:
            s.forward();
            break;
        case Op::Go:
            s.go(op.text);
            break;
        case Op::Edit:
            s.store(Fields(op.type, op.text));
            break;
        case Op::Add:
            // A refused add would leave every later expectation of the case meaningless, so it is
            // fatal here.
            ASSERT_EQ(s.add(Fields(op.type, op.text)), edit::EditSession::AddResult::Added);
            break;
        case Op::Change:
            s.markQuestionDirty();
            break;
        case Op::Type:
            s.chooseType(op.type);
            break;
        case Op::Picture:
            s.setPictureName(op.text);
            break;
    }
}

// Builders for the ops that carry data. Go and Picture keep the default type, and Type leaves the
// text empty.
Op Go(const char* typed) { return {Op::Go, QString::fromUtf8(typed)}; }
Op Edit(exam::QuestionType type, const char* text) {
    return {Op::Edit, QString::fromUtf8(text), type};
}
Op Add(exam::QuestionType type, const char* text) {
    return {Op::Add, QString::fromUtf8(text), type};
}
Op Picture(const char* name) { return {Op::Picture, QString::fromUtf8(name)}; }
Op Type(exam::QuestionType type) { return {Op::Type, {}, type}; }
// Ops that carry nothing but their kind.
const Op kBack{Op::Back};
const Op kForward{Op::Forward};
const Op kChange{Op::Change};

// One table row: the ops to replay, then the state the session and the exam must be in afterwards.
struct StepsCase {
    const char* name;
    std::vector<Op> ops;
    qint32 current;
    bool questionDirty;
    bool examDirty;
    QStringList questions;  // Summary() of the exam afterwards
    QString answerKey;
    QString picture;
    QString typeCode;
};

void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.name; }

// The three questions with question `index` as given, or with it added after them.
QStringList With(int index, const char* line) {
    // Starts from kUnchanged and replaces the line at index. An index equal to the count appends
    // an empty line first, so With(3, ...) yields four lines for a question added after the three.
    QStringList lines = kUnchanged;
    if (index == lines.size()) lines << QString();
    lines[index] = QString::fromUtf8(line);
    return lines;
}

template <typename... Ops>
std::vector<Op> Steps(Ops... ops) {
    return {ops...};
}

// Columns: the steps; then the current index, the question's and the exam's
// dirty marks, every question in short, the answer key, the pending picture
// name and the type code.
const StepsCase kStepsCases[] = {
    {"opens on the first question", Steps(), 0, false, false, kUnchanged, "", "one.png", "MC"},
    {"forward shows the next question", Steps(kForward), 1, false, false, kUnchanged, "", "", "TF"},
    // The third question's code is none of the four: the type that was on stays.
    {"forward stops at the last", Steps(kForward, kForward, kForward), 2, false, false, kUnchanged,
     "", "three.png", "TF"},
    {"back stops at the first", Steps(kForward, kBack, kBack), 0, false, false, kUnchanged, "",
     "one.png", "MC"},
    {"a move drops the change and the name handed on", Steps(kChange, Picture("new.png"), kForward),
     1, false, false, kUnchanged, "", "", "TF"},
    {"forward at the last shows it again", Steps(Go("3"), Picture("new.png"), kChange, kForward), 2,
     false, false, kUnchanged, "", "three.png", "MC"},
    {"back at the first shows it again", Steps(Picture("new.png"), kChange, kBack), 0, false, false,
     kUnchanged, "", "one.png", "MC"},
    {"a type choice marks the question changed", Steps(Type(Q::FillIn)), 0, true, false, kUnchanged,
     "", "one.png", "FL"},
    {"a name handed on alone marks nothing", Steps(Picture("new.png")), 0, false, false, kUnchanged,
     "", "new.png", "MC"},
    {"edit stores into the question shown", Steps(kForward, kChange, Edit(Q::TrueFalse, "Edited")),
     1, false, true, With(1, "TF Edited"), "T", "", "TF"},
    // The fields carry no code: the key and the record take the session's.
    {"edit stores the type chosen",
     Steps(Type(Q::MultipleAnswer), Edit(Q::MultipleAnswer, "Picked")), 0, false, true,
     With(0, "MA Picked [one.png]"), "AC", "one.png", "MA"},
    {"edit over an unknown type stores the type that was on",
     Steps(kForward, kForward, Edit(Q::TrueFalse, "Third")), 2, false, true,
     With(2, "TF Third [three.png]"), "T", "three.png", "TF"},
    {"edit stores the name handed on, which stays as given",
     Steps(Picture("new.png  "), Edit(Q::MultipleChoice, "Pic")), 0, false, true,
     With(0, "MC Pic [new.png]"), "B", "new.png  ", "MC"},
    {"stores stay after moving away", Steps(Edit(Q::MultipleChoice, "Kept"), kForward, kBack), 0,
     false, true, With(0, "MC Kept [one.png]"), "B", "one.png", "MC"},
    {"add appends after the last and shows it", Steps(Type(Q::FillIn), Add(Q::FillIn, "Fourth")), 3,
     false, true, With(3, "FL Fourth [one.png]"), "Paris", "one.png", "FL"},
    // Shown again from the record: the name as stored, trailing blanks gone.
    {"add shows the stored picture name",
     Steps(Picture("new.png  "), Add(Q::MultipleChoice, "Fourth")), 3, false, true,
     With(3, "MC Fourth [new.png]"), "B", "new.png", "MC"},
    {"go moves to the typed number", Steps(Go("2")), 1, false, false, kUnchanged, "", "", "TF"},
    {"go without a number stays but drops the change", Steps(kForward, kChange, Go("x")), 1, false,
     false, kUnchanged, "", "", "TF"},
    // Not shown again: the name handed on stays pending.
    {"go out of range stays but drops the change", Steps(Picture("new.png"), kChange, Go("4")), 0,
     false, false, kUnchanged, "", "new.png", "MC"},
    {"go reaches a question added since",
     Steps(Type(Q::TrueFalse), Add(Q::TrueFalse, "Fourth"), Go("1"), Go("4")), 3, false, true,
     With(3, "TF Fourth [one.png]"), "T", "one.png", "TF"},
};

class EditSessionSteps : public ::testing::TestWithParam<StepsCase> {};

// Each case replays its ops on a fresh copy of the three questions. It then compares the session's
// state and the Summary() of the exam object, which the session edits in place.
TEST_P(EditSessionSteps, EndsWhereExpected) {
    const StepsCase& c = GetParam();
    exam::Exam exam = ThreeQuestions();
    edit::EditSession s(exam);
    for (const Op& op : c.ops) {
        Apply(s, op);
        // Stops replaying once Apply hits a fatal failure, since its ASSERT could not end this
        // function.
        if (testing::Test::HasFatalFailure()) return;
    }
    // In every case the two prompts follow the dirty marks: mustAskBeforeLeaving follows the
    // question's mark and mustSaveBeforeExit follows the exam's.
    EXPECT_EQ(s.current(), c.current);
    EXPECT_EQ(s.isQuestionDirty(), c.questionDirty);
    EXPECT_EQ(s.mustAskBeforeLeaving(), c.questionDirty);
    EXPECT_EQ(s.isExamDirty(), c.examDirty);
    EXPECT_EQ(s.mustSaveBeforeExit(), c.examDirty);
    EXPECT_EQ(Summary(exam), c.questions);
    EXPECT_EQ(s.answerKey(), c.answerKey);
    EXPECT_EQ(s.pictureName(), c.picture);
    // The table writes the shown type as its two-letter code. On question 3 this is the type that
    // was on before, since XX gives none.
    EXPECT_EQ(codeOf(s.type()), c.typeCode);
    // The question text shown must match the trimmed record at the current index, so the view
    // follows every move and store.
    EXPECT_EQ(s.shownFields().question,
              exam.questions[std::size_t(c.current)].trimmed(exam::ExamField::QText));
}

// Test names from the case names: "go moves to" -> goMovesTo.
std::string CaseName(const ::testing::TestParamInfo<StepsCase>& info) {
    // Builds a camelCase test name. Non-alphanumeric characters are dropped and raise the next
    // letter, and the first letter stays as written. "go moves to the typed number" becomes
    // goMovesToTheTypedNumber.
    std::string name;
    bool upper = false;
    for (const char* c = info.param.name; *c; ++c) {
        // The cast keeps std::isalnum and std::toupper defined for bytes above 127, which as a
        // plain char could be negative.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EditSession, EditSessionSteps, ::testing::ValuesIn(kStepsCases), CaseName);

TEST(EditSession, GoReportsWhatItMadeOfTheNumber) {
    exam::Exam exam = ThreeQuestions();
    edit::EditSession s(exam);
    EXPECT_EQ(s.go(QStringLiteral("2.5")).kind, edit::GoNumber::Question);  // halves round to even
    // So "2.5" lands on question 2, which is index 1.
    EXPECT_EQ(s.current(), 1);
    // 0 is no question's number and "two" is no number. Neither moves the session, which stays at
    // index 1.
    EXPECT_EQ(s.go(QStringLiteral("0")).kind, edit::GoNumber::OutOfRange);
    EXPECT_EQ(s.go(QStringLiteral("two")).kind, edit::GoNumber::NotANumber);
    EXPECT_EQ(s.current(), 1);
}

TEST(EditSession, ShowsTheCurrentRecordsFields) {
    exam::Exam exam = ThreeQuestions();
    edit::EditSession s(exam);
    // The fields are read from record 0: type MC from its code, the second choice "two", and key A
    // shown as the first option.
    const edit::QuestionFields f = s.shownFields();
    EXPECT_EQ(f.type, exam::QuestionType::MultipleChoice);
    EXPECT_EQ(f.choices[1], "two");
    EXPECT_TRUE(f.answers.options[0]);
    // currentRecord refers to the element inside exam.questions itself.
    EXPECT_EQ(&s.currentRecord(), &exam.questions[0]);
}

TEST(EditSession, CheckGivesTheRefusalToShow) {
    exam::Exam exam = ThreeQuestions();
    edit::EditSession s(exam);
    // A question made only of blanks is refused with the title to show. check gives no value once
    // the fields pass.
    const std::optional<edit::Refusal> refusal =
        s.check(Fields(exam::QuestionType::FillIn, QStringLiteral("  ")));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->title, "No Question");
    EXPECT_FALSE(
        s.check(Fields(exam::QuestionType::FillIn, QStringLiteral("Capital?"))).has_value());
}

// An exam holds at most store::kMaxQuestions questions: a file with more could
// not be loaded again.
TEST(EditSession, AddRefusesOnceTheExamIsFull) {
    exam::Exam exam = ThreeQuestions();
    // Fills the exam to its limit with copies of the TF question.
    const exam::ExamRecord filler = exam.questions[1];
    exam.questions.resize(static_cast<std::size_t>(exam::store::kMaxQuestions), filler);
    edit::EditSession s(exam);
    // Marks the question dirty before the add, so the test can show that a refused add leaves that
    // mark in place.
    s.markQuestionDirty();
    EXPECT_EQ(s.add(Fields(exam::QuestionType::MultipleChoice, QStringLiteral("One too many"))),
              edit::EditSession::AddResult::ExamFull);
    EXPECT_EQ(exam.size(), exam::store::kMaxQuestions);
    EXPECT_EQ(s.current(), 0);
    EXPECT_EQ(s.answerKey(), "");
    EXPECT_TRUE(s.isQuestionDirty());
    EXPECT_FALSE(s.isExamDirty());

    // The session works on this same exam, so removing one question frees exactly one place. The
    // next add appends there as the last question and moves to it.
    exam.questions.pop_back();
    EXPECT_EQ(s.add(Fields(exam::QuestionType::MultipleChoice, QStringLiteral("The last"))),
              edit::EditSession::AddResult::Added);
    EXPECT_EQ(exam.size(), exam::store::kMaxQuestions);
    EXPECT_EQ(s.current(), exam.last());
    EXPECT_EQ(exam.questions.back().trimmed(exam::ExamField::QText), "The last");
}

// A new exam's file holds no question yet; the editor still needs one to show.
TEST(EditSession, ExamWithoutQuestionsGetsOneEmptyQuestion) {
    exam::Exam exam = ThreeQuestions();
    // With no questions at all, the session constructor appends one default record. That record is
    // shown with empty text, type MC and no picture.
    exam.questions.clear();
    edit::EditSession s(exam);
    ASSERT_EQ(exam.size(), 1);
    EXPECT_EQ(exam.questions[0], exam::ExamRecord());
    EXPECT_EQ(s.shownFields().question, "");
    EXPECT_EQ(s.type(), exam::QuestionType::MultipleChoice);
    EXPECT_EQ(s.pictureName(), "");
}

// The session works on the loaded exam itself: stores never saved are still
// there for the next opening of the editor and for the next run.
TEST(EditSession, EditsLandInTheExamPassedIn) {
    exam::Exam exam = ThreeQuestions();
    {
        // The session lives only in this block, so the checks after it show what it left behind in
        // the exam.
        edit::EditSession s(exam);
        EXPECT_EQ(&s.exam(), &exam);
        // Stores FL over question 2 and adds a TF question as the fourth. declineSave then clears
        // the marks without undoing either change.
        s.forward();
        s.chooseType(exam::QuestionType::FillIn);
        s.store(Fields(exam::QuestionType::FillIn, QStringLiteral("Capital?")));
        s.chooseType(exam::QuestionType::TrueFalse);
        s.add(Fields(exam::QuestionType::TrueFalse, QStringLiteral("Added")));
        s.declineSave();
    }
    ASSERT_EQ(exam.size(), 4);
    EXPECT_EQ(exam.questions[1].trimmed(exam::ExamField::FillAnswer), "Paris");

    // A new session on the same exam opens at the first question with clean marks. It shows the
    // stored question 2 as FL with its answer.
    edit::EditSession again(exam);
    EXPECT_EQ(again.current(), 0);
    EXPECT_FALSE(again.isExamDirty());
    again.go(QStringLiteral("2"));
    EXPECT_EQ(again.shownFields().question, "Capital?");
    EXPECT_EQ(again.shownFields().answers.fill, "Paris");
    EXPECT_EQ(again.type(), exam::QuestionType::FillIn);
}

// Save goes through the workspace, which writes the session's exam: the
// loaded one.
class EditSessionSave : public ::testing::Test {
  protected:
    // Writes ThreeQuestions() to exam.dat and has the workspace load it. Every test then edits the
    // workspace's own exam.
    void SetUp() override {
        const exam::Exam start = ThreeQuestions();
        path = dir.WriteExam(QStringLiteral("exam.dat"), start.headerRecord, start.questions);
        ASSERT_TRUE(workspace.load(path).ok());
    }

    // Dereferences the workspace's exam, which the load in SetUp provides.
    const exam::Exam& Exam() const { return *workspace.exam(); }

    // Loads the file again into a fresh Exam, so a comparison shows what the save actually wrote.
    std::vector<exam::ExamRecord> FileQuestions() const {
        exam::Exam read;
        EXPECT_TRUE(exam::store::load(path, read).ok());
        return read.questions;
    }

    // dir is declared before workspace, so it already exists when workspace's initializer asks it
    // for the progress database path.
    TempDir dir;
    QString path;
    workspace::ExamWorkspace workspace{dir.Path(QStringLiteral("progress.sqlite"))};
};

TEST_F(EditSessionSave, WritesEveryQuestionAndClearsBothMarks) {
    // The session comes from the workspace and edits its loaded exam.
    edit::EditSession s = workspace.editQuestions();
    s.store(Fields(exam::QuestionType::MultipleChoice, QStringLiteral("Edited")));
    s.chooseType(exam::QuestionType::MultipleAnswer);
    s.add(Fields(exam::QuestionType::MultipleAnswer, QStringLiteral("Added")));
    // Marks the question dirty just before saving, to show that the save clears that mark too.
    s.markQuestionDirty();
    const exam::Status status = workspace.saveQuestions(s);
    EXPECT_TRUE(status.ok()) << status.reason.toStdString();
    EXPECT_FALSE(s.isQuestionDirty());
    EXPECT_FALSE(s.isExamDirty());
    EXPECT_EQ(FileQuestions(), Exam().questions);
    // The added question carries one.png, the picture of the question shown when it was added.
    EXPECT_EQ(Summary(Exam())[3], "MA Added [one.png]");
}

// A folder where the file should be cannot be written: the stores wait for
// another try, which succeeds once the way is clear.
TEST_F(EditSessionSave, FailedWriteKeepsTheExamDirty) {
    edit::EditSession s = workspace.editQuestions();
    s.store(Fields(exam::QuestionType::MultipleChoice, QStringLiteral("Edited")));
    // Removes the file and puts a directory of the same name in its place, so the save cannot
    // write.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    s.markQuestionDirty();
    const exam::Status failed = workspace.saveQuestions(s);
    // The failure reports IoError and the path. The exam mark stays set, so exit still asks to
    // save. The question mark is cleared, and the store stays in memory.
    EXPECT_EQ(failed.code, exam::Status::IoError);
    EXPECT_EQ(failed.path, path);
    EXPECT_TRUE(s.isExamDirty());
    EXPECT_TRUE(s.mustSaveBeforeExit());
    EXPECT_FALSE(s.isQuestionDirty());
    EXPECT_EQ(Summary(Exam())[0], "MC Edited [one.png]");

    // Once the directory is gone, the retry writes a new file equal to the exam in memory, header
    // included.
    ASSERT_TRUE(QDir().rmdir(path));
    EXPECT_TRUE(workspace.saveQuestions(s).ok());
    EXPECT_FALSE(s.isExamDirty());
    EXPECT_EQ(FileQuestions(), Exam().questions);
    exam::Exam reloaded;
    ASSERT_TRUE(exam::store::load(path, reloaded).ok());
    EXPECT_EQ(reloaded.headerRecord, Exam().headerRecord);  // a file gone gets its header back
}

TEST_F(EditSessionSave, DecliningLeavesTheFileAndClearsBothMarks) {
    // Takes the file's bytes before any edit, to show that declining leaves them unchanged.
    const QByteArray before = dir.ReadBytes(QStringLiteral("exam.dat"));
    edit::EditSession s = workspace.editQuestions();
    s.store(Fields(exam::QuestionType::MultipleChoice, QStringLiteral("Edited")));
    s.markQuestionDirty();
    // Declining clears both marks and leaves the file as it was, while the edit stays in the
    // loaded exam.
    s.declineSave();
    EXPECT_FALSE(s.isQuestionDirty());
    EXPECT_FALSE(s.isExamDirty());
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("exam.dat")), before);
    EXPECT_EQ(Summary(Exam())[0], "MC Edited [one.png]");
}

}  // namespace
