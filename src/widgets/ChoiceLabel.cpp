// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/ChoiceLabel.h"

#include <QMouseEvent>

void ChoiceLabel::setChoice(const QString& text) {
    setAccessibleDescription(text);
    setWholeText(text);
}

void ChoiceLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The base handler runs first. clicked is emitted only for a left-button release that is still
    // inside the label, so a press dragged off the label is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
