// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <vector>

#include "core/memory/Guessing.h"

namespace exam {
struct Exam;
}
namespace exam {
class ExamRecord;
}

// A question is remembered by what it asks, not by where it stands: the key is
// a BLAKE2b-256 digest of its stored bytes, so moving a question, or editing
// its explanation or picture, keeps what was learnt about it, and any change
// to what is asked or what counts as right starts afresh.
namespace memory {

// 32 bytes.
using Key = QByteArray;

// A key as a QHash's key. Keys are digests, evenly spread already: their
// first eight bytes are hash enough, and far quicker than hashing them again.
struct HashedKey {
    Key key;
    friend bool operator==(const HashedKey& a, const HashedKey& b) { return a.key == b.key; }
};
size_t qHash(const HashedKey& k, size_t seed = 0);
inline constexpr qsizetype kKeySize = 32;

// Digests the type, question text, answer key, fill-in answer and choices A to
// E, in that order, each as its Windows-1252 bytes without trailing blanks
// (leading blanks count), after its length as 4 bytes little-endian, so that
// no two fields can run into each other.
Key keyOf(const exam::ExamRecord& question);

// The keys of all the exam's questions, indexed as its questions are.
std::vector<Key> keysOf(const exam::Exam& exam);

// The same, and what the chance of a guess at each depends on (Guessing.h),
// read in the same pass over the exam's records: an exam of 32768 questions
// is 119 MB of them.
std::vector<Key> keysOf(const exam::Exam& exam, std::vector<GuessBasis>& bases);

}  // namespace memory
