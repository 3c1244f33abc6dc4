// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A label that shows the whole of a text however long it is: broken into
// lines at the label's width, between words where it can and inside a word
// too long for a line. It never cuts the text; neededHeight says how tall
// the label must be to show every line, and its owner makes room for it.
//
// The lines are laid out here and set as the label's text, so the label
// shows them exactly as laid out.
class WholeTextLabel : public QLabel {
    Q_OBJECT
  public:
    explicit WholeTextLabel(QWidget* parent = nullptr);
    // A fixed caption, such as a choice's letter.
    explicit WholeTextLabel(const QString& caption, QWidget* parent = nullptr);

    void setWholeText(const QString& text);
    const QString& wholeText() const { return whole_; }

    // The height that shows every line of the text at the label's width,
    // frame and margins included; 0 for no text.
    int neededHeight() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Where the text goes: inside the frame and the margin.
    QRect textArea() const;
    void layLines();

    QString whole_;
    int lines_ = 0;
    int laidWidth_ = -1;
};
