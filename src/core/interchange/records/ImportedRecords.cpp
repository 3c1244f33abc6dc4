// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/records/ImportedRecords.h"

#include <cstring>

namespace interchange::records {
namespace {

// The length of a field without its trailing blanks; zero bytes are kept.
int keptLength(const char* field, int width) {
    // Thirty-two blanks at a time, then eight: a long field is mostly blank.
    static constexpr char kBlanks[] = "                                ";
    // kBlanks holds 32 blanks plus the terminating zero, so each 32-byte memcmp below stays inside
    // it.
    static_assert(sizeof(kBlanks) == 33);
    // Trimming starts at the full width and never goes below zero, so a field of only blanks keeps
    // 0 bytes. For width 40 holding "AB" then 38 blanks: the 32-byte step takes 40 to 8, the
    // 8-byte step finds bytes 0 to 7 not all blank, and the byte step takes 8 to 2.
    int length = width;
    while (length >= 32 && std::memcmp(field + length - 32, kBlanks, 32) == 0) length -= 32;
    while (length >= 8 && std::memcmp(field + length - 8, kBlanks, 8) == 0) length -= 8;
    while (length > 0 && field[length - 1] == ' ') --length;
    return length;
}

}  // namespace

ImportedRecords::ImportedRecords(std::initializer_list<exam::ExamRecord> records) {
    packed_.reserve(records.size());
    for (const exam::ExamRecord& r : records) push_back(r);
}

void ImportedRecords::reserve(std::size_t count) {
    packed_.reserve(count);
    // A question keeps a few hundred bytes at most, as a rule.
    bytes_.reserve(count * 256);
}

// Two passes. The first measures each field's kept length and their sum, so bytes_ is resized
// once. The second copies the fields back to back in kExamFields order, the order unpack reads
// them in.
ImportedRecords::Packed ImportedRecords::pack(const exam::ExamRecord& record) {
    Packed p;
    const char* bytes = record.bytes().data();
    std::size_t total = 0;
    for (std::size_t f = 0; f < exam::kExamFields.size(); ++f) {
        p.kept[f] = static_cast<quint16>(
            keptLength(bytes + exam::kExamFields[f].offset, exam::kExamFields[f].width));
        total += p.kept[f];
    }
    p.offset = bytes_.size();
    bytes_.resize(p.offset + total);
    // The write pointer is taken only after the resize, which may move the block.
    char* put = bytes_.data() + p.offset;
    for (std::size_t f = 0; f < exam::kExamFields.size(); ++f) {
        std::memcpy(put, bytes + exam::kExamFields[f].offset, p.kept[f]);
        put += p.kept[f];
    }
    return p;
}

// Each field's kept bytes go to its fixed offset in out, and the rest of its width is filled with
// blanks. kept never exceeds width, since keptLength only shortens it. Bytes of out that lie
// outside every field are not written.
void ImportedRecords::unpack(const Packed& p, char* out) const {
    const char* from = bytes_.data() + p.offset;
    for (std::size_t f = 0; f < exam::kExamFields.size(); ++f) {
        char* field = out + exam::kExamFields[f].offset;
        std::memcpy(field, from, p.kept[f]);
        std::memset(field + p.kept[f], ' ', exam::kExamFields[f].width - p.kept[f]);
        from += p.kept[f];
    }
}

void ImportedRecords::push_back(const exam::ExamRecord& record) { packed_.push_back(pack(record)); }

exam::ExamRecord ImportedRecords::operator[](std::size_t i) const {
    exam::ExamRecord r;
    unpack(packed_.at(i), r.bytes().data());
    return r;
}

// The bounds check happens in operator[], whose at() throws before packed_[i] is touched. The
// record is packed again at the end of bytes_, and its old kept bytes stay there unused.
void ImportedRecords::setField(std::size_t i, exam::ExamField field, const QString& value) {
    exam::ExamRecord r = (*this)[i];
    r.setField(field, value);
    packed_[i] = pack(r);
}

// Records are written kSize bytes apart; at() throws once i reaches size().
void ImportedRecords::writeWhole(std::size_t first, std::size_t count, char* out) const {
    for (std::size_t i = first; i < first + count; ++i, out += exam::ExamRecord::kSize) {
        unpack(packed_.at(i), out);
    }
}

std::vector<exam::ExamRecord> ImportedRecords::toVector() const {
    std::vector<exam::ExamRecord> whole(packed_.size());
    for (std::size_t i = 0; i < packed_.size(); ++i) unpack(packed_[i], whole[i].bytes().data());
    return whole;
}

}  // namespace interchange::records
