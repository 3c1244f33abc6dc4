// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/Exam.h"

#include <algorithm>
#include <atomic>

#include "core/exam/TextRules.h"

namespace exam {

ExamHeader ExamHeader::of(const ExamRecord& h) {
    ExamHeader e;
    e.name = h.trimmed(header::kName);
    e.author = h.trimmed(header::kAuthor);
    e.version = h.trimmed(header::kVersion);
    e.description = h.trimmed(header::kDescription);
    e.pass = h.trimmed(header::kPass);
    e.questionsOnExam = h.trimmed(header::kQuestionsOnExam);
    e.timeLimit = h.trimmed(header::kTimeLimit);
    return e;
}

quint64 Exam::nextRevision() {
    // One counter shared by every Exam in the process. Being atomic, concurrent calls never get
    // the same value, and since the first value returned is 1, 0 is never handed out.
    static std::atomic<quint64> last{0};
    return ++last;
}

QString Exam::folder() const { return folderOf(file); }

QString Exam::picturePath(const ExamRecord& question) const {
    // The field is taken at full width; the overload trims the joined path, so the name's trailing
    // blanks vanish.
    return picturePath(text::forDisplay(question.field(ExamField::PictureFile)));
}

QString Exam::picturePath(const QString& pictureName) const {
    return text::trimRight(folder() + pictureName);
}

bool Exam::hasPicture(const ExamRecord& question) {
    // Only the trimmed name is tested, so a field of nothing but blanks means no picture.
    return !text::trimRight(text::forDisplay(question.field(ExamField::PictureFile))).isEmpty();
}

Exam Exam::newExam(const QString& path) {
    Exam exam;
    exam.file = path;
    exam.headerRecord = ExamRecord::blank();
    // The question is a zeroed record, like a never-filled entry, unlike the blank-filled header.
    exam.questions.assign(1, ExamRecord());
    return exam;
}

QString folderOf(const QString& path) {
    // Both separators count. With neither, each lastIndexOf gives -1 and cut + 1 is 0, so
    // "exam.dat" yields an empty folder.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.left(cut + 1);
}

}  // namespace exam
