/*
 * Emits clicked only when a left-button release lands inside the label.
 */
#include "run/ChoiceLabel.h"

#include <QMouseEvent>

void ChoiceLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
