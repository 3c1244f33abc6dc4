// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/Shutdown.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace {

bool gQuitting = false;
bool gEnding = false;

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
    if (gEnding || gQuitting || QCoreApplication::closingDown()) return true;
    const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return gui && gui->isSavingSession();
}

void watchForShutdown() {
    static QuitWatch* watch = nullptr;
    if (watch || !qApp) return;
    watch = new QuitWatch(qApp);
    qApp->installEventFilter(watch);
}

bool isEnding() { return gEnding; }

void closeModalWindows() {
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        // One that stays would be met again and again.
        if (QApplication::activeModalWidget() == modal) return;
    }
}

void endProgram(const std::function<void()>& closeWindows) {
    gEnding = true;
    closeModalWindows();
    closeWindows();
    // The application's quit closes what is left, as at the end of a
    // session; a window that would still stay is not waited for.
    QCoreApplication::quit();
    QCoreApplication::exit(0);
}
