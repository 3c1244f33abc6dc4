// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <numeric>
#include <vector>

#include "core/exam/AnswerCoding.h"
#include "core/exam/Exam.h"
#include "core/run/Draw.h"
#include "core/run/ExamRun.h"
#include "core/workspace/ExamWorkspace.h"

// Runs in an order a test chooses, for windows that read a run.

// A run of `exam` in which position p asks question order[p]. A draw moves the
// pool's entries by their places, whatever they hold, and two generators
// started alike move them alike: so a first draw of the places shows where
// each entry goes, and the pool is laid out for the second to land in order.
inline run::ExamRun RunInOrder(const exam::Exam& exam, const std::vector<qint32>& order,
                               qint32 minutes = 10) {
    constexpr quint64 kState = 7;
    constexpr quint64 kClock = 11;
    std::vector<qint32> places(order.size());
    std::iota(places.begin(), places.end(), 0);
    run::DrawGenerator probe(kState);
    const run::ExamRun moved = run::ExamRun::fromRetake(exam, {places, minutes}, probe, kClock);
    std::vector<qint32> pool(order.size());
    for (qint32 p = 0; p < moved.count(); ++p) {
        pool[static_cast<std::size_t>(moved.questionIndex(p))] = order[static_cast<std::size_t>(p)];
    }
    run::DrawGenerator generator(kState);
    run::ExamRun run = run::ExamRun::fromRetake(exam, {pool, minutes}, generator, kClock);
    EXPECT_EQ(run.drawOrder(), order) << "the run is not in the order asked for";
    return run;
}

// The same run with answers[p] given at position p, the way the answer
// controls give it, and ended.
inline run::ExamRun AnsweredRun(const exam::Exam& exam, const std::vector<qint32>& order,
                                const QStringList& answers, qint32 minutes = 10) {
    run::ExamRun run = RunInOrder(exam, order, minutes);
    for (qint32 p = 0; p < run.count(); ++p) {
        run.jump(p);
        run.answer(exam::answer::decode(questionTypeOf(run.currentQuestion()), answers.value(p)));
        EXPECT_EQ(run.givenAnswer(p), answers.value(p)) << "no control gives this answer";
    }
    run.jump(0);
    run.finish();
    return run;
}

// Moves the exam's questions so that position p of `run`, which asks every
// one of them, asks the question listed p-th: a test then reads positions as
// the list it wrote. The run's draw stays as it was.
inline void PutInRunOrder(exam::Exam& exam, const run::ExamRun& run) {
    ASSERT_EQ(run.count(), exam.size()) << "the run must ask every question";
    const std::vector<exam::ExamRecord> listed = exam.questions;
    for (qint32 p = 0; p < run.count(); ++p) {
        exam.questions[static_cast<std::size_t>(run.questionIndex(p))] =
            listed[static_cast<std::size_t>(p)];
    }
}

// What the results window is handed for a run that no memory records.
inline workspace::RunResults Unrecorded(const run::ExamRun& run) { return {run.score()}; }
