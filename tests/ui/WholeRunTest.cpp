// One exam taken the way a user takes it: Load, Run, answer every kind of
// question, End Exam, add the result to the history and list the history.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "exam/GlobalData.h"
#include "results/Resultsfrm.h"
#include "results/ShowHistoryfrm.h"
#include "run/QuestionPanel.h"
#include "run/RunExamfrm.h"
#include "ui/FrontPage.h"

namespace {

ExamRecord Make(const char* type, const QString& text, const QString& key) {
    ExamRecord q = ExamRecord::Blank();
    q.SetField(ExamField::QType, QString::fromLatin1(type));
    q.SetField(ExamField::QText, text);
    q.SetField(ExamField::AnswerKey, key);
    q.SetField(ExamField::FillAnswer, key);
    q.SetField(ExamField::ChoiceA, QStringLiteral("first"));
    q.SetField(ExamField::ChoiceB, QStringLiteral("second"));
    q.SetField(ExamField::ChoiceC, QStringLiteral("third"));
    return q;
}

void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Puts the right answer of the question on screen, or a wrong one.
void Answer(QuestionPanel* panel, const ExamRecord& q, bool right) {
    const QString type = q.Field(ExamField::QType);
    const QString key = q.Trimmed(ExamField::FillAnswer);
    if (type == QStringLiteral("MC")) {
        const int letter = key[0].unicode() - 'A';
        panel->answeropt[right ? letter : (letter + 1) % 3]->click();
    } else if (type == QStringLiteral("MA")) {
        for (QChar c : key) panel->Answerchk[c.unicode() - 'A']->click();
        if (!right) panel->Answerchk[1]->click();
    } else if (type == QStringLiteral("TF")) {
        panel->tfopt[(key == QStringLiteral("T")) == right ? 1 : 0]->click();
    } else {
        panel->fillanswertxt->setText(right ? key + QStringLiteral("  ") : key.toLower());
    }
}

TEST(WholeRun, FromLoadToTheHistoryList) {
    TempDir dir;
    ExamRecord header = ExamRecord::Blank();
    header.SetField(header::kName, QStringLiteral("Everything"));
    header.SetField(header::kAuthor, QStringLiteral("Ann"));
    header.SetField(header::kPass, QStringLiteral("75"));
    header.SetField(header::kQuestionsOnExam, QStringLiteral("4"));
    header.SetField(header::kTimeLimit, QStringLiteral("10"));
    const std::vector<ExamRecord> questions = {
        Make("MC", QStringLiteral("Pick one"), QStringLiteral("B")),
        Make("MA", QStringLiteral("Pick some"), QStringLiteral("AC")),
        Make("TF", QStringLiteral("True?"), QStringLiteral("T")),
        Make("FL", QStringLiteral("Capital of France"), QStringLiteral("Paris")),
    };
    const QString exam = dir.WriteExam(QStringLiteral("all.dat"), header, questions);

    GlobalData g;
    ScriptedPlatform platform;
    FrontPage front(g, platform);
    platform.ChooseFile(exam);
    front.LoadCmd->click();
    ASSERT_EQ(g.gExamName, QStringLiteral("Everything"));
    ASSERT_TRUE(front.RunCmd->isEnabled());

    front.RunCmd->click();
    QPointer<RunExamfrm> run = front.findChild<RunExamfrm*>();
    ASSERT_TRUE(run);
    ASSERT_TRUE(run->isVisible());
    EXPECT_EQ(run->windowTitle(), QStringLiteral("Exam: Everything"));
    ASSERT_EQ(run->fRecNum, 3);

    // Every question right but the multiple-answer one.
    for (int p = 0; p <= run->fRecNum; ++p) {
        ASSERT_EQ(g.gCurQ, p);
        const ExamRecord& q = g.gQuestions[g.gDrawOrder[p]];
        Answer(run->QuestionFra, q, q.Field(ExamField::QType) != QStringLiteral("MA"));
        if (p < run->fRecNum) run->Nextcmd->click();
    }
    run->Endcmd->click();
    EXPECT_TRUE(platform.messages.empty());

    QPointer<Resultsfrm> results = run->findChild<Resultsfrm*>();
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->isVisible());
    EXPECT_FALSE(run->isVisible());
    EXPECT_EQ(results->Scorelbl->text(), QStringLiteral("Score: 3 out of 4 / 75.00%"));
    EXPECT_EQ(results->PassLbl->text(), QStringLiteral("Result: Passed"));
    ASSERT_EQ(results->Resultslst->count(), 4);

    results->Nametxt->setText(QStringLiteral("Robin"));
    results->historycmd->click();
    EXPECT_EQ(platform.MessageLines(),
              QStringList{QStringLiteral("History Added: Exam results have been added to your "
                                         "history file")});
    results->Closecmd->click();
    FlushDeletes();
    EXPECT_FALSE(results);
    EXPECT_FALSE(run) << "closing the results closes the exam window too";

    front.HistoryCmd->click();
    auto* history = front.findChild<ShowHistoryfrm*>();
    ASSERT_TRUE(history);
    ASSERT_EQ(history->Historylst->count(), 1);
    const QString line = history->Historylst->item(0)->text();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Robin"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("3 out of 4"))) << line.toStdString();
    EXPECT_TRUE(QFile::exists(dir.Folder() + QStringLiteral("Everything history.hst")));
}

}  // namespace
