// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/QtPlatform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

#include "core/exam/TimeFormat.h"
#include "widgets/Shutdown.h"

namespace {

// Each message box as it shows, for whoever watches the program from outside
// (QT_LOGGING_RULES="quandrel.messages.info=true"); off unless asked for.
Q_LOGGING_CATEGORY(lcMessages, "quandrel.messages", QtWarningMsg)

// The answer Esc gives: the one that changes nothing.
Platform::Answer safeAnswer(Platform::Buttons buttons) {
    switch (buttons) {
        case Platform::Buttons::YesNo:
            return Platform::Answer::No;
        case Platform::Buttons::YesNoCancel:
            return Platform::Answer::Cancel;
        case Platform::Buttons::OK:
            break;
    }
    return Platform::Answer::OK;
}

QMessageBox::StandardButton standardButton(Platform::Answer answer) {
    switch (answer) {
        case Platform::Answer::OK:
            return QMessageBox::Ok;
        case Platform::Answer::Yes:
            return QMessageBox::Yes;
        case Platform::Answer::No:
            return QMessageBox::No;
        case Platform::Answer::Cancel:
            return QMessageBox::Cancel;
    }
    return QMessageBox::NoButton;
}

}  // namespace

Platform::Answer QtPlatform::message(QWidget* parent, const QString& text, const QString& title,
                                     Buttons buttons, std::optional<Answer> defaultButton) {
    // A program asked to end asks nothing more.
    if (isEnding()) return safeAnswer(buttons);
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setWindowModality(Qt::ApplicationModal);
    // Qt raises an Alert as the box shows; a screen reader reads the box's
    // name and description with it, so they carry the title and the text.
    box.setAccessibleName(title);
    box.setAccessibleDescription(text);
    switch (buttons) {
        case Buttons::OK:
            box.setStandardButtons(QMessageBox::Ok);
            box.setIcon(QMessageBox::Information);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setIcon(QMessageBox::Question);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setIcon(QMessageBox::Question);
            break;
    }
    if (defaultButton) box.setDefaultButton(standardButton(*defaultButton));
    qCInfo(lcMessages).noquote() << title + QStringLiteral(": ") + text;
    const int chosen = box.exec();
    // A box closed by a request to end was not answered.
    if (isEnding()) return safeAnswer(buttons);
    switch (chosen) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            // Esc on a Yes/No box closes it; treat that as the safe answer.
            return safeAnswer(buttons);
    }
}

namespace {

std::optional<Platform::FileChoice> choiceOf(const QString& path, const QString& filter,
                                             const QString& selected) {
    if (path.isEmpty()) return std::nullopt;
    return Platform::FileChoice{path, QFileInfo(path).fileName(),
                                filterDescription(filter, selected)};
}

}  // namespace

std::optional<Platform::FileChoice> QtPlatform::openFileDialog(QWidget* parent,
                                                               const QString& filter) {
    if (isEnding()) return std::nullopt;
    QString selected;
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QDir::currentPath(),
                                                      toQtFilter(filter), &selected);
    return choiceOf(path, filter, selected);
}

std::optional<Platform::FileChoice> QtPlatform::saveFileDialog(QWidget* parent,
                                                               const QString& filter,
                                                               const SaveStart& start) {
    if (isEnding()) return std::nullopt;
    // The name is taken as typed: no extension is added. Replacing an existing
    // file keeps its question records beyond those written, so no overwrite
    // question is asked here either.
    QString selected;
    const QString path = QFileDialog::getSaveFileName(
        parent, start.title, start.path.isEmpty() ? QDir::currentPath() : start.path,
        toQtFilter(filter), &selected, QFileDialog::DontConfirmOverwrite);
    return choiceOf(path, filter, selected);
}

bool QtPlatform::printDialog(QWidget* parent, QPrinter& printer) {
    if (isEnding()) return false;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}

QUrl shellUrl(const QString& target) {
    if (target.contains(QStringLiteral("://"))) return QUrl(target);
    // A program in the root folder names its manual "//help/help.htm", which a
    // file URL would read as a host called "help".
    return QUrl::fromLocalFile(QDir::cleanPath(target));
}

void QtPlatform::shellOpen(const QString& target) { QDesktopServices::openUrl(shellUrl(target)); }

QString QtPlatform::programFolder() {
    QString dir = QCoreApplication::applicationDirPath();
    while (dir.size() > 1 && dir.endsWith(u'/')) dir.chop(1);
    return dir;
}

QString QtPlatform::dateText() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString QtPlatform::timeText() {
    // The long format ends with the zone's name, which the history record's
    // 12-character time field would cut; the time alone fits.
    const QLocale locale = QLocale::system();
    return locale.toString(QTime::currentTime(), exam::text::timeFormatWithoutZone(
                                                     locale.timeFormat(QLocale::LongFormat)));
}

quint64 QtPlatform::clockSeed() {
    return static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()) ^
           static_cast<quint64>(QDateTime::currentDateTime().time().msecsSinceStartOfDay());
}
