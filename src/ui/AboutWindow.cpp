// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AboutWindow.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/Platform.h"
#include "widgets/Resources.h"
#include "widgets/Twips.h"

namespace {

// The design's black text; on a dark desktop it would vanish, so there the
// text takes the colour that reads on the window.
void black(QLabel* label) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, a11y::textOn(p.color(QPalette::Window)));
    label->setPalette(p);
}

}  // namespace

AboutWindow::AboutWindow(Platform& platform, QWidget* parent, const QString& address)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      platform_(platform),
      address_(address) {
    initQuandrelResources();
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Quandrel 1.0"));
    const QIcon icon(QStringLiteral(":/icons/quandrel.svg"));
    setWindowIcon(icon);
    twips::fixSize(this, 6270, 4560);

    // The program's name and version are the same in every language; the
    // address is the project's, shown below. The framed box says under which
    // terms the program may be shared.
    controls::make(
        this, "AboutWindow",
        {
            {&iconLabel, "iconLabel", nullptr, nullptr, 240, 240, 540, 540},
            {&titleLabel, "titleLabel", "Quandrel", nullptr, 1065, 240, 3885, 360, nullptr,
             twips::arialBold(14.25)},
            {&versionLabel, "versionLabel", "1.0", nullptr, 1080, 720, 3885, 225, nullptr,
             twips::arialBold()},
            {&descriptionLabel, "descriptionLabel",
             QT_TRANSLATE_NOOP("AboutWindow",
                               "Quandrel is the program engine of the Quandrel Project. Use this "
                               "program to create and run your own practice exams on any "
                               "subject. Visit the Quandrel Project website to download exams by "
                               "other users, or to submit your own exam to share with others."),
             nullptr, 570, 1080, 5175, 1455, nullptr, twips::arialBold()},
            {&websiteLabel, "websiteLabel", nullptr,
             QT_TRANSLATE_NOOP("AboutWindow", "Click here to visit the website"), 1590, 2640, 3135,
             375, nullptr, twips::font(QStringLiteral("Times New Roman"), 12, false, true)},
            {&freewareLabel, "freewareLabel",
             QT_TRANSLATE_NOOP("AboutWindow",
                               "Quandrel is free software under the GNU General Public License, "
                               "version 3 or later: you may share and change it. It comes with "
                               "no warranty."),
             nullptr, 510, 3120, 5175, 735, nullptr, twips::arial(8.25)},
            {&shareLabel, "shareLabel", QT_TRANSLATE_NOOP("AboutWindow", "Free to share"), nullptr,
             120, 4200, 1455, 255, nullptr, twips::arial(8.25)},
            {&okButton, "okButton", QT_TRANSLATE_NOOP("AboutWindow", "OK"),
             QT_TRANSLATE_NOOP("AboutWindow", "Close this window"), 4680, 4080, 1260, 345},
        });
    iconLabel->setPixmap(icon.pixmap(QSize(32, 32)));
    iconLabel->adjustSize();
    black(titleLabel);
    black(descriptionLabel);
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QString shown = address_;
    if (shown.endsWith(u'/')) shown.chop(1);
    websiteLabel->setText(shown);
    websiteLabel->setTextFormat(Qt::PlainText);
    // No made-up address stands in for one the build does not set, and
    // nothing invites the user to a web site the build names none of.
    websiteLabel->setVisible(!address_.isEmpty());
    if (address_.isEmpty()) {
        descriptionLabel->setText(
            tr("Quandrel is the program engine of the Quandrel Project. Use this program to "
               "create and run your own practice exams on any subject."));
    }
    QPalette link = websiteLabel->palette();
    // A light blue where the window is dark, so the address stays readable.
    link.setColor(QPalette::WindowText, a11y::textOn(link.color(QPalette::Window)) == Qt::black
                                            ? QColor(Qt::blue)
                                            : QColor(0x8c, 0xb4, 0xff));
    websiteLabel->setPalette(link);
    websiteLabel->setCursor(Qt::PointingHandCursor);
    websiteLabel->installEventFilter(this);

    freewareLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    freewareLabel->setWordWrap(true);
    freewareLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    freewareLabel->setMargin(2);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &AboutWindow::closeWindow);

    // Centred on the screen rather than on the main window; moving it here
    // keeps QDialog from placing it over its parent.
    a11y::prepareWindow(this);
    centreOnScreen(this, parent ? parent->screen() : screen());
}

void AboutWindow::load() { show(); }

void AboutWindow::closeWindow() { close(); }

QString AboutWindow::projectAddress() { return QStringLiteral(QUANDREL_WEBSITE); }

void AboutWindow::openWebsite() {
    if (!address_.isEmpty()) openExternally(address_);
}

void AboutWindow::openExternally(const QString& target) { platform_.shellOpen(target); }

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == websiteLabel && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            websiteLabel->rect().contains(mouse->position().toPoint())) {
            openWebsite();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
