// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/CsvFile.h"

#include <QFileInfo>

#include "core/exam/Translations.h"
#include "widgets/Platform.h"

namespace {

constexpr exam::TranslatedText kFilter{
    "CsvFile", QT_TRANSLATE_NOOP("CsvFile", "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*")};
constexpr exam::TranslatedText kReplace{
    "CsvFile", QT_TRANSLATE_NOOP("CsvFile", "%1 already exists.\nDo you want to replace it?")};
constexpr exam::TranslatedText kTitle{"CsvFile", QT_TRANSLATE_NOOP("CsvFile", "Export")};

}  // namespace

std::optional<QString> chooseCsvFile(Platform& platform, QWidget* parent) {
    const auto typed = platform.saveFileDialog(parent, kFilter);
    if (!typed) return std::nullopt;
    const Platform::FileChoice choice = withExtension(*typed, QStringLiteral(".csv"));
    // The save dialog asks nothing about a file that is there already, nor
    // about the name with its extension added.
    if (QFileInfo::exists(choice.path) &&
        platform.message(parent, QString(kReplace).arg(choice.name), kTitle,
                         Platform::Buttons::YesNo) != Platform::Answer::Yes) {
        return std::nullopt;
    }
    return choice.path;
}
