// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/Exam.h"

#include <algorithm>
#include <atomic>

#include "core/exam/TextRules.h"

namespace exam {

ExamHeader ExamHeader::Of(const ExamRecord& h) {
    ExamHeader e;
    e.name = h.Trimmed(header::kName);
    e.author = h.Trimmed(header::kAuthor);
    e.version = h.Trimmed(header::kVersion);
    e.description = h.Trimmed(header::kDescription);
    e.pass = h.Trimmed(header::kPass);
    e.questionsOnExam = h.Trimmed(header::kQuestionsOnExam);
    e.timeLimit = h.Trimmed(header::kTimeLimit);
    return e;
}

quint64 Exam::NextRevision() {
    static std::atomic<quint64> last{0};
    return ++last;
}

QString Exam::folder() const { return FolderOf(file); }

QString Exam::picturePath(const ExamRecord& question) const {
    return picturePath(text::ForDisplay(question.Field(ExamField::PictureFile)));
}

QString Exam::picturePath(const QString& pictureName) const {
    return text::TrimRight(folder() + pictureName);
}

bool Exam::HasPicture(const ExamRecord& question) {
    return !text::TrimRight(text::ForDisplay(question.Field(ExamField::PictureFile))).isEmpty();
}

Exam Exam::New(const QString& path) {
    Exam exam;
    exam.file = path;
    exam.headerRecord = ExamRecord::Blank();
    exam.questions.assign(1, ExamRecord());
    return exam;
}

QString FolderOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.left(cut + 1);
}

}  // namespace exam
