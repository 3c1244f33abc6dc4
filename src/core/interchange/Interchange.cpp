// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/Interchange.h"

namespace interchange {

Parsed Read(Format format, const QByteArray& source) {
    switch (format) {
        case Format::Gift:
            return ReadGift(source);
        case Format::MoodleXml:
            return ReadMoodleXml(source);
        case Format::Aiken:
            return ReadAiken(source);
        case Format::Csv:
            return ReadCsv(source);
    }
    return {};
}

Exported Write(Format format, const std::vector<exam::ExamRecord>& questions,
               const QString& examDir) {
    switch (format) {
        case Format::Gift:
            return WriteGift(questions, examDir);
        case Format::MoodleXml:
            return WriteMoodleXml(questions, examDir);
        case Format::Aiken:
            return WriteAiken(questions, examDir);
        case Format::Csv:
            return WriteCsv(questions, examDir);
    }
    return {};
}

}  // namespace interchange
