// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A label that reports a click, as the choice letters and texts of the
// question panel do.
class ChoiceLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // Shows a choice over as many lines as the label has room for. A choice
    // longer than that ends in "…" and has its full text as its tooltip; the
    // accessible description always holds the full text.
    void setChoice(const QString& text);
    // The full text of the choice, however much of it shows.
    const QString& choice() const { return choice_; }
    // Whether the label shows less than the whole choice.
    bool isCut() const { return cut_; }

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void fitChoice();

    QString choice_;
    bool cut_ = false;
};
