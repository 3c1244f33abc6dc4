// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QLocale>
#include <QTime>

#include "core/exam/TextRules.h"
#include "core/exam/TimeFormat.h"
#include "core/history/HistoryRecord.h"

namespace {

// Each case pairs a format with what timeFormatWithoutZone should leave. The zone letters t or
// tttt go, together with surrounding parentheses and spare spaces. A t inside quoted text such as
// 'o''clock t' stays. A format left with nothing, or given empty, becomes HH:mm:ss.
TEST(TimeFormat, ZonePartIsRemoved) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"HH:mm:ss t", "HH:mm:ss"},
        {"HH:mm:ss tttt", "HH:mm:ss"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"HH:mm:ss (t)", "HH:mm:ss"},
        {"HH t mm", "HH mm"},
        {"HH 'Uhr' t", "HH 'Uhr'"},
        {"h 'o''clock t' t", "h 'o''clock t'"},
        {"HH:mm:ss", "HH:mm:ss"},
        {"t", "HH:mm:ss"},
        {"tttt", "HH:mm:ss"},
        {" t", "HH:mm:ss"},
        {"(t)", "HH:mm:ss"},
        {"", "HH:mm:ss"},
    };
    for (const auto& c : cases) {
        // The format is streamed in quotes so that a failure shows any leading or trailing spaces.
        EXPECT_EQ(exam::text::timeFormatWithoutZone(QString::fromUtf8(c.format)),
                  QString::fromUtf8(c.expected))
            << '"' << c.format << '"';
    }
}

TEST(TimeFormat, LocaleLongTimesFitTheHistoryField) {
    // Qt's own long formats end with the zone ("h:mm:ss AP t", "HH:mm:ss t").
    const QTime time(15, 4, 2);
    const struct {
        QLocale locale;
        const char* expected;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "3:04:02 PM"},
        {QLocale(QLocale::German, QLocale::Germany), "15:04:02"},
    };
    for (const auto& c : cases) {
        const QString format =
            exam::text::timeFormatWithoutZone(c.locale.timeFormat(QLocale::LongFormat));
        // 15:04:02 prints as 3:04:02 PM with the US English format and as 15:04:02 with the German
        // one.
        const QString shown = c.locale.toString(time, format);
        EXPECT_EQ(shown, QString::fromUtf8(c.expected)) << "from " << format.toStdString();
        // Storing the shown text in a HistoryRecord and reading it back, with trailing spaces
        // trimmed, must give the same text. If the field were too narrow for the time, the value
        // would come back cut.
        history::HistoryRecord r;
        r.setTakenTime(shown);
        EXPECT_EQ(exam::text::trimRight(r.takenTime()), shown) << "the history field cuts it";
    }
}

}  // namespace
