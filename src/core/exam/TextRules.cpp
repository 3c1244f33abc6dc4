// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/TextRules.h"

#include <QCoreApplication>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>

#include "core/exam/Translations.h"

namespace exam {

namespace text {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Length of the longest decimal number at the start of s from index i, or 0.
qsizetype numberLength(const QString& s, qsizetype i) {
    const qsizetype start = i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    qsizetype digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) ++j;
        const qsizetype expStart = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        if (j > expStart) i = j;
    }
    return i - start;
}

qsizetype skipBlanks(const QString& s, qsizetype i) {
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
    return i;
}

}  // namespace

double numericValue(const QString& s) {
    const qsizetype start = skipBlanks(s, 0);
    const qsizetype len = numberLength(s, start);
    if (len == 0) return 0.0;
    // Exam files and boxes always use "." as the decimal point: from_chars reads
    // it whatever the C library's locale says (strtod would stop at "." under a
    // comma-decimal locale).
    std::string number = s.mid(start, len).toStdString();
    if (number.front() == '+') number.erase(0, 1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number too large (or too small) to hold reads as 0.
    if (error != std::errc() || end != number.data() + number.size()) return 0.0;
    return std::isfinite(value) ? value : 0.0;
}

bool isNumeric(const QString& s) {
    const qsizetype start = skipBlanks(s, 0);
    const qsizetype len = numberLength(s, start);
    if (len == 0) return false;
    return skipBlanks(s, start + len) == s.size();
}

double roundHalfEven(double value) {
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return std::nearbyint(value);
}

QString percentFormat(double fraction) { return QString::number(fraction * 100.0, 'f', 2) + u'%'; }

QString percentShown(double fraction) {
    return QCoreApplication::translate("TextRules", "%1%")
        .arg(numberLocale().toString(fraction * 100.0, 'f', 2));
}

QString trimRight(const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && s[end - 1] == u' ') --end;
    return s.left(end);
}

QString forDisplay(const QString& s) {
    const qsizetype zero = s.indexOf(QChar(0));
    return zero < 0 ? s : s.left(zero);
}

QString toBoxText(const QString& stored) {
    QString out = forDisplay(stored);
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

QString fromBoxText(const QString& boxText) {
    QString out = boxText;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\n', QStringLiteral("\r\n"));
    return out;
}

}  // namespace text

}  // namespace exam
