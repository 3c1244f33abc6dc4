// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ManualWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/Platform.h"
#include "widgets/Resources.h"
#include "widgets/Twips.h"

// Builds the controls from the table, sets them up, lays them out and wires them to the browser
// and the shortcuts. The window is a top-level dialog with min/max buttons, so it can be resized,
// and it deletes itself on close; a holder has to keep it through a QPointer, as MainWindow does.
ManualWindow::ManualWindow(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      platform_(platform) {
    // The icon below is read from the resource system, so the resources are registered before it.
    initQuandrelResources();
    setObjectName(QStringLiteral("ManualWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/icons/quandrel.svg")));
    setWindowTitle(tr("Manual"));
    resize(twips::px(11400), twips::px(9000));

    // The layout places them. The find bar is in the font the other windows
    // name, so that it lays out alike whatever the desktop's default is.
    controls::make(this, "ManualWindow",
                   {
                       {.member = &backButton,
                        .name = "backButton",
                        .caption = QT_TRANSLATE_NOOP("ManualWindow", "&Back"),
                        .tip = QT_TRANSLATE_NOOP("ManualWindow", "Go back to where you were")},
                       {.member = &findLabel,
                        .name = "findLabel",
                        .caption = QT_TRANSLATE_NOOP("ManualWindow", "&Find:"),
                        .font = twips::arial()},
                       {.member = &findBox,
                        .name = "findBox",
                        .tip = QT_TRANSLATE_NOOP("ManualWindow", "The text to find (Ctrl+F)"),
                        .font = twips::arial()},
                       {.member = &findNextButton,
                        .name = "findNextButton",
                        .caption = QT_TRANSLATE_NOOP("ManualWindow", "Find &Next"),
                        .tip = QT_TRANSLATE_NOOP("ManualWindow", "Find the text again (F3)")},
                       {.member = &notFoundLabel, .name = "notFoundLabel", .font = twips::arial()},
                       {.member = &manualBrowser, .name = "manualBrowser"},
                   });
    findLabel->setBuddy(findBox);
    // Back starts disabled; the browser's backwardAvailable signal turns it on once there is a
    // page to go back to.
    backButton->setEnabled(false);
    // Without this, Back would become the default button whenever it had focus, and Enter would go
    // back instead of finding.
    backButton->setAutoDefault(false);
    // Enter in the find box finds the next place.
    findNextButton->setDefault(true);
    notFoundLabel->setTextFormat(Qt::PlainText);
    manualBrowser->setAccessibleName(tr("Manual"));
    // The manual's links are followed here, and others go to the desktop.
    manualBrowser->setOpenLinks(false);
    // The manual sets its own colours for a light page; it keeps that page
    // under a dark desktop theme too.
    QPalette page = manualBrowser->palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, Qt::black);
    page.setColor(QPalette::Link, QColor(0x1f, 0x4e, 0x8c));
    manualBrowser->setPalette(page);

    // The stretch keeps Back at the left and pushes the find controls to the right.
    auto* bar = new QHBoxLayout;
    bar->addWidget(backButton);
    bar->addStretch(1);
    bar->addWidget(findLabel);
    bar->addWidget(findBox);
    bar->addWidget(findNextButton);
    bar->addWidget(notFoundLabel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    // A stretch of 1 gives the browser all the height the find bar does not take.
    layout->addWidget(manualBrowser, 1);

    connect(backButton, &QPushButton::clicked, this, &ManualWindow::goBack);
    // A lambda, because clicked(bool) connected straight to findNext would feed the button's
    // checked flag into `backwards`.
    connect(findNextButton, &QPushButton::clicked, this, [this] { findNext(); });
    // Typing a new search text removes a stale "Not found".
    connect(findBox, &QLineEdit::textEdited, notFoundLabel, &QLabel::clear);
    connect(manualBrowser, &QTextBrowser::backwardAvailable, backButton, &QWidget::setEnabled);
    // With setOpenLinks(false), a click only emits anchorClicked, so followLink decides where each
    // link goes.
    connect(manualBrowser, &QTextBrowser::anchorClicked, this, &ManualWindow::followLink);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this,
            &ManualWindow::startFind);
    connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this,
            [this] { findNext(); });
    connect(new QShortcut(QKeySequence::FindPrevious, this), &QShortcut::activated, this,
            [this] { findNext(true); });
    connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, this,
            &ManualWindow::goBack);

    // The layout already sets the Tab order.
    a11y::describeByTooltips(this);
    a11y::keepTextKeys(this);
    // Centres on the parent's screen when there is a parent, else on the screen this window is on.
    centreOnScreen(this, parent ? parent->screen() : screen());
}

// Takes the language part of the default locale: "de_DE" gives "de", and help/help_de.htm is used
// if it exists, else help/help.htm. English always gets help.htm, even when a help_en.htm is
// there.
QString ManualWindow::manualFile(const QString& programFolder) {
    const QString language = QLocale().name().section(u'_', 0, 0);
    const QString translated = programFolder + QStringLiteral("/help/help_%1.htm").arg(language);
    if (language != QStringLiteral("en") && QFileInfo::exists(translated)) return translated;
    return programFolder + QStringLiteral("/help/help.htm");
}

// The path is cleaned first, so the message names it in a tidy, native form. The message goes to
// the parent because this window may not be showing yet.
bool ManualWindow::load(const QString& path) {
    const QFileInfo file(QDir::cleanPath(path));
    if (!file.isFile()) {
        platform_.message(
            parentWidget(),
            tr("The manual %1 cannot be found.").arg(QDir::toNativeSeparators(file.filePath())),
            tr("Manual"), Platform::Buttons::OK);
        return false;
    }
    // An absolute file URL lets the manual's relative links and pictures resolve against its own
    // folder.
    manualBrowser->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    const QString title = manualBrowser->documentTitle();
    // The page's HTML title becomes the window title; a page without one keeps "Manual".
    if (!title.isEmpty()) setWindowTitle(title);
    manualBrowser->setFocus();
    return true;
}

void ManualWindow::goBack() { manualBrowser->backward(); }

void ManualWindow::startFind() {
    findBox->setFocus(Qt::ShortcutFocusReason);
    findBox->selectAll();
}

// The browser's own find starts from the current cursor. Only when it fails does the search
// restart from the document's other end. For example, a match that lies only above the cursor is
// missed going forward, then found from position 0.
void ManualWindow::findNext(bool backwards) {
    const QString text = findBox->text();
    notFoundLabel->clear();
    // An empty text searches nothing, and the not-found line stays cleared.
    if (text.isEmpty()) return;
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (manualBrowser->find(text, flags)) return;
    // On from the other end.
    const QTextCursor found = manualBrowser->document()->find(
        text, backwards ? manualBrowser->document()->characterCount() - 1 : 0, flags);
    if (found.isNull()) {
        notFoundLabel->setText(tr("Not found"));
        return;
    }
    // Setting the cursor selects the match, so the next search starts beyond it.
    manualBrowser->setTextCursor(found);
    manualBrowser->ensureCursorVisible();
}

// Relative links, such as another chapter or an anchor, and file URLs stay in the browser,
// resolved against the current page. Web and mail addresses go to the desktop through the
// platform.
void ManualWindow::followLink(const QUrl& target) {
    if (target.isRelative() || target.isLocalFile()) {
        manualBrowser->setSource(target);
    } else {
        platform_.shellOpen(target.toString());
    }
}
