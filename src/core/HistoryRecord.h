// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// One fixed 53-byte record of a history file: three blank-padded texts and
// two little-endian 16-bit counts.
class HistoryRecord {
  public:
    // Layout: name at bytes 0–24, date at 25–36, time at 37–48, total questions at 49–50, right
    // answers at 51–52. 25 + 12 + 12 + 2 + 2 = 53.
    static constexpr int kSize = 53;
    static constexpr int kUserNameWidth = 25;
    static constexpr int kDateWidth = 12;
    static constexpr int kTimeWidth = 12;
    using Bytes = std::array<char, kSize>;

    // A new record is all zero bytes, not blanks: its counts read as 0, and NameOf turns its zero
    // name bytes into an empty name.
    HistoryRecord() { bytes_.fill(0); }

    QString UserName() const;
    QString TakenDate() const;
    QString TakenTime() const;
    qint16 TotalQuestions() const { return GetInt(49); }
    qint16 RightAnswers() const { return GetInt(51); }

    void SetUserName(const QString& s) { SetText(0, kUserNameWidth, s); }
    void SetTakenDate(const QString& s) { SetText(25, kDateWidth, s); }
    void SetTakenTime(const QString& s) { SetText(37, kTimeWidth, s); }
    void SetTotalQuestions(qint16 v) { SetInt(49, v); }
    void SetRightAnswers(qint16 v) { SetInt(51, v); }

    // The raw file image; the writable overload lets a reader fill all 53 bytes directly.
    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    // Compares every byte, so two records with the same texts but different padding (zero bytes
    // against blanks) are unequal.
    friend bool operator==(const HistoryRecord&, const HistoryRecord&) = default;

  private:
    QString GetText(int offset, int width) const;
    void SetText(int offset, int width, const QString& s);
    qint16 GetInt(int offset) const;
    void SetInt(int offset, qint16 v);

    Bytes bytes_;
};
