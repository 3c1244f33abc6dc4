// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/exam/Exam.h"

namespace {

// The picture test the exam, review and print windows use: the field as a box
// shows it (cut at a zero character), trailing blanks removed.
TEST(Exam, PictureTestCutsAtZeroBeforeTrimming) {
    struct Case {
        const char* what;
        QString field;
        bool has;
        QString path;
    };
    const QString zero(QChar(0));
    const Case cases[] = {
        {"name with trailing blanks", QStringLiteral("pic.png  "), true, "dir/pic.png"},
        {"all blanks", QString(), false, "dir/"},
        {"blanks before a zero", QStringLiteral("  ") + zero + QStringLiteral("x.png"), false,
         "dir/"},
        {"inner blanks kept, zero cuts", QStringLiteral("a b ") + zero + QStringLiteral("zz"), true,
         "dir/a b"},
    };
    exam::Exam exam;
    exam.file = QStringLiteral("dir/exam.dat");
    for (const Case& c : cases) {
        exam::ExamRecord q = exam::ExamRecord::blank();
        q.setField(exam::ExamField::PictureFile, c.field);
        EXPECT_EQ(exam::Exam::hasPicture(q), c.has) << c.what;
        EXPECT_EQ(exam.picturePath(q), c.path) << c.what;
    }
    // A never-written record holds zero bytes: no picture.
    EXPECT_FALSE(exam::Exam::hasPicture(exam::ExamRecord()));
}

}  // namespace
