// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>

#include "core/exam/FieldPlace.h"

namespace history {

// The fields of a history record: three blank-padded texts and two
// little-endian 16-bit counts.
enum class HistoryField { UserName, TakenDate, TakenTime, TotalQuestions, RightAnswers };

// Field offsets and widths, in the order of HistoryField; nothing lies between them.
inline constexpr std::array<exam::FieldPlace, 5> kHistoryFields = {{
    {0, 25},   // UserName
    {25, 12},  // TakenDate
    {37, 12},  // TakenTime
    {49, 2},   // TotalQuestions
    {51, 2},   // RightAnswers
}};

inline constexpr exam::FieldPlace placeOf(HistoryField f) {
    return kHistoryFields[static_cast<std::size_t>(f)];
}

// One fixed 53-byte record of a history file.
class HistoryRecord {
  public:
    static constexpr int kSize = 53;
    static constexpr int kUserNameWidth = placeOf(HistoryField::UserName).width;
    static constexpr int kDateWidth = placeOf(HistoryField::TakenDate).width;
    static constexpr int kTimeWidth = placeOf(HistoryField::TakenTime).width;
    using Bytes = std::array<char, kSize>;

    HistoryRecord() { bytes_.fill(0); }

    QString userName() const { return getText(HistoryField::UserName); }
    QString takenDate() const { return getText(HistoryField::TakenDate); }
    QString takenTime() const { return getText(HistoryField::TakenTime); }
    qint16 totalQuestions() const { return getInt(HistoryField::TotalQuestions); }
    qint16 rightAnswers() const { return getInt(HistoryField::RightAnswers); }

    void setUserName(const QString& s) { setText(HistoryField::UserName, s); }
    void setTakenDate(const QString& s) { setText(HistoryField::TakenDate, s); }
    void setTakenTime(const QString& s) { setText(HistoryField::TakenTime, s); }
    void setTotalQuestions(qint16 v) { setInt(HistoryField::TotalQuestions, v); }
    void setRightAnswers(qint16 v) { setInt(HistoryField::RightAnswers, v); }

    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    friend bool operator==(const HistoryRecord&, const HistoryRecord&) = default;

  private:
    QString getText(HistoryField f) const;
    void setText(HistoryField f, const QString& s);
    qint16 getInt(HistoryField f) const;
    void setInt(HistoryField f, qint16 v);

    Bytes bytes_;
};

static_assert(kHistoryFields.back().offset + kHistoryFields.back().width == HistoryRecord::kSize);

}  // namespace history
