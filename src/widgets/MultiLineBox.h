// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPlainTextEdit>

// A multi-line text box with a maximum length, as the record fields behind it
// have. The length is counted as the text is stored: a line break is stored as
// two characters. Text typed, pasted or set from code is cut at the limit.
class MultiLineBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit MultiLineBox(QWidget* parent = nullptr);

    // 0 means no limit.
    void setMaxLength(int length);
    int maxLength() const { return max_; }

    // The text as typed, with "\n" between lines. Unlike toPlainText() it keeps
    // non-breaking blanks, which the exam files hold as a character of their own.
    QString text() const;
    // Sets the text, cut to the limit. Setting the text it already holds
    // changes nothing and raises no change.
    void setText(const QString& value);

    // The length of a box text once stored.
    static int storedLength(const QString& text);

  private:
    void cutInsertion(int position, int removed, int added);
    QString cutToLimit(const QString& text) const;

    int max_ = 0;
    bool cutting_ = false;
};
