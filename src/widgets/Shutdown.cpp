// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/Shutdown.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>

namespace {

bool gQuitting = false;

// Sees the application's quit before the application closes its windows for
// it. A quit that a window stops is over once the event has been handled.
class QuitWatch : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::Quit) {
            gQuitting = true;
            QTimer::singleShot(0, qApp, [] { gQuitting = false; });
        }
        return false;
    }
};

}  // namespace

bool isShuttingDown() {
    if (gQuitting || QCoreApplication::closingDown()) return true;
    const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return gui && gui->isSavingSession();
}

void watchForShutdown() {
    static QuitWatch* watch = nullptr;
    if (watch || !qApp) return;
    watch = new QuitWatch(qApp);
    qApp->installEventFilter(watch);
}
