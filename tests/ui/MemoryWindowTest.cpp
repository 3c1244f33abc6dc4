// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Options > Memory: the weights in force, Fit now and Use default weights,
// over a memory of the test's own with a simulated student's answers.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "ChildWindows.h"
#include "Controls.h"
#include "Events.h"
#include "Language.h"
#include "ReviewLogs.h"
#include "ScriptedPlatform.h"
#include "SimulatedReviews.h"
#include "TempDir.h"
#include "core/memory/FitMemory.h"
#include "core/memory/MemoryStore.h"
#include "core/workspace/ExamWorkspace.h"
#include "ui/MainWindow.h"
#include "ui/MemoryWindow.h"

namespace {

class MemoryWindowTest : public ::testing::Test {
  protected:
    // The main window is built over `*workspace`, so it is destroyed first; flushing deferred
    // deletions afterwards keeps windows queued with deleteLater from outliving the test.
    void TearDown() override {
        front.reset();
        workspace.reset();
        FlushDeletes();
    }

    // The main window over the memory at `path`, and Options > Memory opened.
    MemoryWindow* Open() {
        // The workspace is made here rather than with the fixture, so it opens whatever `path`
        // names at the moment of the call, including a file a test has written or a path it has
        // reassigned.
        workspace = std::make_unique<workspace::ExamWorkspace>(path);
        front = std::make_unique<MainWindow>(*workspace, platform);
        // Opens Options > Memory by triggering its action, as the menu would; the window is then
        // looked up among the main window's children, and callers check it for null.
        Action(*front, QStringLiteral("memoryAction"))->trigger();
        return ChildWindow<MemoryWindow>(*front);
    }

    // Waits for the fit worker's task and takes its report.
    void Finish() {
        // After the flush, the event pass lets the window handle what the worker reported, so
        // labels and buttons are checked only after both steps.
        workspace->fits().flush();
        QCoreApplication::processEvents();
    }

    // Reads the fitted weights straight from the file through a separate read-only store,
    // independent of the window and workspace; nullopt means none are stored, and a failed open or
    // read fails the test without stopping it.
    std::optional<memory::FittedWeights> Fitted() const {
        memory::Store store(path);
        std::optional<memory::FittedWeights> fitted;
        EXPECT_TRUE(store.open(memory::Store::Access::ReadOnly).ok());
        EXPECT_TRUE(store.fittedWeights(fitted).ok());
        return fitted;
    }

    // `dir` must be declared before `path`, whose initializer calls `dir.Path`, because members
    // are initialized in declaration order.
    TempDir dir;
    QString path = dir.Path(QStringLiteral("progress.sqlite"));
    ScriptedPlatform platform;
    // Declared before `front`, so reverse-order destruction would also drop the main window first.
    std::unique_ptr<workspace::ExamWorkspace> workspace;
    std::unique_ptr<MainWindow> front;
};

// A student who forgets faster than the defaults expect: Fit now puts weights
// of their own in force, and the window says so; Use default weights puts the
// defaults back.
TEST_F(MemoryWindowTest, FitNowAndUseDefaultWeightsDoTheirWork) {
    // Default weights with a few entries changed act as the simulated student's true parameters,
    // so their answers differ from what the defaults predict and a fit has something to gain.
    memory::Weights truth;
    truth.w[2] = 1.0;
    truth.w[8] = 1.3;
    truth.w[11] = 0.6;
    truth.w[20] = 0.3;
    // The answers go into the memory file before Open, so the window starts with data but no
    // fitted weights.
    LogReviews(path, SimulatedReviews(truth, 400, 31));
    MemoryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Label(window, QStringLiteral("weightsLabel"))->text(),
              QStringLiteral("Default weights: not yet fitted to your answers"));
    QPushButton* fit = Button(window, QStringLiteral("fitButton"));
    QPushButton* defaults = Button(window, QStringLiteral("defaultsButton"));
    EXPECT_EQ(fit->text(), QStringLiteral("&Fit now"));
    EXPECT_EQ(defaults->text(), QStringLiteral("&Use default weights"));

    // A fixed clock lets the stored fittedMs and the date in weightsLabel be compared exactly.
    platform.now = 1'790'000'000'000;
    fit->click();
    // Checked before Finish, while the fit is still pending.
    EXPECT_FALSE(fit->isEnabled()) << "one fit at a time";
    EXPECT_FALSE(defaults->isEnabled());
    EXPECT_EQ(Label(window, QStringLiteral("statusLabel"))->text(),
              QStringLiteral("Fitting the weights to your answers..."));
    Finish();
    EXPECT_TRUE(fit->isEnabled());
    EXPECT_TRUE(defaults->isEnabled());
    const std::optional<memory::FittedWeights> fitted = Fitted();
    ASSERT_TRUE(fitted);
    // The status and weights lines quote both scores, so both must be present.
    ASSERT_TRUE(fitted->before && fitted->after);
    EXPECT_EQ(Label(window, QStringLiteral("statusLabel"))->text(),
              QStringLiteral("The new weights are in force (better: log loss %1 against %2).")
                  .arg(QString::number(fitted->after->logLoss, 'f', 2),
                       QString::number(fitted->before->logLoss, 'f', 2)));
    // More than 1000 reviews means the shown count needs a thousands separator.
    EXPECT_GT(fitted->reviews, 1000) << "a number with a group separator";
    EXPECT_EQ(fitted->fittedMs, platform.now);
    // The live scheduler uses the stored weights as well, not only the file.
    EXPECT_EQ(workspace->memory().scheduler().weights(), fitted->weights);
    // Builds the expected grouped count by hand: 1234 gives "1" and "234", so "1,234"; 1005 pads
    // the remainder to "005", so "1,005".
    const QString shownReviews = QStringLiteral("%1,%2")
                                     .arg(fitted->reviews / 1000)
                                     .arg(fitted->reviews % 1000, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(Label(window, QStringLiteral("weightsLabel"))->text(),
              QStringLiteral("Fitted to %1 of your answers on %2: log loss %3, before %4")
                  .arg(shownReviews,
                       QDateTime::fromMSecsSinceEpoch(platform.now)
                           .date()
                           .toString(QStringLiteral("d MMM yyyy")),
                       QString::number(fitted->after->logLoss, 'f', 2),
                       QString::number(fitted->before->logLoss, 'f', 2)));
    EXPECT_TRUE(platform.messages.empty());

    // Use default weights also goes through the worker, so Finish is needed before anything is
    // checked.
    defaults->click();
    Finish();
    EXPECT_FALSE(Fitted());
    // Back to default-constructed weights, the same as before any fit.
    EXPECT_EQ(workspace->memory().scheduler().weights(), memory::Weights{});
    EXPECT_EQ(Label(window, QStringLiteral("weightsLabel"))->text(),
              QStringLiteral("Default weights, as you chose: fitted again when you press Fit now"));
    EXPECT_EQ(Label(window, QStringLiteral("statusLabel"))->text(),
              QStringLiteral("The default weights are in force."));
    EXPECT_TRUE(platform.messages.empty());
}

// A fit that keeps the weights in force says why: here, five questions are
// too few to judge, however often they were answered.
TEST_F(MemoryWindowTest, FitNowTellsWhyTheWeightsInForceStay) {
    std::vector<memory::fit::TrainingReview> reviews;
    const qint64 start = QDateTime(QDate(2026, 9, 1), QTime(9, 0)).toMSecsSinceEpoch();
    // 5 questions times 21 answers makes the 105 answers the status quotes.
    for (int q = 0; q < 5; ++q) {
        for (int day = 0; day < 21; ++day) {
            // Each key is 32 bytes that differ only in byte 0, so each value of q is a distinct
            // question.
            QByteArray key(32, '\0');
            key[0] = static_cast<char>(q);
            // Answers are two days apart, and `day % 3 != 0` makes every third one false: days 0,
            // 3, ..., 18, which is 7 of 21.
            reviews.push_back({key, start + 2 * day * memory::kDayMs, 0, day % 3 != 0, 0.25});
        }
    }
    LogReviews(path, reviews);
    MemoryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Button(window, QStringLiteral("fitButton"))->click();
    Finish();
    EXPECT_EQ(Label(window, QStringLiteral("statusLabel"))->text(),
              QStringLiteral("The weights in force stay (too few answers to judge: 105 answers of "
                             "5 questions)."));
    // A refused fit stores nothing and leaves the weights line as it was.
    EXPECT_FALSE(Fitted());
    EXPECT_EQ(Label(window, QStringLiteral("weightsLabel"))->text(),
              QStringLiteral("Default weights: not yet fitted to your answers"));
}

// The line for weights fitted, with and without the held-out reviews to tell
// how they did, in English and German.
TEST_F(MemoryWindowTest, TheLineOfFittedWeights) {
    // Built by hand, without a store, to test the static weightsLine formatting alone.
    memory::FittedWeights fitted;
    fitted.reviews = 1234;
    fitted.fittedMs = QDateTime(QDate(2027, 1, 12), QTime(12, 0)).toMSecsSinceEpoch();
    fitted.before = memory::HeldOutScore{0.3412, 0.1};
    // At two decimals, 0.3087 shows as "0.31" and 0.3412 as "0.34".
    fitted.after = memory::HeldOutScore{0.3087, 0.1};
    // A copy without scores: its line ends after the date.
    memory::FittedWeights unevaluated = fitted;
    unevaluated.before.reset();
    unevaluated.after.reset();
    EXPECT_EQ(MemoryWindow::weightsLine(fitted, {}),
              QStringLiteral(
                  "Fitted to 1,234 of your answers on 12 Jan 2027: log loss 0.31, before 0.34"));
    EXPECT_EQ(MemoryWindow::weightsLine(unevaluated, {}),
              QStringLiteral("Fitted to 1,234 of your answers on 12 Jan 2027"));
    // While this object lives, the same call gives German grouping "1.234" and a decimal comma
    // "0,31".
    const Language german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(MemoryWindow::weightsLine(fitted, {}),
              QStringLiteral("Angepasst an 1.234 Ihrer Antworten am 12.01.2027: Log-Loss 0,31, "
                             "vorher 0,34"));
}

// A memory that cannot be read is told, and nothing is lost: the file stays
// as it was.
TEST_F(MemoryWindowTest, AMemoryThatCannotBeReadIsTold) {
    // 2048 bytes of '!' are not a readable database; `path` is reassigned before Open, so the
    // workspace opens this file.
    path = dir.WriteBytes(QStringLiteral("damaged.sqlite"), QByteArray(2048, '!'));
    MemoryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Question Memory"));
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        QStringLiteral("Cannot open the question memory ") + path))
        << platform.messages[0].text.toStdString();
    // Nothing could be read, so no weights line is shown.
    EXPECT_TRUE(Label(window, QStringLiteral("weightsLabel"))->text().isEmpty());

    // Fit now on the unreadable memory tells the same message again instead of a fit status, and
    // leaves the button usable.
    Button(window, QStringLiteral("fitButton"))->click();
    Finish();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].title, QStringLiteral("Question Memory"));
    EXPECT_EQ(platform.messages[1].text, platform.messages[0].text);
    EXPECT_TRUE(Button(window, QStringLiteral("fitButton"))->isEnabled());
    EXPECT_TRUE(Label(window, QStringLiteral("statusLabel"))->text().isEmpty());
    // The damaged file is left byte for byte as it was.
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("damaged.sqlite")), QByteArray(2048, '!'));
}

// The buttons' German captions fit them.
TEST_F(MemoryWindowTest, GermanCaptionsFitTheButtons) {
    const Language german(QLocale(QLocale::German, QLocale::Germany));
    // The window is built directly over its own worker, without a main window or workspace.
    workspace::FitWorker fits(path);
    MemoryWindow window(fits, path, platform);
    for (const char* name : {"fitButton", "defaultsButton", "closeButton"}) {
        const QPushButton* button = Button(window, QString::fromLatin1(name));
        QString shown = button->text();
        // '&' only marks the mnemonic and is not drawn, so it is left out of the measured width.
        shown.remove(u'&');
        // The caption's drawn width plus an 8-pixel margin must fit within the button.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(shown) + 8, button->width()) << name;
    }
    EXPECT_EQ(Button(window, QStringLiteral("defaultsButton"))->text(),
              QStringLiteral("&Standardgewichte verwenden"));
}

}  // namespace
