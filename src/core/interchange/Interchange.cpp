// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/Interchange.h"

namespace interchange {

Parsed read(Format format, const QByteArray& source) {
    switch (format) {
        case Format::Gift:
            return readGift(source);
        case Format::MoodleXml:
            return readMoodleXml(source);
        case Format::Aiken:
            return readAiken(source);
        case Format::Csv:
            return readCsv(source);
        case Format::Qti:
        case Format::CanvasQti:
            return readQti(source);
    }
    return {};
}

Exported write(Format format, const std::vector<exam::ExamRecord>& questions,
               const QString& examDir, const QString& title) {
    switch (format) {
        case Format::Gift:
            return writeGift(questions, examDir);
        case Format::MoodleXml:
            return writeMoodleXml(questions, examDir);
        case Format::Aiken:
            return writeAiken(questions, examDir);
        case Format::Csv:
            return writeCsv(questions, examDir);
        case Format::Qti:
            return writeQti(questions, examDir, title);
        case Format::CanvasQti:
            return writeCanvasQti(questions, examDir, title);
    }
    return {};
}

}  // namespace interchange
