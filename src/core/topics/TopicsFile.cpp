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

#include "core/exam/ExamStore.h"

namespace topics {
namespace {

const QString kVersionWord = QStringLiteral("quandrel-topics");
constexpr qsizetype kKeyHexDigits = 2 * memory::kKeySize;

// The next word of `rest`, which then holds what follows the blank after it.
// Words are parted by one blank; none is empty.
std::optional<QStringView> takeWord(QStringView& rest) {
    const qsizetype blank = rest.indexOf(u' ');
    const QStringView word = blank < 0 ? rest : rest.first(blank);
    rest = blank < 0 ? QStringView() : rest.sliced(blank + 1);
    if (word.isEmpty()) return std::nullopt;
    return word;
}

// A count as the file writes it: digits alone.
std::optional<qint32> countOf(QStringView word) {
    if (word.isEmpty() || word.size() > 9) return std::nullopt;
    for (const QChar c : word) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    return word.toInt();
}

// A hex digit's value, or -1.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

std::optional<memory::Key> keyOf(QStringView word) {
    if (word.size() != kKeyHexDigits) return std::nullopt;
    memory::Key key(memory::kKeySize, Qt::Uninitialized);
    for (qsizetype i = 0; i < memory::kKeySize; ++i) {
        const int high = hexValue(word[2 * i]);
        const int low = hexValue(word[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        key[i] = static_cast<char>(high * 16 + low);
    }
    return key;
}

// The rest of a line as a topic; a line whose topic is no path has not the
// form it should. An exam has far fewer topics than questions: each text is
// read into a path once, in `seen`, whose views are into the file's text.
std::optional<exam::TopicPath> topicOf(QStringView rest,
                                       QHash<QStringView, exam::TopicPath>& seen) {
    auto found = seen.constFind(rest);
    if (found == seen.constEnd()) {
        found = seen.insert(rest, exam::TopicPath::fromFileForm(rest.toString()));
    }
    if (found->isEmpty()) return std::nullopt;
    return *found;
}

bool readEntry(QStringView rest, Entry& entry, QHash<QStringView, exam::TopicPath>& seen) {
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

bool readRule(QStringView rest, Rule& rule, QHash<QStringView, exam::TopicPath>& seen) {
    const auto perRun = takeWord(rest);
    const auto atLeast = perRun ? takeWord(rest) : std::nullopt;
    if (!atLeast) return false;
    const std::optional<qint32> p = countOf(*perRun);
    std::optional<qint32> a;
    if (*atLeast != u"-") {
        a = countOf(*atLeast);
        if (!a) return false;
    }
    std::optional<exam::TopicPath> node = topicOf(rest, seen);
    if (!p || !node) return false;
    rule = {*p, a, std::move(*node)};
    return true;
}

ReadResult damaged(qint32 line, ReadResult::Damage damage) {
    ReadResult r;
    r.step = ReadResult::Step::Damaged;
    r.line = line;
    r.damage = damage;
    return r;
}

// The first line whose bytes are not UTF-8, from 1.
qint32 firstBadLine(const QByteArray& bytes) {
    qint32 line = 1;
    for (qsizetype from = 0; from <= bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0) end = bytes.size();
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(QByteArrayView(bytes).sliced(from, end - from));
        if (decoder.hasError()) return line;
        from = end + 1;
    }
    return line;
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
            return damaged(1, ReadResult::Damage::VersionLine);
        }
        if (*version > kVersion) {
            r.step = ReadResult::Step::Newer;
            return r;
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return damaged(firstBadLine(bytes), ReadResult::Damage::NotUtf8);
    // An editor may have put a byte order mark in front.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    const QStringView all(text);
    const qsizetype firstEnd = all.indexOf(u'\n');
    QHash<QStringView, exam::TopicPath> seen;
    qint32 line = 1;
    for (qsizetype from = firstEnd < 0 ? all.size() : firstEnd + 1; from < all.size();) {
        ++line;
        qsizetype end = all.indexOf(u'\n', from);
        if (end < 0) end = all.size();
        QStringView content = all.sliced(from, end - from);
        from = end + 1;
        if (content.endsWith(u'\r')) content.chop(1);
        if (content.trimmed().isEmpty()) continue;
        QStringView rest = content;
        const auto kind = takeWord(rest);
        bool isRead = false;
        if (kind && *kind == u"q") {
            Entry entry;
            isRead = readEntry(rest, entry, seen);
            if (isRead) r.file.entries.push_back(std::move(entry));
        } else if (kind && *kind == u"rule") {
            Rule rule;
            isRead = readRule(rest, rule, seen);
            if (isRead) r.file.rules.push_back(std::move(rule));
        }
        if (!isRead) return damaged(line, ReadResult::Damage::LineForm);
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
    // Then the rest, each at the first question of its key not yet taken.
    QHash<memory::HashedKey, std::vector<std::size_t>> byKey;
    byKey.reserve(static_cast<qsizetype>(keys.size()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!taken[i]) byKey[memory::HashedKey{keys[i]}].push_back(i);
    }
    QHash<memory::HashedKey, std::size_t> next;
    for (const Entry* e : moved) {
        const memory::HashedKey key{e->key};
        const auto found = byKey.constFind(key);
        std::size_t& cursor = next[key];
        if (found == byKey.constEnd() || cursor >= found->size()) {
            ++m.lost;
            continue;
        }
        const std::size_t at = (*found)[cursor++];
        m.perQuestion[at] = e->topic;
        taken[at] = 1;
    }
    return m;
}

}  // namespace topics
