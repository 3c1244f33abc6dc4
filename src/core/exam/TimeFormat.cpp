// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/TimeFormat.h"

#include <vector>

namespace exam {

namespace text {
namespace {

struct Token {
    enum Kind { Field, Quoted, Separator } kind;
    QString text;
};

bool isLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Splits a format into runs of one letter (fields), quoted text ('' is a
// quote inside or outside it) and runs of anything else.
std::vector<Token> split(const QString& format) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        qsizetype j = i + 1;
        Token::Kind kind = Token::Separator;
        if (c == u'\'') {
            kind = Token::Quoted;
            while (j < format.size()) {
                if (format[j] == u'\'') {
                    if (j + 1 < format.size() && format[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
        } else if (isLetter(c)) {
            kind = Token::Field;
            while (j < format.size() && format[j] == c) ++j;
        } else {
            while (j < format.size() && format[j] != u'\'' && !isLetter(format[j])) ++j;
        }
        tokens.push_back({kind, format.mid(i, j - i)});
        i = j;
    }
    return tokens;
}

bool isZone(const Token& t) { return t.kind == Token::Field && t.text.front() == u't'; }

bool opens(QChar c) { return c == u' ' || c == u'\t' || c == u'(' || c == u'[' || c == u'{'; }
bool closes(QChar c) { return c == u')' || c == u']' || c == u'}'; }

}  // namespace

QString timeFormatWithoutZone(const QString& format) {
    std::vector<Token> tokens = split(format);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!isZone(tokens[i])) continue;
        tokens[i].text.clear();
        // The blanks and the opening bracket before the zone, and the closing
        // bracket after it, belong to the zone.
        if (i > 0 && tokens[i - 1].kind == Token::Separator) {
            QString& before = tokens[i - 1].text;
            while (!before.isEmpty() && opens(before.back())) before.chop(1);
        }
        if (i + 1 < tokens.size() && tokens[i + 1].kind == Token::Separator) {
            QString& after = tokens[i + 1].text;
            while (!after.isEmpty() && closes(after.front())) after.remove(0, 1);
        }
    }
    QString out;
    bool hasField = false;
    for (const Token& t : tokens) {
        out += t.text;
        hasField = hasField || (t.kind == Token::Field && !t.text.isEmpty());
    }
    if (!hasField) return QStringLiteral("HH:mm:ss");
    // Blanks left at either end once a leading or trailing zone is gone.
    qsizetype start = 0;
    while (start < out.size() && (out[start] == u' ' || out[start] == u'\t')) ++start;
    qsizetype end = out.size();
    while (end > start && (out[end - 1] == u' ' || out[end - 1] == u'\t')) --end;
    return out.mid(start, end - start);
}

}  // namespace text

}  // namespace exam
