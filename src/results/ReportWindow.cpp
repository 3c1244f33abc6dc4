// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/ReportWindow.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/topics/TopicsBeside.h"
#include "core/topics/TopicsMessages.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Twips.h"

ReportWindow::ReportWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ReportWindow"));
    // The whole dialog is bold by default; the notes box is given a plain Arial face in the table
    // below.
    setFont(twips::arialBold());
    // Only an initial size: the layout lets the window be resized, unlike the fixed-size windows.
    resize(twips::px(7200), twips::px(4800));

    // The layout places them.
    QLabel* notesLabel = nullptr;
    controls::make(this, "ReportWindow",
                   {
                       {.member = &summaryLabel, .name = "summaryLabel"},
                       {.member = &notesLabel,
                        .name = "notesLabel",
                        .caption = QT_TRANSLATE_NOOP("ReportWindow", "&Notes:")},
                       {.member = &notesBox, .name = "notesBox", .font = twips::arial()},
                       {.member = &okButton,
                        .name = "okButton",
                        .caption = QT_TRANSLATE_NOOP("ReportWindow", "OK"),
                        .tip = QT_TRANSLATE_NOOP("ReportWindow", "Close the report")},
                   });
    // Plain text, so a file name or note containing markup characters shows exactly as written.
    summaryLabel->setTextFormat(Qt::PlainText);
    summaryLabel->setWordWrap(true);
    notesBox->setReadOnly(true);
    // A long note wraps at the box's edge, so it reads whole without scrolling sideways.
    notesBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    notesBox->setAccessibleName(tr("Notes"));
    notesLabel->setBuddy(notesBox);
    // As the default button, Enter closes the report through accept.
    okButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summaryLabel);
    layout->addWidget(notesLabel);
    // Stretch 1 gives the notes box all the height the other rows do not need.
    layout->addWidget(notesBox, 1);
    layout->addWidget(okButton, 0, Qt::AlignRight);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    // The layout already sets the Tab order; the places are not known yet.
    a11y::describeByTooltips(this);
    a11y::keepTextKeys(this);
}

// The window is shown before any load call, so the caller fills it afterwards. Because it deletes
// itself on close, the returned pointer is valid only until then.
ReportWindow* ReportWindow::open(QWidget* opener) {
    auto* window = new ReportWindow(opener);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return window;
}

// When made is false, the imported count is reported as 0 whatever imported.imported holds.
void ReportWindow::load(const QString& source, const interchange::Imported& imported, bool made) {
    setWindowTitle(tr("Import Report"));
    QStringList lines{tr("File: %1").arg(QDir::toNativeSeparators(source)),
                      tr("Questions imported: %1").arg(made ? imported.imported : 0),
                      tr("Questions skipped: %1").arg(imported.skipped)};
    if (made) {
        // Each was given the right answer's feedback or a placeholder text.
        lines << tr("Questions with no explanation in the bank: %1")
                     .arg(imported.explanationsSupplied);
        // Nested topics count once more with the levels above them.
        lines << (imported.nodesFound == imported.topicsFound
                      ? tr("Topics found: %1").arg(imported.topicsFound)
                      : tr("Topics found: %1, %n with the levels above them", nullptr,
                           imported.nodesFound)
                            .arg(imported.topicsFound))
              << tr("Questions with no topic: %1").arg(imported.withoutTopic);
        // Only when the topics helper reports something left out does its own message join the
        // summary.
        if (topics::importedBlueprint(imported).leftOut)
            lines << topics::importedBlueprintLeftOut();
        // The exam is kept, but Run refuses an exam of one question.
        if (imported.imported == 1)
            lines << tr("A run needs at least two questions: add more in the editor.");
    } else {
        lines << tr("No question could be imported, so no exam was made.");
    }
    summaryLabel->setText(lines.join(u'\n'));
    // Import notes point at a line of the source file.
    showNotes(imported.notes, tr("Line %1: %2"));
}

void ReportWindow::load(const QString& target, interchange::Format format,
                        const interchange::Exported& exported, bool written) {
    setWindowTitle(tr("Export Report"));
    QStringList lines{tr("File: %1").arg(QDir::toNativeSeparators(target)),
                      tr("Format: %1").arg(interchange::formatTitle(format)),
                      tr("Questions exported: %1").arg(written ? exported.written : 0),
                      tr("Questions skipped: %1").arg(exported.skipped)};
    // As with imports, a failed write also shows 0 exported questions.
    if (!written) lines << tr("No question could be exported, so no file was written.");
    summaryLabel->setText(lines.join(u'\n'));
    // Export notes point at a question instead of a line.
    showNotes(exported.notes, tr("Question %1: %2"));
}

// form must take two arguments: the note's position, then its text.
void ReportWindow::showNotes(const std::vector<interchange::Note>& notes, const QString& form) {
    QStringList lines;
    for (const interchange::Note& note : notes) {
        // A package's notes name the file; those about the package as a
        // whole have no line.
        if (!note.file.isEmpty()) {
            lines << tr("%1, line %2: %3").arg(note.file, QString::number(note.where), note.text);
        } else if (note.where == 0 && note.part == 0) {
            // Only here does part matter: a note with where 0 and part 0 is shown as bare text.
            lines << note.text;
        } else {
            lines << form.arg(QString::number(note.where), note.text);
        }
    }
    // With no notes, the box reads "None." rather than staying blank.
    notesBox->setPlainText(lines.isEmpty() ? tr("None.") : lines.join(u'\n'));
}
