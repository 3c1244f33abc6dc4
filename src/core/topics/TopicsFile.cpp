// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/topics/TopicsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "core/exam/ExamStore.h"

namespace topics {
namespace {

const QString kVersionWord = QStringLiteral("quandrel-topics");
constexpr qsizetype kKeyHexDigits = 2 * memory::kKeySize;

// A line is read from the file's bytes on the quick path, which takes lines
// of ASCII words and UTF-8 topics, or from its decoded text on the path that
// reads any line exactly and says where a file is damaged: the same reading
// over either view.
char16_t unitOf(QChar c) { return c.unicode(); }
char16_t unitOf(char c) { return static_cast<unsigned char>(c); }

qsizetype lineEnd(QStringView all, qsizetype from) { return all.indexOf(u'\n', from); }
qsizetype lineEnd(QByteArrayView all, qsizetype from) { return all.indexOf('\n', from); }

bool isBlank(QStringView line) { return line.trimmed().isEmpty(); }
bool isBlank(QByteArrayView line) { return line.trimmed().isEmpty(); }

// A topic's text; none where the bytes are not UTF-8.
std::optional<QString> textOf(QStringView topic) { return topic.toString(); }
std::optional<QString> textOf(QByteArrayView topic) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(topic);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

template <typename View>
bool isWord(View word, const char* ascii) {
    const auto length = static_cast<qsizetype>(std::strlen(ascii));
    if (word.size() != length) return false;
    for (qsizetype i = 0; i < length; ++i) {
        if (unitOf(word[i]) != static_cast<unsigned char>(ascii[i])) return false;
    }
    return true;
}

// The next word of `rest`, which then holds what follows the blank after it.
// Words are parted by one blank; none is empty.
template <typename View>
std::optional<View> takeWord(View& rest) {
    qsizetype blank = 0;
    while (blank < rest.size() && unitOf(rest[blank]) != u' ') ++blank;
    const View word = rest.first(blank);
    rest = blank < rest.size() ? rest.sliced(blank + 1) : View();
    if (word.isEmpty()) return std::nullopt;
    return word;
}

// A count as the file writes it: digits alone.
template <typename View>
std::optional<qint32> countOf(View word) {
    if (word.isEmpty() || word.size() > 9) return std::nullopt;
    qint32 n = 0;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = unitOf(word[i]);
        if (c < u'0' || c > u'9') return std::nullopt;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// Each hex digit's value by its code, -1 for any other; random digits, as
// keys are, defeat a chain of comparisons.
constexpr std::array<qint8, 128> kHexValues = [] {
    std::array<qint8, 128> values{};
    values.fill(-1);
    for (int i = 0; i < 10; ++i) values[static_cast<std::size_t>('0' + i)] = static_cast<qint8>(i);
    for (int i = 0; i < 6; ++i) {
        values[static_cast<std::size_t>('a' + i)] = static_cast<qint8>(10 + i);
        values[static_cast<std::size_t>('A' + i)] = static_cast<qint8>(10 + i);
    }
    return values;
}();

int hexValue(char16_t c) { return c < kHexValues.size() ? kHexValues[c] : -1; }

template <typename View>
std::optional<memory::Key> keyOf(View word) {
    if (word.size() != kKeyHexDigits) return std::nullopt;
    memory::Key key(memory::kKeySize, Qt::Uninitialized);
    char* bytes = key.data();
    int bad = 0;
    for (qsizetype i = 0; i < memory::kKeySize; ++i) {
        const int high = hexValue(unitOf(word[2 * i]));
        const int low = hexValue(unitOf(word[2 * i + 1]));
        bad |= high | low;
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    if (bad < 0) return std::nullopt;
    return key;
}

// The rest of a line as a topic; a line whose topic is no path has not the
// form it should. An exam has far fewer topics than questions: each text is
// read into a path once, in `seen`, whose views are into the file.
template <typename View>
std::optional<exam::TopicPath> topicOf(View rest, QHash<View, exam::TopicPath>& seen) {
    auto found = seen.constFind(rest);
    if (found == seen.constEnd()) {
        const std::optional<QString> text = textOf(rest);
        found = seen.insert(rest, text ? exam::TopicPath::fromFileForm(*text) : exam::TopicPath());
    }
    if (found->isEmpty()) return std::nullopt;
    return *found;
}

template <typename View>
bool readEntry(View rest, Entry& entry, QHash<View, exam::TopicPath>& seen) {
    const auto number = takeWord(rest);
    const auto key = number ? takeWord(rest) : std::nullopt;
    if (!key) return false;
    const std::optional<qint32> n = countOf(*number);
    std::optional<memory::Key> k = keyOf(*key);
    std::optional<exam::TopicPath> topic = topicOf(rest, seen);
    if (!n || *n < 1 || !k || !topic) return false;
    entry = {*n, std::move(*k), std::move(*topic)};
    return true;
}

template <typename View>
bool readRule(View rest, Rule& rule, QHash<View, exam::TopicPath>& seen) {
    const auto perRun = takeWord(rest);
    const auto atLeast = perRun ? takeWord(rest) : std::nullopt;
    if (!atLeast) return false;
    const std::optional<qint32> p = countOf(*perRun);
    std::optional<qint32> a;
    if (!isWord(*atLeast, "-")) {
        a = countOf(*atLeast);
        if (!a) return false;
    }
    std::optional<exam::TopicPath> node = topicOf(rest, seen);
    if (!p || !node) return false;
    rule = {*p, a, std::move(*node)};
    return true;
}

// Reads the lines of `all` after its first into `file`. A line that has not
// the form it should is passed over, its number put in `damaged`; without
// `damaged` the reading stops at it. The lines `notUtf8` names (in order) are
// damaged whatever they read as. Returns the number of the first damaged
// line, or 0.
template <typename View>
qint32 readLines(View all, TopicsFile& file, std::vector<qint32>* damaged,
                 const std::vector<qint32>& notUtf8 = {}) {
    const qsizetype firstEnd = lineEnd(all, 0);
    QHash<View, exam::TopicPath> seen;
    auto nextBad = notUtf8.begin();
    qint32 first = 0;
    qint32 line = 1;
    for (qsizetype from = firstEnd < 0 ? all.size() : firstEnd + 1; from < all.size();) {
        ++line;
        qsizetype end = lineEnd(all, from);
        if (end < 0) end = all.size();
        View content = all.sliced(from, end - from);
        from = end + 1;
        while (nextBad != notUtf8.end() && *nextBad < line) ++nextBad;
        bool isRead = false;
        if (nextBad == notUtf8.end() || *nextBad != line) {
            if (!content.isEmpty() && unitOf(content.back()) == u'\r') content.chop(1);
            if (isBlank(content)) continue;
            View rest = content;
            const auto kind = takeWord(rest);
            if (kind && isWord(*kind, "q")) {
                Entry entry;
                isRead = readEntry(rest, entry, seen);
                if (isRead) file.entries.push_back(std::move(entry));
            } else if (kind && isWord(*kind, "rule")) {
                Rule rule;
                isRead = readRule(rest, rule, seen);
                if (isRead) file.rules.push_back(std::move(rule));
            }
        }
        if (isRead) continue;
        if (first == 0) first = line;
        if (!damaged) return first;
        damaged->push_back(line);
    }
    return first;
}

// The lines after the first whose bytes are not UTF-8, from 2, in order.
std::vector<qint32> linesNotUtf8(const QByteArray& bytes) {
    std::vector<qint32> bad;
    qsizetype from = bytes.indexOf('\n');
    for (qint32 line = 2; from >= 0 && from < bytes.size(); ++line) {
        ++from;
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0) end = bytes.size();
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(QByteArrayView(bytes).sliced(from, end - from));
        if (decoder.hasError()) bad.push_back(line);
        from = end;
    }
    return bad;
}

}  // namespace

QString topicsPathOf(const QString& examPath) {
    const QFileInfo exam(examPath);
    return exam.dir().filePath(exam.completeBaseName() + QStringLiteral(".topics"));
}

ReadResult parse(const QByteArray& bytes) {
    ReadResult r;
    r.step = ReadResult::Step::Read;
    // The version line first: a newer program's file is refused whole, as it
    // stands, whatever it holds after that line.
    bool isVersionDamaged = false;
    {
        QByteArrayView first(bytes);
        if (first.startsWith("\xEF\xBB\xBF")) first = first.sliced(3);
        if (const qsizetype end = first.indexOf('\n'); end >= 0) first = first.first(end);
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString line = decoder.decode(first);
        QStringView rest = QStringView(line).trimmed();
        const auto word = takeWord(rest);
        const std::optional<qint32> version = countOf(rest);
        if (decoder.hasError() || !word || *word != kVersionWord || !version || *version < 1) {
            isVersionDamaged = true;
        } else if (*version > kVersion) {
            r.step = ReadResult::Step::Newer;
            return r;
        }
    }
    // Lines of ASCII words and UTF-8 topics, as this program writes them,
    // are read from the bytes as they stand.
    if (!isVersionDamaged) {
        QByteArrayView all(bytes);
        if (all.startsWith("\xEF\xBB\xBF")) all = all.sliced(3);
        if (readLines(all, r.file, nullptr) == 0) return r;
        r.file = {};
    }
    // Any other file is read line by line from its decoded text: every line
    // that reads is kept, and each damaged one told, a line that is not UTF-8
    // as such.
    const std::vector<qint32> notUtf8 = linesNotUtf8(bytes);
    QString text = QString::fromUtf8(bytes);
    // An editor may have put a byte order mark in front.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    if (isVersionDamaged) r.lines.push_back(1);
    readLines(QStringView(text), r.file, &r.lines, notUtf8);
    if (r.lines.empty()) return r;
    r.step = ReadResult::Step::Damaged;
    r.line = r.lines.front();
    if (isVersionDamaged) {
        r.damage = ReadResult::Damage::VersionLine;
    } else if (std::binary_search(notUtf8.begin(), notUtf8.end(), r.line)) {
        r.damage = ReadResult::Damage::NotUtf8;
    } else {
        r.damage = ReadResult::Damage::LineForm;
    }
    return r;
}

ReadResult read(const QString& path) {
    QFile file(path);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly)) {
        ReadResult r;
        r.step = ReadResult::Step::Unreadable;
        r.reason = file.errorString();
        return r;
    }
    return parse(file.readAll());
}

QByteArray format(const std::vector<memory::Key>& keys,
                  const std::vector<exam::TopicPath>& perQuestion, const std::vector<Rule>& rules) {
    // A line break inside a level would end the line: it is written as a blank.
    const auto pathText = [](const exam::TopicPath& path) {
        QString text = path.fileForm();
        text.replace(u'\n', u' ').replace(u'\r', u' ');
        return text.toUtf8();
    };
    QByteArray out = kVersionWord.toLatin1() + ' ' + QByteArray::number(kVersion) + '\n';
    const std::size_t count = std::min(keys.size(), perQuestion.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (perQuestion[i].isEmpty()) continue;
        out += "q " + QByteArray::number(static_cast<qint64>(i) + 1) + ' ' + keys[i].toHex() + ' ' +
               pathText(perQuestion[i]) + '\n';
    }
    for (const Rule& rule : rules) {
        out += "rule " + QByteArray::number(rule.perRun) + ' ' +
               (rule.atLeast ? QByteArray::number(*rule.atLeast) : QByteArray("-")) + ' ' +
               pathText(rule.node) + '\n';
    }
    return out;
}

QString damagedCopyPathOf(const QString& path) {
    constexpr int kMostCopies = 999;
    const QString first = path + QStringLiteral(".damaged");
    for (int n = 1; n <= kMostCopies; ++n) {
        const QString copy = n == 1 ? first : first + u'-' + QString::number(n);
        if (!QFileInfo::exists(copy) && !QFileInfo(copy).isSymLink()) return copy;
    }
    return {};
}

exam::Status write(const QString& path, const QByteArray& text) {
    return exam::store::writeWholeFile(path, text);
}

Matched match(const TopicsFile& file, const std::vector<memory::Key>& keys) {
    Matched m;
    m.perQuestion.assign(keys.size(), exam::TopicPath());
    std::vector<char> taken(keys.size(), 0);
    // First each line at its own record number, when the question there is
    // still the one it names.
    std::vector<const Entry*> moved;
    for (const Entry& e : file.entries) {
        const auto at = static_cast<std::size_t>(e.number - 1);
        if (at < keys.size() && !taken[at] && keys[at] == e.key) {
            m.perQuestion[at] = e.topic;
            taken[at] = 1;
        } else {
            moved.push_back(&e);
        }
    }
    if (moved.empty()) return m;
    // Then the rest, each at the first question of its key not yet taken:
    // the first of each key is found by the key, the next of the same key
    // in `nextSame`.
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    QHash<memory::HashedKey, std::size_t> firstFree;
    firstFree.reserve(static_cast<qsizetype>(keys.size()));
    std::vector<std::size_t> nextSame(keys.size(), kNone);
    for (std::size_t i = keys.size(); i-- > 0;) {
        if (taken[i]) continue;
        memory::HashedKey key{keys[i]};
        const auto first = firstFree.find(key);
        if (first == firstFree.end()) {
            firstFree.insert(std::move(key), i);
        } else {
            nextSame[i] = *first;
            *first = i;
        }
    }
    for (const Entry* e : moved) {
        const auto found = firstFree.find(memory::HashedKey{e->key});
        if (found == firstFree.end() || *found == kNone) {
            ++m.lost;
            continue;
        }
        const std::size_t at = *found;
        *found = nextSame[at];
        m.perQuestion[at] = e->topic;
    }
    return m;
}

}  // namespace topics
