// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

#include "CommandRun.h"
#include "ReviewLogs.h"
#include "Schedulers.h"
#include "SimulatedReviews.h"
#include "TempDir.h"
#include "app/CommandLine.h"
#include "core/base/Calendar.h"
#include "core/exam/Exam.h"
#include "core/exam/ExamStore.h"
#include "core/memory/ExamDates.h"
#include "core/memory/KeptForecasts.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/QuestionKey.h"
#include "core/memory/RebuildStates.h"
#include "core/memory/fit/FitWeights.h"
#include "core/topics/TopicsFile.h"
#include "core/workspace/ExamForecast.h"

namespace {

// Header of every forecast table, with CRLF line ends. Each data row follows it as date, drawn
// questions, expected percent right, low and high percent, and a pass chance printed to four
// decimals.
const QString kHeader = QStringLiteral("date,questions,expected,low,high,pass_chance\r\n");

// Two questions, both asked on every run, passed at 70 %.
class ForecastCommand : public ::testing::Test {
  protected:
    // Imports a two-question GIFT bank into bank.dat through the same command entry point the
    // tests use. The ASSERT ends the test here if the import did not write, since every test below
    // reads `exam`.
    void SetUp() override {
        const QString bank =
            dir.WriteBytes(QStringLiteral("bank.gift"),
                           "::Capital::What is the capital of France? {=Paris ~Lyon ~Nice}\n\n"
                           "The sun is a star. {T}\n");
        ASSERT_EQ(Quandrel({QStringLiteral("import"), bank, exam}).status, cli::kWritten);
    }

    // Keeps `forecast EXAM --memory FILE` fixed in front and appends the test's options after
    // them.
    QStringList Forecast(const QStringList& options = {}) const {
        return QStringList{QStringLiteral("forecast"), exam, QStringLiteral("--memory"),
                           memoryFile} +
               options;
    }

    // Both questions answered right at `atMs`.
    void RememberBothRight(qint64 atMs) const {
        // Writes straight into the store, not through the command. The keys come from the loaded
        // exam, so they are the ones the forecast looks up. keys[0] and keys[1] rely on the two
        // questions that SetUp imports.
        memory::Store store(memoryFile);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        exam::Exam loaded;
        ASSERT_TRUE(exam::store::load(exam, loaded).ok());
        const std::vector<memory::Key> keys = memory::keysOf(loaded);
        ASSERT_TRUE(store.record({{keys[0], true}, {keys[1], true}}, atMs, UtcScheduler()).ok());
    }

    // Declared first because the next two fields are built from it, and members are initialised in
    // declaration order.
    TempDir dir;
    QString exam = dir.Path(QStringLiteral("bank.dat"));
    // The `memory` folder is not made up front, so tests can check that a read-only command leaves
    // it absent.
    QString memoryFile = dir.Path(QStringLiteral("memory/progress.sqlite"));
    QString today = QDate::currentDate().toString(Qt::ISODate);
};

// With nothing remembered every question gets the even prior: two coin flips,
// of which both must come up right to pass at 70 %.
TEST_F(ForecastCommand, NothingRememberedIsTheEvenPriorAndCreatesNothing) {
    // Worked from the even prior: expected is 2 × 0.5 = 1 of 2, shown as 50.00. The range runs
    // from 0 to 2 right (0.00 to 100.00). Passing at 70 % of 2 needs both right, so 0.5 × 0.5 =
    // 0.2500.
    const Outcome o = Quandrel(Forecast());
    EXPECT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    EXPECT_EQ(o.out, kHeader + today + QStringLiteral(",2,50.00,0.00,100.00,0.2500\r\n"));
    // A forecast over a missing memory reads it as empty and makes neither the file nor its
    // folder.
    EXPECT_FALSE(QFileInfo::exists(dir.Path(QStringLiteral("memory"))));
}

TEST_F(ForecastCommand, TodayTheExamDateOrTheDateAsked) {
    // Both questions right just now, so recall is whole: every figure is 100 and the pass chance
    // is 1.0000. With --questions 1 only the drawn count changes.
    RememberBothRight(QDateTime::currentMSecsSinceEpoch());
    EXPECT_EQ(Quandrel(Forecast()).out,
              kHeader + today + QStringLiteral(",2,100.00,100.00,100.00,1.0000\r\n"));
    EXPECT_EQ(Quandrel(Forecast({QStringLiteral("--questions"), QStringLiteral("1")})).out,
              kHeader + today + QStringLiteral(",1,100.00,100.00,100.00,1.0000\r\n"));

    const QDate ahead = QDate::currentDate().addDays(40);
    {
        memory::Store store(memoryFile);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        // Stores the exam date 40 days ahead under "bank". The test relies on the forecast of
        // bank.dat finding it under that name. With no --date, that day is then the one forecast.
        ASSERT_TRUE(memory::setExamDate(store, QStringLiteral("bank"), ahead).ok());
    }
    const Outcome onExamDay = Quandrel(Forecast());
    ASSERT_EQ(onExamDay.status, cli::kWritten) << onExamDay.err.toStdString();
    // Takes the first data row after the header. value(1) yields an empty string if that row is
    // missing, so the size check fails instead of indexing out of range.
    const QStringList line = onExamDay.out.split(QStringLiteral("\r\n")).value(1).split(u',');
    ASSERT_EQ(line.size(), 6) << onExamDay.out.toStdString();
    EXPECT_EQ(line[0], ahead.toString(Qt::ISODate));
    EXPECT_LT(line[2].toDouble(), 100.0);  // recall fades over 40 days
    EXPECT_LT(line[5].toDouble(), 1.0);
    // Six characters means a leading "0." and four decimals, which also agrees with the chance
    // being below 1.
    EXPECT_EQ(line[5].size(), 6);  // 0.dddd

    // A moment of today already past is now.
    const Outcome asked =
        Quandrel(Forecast({QStringLiteral("--date"), today + QStringLiteral("T00:00")}));
    // T00:00 of today has already passed, so it forecasts the present and matches the first row
    // above.
    EXPECT_EQ(asked.out, kHeader + today + QStringLiteral(",2,100.00,100.00,100.00,1.0000\r\n"));

    // A date alone is the exam's time of day, 09:00 unless set; a later hour
    // of the same day has faded further.
    const QString day = ahead.toString(Qt::ISODate);
    const Outcome alone = Quandrel(Forecast({QStringLiteral("--date"), day}));
    // A bare date, the same date at 09:00 and the stored exam date with no time set must print the
    // same table.
    EXPECT_EQ(alone.out, Quandrel(Forecast({QStringLiteral("--date"), day + "T09:00"})).out);
    EXPECT_EQ(alone.out, onExamDay.out);
    const Outcome evening = Quandrel(Forecast({QStringLiteral("--date"), day + "T21:00"}));
    // Splitting the whole output on commas fuses the header's last field with the row's date. That
    // shifts the row's expected column from index 2 to index 7.
    EXPECT_LT(evening.out.split(u',').value(7).toDouble(), line[2].toDouble())
        << evening.out.toStdString();
    {
        memory::Store store(memoryFile);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        // Giving the exam day 21:00 moves both the bare forecast and a bare --date to that hour,
        // so both now equal the evening table.
        ASSERT_TRUE(memory::setExamDate(store, QStringLiteral("bank"), ahead, QTime(21, 0)).ok());
    }
    EXPECT_EQ(Quandrel(Forecast()).out, evening.out);
    EXPECT_EQ(Quandrel(Forecast({QStringLiteral("--date"), day})).out, evening.out);
}

// The forecast reads recall with the weights kept in the memory: one whose
// curve falls faster forecasts less of the same states.
TEST_F(ForecastCommand, UsesTheWeightsKeptInTheMemory) {
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    // Reviews dated 3 days back, forecast 30 days ahead: recall has room to fade, so weights that
    // differ show in the figures.
    RememberBothRight(nowMs - 3 * memory::kDayMs);
    const QDate day = QDate::currentDate().addDays(30);
    const QStringList options = {QStringLiteral("--date"), day.toString(Qt::ISODate)};
    const Outcome defaults = Quandrel(Forecast(options));
    ASSERT_EQ(defaults.status, cli::kWritten) << defaults.err.toStdString();

    memory::Weights fitted;
    // A default Weights with only entry 20 changed.
    fitted.w[20] = 0.5;
    const base::Calendar calendar = base::Calendar::system();
    {
        memory::Store store(memoryFile);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        // Keeps the fitted weights in the memory, where the forecast command must read them
        // instead of the defaults.
        ASSERT_TRUE(store.adoptWeights({.weights = fitted}, calendar).ok());
    }
    exam::Exam loaded;
    ASSERT_TRUE(exam::store::load(exam, loaded).ok());
    // Works the expected figure directly through the workspace layer with the same exam, keys,
    // memory and weights. The comparison at two decimals relies on the short gap between nowMs and
    // the command's own clock not moving that digit.
    workspace::ForecastRequest request = workspace::forecastRequest(
        loaded, memory::keysOf(loaded), memoryFile, nowMs, memory::Scheduler(calendar, fitted));
    // Set after the request is built, so it forecasts the same day as the --date option.
    request.day = day;
    workspace::ExamForecast expected;
    ASSERT_TRUE(workspace::forecastFromMemory(request, expected).ok());

    const Outcome o = Quandrel(Forecast(options));
    ASSERT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    // Field 2 of the first data row is the expected column.
    const QString shown = o.out.split(QStringLiteral("\r\n")).value(1).section(u',', 2, 2);
    EXPECT_EQ(shown, QString::number(expected.figures.expected, 'f', 2)) << o.out.toStdString();
    // The fitted curve must forecast less than the default run of the same states.
    EXPECT_LT(shown.toDouble(),
              defaults.out.split(QStringLiteral("\r\n")).value(1).section(u',', 2, 2).toDouble());
}

// A blueprint draws the run: its Per runs' sum is the questions column,
// --questions cannot change it, and --by-topic prints each of its nodes.
TEST_F(ForecastCommand, TheBlueprintDrawsTheRun) {
    exam::Exam loaded;
    ASSERT_TRUE(exam::store::load(exam, loaded).ok());
    const std::vector<memory::Key> keys = memory::keysOf(loaded);
    const std::vector<exam::TopicPath> perQuestion = {
        exam::TopicPath::fromFileForm(QStringLiteral("Geography/Europe")),
        exam::TopicPath::fromFileForm(QStringLiteral("Science"))};
    // Each call rewrites bank.topics beside the exam, so every blueprint replaces the one before.
    const auto blueprint = [&](const std::vector<topics::Rule>& rules) {
        dir.WriteBytes(QStringLiteral("bank.topics"), topics::format(keys, perQuestion, rules));
    };
    const QStringList byTopic = {QStringLiteral("--by-topic")};
    const QString topicHeader =
        QStringLiteral("topic,drawn,expected_right,expected_lost,part_pass_chance\r\n");

    // One question of Geography alone: a coin flip.
    blueprint({{1, 1, perQuestion[0].prefix(1)}});
    // One drawn question at the prior: expected 0.5 of 1 is 50.00. Passing at 70 % of one question
    // needs it right, so 0.5000.
    EXPECT_EQ(Quandrel(Forecast()).out,
              kHeader + today + QStringLiteral(",1,50.00,0.00,100.00,0.5000\r\n"));
    // The node row splits the same figures: 0.50 expected right, 0.50 expected lost.
    EXPECT_EQ(Quandrel(Forecast(byTopic)).out,
              topicHeader + QStringLiteral("Geography,1,0.50,0.50,0.5000\r\n"));

    // One question from each topic makes two, which gives the same numbers as the whole bank
    // before.
    blueprint({{1, 1, perQuestion[0]}, {1, std::nullopt, perQuestion[1]}});
    EXPECT_EQ(Quandrel(Forecast()).out,
              kHeader + today + QStringLiteral(",2,50.00,0.00,100.00,0.2500\r\n"));
    RememberBothRight(QDateTime::currentMSecsSinceEpoch());
    const Outcome rows = Quandrel(Forecast(byTopic));
    EXPECT_EQ(rows.status, cli::kWritten) << rows.err.toStdString();
    // Once both are remembered right, each node expects 1.00. The Science rule, whose second field
    // is std::nullopt, leaves part_pass_chance empty.
    EXPECT_EQ(rows.out, topicHeader + QStringLiteral("Geography/Europe,1,1.00,0.00,1.0000\r\n"
                                                     "Science,1,1.00,0.00,\r\n"));

    // With a blueprint in force, --questions is refused as a usage error that names the blueprint,
    // and nothing is printed.
    const Outcome refused =
        Quandrel(Forecast({QStringLiteral("--questions"), QStringLiteral("1")}));
    EXPECT_EQ(refused.status, cli::kUsageError);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("blueprint"))) << refused.err.toStdString();
    EXPECT_TRUE(refused.out.isEmpty());

    // Without a blueprint --by-topic has no node to print.
    blueprint({});
    EXPECT_EQ(Quandrel(Forecast(byTopic)).out, topicHeader);
}

TEST_F(ForecastCommand, FailuresAndUsageErrors) {
    // Each bad option with a fragment its message must contain. The cases are a date not in ISO
    // form, yesterday, zero, a word, more questions than the bank's two, and a stray positional
    // argument.
    const struct {
        QStringList options;
        const char* said;
    } usage[] = {
        {{QStringLiteral("--date"), QStringLiteral("14.01.2027")}, "not a date"},
        {{QStringLiteral("--date"), QDate::currentDate().addDays(-1).toString(Qt::ISODate)},
         "has passed"},
        {{QStringLiteral("--questions"), QStringLiteral("0")}, "not a number of questions"},
        {{QStringLiteral("--questions"), QStringLiteral("many")}, "not a number of questions"},
        {{QStringLiteral("--questions"), QStringLiteral("3")}, "has 2 questions"},
        {{QStringLiteral("extra")}, "expected"},
    };
    for (const auto& c : usage) {
        const Outcome o = Quandrel(Forecast(c.options));
        EXPECT_EQ(o.status, cli::kUsageError) << c.said;
        EXPECT_TRUE(o.err.contains(QString::fromLatin1(c.said))) << o.err.toStdString();
        // A usage error writes nothing to standard output.
        EXPECT_TRUE(o.out.isEmpty());
    }

    // An exam file that does not exist is a failure, not a usage error, and the message names the
    // file.
    const Outcome noExam =
        Quandrel({QStringLiteral("forecast"), dir.Path(QStringLiteral("none.dat")),
                  QStringLiteral("--memory"), memoryFile});
    EXPECT_EQ(noExam.status, cli::kNotWritten);
    EXPECT_TRUE(noExam.err.contains(QStringLiteral("none.dat")));

    // 2048 '!' bytes are not a SQLite database, so opening the memory fails with the fixed prefix.
    // Reassigning memoryFile points Forecast() at it.
    memoryFile = dir.WriteBytes(QStringLiteral("damaged.sqlite"), QByteArray(2048, '!'));
    const Outcome badMemory = Quandrel(Forecast());
    EXPECT_EQ(badMemory.status, cli::kNotWritten);
    EXPECT_TRUE(badMemory.err.startsWith(QStringLiteral("Cannot open the question memory ")))
        << badMemory.err.toStdString();
    EXPECT_TRUE(badMemory.out.isEmpty());

    // The command's help lists every option. The top-level help shows the forecast usage, and
    // isCommand recognises the name.
    const Outcome help = Quandrel({QStringLiteral("forecast"), QStringLiteral("--help")});
    EXPECT_EQ(help.status, cli::kWritten);
    for (const char* option : {"--date", "--questions", "--memory", "--by-topic"}) {
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option;
    }
    EXPECT_TRUE(Quandrel({QStringLiteral("--help")})
                    .out.contains(QStringLiteral("quandrel forecast EXAM.dat")));
    EXPECT_TRUE(cli::isCommand({QStringLiteral("quandrel"), QStringLiteral("forecast")}));
}

// The forecasts of single questions kept with scored Runs, as the reliability
// table and the scores worked by hand in the core's test; however few, they
// are printed. A run not scored yet counts nothing.
TEST_F(ForecastCommand, CalibrationPrintsTheBinsAndTheScores) {
    const QStringList table = {QStringLiteral("calibration"), exam, QStringLiteral("--memory"),
                               memoryFile};
    const QStringList summary = table + QStringList{QStringLiteral("--summary")};
    const QString header = QStringLiteral("low,high,count,predicted,observed\r\n");
    // Ten bins of width 0.1, from 0.0–0.1 up to 0.9–1.0. i / 10.0 printed with one decimal gives
    // the bounds. An empty bin has count 0 and empty predicted and observed fields.
    QString empty = header;
    for (int i = 0; i < 10; ++i) {
        empty +=
            QStringLiteral("%1,%2,0,,\r\n")
                .arg(QString::number(i / 10.0, 'f', 1), QString::number((i + 1) / 10.0, 'f', 1));
    }
    const Outcome none = Quandrel(table);
    EXPECT_EQ(none.status, cli::kWritten) << none.err.toStdString();
    EXPECT_EQ(none.out, empty);
    // With no predictions every score field stays empty, and the memory folder is still not made.
    EXPECT_EQ(Quandrel(summary).out,
              QStringLiteral("predictions,brier,log_loss,baseline_brier,baseline_log_loss,skill\r\n"
                             "0,,,,,\r\n"));
    EXPECT_FALSE(QFileInfo::exists(dir.Path(QStringLiteral("memory"))));

    {
        memory::Store store(memoryFile);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        // Keeps one forecast whose predictions all share a 32-byte key of 'k', with the given
        // right chances. Only when `scored` does it also keep a score carrying the right/wrong
        // flags.
        const auto keep = [&](const std::vector<std::pair<double, bool>>& questions, bool scored) {
            std::vector<memory::KeptPrediction> predictions;
            std::vector<bool> right;
            for (const auto& [p, isRight] : questions) {
                predictions.push_back({.key = QByteArray(32, 'k'), .rightChance = p});
                right.push_back(isRight);
            }
            qint64 id = 0;
            ASSERT_TRUE(
                memory::keepForecast(store, QStringLiteral("bank"), {.prior = 0.5}, predictions, id)
                    .ok());
            if (scored) {
                ASSERT_TRUE(memory::keepScore(store, {id, 0, false, right}).ok());
            }
        };
        keep({{0.05, false}, {0.15, true}, {0.95, true}}, true);
        keep({{1.0, false}, {0.6, true}}, true);
        // Kept but never scored, so its two 0.3 predictions appear in no bin and no score.
        keep({{0.3, true}, {0.3, true}}, false);  // never scored
    }
    const Outcome five = Quandrel(table);
    EXPECT_EQ(five.status, cli::kWritten) << five.err.toStdString();
    // 0.05 (wrong) and 0.15 (right) fill the first two bins. 0.6 (right) fills 0.6–0.7. 0.95 and
    // 1.0 share the last bin, so 1.0 belongs to it: predicted (0.95 + 1.0) / 2 = 0.9750, observed
    // 1 of 2 = 0.5000.
    EXPECT_EQ(five.out, header + QStringLiteral("0.0,0.1,1,0.0500,0.0000\r\n"
                                                "0.1,0.2,1,0.1500,1.0000\r\n"
                                                "0.2,0.3,0,,\r\n"
                                                "0.3,0.4,0,,\r\n"
                                                "0.4,0.5,0,,\r\n"
                                                "0.5,0.6,0,,\r\n"
                                                "0.6,0.7,1,0.6000,1.0000\r\n"
                                                "0.7,0.8,0,,\r\n"
                                                "0.8,0.9,0,,\r\n"
                                                "0.9,1.0,2,0.9750,0.5000\r\n"));
    // Brier is (0.0025 + 0.7225 + 0.0025 + 1 + 0.16) / 5 = 0.3775. The baseline of 0.5 gives 0.25
    // and ln 2 = 0.6931. Skill is 1 − 0.3775 / 0.25 = −0.51. The miss predicted at 1.0 adds about
    // 13.8155 to the log-loss sum rather than infinity.
    EXPECT_EQ(Quandrel(summary).out,
              QStringLiteral("predictions,brier,log_loss,baseline_brier,baseline_log_loss,skill\r\n"
                             "5,0.3775,3.2652,0.2500,0.6931,-0.5100\r\n"));

    const Outcome noExam =
        Quandrel({QStringLiteral("calibration"), dir.Path(QStringLiteral("none.dat")),
                  QStringLiteral("--memory"), memoryFile});
    EXPECT_EQ(noExam.status, cli::kNotWritten);
    // calibration without an exam argument is a usage error.
    EXPECT_EQ(Quandrel({QStringLiteral("calibration")}).status, cli::kUsageError);
    EXPECT_TRUE(Quandrel({QStringLiteral("--help")})
                    .out.contains(QStringLiteral("quandrel calibration EXAM.dat")));
    EXPECT_TRUE(cli::isCommand({QStringLiteral("quandrel"), QStringLiteral("calibration")}));
}

// One comma-joined line of every weight, each in its shortest round-trip form, matching what `fit
// --weights` prints. WeightsLine({}) is the default set.
QString WeightsLine(const memory::Weights& weights) {
    QStringList all;
    for (const double w : weights.w) all << QString::number(w, 'f', QLocale::FloatingPointShortest);
    return all.join(u',') + QStringLiteral("\r\n");
}

// A fit that judges nothing leaves the four score columns empty, and `reason` says why.
const QString kFitHeader = QStringLiteral(
    "reviews,items,adopted,log_loss_before,log_loss_after,rmse_bins_before,rmse_bins_after,"
    "reason\r\n");

class FitCommand : public ::testing::Test {
  protected:
    // fit takes no exam: only --memory and the test's options.
    QStringList Fit(const QStringList& options = {}) const {
        return QStringList{QStringLiteral("fit"), QStringLiteral("--memory"), memoryFile} + options;
    }

    TempDir dir;
    QString memoryFile = dir.Path(QStringLiteral("memory/progress.sqlite"));
};

// Too few reviews to learn from: nothing is evaluated or written, the
// defaults stay in force, and the reason says so. A missing memory is an empty
// one, and not made.
TEST_F(FitCommand, AFewReviewsAreNoFitAndChangeNothing) {
    // A missing memory is read as empty: 0 answers of 0 questions, nothing adopted. The default
    // weights still follow the row, and no folder is made.
    const Outcome none = Quandrel(Fit({QStringLiteral("--weights")}));
    EXPECT_EQ(none.status, cli::kWritten) << none.err.toStdString();
    EXPECT_EQ(none.out, kFitHeader +
                            QStringLiteral("0,0,no,,,,,too few answers to judge: 0 answers of 0 "
                                           "questions\r\n") +
                            WeightsLine({}));
    EXPECT_FALSE(QFileInfo::exists(dir.Path(QStringLiteral("memory"))));

    {
        memory::Store store(memoryFile);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        // Two keys filled with 'a' and 'b'. The first run answers a right and b wrong; three days
        // later a is right again. That is 3 answers of 2 questions.
        const memory::Key a(memory::kKeySize, 'a');
        const memory::Key b(memory::kKeySize, 'b');
        const qint64 at = QDateTime(QDate(2026, 3, 2), QTime(10, 0)).toMSecsSinceEpoch();
        ASSERT_TRUE(store.record({{a, true}, {b, false}}, at, UtcScheduler()).ok());
        ASSERT_TRUE(store.record({{a, true}}, at + 3 * memory::kDayMs, UtcScheduler()).ok());
    }
    // The file's bytes before and after must match, so a refused fit writes nothing.
    const QByteArray before = dir.ReadBytes(QStringLiteral("memory/progress.sqlite"));
    const Outcome few = Quandrel(Fit());
    EXPECT_EQ(few.status, cli::kWritten) << few.err.toStdString();
    EXPECT_EQ(few.out, kFitHeader + QStringLiteral("3,1,no,,,,,too few answers to judge: 3 answers "
                                                   "of 2 questions\r\n"));
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("memory/progress.sqlite")), before);
}

// A student who forgets faster than the defaults expect: the fit on the
// earlier reviews predicts the latest better, and is put in force, with every
// state worked out again, unless only tried.
TEST_F(FitCommand, AStudentUnlikeTheDefaultsGetsWeightsOfTheirOwn) {
    // Default weights with four entries changed, used to simulate a student.
    memory::Weights truth;
    truth.w[2] = 1.0;
    truth.w[8] = 1.3;
    truth.w[11] = 0.6;
    truth.w[20] = 0.3;
    ASSERT_TRUE(QDir().mkpath(dir.Path(QStringLiteral("memory"))));
    LogReviews(memoryFile, SimulatedReviews(truth, 400, 31));
    const std::vector<memory::fit::TrainingReview> training = TrainingOf(memoryFile);
    // Fits the same training reviews directly with default options. The command must print exactly
    // these figures.
    const memory::fit::FitResult expected = memory::fit::fitWeights(training, {});
    ASSERT_TRUE(expected.isAdopted) << "the simulated student is no longer told apart";
    const auto number = [](double value) { return QString::number(value, 'f', 4); };
    // Scores print to four decimals. The reason repeats the fitted and in-force log loss to two.
    const QString row =
        QStringLiteral("%1,%2,yes,%3,%4,%5,%6,better: log loss %7 against %8\r\n")
            .arg(training.size())
            .arg(expected.items)
            .arg(number(expected.inForce.logLoss), number(expected.fitted.logLoss),
                 number(expected.inForce.rmseBins), number(expected.fitted.rmseBins),
                 QString::number(expected.fitted.logLoss, 'f', 2),
                 QString::number(expected.inForce.logLoss, 'f', 2));

    const QByteArray before = dir.ReadBytes(QStringLiteral("memory/progress.sqlite"));
    // --dry-run prints the same judgement but keeps the defaults in force and leaves the file
    // byte-for-byte unchanged.
    const Outcome tried = Quandrel(Fit({QStringLiteral("--dry-run"), QStringLiteral("--weights")}));
    EXPECT_EQ(tried.status, cli::kWritten) << tried.err.toStdString();
    EXPECT_EQ(tried.out, kFitHeader + row + WeightsLine({})) << "the defaults stay in force";
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("memory/progress.sqlite")), before);

    // Taken before the run, so it bounds the fittedMs the command stores.
    const qint64 startedMs = QDateTime::currentMSecsSinceEpoch();
    const Outcome adopted = Quandrel(Fit({QStringLiteral("--weights")}));
    EXPECT_EQ(adopted.status, cli::kWritten) << adopted.err.toStdString();
    // Without --dry-run the fitted weights are printed as the ones now in force.
    EXPECT_EQ(adopted.out, kFitHeader + row + WeightsLine(expected.weights));

    memory::Store store(memoryFile);
    ASSERT_TRUE(store.open(memory::Store::Access::ReadOnly).ok());
    std::optional<memory::FittedWeights> kept;
    // The kept record must carry the weights, a time within the run, the review and item counts,
    // and the held-out scores before and after.
    ASSERT_TRUE(store.fittedWeights(kept).ok());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->weights, expected.weights);
    EXPECT_GE(kept->fittedMs, startedMs);
    EXPECT_LE(kept->fittedMs, QDateTime::currentMSecsSinceEpoch());
    EXPECT_EQ(kept->reviews, static_cast<qint32>(training.size()));
    EXPECT_EQ(kept->items, expected.items);
    EXPECT_EQ(kept->before,
              (memory::HeldOutScore{expected.inForce.logLoss, expected.inForce.rmseBins}));
    EXPECT_EQ(kept->after,
              (memory::HeldOutScore{expected.fitted.logLoss, expected.fitted.rmseBins}));
    std::vector<memory::Review> log;
    memory::Recall starts;
    // Asks for the recall of every key in the review log.
    ASSERT_TRUE(store.reviewLog(log, starts).ok());
    std::vector<memory::Key> keys;
    for (const memory::Review& r : log) keys.push_back(r.key);
    memory::Recall states;
    ASSERT_TRUE(store.recall(keys, states).ok());
    // Each stored state must equal a rebuild of the whole log under the fitted weights, which
    // shows that adopting the weights reworked the states.
    EXPECT_EQ(states,
              memory::rebuildStates(log, starts,
                                    memory::Scheduler(base::Calendar::system(), expected.weights)));
}

TEST_F(FitCommand, FailuresAndUsageErrors) {
    // A stray positional argument is refused with the expected syntax, and nothing is printed.
    const Outcome extra = Quandrel(Fit({QStringLiteral("extra")}));
    EXPECT_EQ(extra.status, cli::kUsageError);
    EXPECT_TRUE(extra.err.contains(QStringLiteral("expected: quandrel fit [options]")))
        << extra.err.toStdString();
    EXPECT_TRUE(extra.out.isEmpty());

    // Unreadable memory: the message names the file, and the file is left untouched.
    memoryFile = dir.WriteBytes(QStringLiteral("damaged.sqlite"), QByteArray(2048, '!'));
    const Outcome damaged = Quandrel(Fit());
    EXPECT_EQ(damaged.status, cli::kNotWritten);
    EXPECT_TRUE(
        damaged.err.startsWith(QStringLiteral("Cannot open the question memory ") + memoryFile))
        << damaged.err.toStdString();
    EXPECT_TRUE(damaged.out.isEmpty());
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("damaged.sqlite")), QByteArray(2048, '!'));

    // The help names each option. isCommand recognises fit.
    const Outcome help = Quandrel({QStringLiteral("fit"), QStringLiteral("--help")});
    EXPECT_EQ(help.status, cli::kWritten);
    for (const char* option : {"--memory <file>", "--dry-run", "--weights"}) {
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option;
    }
    EXPECT_TRUE(cli::isCommand({QStringLiteral("quandrel"), QStringLiteral("fit")}));
}

}  // namespace
