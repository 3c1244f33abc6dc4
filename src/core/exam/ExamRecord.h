// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <optional>

#include "core/exam/FieldPlace.h"
#include "core/exam/QuestionType.h"

namespace exam {

// One fixed 3637-byte record of an exam file. The first record of a file is
// the exam's header, every further record a question; both share this layout.
enum class ExamField {
    QType,
    QText,
    AnswerKey,
    FillAnswer,
    ChoiceA,
    ChoiceB,
    ChoiceC,
    ChoiceD,
    ChoiceE,
    Explanation,
    PictureFile,
};

// Field offsets and widths, in the order of ExamField; nothing lies between them.
inline constexpr std::array<FieldPlace, 11> kExamFields = {{
    {0, 2},        // QType
    {2, 1000},     // QText
    {1002, 5},     // AnswerKey
    {1007, 100},   // FillAnswer
    {1107, 255},   // ChoiceA
    {1362, 255},   // ChoiceB
    {1617, 255},   // ChoiceC
    {1872, 255},   // ChoiceD
    {2127, 255},   // ChoiceE
    {2382, 1000},  // Explanation
    {3382, 255},   // PictureFile
}};

inline constexpr FieldPlace placeOf(ExamField f) {
    return kExamFields[static_cast<std::size_t>(f)];
}

// A question's five choice fields, A to E.
inline constexpr std::array<ExamField, 5> kChoiceFields = {ExamField::ChoiceA, ExamField::ChoiceB,
                                                           ExamField::ChoiceC, ExamField::ChoiceD,
                                                           ExamField::ChoiceE};

// The header record puts these fields to other uses.
namespace header {
inline constexpr ExamField kDescription = ExamField::QText;
inline constexpr ExamField kTimeLimit = ExamField::FillAnswer;
inline constexpr ExamField kName = ExamField::ChoiceA;
inline constexpr ExamField kAuthor = ExamField::ChoiceB;
inline constexpr ExamField kVersion = ExamField::ChoiceC;
inline constexpr ExamField kPass = ExamField::ChoiceD;
inline constexpr ExamField kQuestionsOnExam = ExamField::ChoiceE;
}  // namespace header

class ExamRecord {
  public:
    static constexpr int kSize = 3637;
    using Bytes = std::array<char, kSize>;

    // The empty record: all 3637 bytes zero, as a never-filled question entry.
    ExamRecord() { bytes_.fill(0); }

    // A record of blank fields, as read from beyond the end of a file.
    static ExamRecord blank();

    // The whole field at its full width, decoded from the code page.
    QString field(ExamField f) const;
    // The field with its trailing blanks removed.
    QString trimmed(ExamField f) const;
    // Stores a value left-aligned, filled with blanks and cut to the field's width.
    void setField(ExamField f, const QString& value);

    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    friend bool operator==(const ExamRecord&, const ExamRecord&) = default;

  private:
    Bytes bytes_;
};

// The type a question record's code names; nothing for a code that is none of
// the four.
std::optional<QuestionType> questionTypeOf(const ExamRecord& question);

static_assert(sizeof(ExamRecord) == ExamRecord::kSize, "records are read straight into memory");
static_assert(kExamFields.back().offset + kExamFields.back().width == ExamRecord::kSize);

}  // namespace exam
