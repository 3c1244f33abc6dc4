// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/QuestionRoom.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "widgets/Controls.h"
#include "widgets/QuestionPanel.h"

namespace {

class QuestionRoom : public QObject {
  public:
    // Keeps the window's size and the frame's rectangle as designed, and refits both from them
    // each time the frame's growth changes or the window shows. Its parent is the window, so it
    // lives as long as the window.
    QuestionRoom(QWidget* window, QuestionPanel* frame)
        : QObject(window),
          window_(window),
          frame_(frame),
          windowSize_(window->size()),
          frameRect_(frame->geometry()) {
        const int frameBottom = frameRect_.y() + frameRect_.height();
        // Only direct children whose top is at or below the frame's bottom follow the growth. For
        // a frame at y 40 with height 300, the bottom is 340, so a button at y 350 moves and one
        // at y 330 stays.
        for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isWindow() && w->y() >= frameBottom) below_.push_back({w, w->pos()});
        }
        QObject::connect(frame, &QuestionPanel::growthChanged, this, [this] { fit(); });
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window's frame and its screen are known once it shows.
        if (watched == window_ && event->type() == QEvent::Show) fit();
        // The Show event still reaches the window.
        return false;
    }

  private:
    struct Below {
        QWidget* control;
        QPoint designed;
    };

    void fit() {
        if (!frame_) return;
        const QScreen* screen = window_->screen();
        if (!screen) screen = QGuiApplication::primaryScreen();
        const QRect free = screen ? screen->availableGeometry() : QRect();
        // The title bar, before the window system has drawn one.
        const int decoration =
            std::max(window_->frameGeometry().height() - window_->height(),
                     window_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window_));
        // For a free height of 1000, a decoration of 30 and a window of 600, room is 370.
        const int room = std::max(0, free.height() - decoration - windowSize_.height());
        const int growth = frame_->growth();
        const int grow = std::min(growth, room);
        // Only growth beyond the room makes the frame scroll. With growth 500 and room 370, the
        // window grows by 370 and widens by the scroll bar's room.
        const int wider = growth > grow ? frame_->scrollBarRoom() : 0;

        window_->setFixedSize(windowSize_.width() + wider, windowSize_.height() + grow);
        frame_->setGeometry(frameRect_.x(), frameRect_.y(), frameRect_.width() + wider,
                            frameRect_.height() + grow);
        for (const Below& b : below_) b.control->move(b.designed.x(), b.designed.y() + grow);

        if (!window_->isVisible()) {
            centreOnScreen(window_, screen);
        } else if (screen) {
            // A taller window is moved up as far as it needs to stay on the screen.
            const QRect outer = window_->frameGeometry();
            // A frame bottom 40 pixels past the free area's bottom moves the window up 40, but
            // never above the free area's top.
            const int over = outer.bottom() - free.bottom();
            if (over > 0) {
                window_->move(window_->x(), std::max(free.top(), window_->y() - over));
            }
        }
    }

    QWidget* window_;
    // Becomes null if the frame is destroyed, and fit then does nothing.
    QPointer<QuestionPanel> frame_;
    QSize windowSize_;
    QRect frameRect_;
    std::vector<Below> below_;
};

}  // namespace

// The window owns the room through its parent, so no pointer is kept.
void growWithQuestion(QWidget* window, QuestionPanel* frame) { new QuestionRoom(window, frame); }
