// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// Texts as lines, whatever ends them.
namespace interchange::bank {

// Every kind of line end as "\r\n", the way the editor stores line breaks.
QString crLf(const QString& text);
// A text's lines one at a time, whatever ends them ("\r\n", "\r" or "\n"),
// taken in place: a large bank is never split into a list of strings. An
// empty text is one empty line, and a text that ends with a line end has an
// empty last line.
class LineReader {
  public:
    explicit LineReader(QStringView text);
    // The next line; false once every line has been given.
    bool next(QStringView& line);
    // The number of the line Next gave last, from 1.
    int number() const { return number_; }

  private:
    QStringView text_;
    bool onlyLf_;
    qsizetype start_ = 0;
    int number_ = 0;
};

}  // namespace interchange::bank
