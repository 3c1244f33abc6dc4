// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/ExamPropertiesWindow.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/edit/HeaderValidation.h"
#include "core/exam/Status.h"
#include "core/exam/TextRules.h"
#include "core/workspace/ExamWorkspace.h"
#include "editor/EditorHost.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/Platform.h"
#include "widgets/Resources.h"
#include "widgets/Twips.h"

ExamPropertiesWindow::ExamPropertiesWindow(workspace::ExamWorkspace& workspace, Platform& platform,
                                           EditorHost& host, QWidget* parent)
    : QDialog(parent), workspace_(workspace), platform_(platform) {
    setObjectName(QStringLiteral("ExamPropertiesWindow"));
    setWindowTitle(tr("Exam Properties Information"));
    // Runs before the window's icon is read from the ":/" resource path.
    initQuandrelResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/quandrel.svg")));
    setFont(twips::arialBold());
    // The size is given in twips and converted to pixels, as every control position below is.
    resize(twips::px(5295), twips::px(6630));
    // The host is told as soon as the window exists, before its controls are made, so it can keep
    // the window and listen to its summaryChanged signal.
    host.keep(*this);

    // The window's controls, in the order they are made. The three short boxes
    // stand further right than first drawn, so that "Passing Score %" and "Time
    // limit (mins)" show whole in Arial bold.
    controls::make(
        this, "ExamPropertiesWindow",
        {
            {&examNameLabel, "examNameLabel",
             QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Exam Name"), nullptr, 360, 600, 1335, 255},
            {&examNameBox, "examNameBox", nullptr,
             QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Enter the name of the exam"), 360, 840,
             4575, 375},
            {&authorLabel, "authorLabel", QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Author"),
             nullptr, 360, 1320, 1455, 255},
            {&authorBox, "authorBox", nullptr,
             QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Enter the author's name"), 360, 1560, 4575,
             375},
            {&versionLabel, "versionLabel", QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Version"),
             nullptr, 360, 2040, 975, 255},
            {&versionBox, "versionBox", nullptr,
             QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Enter a version number of this exam"), 360,
             2280, 4575, 375},
            {&descriptionLabel, "descriptionLabel",
             QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Description"), nullptr, 360, 2880, 1095,
             255},
            {&descriptionBox, "descriptionBox", nullptr,
             QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Enter a description of the exam"), 360,
             3120, 4575, 1935},
            {&passLabel, "passLabel", QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Passing Score %"),
             nullptr, 360, 5280, 1620, 255},
            {&passBox, "passBox", nullptr,
             QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Enter a passing grade between 1 and 99"),
             2040, 5280, 615, 285},
            {&questionCountLabel, "questionCountLabel",
             QT_TRANSLATE_NOOP("ExamPropertiesWindow", "# of Qs"), nullptr, 360, 5640, 1620, 255},
            {&questionCountBox, "questionCountBox", nullptr,
             QT_TRANSLATE_NOOP("ExamPropertiesWindow",
                               "Enter the number of questions that should appear on the exam"),
             2040, 5640, 615, 315},
            {&timeLimitLabel, "timeLimitLabel",
             QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Time limit (mins)"), nullptr, 360, 6000,
             1620, 255},
            {&timeLimitBox, "timeLimitBox", nullptr,
             QT_TRANSLATE_NOOP("ExamPropertiesWindow",
                               "Enter the time limit for this exam in minutes (1 - 300)"),
             2040, 6000, 615, 315},
            {&saveButton, "saveButton", QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Edit"),
             QT_TRANSLATE_NOOP("ExamPropertiesWindow",
                               "Save the changes made to the exam's properties"),
             3000, 5400, 1455, 375},
            {&closeButton, "closeButton", QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Close"),
             QT_TRANSLATE_NOOP("ExamPropertiesWindow", "Close this window"), 3000, 5880, 1455, 375},
        });

    // A label's access key moves to its box.
    examNameLabel->setBuddy(examNameBox);
    authorLabel->setBuddy(authorBox);
    versionLabel->setBuddy(versionBox);
    descriptionLabel->setBuddy(descriptionBox);
    passLabel->setBuddy(passBox);
    questionCountLabel->setBuddy(questionCountBox);
    timeLimitLabel->setBuddy(timeLimitBox);
    // Tab leaves the description box instead of typing a tab, and with no horizontal scroll bar
    // long lines stay within the box's width.
    descriptionBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    descriptionBox->setTabChangesFocus(true);
    // In a QDialog push buttons are auto-default, and Enter in a box would press Save or Close;
    // turning that off keeps Enter from leaving the window.
    saveButton->setAutoDefault(false);
    closeButton->setAutoDefault(false);

    // Every box's change sets boxesChanged, including the setText calls that load makes, which is
    // why load clears the flag at its end.
    for (QLineEdit* box :
         {examNameBox, authorBox, versionBox, passBox, questionCountBox, timeLimitBox}) {
        connect(box, &QLineEdit::textChanged, this, &ExamPropertiesWindow::markChanged);
    }
    connect(descriptionBox, &QPlainTextEdit::textChanged, this, &ExamPropertiesWindow::markChanged);
    connect(saveButton, &QPushButton::clicked, this, &ExamPropertiesWindow::saveHeader);
    connect(closeButton, &QPushButton::clicked, this, &ExamPropertiesWindow::closeProperties);
    a11y::prepareWindow(this);
}

ExamPropertiesWindow* ExamPropertiesWindow::open(workspace::ExamWorkspace& workspace,
                                                 Platform& platform, EditorHost& host,
                                                 QWidget* opener, bool saveMode) {
    // Shown with show() rather than exec(), so open returns at once; the returned pointer is only
    // good until the window closes, since WA_DeleteOnClose deletes it then.
    auto* window = new ExamPropertiesWindow(workspace, platform, host, opener);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    // Loading before show() means the boxes are filled by the time the window is seen.
    window->load(saveMode);
    window->show();
    return window;
}

void ExamPropertiesWindow::setSaveMode(bool saveMode) {
    saveButton->setText(saveMode ? tr("Save") : tr("Edit"));
    // With Close disabled in Save mode, the only ways out are a successful save or the frame's
    // close box.
    closeButton->setEnabled(!saveMode);
}

void ExamPropertiesWindow::load(bool saveMode) {
    setSaveMode(saveMode);
    exam::ExamRecord header;
    const exam::Status s = workspace_.readHeader(header);
    if (!s.ok()) {
        // The exam keeps the header it held; the boxes start empty.
        headerRecord = exam::ExamRecord::blank();
        // Nothing was loaded, so Close has no changes to ask about.
        boxesChanged = false;
        platform_.message(this, s.message(), exam::store::kFileErrorTitle, Platform::Buttons::OK);
        return;
    }
    headerRecord = header;
    // Single-line fields are trimmed and converted for display; the description goes through
    // toBoxText instead, for a multi-line box.
    const auto shown = [this](exam::ExamField f) {
        return exam::text::forDisplay(headerRecord.trimmed(f));
    };
    examNameBox->setText(shown(exam::header::kName));
    authorBox->setText(shown(exam::header::kAuthor));
    versionBox->setText(shown(exam::header::kVersion));
    passBox->setText(shown(exam::header::kPass));
    descriptionBox->setPlainText(
        exam::text::toBoxText(headerRecord.trimmed(exam::header::kDescription)));
    questionCountBox->setText(shown(exam::header::kQuestionsOnExam));
    timeLimitBox->setText(shown(exam::header::kTimeLimit));
    // Filling the boxes raised their change events.
    boxesChanged = false;
}

void ExamPropertiesWindow::markChanged() { boxesChanged = true; }

bool ExamPropertiesWindow::headerIsValid() {
    // checkHeader takes the seven texts in the window's order and gives a title and message when
    // it refuses them; nothing means valid.
    const auto refusal = edit::checkHeader(
        {examNameBox->text(), authorBox->text(), versionBox->text(), boxText(descriptionBox),
         passBox->text(), questionCountBox->text(), timeLimitBox->text()});
    if (!refusal) return true;
    platform_.message(this, refusal->message, refusal->title, Platform::Buttons::OK);
    return false;
}

void ExamPropertiesWindow::saveHeader() {
    if (!headerIsValid()) return;
    // Starting from the loaded copy keeps every field the window does not show, and only the seven
    // edited fields are replaced. The box texts are stored as typed, untrimmed.
    exam::ExamRecord record = headerRecord;
    record.setField(exam::header::kName, examNameBox->text());
    record.setField(exam::header::kAuthor, authorBox->text());
    record.setField(exam::header::kVersion, versionBox->text());
    record.setField(exam::header::kPass, passBox->text());
    record.setField(exam::header::kDescription, exam::text::fromBoxText(boxText(descriptionBox)));
    record.setField(exam::header::kQuestionsOnExam, questionCountBox->text());
    record.setField(exam::header::kTimeLimit, timeLimitBox->text());

    const exam::Status s = workspace_.saveHeader(record);
    if (!s.ok()) {
        // The window stays open with everything typed, so the user can try again.
        platform_.message(this, s.message(), exam::store::kFileErrorTitle, Platform::Buttons::OK);
        return;
    }
    // The copy is updated only after the write succeeded. summaryChanged goes out before accept(),
    // so the host refreshes while the window still exists. saved_ tells closeProperties that the
    // save went through.
    headerRecord = record;
    emit summaryChanged();
    saved_ = true;
    accept();
}

void ExamPropertiesWindow::closeProperties() {
    if (boxesChanged) {
        // Only a changed box leads to the question; with nothing changed Close rejects at once.
        const Platform::Answer answer =
            platform_.message(this, tr("Changes have been made. Save those changes?"),
                              tr("Changes"), Platform::Buttons::YesNo);
        if (answer == Platform::Answer::Yes) {
            // On a valid header that writes, saveHeader accepts and the window closes. If it is
            // refused or the write fails, the window stays open.
            saveHeader();
            // A refused save shows its message once more and keeps the window.
            if (!saved_) headerIsValid();
            return;
        }
        // No drops the changes: the flag is cleared and the window closes Rejected without
        // writing.
        boxesChanged = false;
    }
    reject();
}

void ExamPropertiesWindow::keyPressEvent(QKeyEvent* event) {
    // Esc does not leave the window: it closes only through its buttons or its frame.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handling of Esc would reject the window, skipping closeProperties'
        // question and the Save-mode rule.
        event->ignore();
        return;
    }
    // Every other key gets QDialog's usual handling.
    QDialog::keyPressEvent(event);
}
