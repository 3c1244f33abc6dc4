// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/bank/Lines.h"

namespace interchange::bank {

QString crLf(const QString& text) {
    const QChar* in = text.constData();
    const qsizetype n = text.size();
    // Most texts have no line end: one pass with no branch, made vector code,
    // tells them.
    const char16_t* units = QStringView(text).utf16();
    char16_t lineEnds = 0;
    for (qsizetype i = 0; i < n; ++i) {
        lineEnds |= static_cast<char16_t>((units[i] == u'\r') | (units[i] == u'\n'));
    }
    if (lineEnds == 0) return text;
    // A bare line end grows by one; the texts are kept, so no room is wasted.
    qsizetype grown = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] == u'\n' && (i == 0 || in[i - 1] != u'\r')) ++grown;
        if (in[i] == u'\r' && (i + 1 == n || in[i + 1] != u'\n')) ++grown;
    }
    if (grown == 0) return text;
    QString out(n + grown, Qt::Uninitialized);
    QChar* put = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = in[i];
        if (ch == u'\r' || ch == u'\n') {
            *put++ = u'\r';
            *put++ = u'\n';
            if (ch == u'\r' && i + 1 < n && in[i + 1] == u'\n') ++i;
        } else {
            *put++ = ch;
        }
    }
    return out;
}

LineReader::LineReader(QStringView text) : text_(text), onlyLf_(!text.contains(u'\r')) {}

bool LineReader::next(QStringView& line) {
    const qsizetype n = text_.size();
    if (start_ > n) return false;
    qsizetype end = start_;
    if (onlyLf_) {
        // Only "\n" ends the lines: the quick search finds each end.
        end = text_.indexOf(u'\n', start_);
        if (end < 0) end = n;
    } else {
        while (end < n && text_[end] != u'\n' && text_[end] != u'\r') ++end;
    }
    line = text_.sliced(start_, end - start_);
    start_ = end + 1;
    if (end + 1 < n && text_[end] == u'\r' && text_[end + 1] == u'\n') ++start_;
    ++number_;
    return true;
}

}  // namespace interchange::bank
