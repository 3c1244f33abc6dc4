// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/exam/Translations.h"

class QPrinter;
class QWidget;

// Everything the windows ask of the desktop goes through this one seam:
// message boxes, file and print dialogs, the shell, the program's folder, the clock and
// the random seed. The program uses QtPlatform; tests use a scripted one that
// records every message and answers from a queue.
class Platform {
  public:
    enum class Buttons { OK, YesNo, YesNoCancel };
    enum class Answer { OK, Yes, No, Cancel };

    struct FileChoice {
        QString path;  // the full path
        QString name;  // the file's name without its folder
        // The description of the filter chosen in the dialog, as written in the
        // filter given ("Aiken (*.txt)"); empty when the dialog tells none.
        QString filter;
    };

    virtual ~Platform() = default;

    // A modal message box; returns the button chosen. Enter chooses
    // `defaultButton`, or the first button when none is given: a question
    // whose Yes loses something makes No its default.
    virtual Answer message(QWidget* parent, const QString& text, const QString& title,
                           Buttons buttons, std::optional<Answer> defaultButton = std::nullopt) = 0;

    // Where a save dialog starts: its title (the toolkit's own when empty) and
    // the path it suggests, a folder with a file name (the current folder and
    // no name when empty).
    struct SaveStart {
        QString title;
        QString path;
    };

    // File dialogs. `filter` uses the exam files' "Description|pattern|..." form.
    // Cancel gives no choice.
    virtual std::optional<FileChoice> openFileDialog(QWidget* parent, const QString& filter) = 0;
    virtual std::optional<FileChoice> saveFileDialog(QWidget* parent, const QString& filter,
                                                     const SaveStart& start = {}) = 0;

    // The print dialog, which also offers writing a PDF file. True when the
    // user chose to print; `printer` then holds the choices made.
    virtual bool printDialog(QWidget* parent, QPrinter& printer) = 0;

    // The desktop's default action for a document path or a web address.
    virtual void shellOpen(const QString& target) = 0;

    // The program's own folder, without a trailing separator.
    virtual QString programFolder() = 0;

    // The current date in the short date form and time in the long time form.
    virtual QString dateText() = 0;
    virtual QString timeText() = 0;

    // A clock reading to mix into the random generator.
    virtual quint64 clockSeed() = 0;

    // The time now, in milliseconds since the epoch (UTC): when a run's
    // outcomes are remembered, and what is due.
    virtual qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

    // A moment (`ms` as nowMs gives it) as its date and time in the short form
    // of the user's language, in the local time.
    virtual QString dateTimeText(qint64 ms);
};

// "Data Files (*.dat)|*.dat|All Files (*.*)|*.*" becomes Qt's
// "Data Files (*.dat);;All Files (*.*)". Each description is kept as written,
// with its pattern appended when the description does not show it already.
QString toQtFilter(const QString& filter);

// The description, as written in `filter`, of the entry Qt names `qtSelected`
// (one entry of ToQtFilter's result); empty when none matches.
QString filterDescription(const QString& filter, const QString& qtSelected);

// A save dialog's choice with `extension` (".csv") added to a name typed
// without it, whatever its case. Callers add it before they ask about
// replacing a file, so that the name with its extension is the one asked about.
Platform::FileChoice withExtension(const Platform::FileChoice& choice, const QString& extension);

// The filter of the exam file dialogs.
inline constexpr exam::TranslatedText kExamFileFilter{
    "Platform", QT_TRANSLATE_NOOP("Platform", "Data Files (*.dat)|*.dat|All Files (*.*)|*.*")};
