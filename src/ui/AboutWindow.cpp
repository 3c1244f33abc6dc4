// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AboutWindow.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "widgets/Access.h"
#include "widgets/Controls.h"
#include "widgets/Platform.h"
#include "widgets/Resources.h"
#include "widgets/Twips.h"

namespace {

// The design's black text; on a dark desktop it would vanish, so there the
// text takes the colour that reads on the window.
void Black(QLabel* label) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, a11y::TextOn(p.color(QPalette::Window)));
    label->setPalette(p);
}

}  // namespace

AboutWindow::AboutWindow(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      platform_(platform) {
    InitQuandrelResources();
    setObjectName(QStringLiteral("AboutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Quandrel 1.0"));
    const QIcon icon(QStringLiteral(":/icons/quandrel.svg"));
    setWindowIcon(icon);
    twips::FixSize(this, 6270, 4560);

    iconLabel = Make<QLabel>(this, QStringLiteral("iconLabel"));
    twips::Place(iconLabel, 240, 240, 540, 540);
    iconLabel->setPixmap(icon.pixmap(QSize(32, 32)));
    iconLabel->adjustSize();

    titleLabel = MakeLabel(this, QStringLiteral("titleLabel"), QStringLiteral("Quandrel"),
                           twips::ArialBold(14.25));
    Black(titleLabel);
    twips::Place(titleLabel, 1065, 240, 3885, 360);

    versionLabel =
        MakeLabel(this, QStringLiteral("versionLabel"), QStringLiteral("1.0"), twips::ArialBold());
    twips::Place(versionLabel, 1080, 720, 3885, 225);

    descriptionLabel =
        MakeLabel(this, QStringLiteral("descriptionLabel"),
                  tr("Quandrel is the program engine of the Quandrel Project. Use this program "
                     "to create and run your own practice exams on any subject. Visit the "
                     "Quandrel Project website to download exams by other users, or to submit "
                     "your own exam to share with others."),
                  twips::ArialBold());
    Black(descriptionLabel);
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    twips::Place(descriptionLabel, 570, 1080, 5175, 1455);

    QString shown = kProjectAddress;
    if (shown.endsWith(u'/')) shown.chop(1);
    websiteLabel = MakeLabel(this, QStringLiteral("websiteLabel"), shown,
                             twips::Font(QStringLiteral("Times New Roman"), 12, false, true));
    QPalette link = websiteLabel->palette();
    // A light blue where the window is dark, so the address stays readable.
    link.setColor(QPalette::WindowText, a11y::TextOn(link.color(QPalette::Window)) == Qt::black
                                            ? QColor(Qt::blue)
                                            : QColor(0x8c, 0xb4, 0xff));
    websiteLabel->setPalette(link);
    websiteLabel->setToolTip(tr("Click here to visit the website"));
    websiteLabel->setCursor(Qt::PointingHandCursor);
    websiteLabel->installEventFilter(this);
    twips::Place(websiteLabel, 1590, 2640, 3135, 375);

    freewareLabel = MakeLabel(this, QStringLiteral("freewareLabel"), QString(), twips::Arial(8.25));
    freewareLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    twips::Place(freewareLabel, 510, 3120, 5175, 735);

    shareLabel =
        MakeLabel(this, QStringLiteral("shareLabel"), tr("Free to share"), twips::Arial(8.25));
    twips::Place(shareLabel, 120, 4200, 1455, 255);

    okButton = Make<QPushButton>(this, QStringLiteral("okButton"), tr("OK"));
    okButton->setFont(twips::ArialBold());
    okButton->setToolTip(tr("Close this window"));
    okButton->setDefault(true);
    twips::Place(okButton, 4680, 4080, 1260, 345);
    connect(okButton, &QPushButton::clicked, this, &AboutWindow::closeWindow);

    // Centred on the screen rather than on the main window; moving it here
    // keeps QDialog from placing it over its parent.
    a11y::PrepareWindow(this);
    CentreOnScreen(this, parent ? parent->screen() : screen());
}

void AboutWindow::load() { show(); }

void AboutWindow::closeWindow() { close(); }

void AboutWindow::openWebsite() { openExternally(kProjectAddress); }

void AboutWindow::openExternally(const QString& target) { platform_.ShellOpen(target); }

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
