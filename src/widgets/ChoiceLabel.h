// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/WholeTextLabel.h"

// A label that reports a click, as the choice letters and texts of the
// question panel do.
class ChoiceLabel : public WholeTextLabel {
    Q_OBJECT
  public:
    using WholeTextLabel::WholeTextLabel;

    // Shows a choice whole, over as many lines as it takes; the accessible
    // description holds the choice as written.
    void setChoice(const QString& text);
    // The choice as written, without the label's line breaks.
    const QString& choice() const { return wholeText(); }

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
