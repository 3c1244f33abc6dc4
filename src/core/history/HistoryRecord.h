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

inline constexpr exam::FieldPlace PlaceOf(HistoryField f) {
    return kHistoryFields[static_cast<std::size_t>(f)];
}

// One fixed 53-byte record of a history file.
class HistoryRecord {
  public:
    static constexpr int kSize = 53;
    static constexpr int kUserNameWidth = PlaceOf(HistoryField::UserName).width;
    static constexpr int kDateWidth = PlaceOf(HistoryField::TakenDate).width;
    static constexpr int kTimeWidth = PlaceOf(HistoryField::TakenTime).width;
    using Bytes = std::array<char, kSize>;

    HistoryRecord() { bytes_.fill(0); }

    QString UserName() const { return GetText(HistoryField::UserName); }
    QString TakenDate() const { return GetText(HistoryField::TakenDate); }
    QString TakenTime() const { return GetText(HistoryField::TakenTime); }
    qint16 TotalQuestions() const { return GetInt(HistoryField::TotalQuestions); }
    qint16 RightAnswers() const { return GetInt(HistoryField::RightAnswers); }

    void SetUserName(const QString& s) { SetText(HistoryField::UserName, s); }
    void SetTakenDate(const QString& s) { SetText(HistoryField::TakenDate, s); }
    void SetTakenTime(const QString& s) { SetText(HistoryField::TakenTime, s); }
    void SetTotalQuestions(qint16 v) { SetInt(HistoryField::TotalQuestions, v); }
    void SetRightAnswers(qint16 v) { SetInt(HistoryField::RightAnswers, v); }

    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    friend bool operator==(const HistoryRecord&, const HistoryRecord&) = default;

  private:
    QString GetText(HistoryField f) const;
    void SetText(HistoryField f, const QString& s);
    qint16 GetInt(HistoryField f) const;
    void SetInt(HistoryField f, qint16 v);

    Bytes bytes_;
};

static_assert(kHistoryFields.back().offset + kHistoryFields.back().width == HistoryRecord::kSize);

}  // namespace history
