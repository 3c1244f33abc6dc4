// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/Interchange.h"

#include "core/interchange/aiken/Aiken.h"
#include "core/interchange/csv/Csv.h"
#include "core/interchange/gift/Gift.h"
#include "core/interchange/moodle/MoodleXml.h"
#include "core/interchange/qti/Qti.h"

namespace interchange {

Parsed read(Format format, const QByteArray& source) {
    switch (format) {
        case Format::Gift:
            return gift::read(source);
        case Format::MoodleXml:
            return moodle::read(source);
        case Format::Aiken:
            return aiken::read(source);
        case Format::Csv:
            return csv::read(source);
        case Format::Qti:
        case Format::CanvasQti:
            return qti::read(source);
    }
    return {};
}

Exported write(Format format, const std::vector<exam::ExamRecord>& questions,
               const QString& examDir, const QString& title) {
    switch (format) {
        case Format::Gift:
            return gift::write(questions, examDir);
        case Format::MoodleXml:
            return moodle::write(questions, examDir);
        case Format::Aiken:
            return aiken::write(questions, examDir);
        case Format::Csv:
            return csv::write(questions, examDir);
        case Format::Qti:
            return qti::write(questions, examDir, title);
        case Format::CanvasQti:
            return qti::writeCanvas(questions, examDir, title);
    }
    return {};
}

}  // namespace interchange
