// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "core/exam/ExamRecord.h"

namespace interchange::records {

// The question records of an import, each kept without the blanks that pad
// its fields. Whole records are mostly blanks: 32768 of them take 119 MB,
// which would be made afresh and faulted in on every import only to be
// copied into the exam file. The blanks come back when a record is read or
// written out, so what the exam file gets is byte for byte the same.
class ImportedRecords {
  public:
    ImportedRecords() = default;
    ImportedRecords(std::initializer_list<exam::ExamRecord> records);

    std::size_t size() const { return packed_.size(); }
    bool empty() const { return packed_.empty(); }
    void reserve(std::size_t count);

    void push_back(const exam::ExamRecord& record);
    // Record i whole, as it goes into the exam file.
    exam::ExamRecord operator[](std::size_t i) const;
    // Stores a value in a field of record i, as ExamRecord::SetField does.
    void setField(std::size_t i, exam::ExamField field, const QString& value);

    // Writes `count` whole records from record `first` on to `out`, which has
    // room for count * ExamRecord::kSize bytes.
    void writeWhole(std::size_t first, std::size_t count, char* out) const;
    // Every record whole, for the writers.
    std::vector<exam::ExamRecord> toVector() const;

  private:
    struct Packed {
        // How many bytes of each field are kept; the rest are blanks.
        std::array<quint16, exam::kExamFields.size()> kept{};
        // Where the kept bytes of the fields start in bytes_, one after another.
        std::size_t offset = 0;
    };
    // Appends the record's kept bytes to bytes_ and says where they lie.
    Packed pack(const exam::ExamRecord& record);
    void unpack(const Packed& packed, char* out) const;

    std::vector<Packed> packed_;
    // Every record's kept bytes in one block: no allocation for each record.
    // A record changed later is packed again at the end.
    std::vector<char> bytes_;
};

}  // namespace interchange::records
