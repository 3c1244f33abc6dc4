// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/Interchange.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "core/interchange/aiken/Aiken.h"
#include "core/interchange/csv/Csv.h"
#include "core/interchange/gift/Gift.h"
#include "core/interchange/moodle/MoodleXml.h"
#include "core/interchange/qti/Qti.h"

namespace interchange {

// Dispatches to the reader of the format's room; Qti and CanvasQti share the QTI reader, which
// reads both QTI 1.2 and 2.1.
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
    // Reached only for a value outside the enumeration, and gives an empty Parsed.
    return {};
}

namespace {

// The one note of a format that keeps no blueprint, where there was one.
void noteNoBlueprint(Exported& out, Format format, const std::vector<GroupDraw>& draws) {
    if (draws.empty()) return;
    // Inserted at the front so this single note comes before the writer's own line-by-line notes.
    out.notes.insert(out.notes.begin(),
                     Note{0, QCoreApplication::translate(
                                 "Interchange",
                                 "%1 has no blueprint: the questions went out without their "
                                 "Per runs")
                                 .arg(formatTitle(format))});
}

// Covers the formats that keep no Per runs; the QTI cases break out to an empty Exported because
// write() handles them before calling here.
Exported writeWithoutBlueprint(Format format, const std::vector<exam::ExamRecord>& questions,
                               const QString& examDir, const std::vector<exam::TopicPath>& topics) {
    switch (format) {
        case Format::Gift:
            return gift::write(questions, examDir, topics);
        case Format::MoodleXml:
            return moodle::write(questions, examDir, topics);
        case Format::Aiken: {
            Exported out = aiken::write(questions, examDir);
            // Aiken's writer takes no topics, so the note is added only when at least one question
            // actually has a topic; an exam whose paths are all empty gets no note.
            const bool withTopics =
                std::any_of(topics.cbegin(), topics.cend(),
                            [](const exam::TopicPath& t) { return !t.isEmpty(); });
            if (withTopics) {
                out.notes.insert(
                    out.notes.begin(),
                    Note{0, QCoreApplication::translate(
                                "Interchange",
                                "Aiken has no topics: the questions went out without them")});
            }
            return out;
        }
        case Format::Csv:
            return csv::write(questions, examDir, topics);
        case Format::Qti:
        case Format::CanvasQti:
            break;
    }
    return {};
}

}  // namespace

// The QTI writers take the blueprint's draws themselves; every other format falls through to
// writeWithoutBlueprint and then gets at most one note about the Per runs it dropped.
Exported write(Format format, const std::vector<exam::ExamRecord>& questions,
               const QString& examDir, const QString& title,
               const std::vector<exam::TopicPath>& topics, const std::vector<GroupDraw>& draws) {
    switch (format) {
        case Format::Qti:
            return qti::write(questions, examDir, title, topics, draws);
        case Format::CanvasQti:
            return qti::writeCanvas(questions, examDir, title, topics, draws);
        case Format::Gift:
        case Format::MoodleXml:
        case Format::Aiken:
        case Format::Csv:
            break;
    }
    // The blueprint note is inserted after any Aiken topic note, so for Aiken with draws and
    // topics the blueprint note ends up first.
    Exported out = writeWithoutBlueprint(format, questions, examDir, topics);
    noteNoBlueprint(out, format, draws);
    return out;
}

namespace {

// What each format is called on the command line, its files' extension and
// its name as the user knows it.
struct FormatNames {
    Format format;
    QLatin1String name, extension, title;
};
// Used for lookups in both directions: formatByName matches the name column, and nameOf reads any
// column through a pointer to member. Qti and CanvasQti share ".zip".
constexpr FormatNames kFormatNames[] = {
    {Format::Gift, QLatin1String("gift"), QLatin1String(".gift"), QLatin1String("GIFT")},
    {Format::MoodleXml, QLatin1String("xml"), QLatin1String(".xml"), QLatin1String("Moodle XML")},
    {Format::Aiken, QLatin1String("aiken"), QLatin1String(".txt"), QLatin1String("Aiken")},
    {Format::Csv, QLatin1String("csv"), QLatin1String(".csv"), QLatin1String("CSV")},
    {Format::Qti, QLatin1String("qti"), QLatin1String(".zip"), QLatin1String("QTI")},
    {Format::CanvasQti, QLatin1String("canvas"), QLatin1String(".zip"),
     QLatin1String("Canvas QTI 1.2")},
};

// One of a format's names, or none for a value that names no format.
QString nameOf(Format format, QLatin1String FormatNames::*which) {
    for (const FormatNames& f : kFormatNames) {
        // `which` selects the column, for example &FormatNames::title gives "Moodle XML" for
        // MoodleXml, and the QLatin1String is converted to the returned QString.
        if (f.format == format) return f.*which;
    }
    return {};
}

}  // namespace

std::optional<Format> formatByName(const QString& name) {
    // The name is trimmed and lowercased first, so " XML " selects MoodleXml.
    const QString n = name.trimmed().toLower();
    for (const FormatNames& f : kFormatNames) {
        if (n == f.name) return f.format;
    }
    return std::nullopt;
}

QString formatName(Format format) { return nameOf(format, &FormatNames::name); }

std::optional<Format> sourceFormat(const QString& path, const QByteArray& bytes) {
    // A .txt or .xml file is told apart by its content; other extensions fall back to targetFormat
    // and then to sniffing the bytes.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"txt") {
        static const QRegularExpression kAnswerLine(QStringLiteral("^[ \\t]*ANSWER[ \\t]*:"),
                                                    QRegularExpression::MultilineOption);
        QString source = QString::fromUtf8(bytes);
        // Turning every CR into LF lets the multiline ^ match at line starts whether the file ends
        // lines with CRLF, LF or CR alone; for example "  ANSWER: B" makes the file Aiken.
        source.replace(u'\r', u'\n');
        return source.contains(kAnswerLine) ? Format::Aiken : Format::Gift;
    }
    // A bare XML file is QTI by its root element; a package is a zip file.
    if (ext == u"xml") return qti::isQtiXml(bytes) ? Format::Qti : Format::MoodleXml;
    // Canvas packages are zip files too, and the single QTI reader reads them, so a source is
    // never CanvasQti.
    if (ext == u"zip") return Format::Qti;
    // By this point only .gift and .csv can still match here, since .txt, .xml and .zip have
    // already returned.
    if (const auto format = targetFormat(path)) return format;
    // An unknown or missing extension is still accepted when the bytes are a zip package or QTI's
    // XML.
    if (qti::isZipPackage(bytes) || qti::isQtiXml(bytes)) return Format::Qti;
    return std::nullopt;
}

std::optional<Format> targetFormat(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"gift" || ext == u"txt") return Format::Gift;
    if (ext == u"xml") return Format::MoodleXml;
    if (ext == u"csv") return Format::Csv;
    if (ext == u"zip") return Format::Qti;
    return std::nullopt;
}

ExportTarget chooseExportTarget(const QString& typed, std::optional<Format> type) {
    const QString ext = QFileInfo(typed).suffix().toLower();
    if (ext == u"txt") {
        // The type only picks between the two formats a .txt may hold: "bank.txt" with MoodleXml
        // chosen gives GIFT.
        return {typed, type == Format::Aiken ? Format::Aiken : Format::Gift};
    }
    if (ext == u"zip") {
        return {typed, type == Format::CanvasQti ? Format::CanvasQti : Format::Qti};
    }
    if (const auto named = targetFormat(typed)) return {typed, named};
    // With all files chosen and no known extension, the name stays as typed and no format is set.
    if (!type) return {typed, std::nullopt};
    // Example: "bank" with Csv chosen gives "bank.csv" and Csv.
    return {typed + formatExtension(*type), type};
}

QString formatExtension(Format format) { return nameOf(format, &FormatNames::extension); }

QString formatTitle(Format format) { return nameOf(format, &FormatNames::title); }

}  // namespace interchange
