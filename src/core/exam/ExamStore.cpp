// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/ExamStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <new>

#include "core/exam/FileSlot.h"

namespace exam {

namespace store {
namespace {

// Builds an IoError status from the slot's error text; FileSlot::fail swaps an empty reason for
// "Unknown error", so the message never lacks a reason.
exam::Status failure(const QString& path, const FileSlot& slot) {
    return {exam::Status::IoError, path, slot.errorString()};
}

// Reads the question records of the file open in `slot` into a fresh array.
exam::Status readQuestionRecords(FileSlot& slot, const QString& path,
                                 std::vector<ExamRecord>& questions) {
    const qint64 length = slot.length();
    // The length must be a whole, nonzero number of records. A length of zero, or of two and a
    // half records, reads as Damaged.
    if (length == 0 || length % ExamRecord::kSize != 0) return {exam::Status::Damaged, path, {}};

    const qint64 records = length / ExamRecord::kSize;
    // Record 1 is the header, so a file of `records` records holds `records - 1` questions. For
    // example, 4 records hold 3 questions.
    if (records - 1 > kMaxQuestions) {
        return {exam::Status::TooManyQuestions, path,
                QCoreApplication::translate(
                    "ExamStore", "The file holds %1 questions; an exam holds at most %2.")
                    .arg(records - 1)
                    .arg(kMaxQuestions)};
    }
    // A file of a header alone reads as one blank question.
    const qint64 count = records < 2 ? 1 : records - 1;
    // A huge record count can make resize throw. The throw is caught and reported, not passed to
    // the caller.
    try {
        questions.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        return {exam::Status::IoError, path,
                QCoreApplication::translate("ExamStore", "Not enough memory.")};
    }
    // Questions start at record 2 and are read in one call into the storage that begins at the
    // first element, so the elements' bytes must lie back to back. For a header-only file, record
    // 2 lies past the end and FileSlot fills it with spaces.
    if (!slot.readRecords(2, count, questions.front().bytes().data())) {
        return failure(path, slot);
    }
    return exam::Status::success();
}

}  // namespace

// The file is read into a local Exam, which is moved into `exam` only when every step succeeded.
exam::Status load(const QString& path, Exam& exam) {
    FileSlot slot;
    if (!slot.open(path, FileSlot::Mode::Read, ExamRecord::kSize)) return failure(path, slot);
    Exam loaded;
    loaded.file = path;
    exam::Status s = readQuestionRecords(slot, path, loaded.questions);
    // The header is read only after the questions were read without error.
    if (s.ok() && !slot.readRecord(1, loaded.headerRecord.bytes().data())) {
        s = failure(path, slot);
    }
    // Closing a read-mode slot always returns true, so its result is not checked.
    slot.close();
    if (s.ok()) exam = std::move(loaded);
    return s;
}

exam::Status saveQuestions(const Exam& exam) {
    // The exam file may have been deleted since it was loaded; then the header
    // as last read goes back in with the questions instead of a zero record.
    const bool fileGone = !QFileInfo::exists(exam.file);
    FileSlot slot;
    if (!slot.open(exam.file, FileSlot::Mode::Write, ExamRecord::kSize)) {
        return failure(exam.file, slot);
    }
    bool written = !fileGone || slot.writeRecord(1, exam.headerRecord.bytes().data());
    // With no questions, nothing past record 1 is written. Close still copies the old file's
    // remaining bytes, so the file keeps its old length.
    if (written && !exam.questions.empty()) {
        written = slot.writeRecords(2, static_cast<qint64>(exam.questions.size()),
                                    exam.questions.front().bytes().data());
    }
    if (!written) {
        // The error is taken before closing. Close then discards the new file, because the failed
        // write marked the slot.
        exam::Status s = failure(exam.file, slot);
        slot.close();
        return s;
    }
    // The new file replaces the old one only here; a failed replacement is reported as an IoError.
    if (!slot.close()) return failure(exam.file, slot);
    return exam::Status::success();
}

exam::Status readHeader(const QString& path, ExamRecord& record) {
    // A missing file is never opened, so it is not created.
    if (!QFileInfo::exists(path)) {
        record = ExamRecord::blank();
        return exam::Status::success();
    }
    FileSlot slot;
    if (!slot.open(path, FileSlot::Mode::Read, ExamRecord::kSize)) return failure(path, slot);
    // Reading into a local leaves `record` unchanged on failure. An existing file shorter than one
    // record reads as spaces.
    ExamRecord read;
    if (!slot.readRecord(1, read.bytes().data())) return failure(path, slot);
    record = read;
    return exam::Status::success();
}

exam::Status writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // If open or write fails, commit is never reached, and QSaveFile discards the unfinished new
    // file when it is destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return {exam::Status::IoError, path, file.errorString()};
    }
    return exam::Status::success();
}

exam::Status writeHeader(const QString& path, const ExamRecord& record) {
    FileSlot slot;
    if (!slot.open(path, FileSlot::Mode::Write, ExamRecord::kSize)) return failure(path, slot);
    // Only record 1 is written. Close copies every old byte after it, so a 5-record file keeps its
    // records 2 to 5.
    if (!slot.writeRecord(1, record.bytes().data())) {
        exam::Status s = failure(path, slot);
        slot.close();
        return s;
    }
    if (!slot.close()) return failure(path, slot);
    return exam::Status::success();
}

}  // namespace store

}  // namespace exam
