// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/base/Calendar.h"
#include "core/edit/HeaderValidation.h"
#include "core/exam/Exam.h"
#include "core/exam/ExamRecord.h"
#include "core/exam/ExamStore.h"
#include "core/exam/TimeFormat.h"
#include "core/forecast/Calibration.h"
#include "core/forecast/Recall.h"
#include "core/history/HistoryRecord.h"
#include "core/interchange/BankFiles.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"
#include "core/memory/ExamDates.h"
#include "core/memory/FitMemory.h"
#include "core/memory/MemoryStats.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/QuestionKey.h"
#include "core/memory/fit/FitWeights.h"
#include "core/run/RunKind.h"
#include "core/run/Scoring.h"
#include "core/topics/Blueprint.h"
#include "core/topics/BlueprintCsv.h"
#include "core/topics/TopicTree.h"
#include "core/topics/TopicsBeside.h"
#include "core/topics/TopicsFile.h"
#include "core/topics/TopicsMessages.h"
#include "core/workspace/ExamForecast.h"
#include "core/workspace/ExamWorkspace.h"
#include "core/workspace/PaperAnswers.h"

namespace cli {
namespace {

// The command line's texts, for translation.
struct CommandLine {
    // Gives this anonymous struct a tr() whose translation context is "CommandLine", so each
    // message and option help below is looked up under that one context.
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// The command words that isCommand and run compare with the first argument after the program;
// kRecord is defined further down, beside its command.
const QString kImport = QStringLiteral("import");
const QString kExport = QStringLiteral("export");
const QString kStats = QStringLiteral("stats");
const QString kForecast = QStringLiteral("forecast");
const QString kCalibration = QStringLiteral("calibration");
const QString kFit = QStringLiteral("fit");
const QString kTopics = QStringLiteral("topics");

// Paths in messages are shown with the platform's separators, so a path typed as "a/b.dat" reads
// "a\b.dat" on Windows.
QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// The common options of both commands. The help shows each value's name
// ("--time <minutes>") in the user's language.
struct Options {
    // Each command builds its own Options and adds only the options it accepts: import adds all of
    // them, export only format and force. The third argument is the value name the help shows; its
    // "option value" disambiguation lets translators tell it apart from other uses of the same
    // word.
    QCommandLineOption format{
        QStringLiteral("format"),
        CommandLine::tr("The format: gift, xml, aiken, csv, qti (QTI 1.2 or 2.1 on import, a QTI "
                        "2.1 package on export) or canvas (a Canvas QTI 1.2 package, export "
                        "only). Without it the file's extension decides."),
        CommandLine::tr("format", "option value")};
    QCommandLineOption force{QStringLiteral("force"),
                             CommandLine::tr("Replace the target if it exists.")};
    QCommandLineOption name{QStringLiteral("name"),
                            CommandLine::tr("The exam's name (default: the source's base name)."),
                            CommandLine::tr("text", "option value")};
    QCommandLineOption author{
        QStringLiteral("author"),
        CommandLine::tr("The exam's author (default: the source's base name)."),
        CommandLine::tr("text", "option value")};
    // Named --exam-version; the bare --version belongs to the program's own parser in run.
    QCommandLineOption version{QStringLiteral("exam-version"),
                               CommandLine::tr("The exam's version (default: empty)."),
                               CommandLine::tr("text", "option value")};
    QCommandLineOption description{
        QStringLiteral("description"),
        CommandLine::tr(
            "The exam's description (default: \"Imported from\" and the source's name)."),
        CommandLine::tr("text", "option value")};
    // Exclusive with --description: importBank refuses the two together as a usage error before
    // reading either.
    QCommandLineOption descriptionFile{
        QStringLiteral("description-file"),
        CommandLine::tr("Read the exam's description, which may run over several lines, from a "
                        "UTF-8 text file."),
        CommandLine::tr("file", "option value")};
    // Pass, questions and time stay text here; whether they are valid numbers is decided by
    // edit::checkHeader in headerProblem.
    QCommandLineOption pass{QStringLiteral("pass"),
                            CommandLine::tr("The passing score in percent (default: 70)."),
                            CommandLine::tr("percent", "option value")};
    QCommandLineOption questions{
        QStringLiteral("questions"),
        CommandLine::tr("The number of questions on a run (default: all imported, at most 32767)."),
        CommandLine::tr("count", "option value")};
    QCommandLineOption time{QStringLiteral("time"),
                            CommandLine::tr("The time limit in minutes (default: 60)."),
                            CommandLine::tr("minutes", "option value")};
};

// The bare program's help, printed by run for -h or --help. It is built from two translated texts,
// the second about the record command.
QString usage() {
    return CommandLine::tr(
               "Usage:\n"
               "  quandrel [EXAM.dat]                        start the program, with that exam "
               "loaded\n"
               "  quandrel import SOURCE EXAM.dat [options]  make an exam of a question bank\n"
               "  quandrel export EXAM.dat TARGET [options]  write an exam's questions to a bank\n"
               "  quandrel stats EXAM.dat [options]          print what the question memory holds\n"
               "                                             of an exam's questions, as CSV\n"
               "  quandrel forecast EXAM.dat [options]       print the forecast of a run on a "
               "day,\n"
               "                                             as CSV\n"
               "  quandrel calibration EXAM.dat [options]    print how the forecasts of single\n"
               "                                             questions came true, as CSV\n"
               "  quandrel fit [options]                     fit the memory's weights to the\n"
               "                                             student's reviews, as CSV\n"
               "  quandrel topics EXAM.dat [options]         print the tree of an exam's topics,\n"
               "                                             with its questions under each and "
               "its\n"
               "                                             blueprint, as CSV, or set the "
               "blueprint\n"
               "\n"
               "Formats: GIFT (.gift, .txt), Moodle XML (.xml), Aiken (.txt), CSV (.csv), QTI 1.2\n"
               "and 2.1 (.zip, .xml; export: QTI 2.1 or, with --format canvas, Canvas QTI 1.2).\n"
               "Run \"quandrel import --help\", \"quandrel export --help\", \"quandrel stats "
               "--help\",\n"
               "\"quandrel forecast --help\", \"quandrel calibration --help\",\n"
               "\"quandrel fit --help\" or \"quandrel topics --help\" for the options.\n"
               "\n"
               "Exit status: 0 the target was written (stats, forecast, calibration, fit,\n"
               "topics: printed), 1 nothing was written (stats, forecast, calibration, fit,\n"
               "topics: the exam, its topics file or the question memory cannot be read,\n"
               "fit's weights cannot be kept, or a blueprint breaks its rules), 2 a usage\n"
               "error.\n") +
           CommandLine::tr(
               "\n"
               "Answers given on paper or elsewhere:\n"
               "  quandrel record EXAM.dat ANSWERS.csv [options]\n"
               "      record them as a run (\"quandrel record --help\" for the options);\n"
               "      exit status 0 recorded, 1 a bad line or nothing could be recorded,\n"
               "      2 a usage error.\n");
}

// Every usage error goes to standard error with "quandrel: " in front and a pointer to --help. It
// returns the usage-error status, so callers can return its result directly.
int usageError(QTextStream& err, const QString& message) {
    err << "quandrel: " << message << "\n"
        << CommandLine::tr("Run \"quandrel --help\" for help.") << "\n";
    return kUsageError;
}

// Parses a command's arguments; on a usage error or --help returns the exit
// status to end with.
std::optional<int> parse(QCommandLineParser& parser, const QStringList& arguments,
                         const QString& syntax, QTextStream& out, QTextStream& err,
                         qsizetype positionals = 3) {
    // In this mode a single dash before a word, as in -force, is read as --force and not as the
    // letters f, o, r, c, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  CommandLine::tr("Show this help."));
    // Each command's parser gets its own -h/--help here, so a command's help lists that command's
    // options and not the program's usage.
    parser.addOption(help);
    // An unknown option, or one whose value is missing, fails here with Qt's error text as the
    // message.
    if (!parser.parse(arguments)) return usageError(err, parser.errorText());
    // Help counts as success: the command does nothing more, and the written status ends the
    // program.
    if (parser.isSet(help)) {
        // Qt's help begins with its own usage line, which the syntax replaces;
        // the command's description and the options follow it.
        out << syntax << "\n\n" << parser.helpText().section(u'\n', 1);
        return kWritten;
    }
    // The count includes the command word itself: import, export and record need 3 (the word and
    // two files), stats, forecast, calibration and topics need 2, and fit needs 1. Any other count
    // is refused with the syntax line.
    if (parser.positionalArguments().size() != positionals) {
        return usageError(err, CommandLine::tr("expected: %1").arg(syntax));
    }
    // No value means the arguments passed and the command goes on.
    return std::nullopt;
}

// The format named with --format, or the one the path's extension gives.
std::optional<interchange::Format> chosenFormat(const QCommandLineParser& parser, const Options& o,
                                                bool* badName) {
    *badName = false;
    // Only --format is looked at here. Without it no format comes back and each caller decides:
    // export asks targetFormat, and import leaves the choice to readBank.
    if (parser.isSet(o.format)) {
        const auto named = interchange::formatByName(parser.value(o.format));
        *badName = !named;
        return named;
    }
    return std::nullopt;
}

bool refuses(const QString& target, bool force, QTextStream& err) {
    // With --force the check is skipped. Without it, an existing target stops the command before
    // anything is read.
    if (!force && QFileInfo::exists(target)) {
        err << CommandLine::tr("%1 exists already; add --force to replace it.").arg(shown(target))
            << "\n";
        return true;
    }
    return false;
}

// Each note after `prefix` with its place: a package's notes name the file
// too, and those about the package as a whole only the package.
void printNotes(const std::vector<interchange::Note>& notes, const QString& prefix,
                QTextStream& err) {
    // Each note goes to standard error on its own line, with its place in front, worked out from
    // the same prefix in one of three ways.
    for (const interchange::Note& note : notes) {
        // A note inside a package names its file. With the prefix "bank.zip:%1: ", file "q1.xml"
        // and where 12, it reads "bank.zip:q1.xml:12: ".
        if (!note.file.isEmpty()) {
            err << prefix.arg(note.file + u':' + QString::number(note.where));
        } else if (note.where == 0 && note.part == 0) {
            // A note about the package as a whole keeps only the path. section(':', 0, -3) drops
            // the last two colon-separated pieces, so "bank.zip:%1: " gives "bank.zip". Counting
            // from the end keeps a path such as C:\x.zip whole.
            err << prefix.section(u':', 0, -3) << ": ";
        } else {
            // Otherwise where fills %1 directly: "bank.gift:%1: " with where 7 gives "bank.gift:7:
            // ", and export's prefix gives "exam.dat:question 7: ".
            err << prefix.arg(note.where);
        }
        err << note.text << "\n";
    }
}

// The header texts of an imported exam: the options given, and defaults for
// the rest.
// The text of a --description-file: its line ends kept, the last one dropped.
std::optional<QString> descriptionFile(const QString& path, QTextStream& err) {
    // An unreadable file is told with Qt's reason after the path. No value comes back, and
    // importBank then writes nothing.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << CommandLine::tr("%1: %2").arg(shown(path), file.errorString()) << "\n";
        return std::nullopt;
    }
    QString text = QString::fromUtf8(file.readAll());
    // A UTF-8 byte order mark at the start would otherwise become the description's first
    // character.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
    // Every trailing CR and LF is removed, while inner line ends stay: "a\nb\r\n\r\n" gives
    // "a\nb".
    return text;
}

// Each header text is the option's value when given, and otherwise the default that importDefaults
// works out from the source and the question count.
edit::HeaderTexts importedHeader(const QCommandLineParser& parser, const Options& o,
                                 const QString& source, qsizetype questionCount,
                                 const std::optional<QString>& description = std::nullopt) {
    const auto value = [&parser](const QCommandLineOption& option, const QString& otherwise) {
        return parser.isSet(option) ? parser.value(option) : otherwise;
    };
    const edit::HeaderTexts defaults = interchange::importDefaults(source, questionCount);
    edit::HeaderTexts texts;
    texts.name = value(o.name, defaults.name);
    texts.author = value(o.author, defaults.author);
    texts.version = value(o.version, defaults.version);
    // A description read from --description-file wins over both the option and the default;
    // importBank has already refused the two options together.
    texts.description = description ? *description : value(o.description, defaults.description);
    texts.pass = value(o.pass, defaults.pass);
    texts.numQuestions = value(o.questions, defaults.numQuestions);
    texts.timeLimit = value(o.time, defaults.timeLimit);
    return texts;
}

// The properties window's own refusal of a header, or a value longer than its
// field, which would be cut.
std::optional<QString> headerProblem(const edit::HeaderTexts& texts) {
    // The editor's own header check runs first, and its message is the one told. The lengths are
    // checked only when that check passes.
    if (const auto refusal = edit::checkHeader(texts)) return refusal->message;
    // Each text is paired with its exam field; placeOf gives the field's width, and a longer value
    // is refused here instead of being cut when the record is written.
    const std::pair<const QString*, exam::ExamField> fields[] = {
        {&texts.name, exam::header::kName},
        {&texts.author, exam::header::kAuthor},
        {&texts.version, exam::header::kVersion},
        {&texts.description, exam::header::kDescription},
        {&texts.pass, exam::header::kPass},
        {&texts.numQuestions, exam::header::kQuestionsOnExam},
        {&texts.timeLimit, exam::header::kTimeLimit},
    };
    for (const auto& [text, field] : fields) {
        // Lengths count QString characters. A name of 41 characters against a field width of 40,
        // for example, is refused, and both the text and the width appear in the message.
        if (text->size() > placeOf(field).width) {
            return CommandLine::tr("\"%1\" is longer than the %2 characters it may have.")
                .arg(*text)
                .arg(placeOf(field).width);
        }
    }
    return std::nullopt;
}

// The topics of `exam`, one per question, from its topics file; none and a
// message on `err` when the file cannot be used. Questions that lost their
// topic are told too, but the others' are there. `rules`, where given,
// receives the file's blueprint lines.
std::optional<std::vector<exam::TopicPath>> examTopics(const exam::Exam& exam,
                                                       const std::vector<memory::Key>& keys,
                                                       QTextStream& err,
                                                       std::vector<topics::Rule>* rules = nullptr) {
    // The topics file sits beside the exam, and its path is derived from the exam's own file.
    const QString path = topics::topicsPathOf(exam.file);
    const topics::ReadResult read = topics::read(path);
    // A file that cannot be used at all ends here with its message. Export, stats and forecast
    // then go on without topics, and the topics command stops.
    if (const QString problem = topics::fileProblem(read, path); !problem.isEmpty()) {
        err << problem << "\n";
        return std::nullopt;
    }
    if (rules) *rules = read.file.rules;
    // Topics are matched to the questions by their keys. Those that match no question are counted
    // as lost and told on err, and the rest are still returned.
    const topics::Matched matched = topics::match(read.file, keys);
    if (matched.lost > 0) err << topics::lostTopics(matched.lost) << "\n";
    if (rules) *rules = read.file.rules;
    // One topic path per question in the exam's order; stats indexes this list by question number
    // minus one.
    return matched.perQuestion;
}

// The order of steps matters: options are checked, an existing target is refused, the source is
// read, the header is checked again with the real count, the exam is written, and only then its
// topics file. Every return before writeImportedExam leaves the target untouched.
int importBank(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString syntax = CommandLine::tr("quandrel import SOURCE EXAM.dat [options]");
    QCommandLineParser parser;
    parser.setApplicationDescription(CommandLine::tr("Makes an exam of a question bank."));
    const Options o;
    parser.addOptions({o.format, o.name, o.author, o.version, o.description, o.descriptionFile,
                       o.pass, o.questions, o.time, o.force});
    // Three positionals: the word import, SOURCE and EXAM.dat.
    if (const auto status = parse(parser, arguments, syntax, out, err)) return *status;
    const QString source = parser.positionalArguments().at(1);
    const QString target = parser.positionalArguments().at(2);

    bool badName = false;
    std::optional<interchange::Format> format = chosenFormat(parser, o, &badName);
    // An unknown --format is a usage error before the description file or the source is opened.
    if (badName)
        return usageError(err,
                          CommandLine::tr("unknown format \"%1\"").arg(parser.value(o.format)));
    if (parser.isSet(o.description) && parser.isSet(o.descriptionFile)) {
        return usageError(err,
                          CommandLine::tr("give --description or --description-file, not both"));
    }
    std::optional<QString> description;
    if (parser.isSet(o.descriptionFile)) {
        description = descriptionFile(parser.value(o.descriptionFile), err);
        // descriptionFile has already told why the file could not be read.
        if (!description) return kNotWritten;
    }
    // The options are checked before anything is read, with the question
    // count standing in for a default that depends on the source.
    if (const auto problem = headerProblem(importedHeader(parser, o, source, 1, description))) {
        return usageError(err, *problem);
    }
    if (refuses(target, parser.isSet(o.force), err)) return kNotWritten;

    // With no --format the named format is empty, and readBank tells the format itself; the format
    // it chose comes back in read.format.
    interchange::BankImport read = interchange::readBank(source, {.named = format});
    if (!read.status.ok()) {
        err << CommandLine::tr("%1: %2").arg(shown(source), read.status.reason) << "\n";
        return kNotWritten;
    }
    // The source was read, but no format could be told from it or its extension, so the user must
    // name one.
    if (!read.format) {
        return usageError(err,
                          CommandLine::tr("cannot tell the format of %1; name it with --format")
                              .arg(shown(source)));
    }

    interchange::Imported& imported = read.imported;
    // The header is built again now that the count is known, because its defaults, such as the
    // number of questions on a run, depend on it.
    const edit::HeaderTexts texts = importedHeader(
        parser, o, source, static_cast<qsizetype>(imported.records.size()), description);
    if (const auto problem = headerProblem(texts)) return usageError(err, *problem);

    // Import notes carry a line number: the prefix makes them "bank.gift:%1: ".
    const QString prefix = shown(source) + QStringLiteral(":%1: ");
    // With no question imported the exam is not written at all. The notes come first, then the
    // failure, then the summary with %n as 0 for its plural form.
    if (imported.records.empty()) {
        printNotes(imported.notes, prefix, err);
        err << CommandLine::tr("%1: no question could be imported").arg(shown(source)) << "\n";
        err << CommandLine::tr("Imported %n question(s), skipped %1", nullptr, 0)
                   .arg(imported.skipped)
            << "\n";
        return kNotWritten;
    }

    // The header record built from the checked texts is written together with the imported
    // questions.
    const exam::Status status =
        interchange::writeImportedExam(target, interchange::headerRecord(texts), imported);
    // Notes are printed whether the write succeeded or not, and before its failure message.
    printNotes(imported.notes, prefix, err);
    if (!status.ok()) {
        err << status.message() << "\n";
        return kNotWritten;
    }
    // The topics go beside the exam; the exam stands without them.
    topics::Beside beside = topics::Beside::Written;
    // A non-empty copy path means a damaged topics file at the target's place was kept aside; its
    // message is told.
    topics::DamagedCopy copy;
    const exam::Status t = topics::writeImported(target, imported, &beside, &copy);
    if (!copy.path.isEmpty()) err << topics::keptDamaged(copy) << "\n";
    // A topics failure is told, but the exit status stays written, because the exam itself is
    // complete.
    if (!t.ok()) {
        err << t.message() << "\n";
    } else if (beside == topics::Beside::KeptNewer) {
        err << topics::keptAsItWas(topics::ReadResult::Step::Newer, topics::topicsPathOf(target))
            << "\n";
    }
    // The count of explanations supplied picks the message's plural form through %n.
    if (imported.explanationsSupplied > 0) {
        err << CommandLine::tr("%1: %n question(s) had no explanation and were given one", nullptr,
                               imported.explanationsSupplied)
                   .arg(shown(source))
            << "\n";
    }
    // When the imported blueprint reports parts left out, the message follows the source path.
    if (topics::importedBlueprint(imported).leftOut) {
        err << CommandLine::tr("%1: %2").arg(shown(source), topics::importedBlueprintLeftOut())
            << "\n";
    }
    // When the topic and node counts match, one count is printed; otherwise the node count is
    // added as the second figure.
    if (imported.topicsFound > 0) {
        // Nested topics count once more with the levels above them.
        err << (imported.nodesFound == imported.topicsFound
                    ? CommandLine::tr("%1: %n topic(s) found", nullptr, imported.topicsFound)
                          .arg(shown(source))
                    : CommandLine::tr("%1: %n topic(s) found, %2 with the levels above them",
                                      nullptr, imported.topicsFound)
                          .arg(shown(source), QString::number(imported.nodesFound)))
            << "\n";
        // Questions without a topic are counted only when some topic was found at all.
        if (imported.withoutTopic > 0) {
            err << CommandLine::tr("%1: %n question(s) have no topic", nullptr,
                                   imported.withoutTopic)
                       .arg(shown(source))
                << "\n";
        }
    }
    // The exam is written, but a run refuses an exam of one question.
    if (imported.imported == 1) {
        // Only a warning: the exit status stays written.
        err << CommandLine::tr("%1: a run needs at least two questions; add more in the editor")
                   .arg(shown(target))
            << "\n";
    }
    // %n takes the imported count for the plural form, and %1 takes the skipped count.
    err << CommandLine::tr("Imported %n question(s), skipped %1", nullptr, imported.imported)
               .arg(imported.skipped)
        << "\n";
    return kWritten;
}

// Export takes only --format and --force. The format comes from the option, or else from the
// target's extension through targetFormat, and both usage errors come before the exam is loaded.
int exportBank(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString syntax = CommandLine::tr("quandrel export EXAM.dat TARGET [options]");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        CommandLine::tr("Writes an exam's questions to a question bank."));
    const Options o;
    parser.addOptions({o.format, o.force});
    if (const auto status = parse(parser, arguments, syntax, out, err)) return *status;
    const QString exam = parser.positionalArguments().at(1);
    const QString target = parser.positionalArguments().at(2);

    bool badName = false;
    std::optional<interchange::Format> format = chosenFormat(parser, o, &badName);
    if (badName)
        return usageError(err,
                          CommandLine::tr("unknown format \"%1\"").arg(parser.value(o.format)));
    if (!format) format = interchange::targetFormat(target);
    if (!format) {
        return usageError(err,
                          CommandLine::tr("cannot tell the format of %1; name it with --format")
                              .arg(shown(target)));
    }
    if (refuses(target, parser.isSet(o.force), err)) return kNotWritten;

    exam::Exam loaded;
    const exam::Status read = exam::store::load(QFileInfo(exam).absoluteFilePath(), loaded);
    if (!read.ok()) {
        err << shown(exam) << ": " << read.message() << "\n";
        return kNotWritten;
    }
    // A topics file that cannot be used is told, and the questions go without
    // topics or blueprint.
    std::vector<topics::Rule> rules;
    // An unusable topics file gives an empty list here. rules is filled only after that file's
    // check passes, so it stays empty and drawsOf gives no draws.
    const std::vector<exam::TopicPath> topicsOf =
        examTopics(loaded, memory::keysOf(loaded), err, &rules)
            .value_or(std::vector<exam::TopicPath>{});
    const interchange::BankExport result =
        interchange::exportQuestions(loaded, *format, target, topicsOf, topics::drawsOf(rules));
    const interchange::Exported& exported = result.exported;
    // Export notes are placed by question number, as "exam.dat:question 7: ".
    const QString prefix = shown(exam) + QStringLiteral(":question %1: ");
    printNotes(exported.notes, prefix, err);
    const QString summary =
        CommandLine::tr("Exported %n question(s), skipped %1", nullptr, exported.written)
            .arg(exported.skipped);
    // No question exported is told as failure first, with the summary, before result.written is
    // looked at.
    if (exported.written == 0) {
        err << CommandLine::tr("%1: no question could be exported").arg(shown(exam)) << "\n"
            << summary << "\n";
        return kNotWritten;
    }
    // Questions were converted but the target was not written, and the status tells why.
    if (!result.written) {
        err << result.status.message() << "\n";
        return kNotWritten;
    }
    err << summary << "\n";
    return kWritten;
}

// A moment given as ISO 8601: a date alone, or a date and time (local time
// without an offset). Empty when it is not one.
struct TypedMoment {
    // The calendar day the moment falls on, in local time.
    QDate day;
    std::optional<QTime> time;  // none: the exam's time of day
};

// "2027-01-14" gives that day with no time. "2027-01-14T10:00" fails the date-only pattern and is
// read as ISO date and time. "14.01.2027" is neither and gives no value.
std::optional<TypedMoment> typedMoment(const QString& text) {
    // Qt's ISO date reads the date of a date and time too: a date alone is
    // matched whole.
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (day.isValid()) return TypedMoment{day, std::nullopt};
    // A moment with an offset, such as 2027-01-14T23:00-05:00, is turned into local time, so its
    // day can differ from the day typed.
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (moment.isValid()) {
        const QDateTime local = moment.toLocalTime();
        return TypedMoment{local.date(), local.time()};
    }
    return std::nullopt;
}

// The moment typed: its day at its time, or at the exam's time of day for a
// date alone; a moment of today already past is now.
qint64 momentOf(const TypedMoment& typed, const QTime& examTime, qint64 nowMs) {
    // With the exam's time 09:00 and now 11:00 on 2027-01-14, a typed "2027-01-14" gives 09:00,
    // which has passed, so now is used. "2027-01-15" gives 09:00 that day. A day before today is
    // kept as it is.
    const qint64 at = QDateTime(typed.day, typed.time.value_or(examTime)).toMSecsSinceEpoch();
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    return typed.day == today && at < nowMs ? nowMs : at;
}

// What is wrong with a row of a blueprint table, after "FILE:LINE: ".
QString tableProblem(const topics::TableProblem& p, const QString& exam) {
    using What = topics::TableProblem::What;
    // Each case returns the text that follows "FILE:LINE: ". NotAtLeast breaks out to the return
    // after the switch, which also answers any value that no case names.
    switch (p.what) {
        case What::Header:
            return CommandLine::tr(
                       "the first line does not name the columns \"%1\" (questions may be left "
                       "out)")
                .arg(QString::fromLatin1(topics::kBlueprintHeader));
        case What::Fields:
            return CommandLine::tr(
                "the row does not have a field for each column of the first "
                "line");
        case What::NoTopic:
            return CommandLine::tr("the row names no topic");
        case What::NotInExam:
            // The exam's path is named so the user sees which exam's topics the row was checked
            // against.
            return CommandLine::tr("\"%1\" is no topic of %2").arg(p.topic, shown(exam));
        case What::Twice:
            return CommandLine::tr("\"%1\" has a row already").arg(p.topic);
        case What::NotPerRun:
            return CommandLine::tr("\"%1\": the Per run \"%2\" is not a whole number from 0")
                .arg(p.topic, p.text);
        case What::NotAtLeast:
            break;
    }
    return CommandLine::tr("\"%1\": the At least \"%2\" is not a whole number from 0")
        .arg(p.topic, p.text);
}

// Makes `rules` the blueprint of `loaded`, whose questions have `perQuestion`
// as their topics, and writes its topics file. Each refusal is told after
// `where` of its rule (`lines` holds the line of each rule, where the rules
// came from a table), and then nothing is written.
int writeBlueprint(const exam::Exam& loaded, const std::vector<exam::TopicPath>& perQuestion,
                   const std::vector<topics::Rule>& rules, const QString& where,
                   const std::vector<qint32>& lines, QTextStream& err) {
    // Every refusal is printed, not only the first, before anything is decided.
    const std::vector<topics::Refusal> refusals = topics::refusalsOf(rules, perQuestion);
    for (const topics::Refusal& r : refusals) {
        // A table names each node once, so a refusal's node finds its row.
        QString place = where;
        // lines runs beside rules: lines[i] is the table line of rules[i]. From --each it is empty
        // and the place stays the exam path. A refusal of the node in rules[2], with lines[2] = 5,
        // is placed at "table.csv:5".
        for (std::size_t i = 0; i < lines.size() && i < rules.size(); ++i) {
            if (rules[i].node == r.node) place += u':' + QString::number(lines[i]);
        }
        err << place << ": " << topics::refusalMessage(r) << "\n";
    }
    // A single refusal is enough to write nothing.
    if (!refusals.empty()) return kNotWritten;
    const QString path = topics::topicsPathOf(loaded.file);
    topics::Beside beside = topics::Beside::Written;
    // The question keys are written with the topics, so that a later read can match each topic
    // back to its question.
    exam::Status s =
        topics::writeBeside(loaded.file, memory::keysOf(loaded), perQuestion, rules, &beside);
    // A newer program's file put there since it was read is never written over.
    if (s.ok() && beside == topics::Beside::KeptNewer) {
        // A newer file that was kept turns success into a failure status, so the command reports
        // that nothing was written.
        s = topics::leftAsItWas(topics::ReadResult::Step::Newer, path);
    }
    if (!s.ok()) {
        err << s.message() << "\n";
        return kNotWritten;
    }
    // The number drawn per run is worked out from the rules' parts over the questions' topics.
    // Zero still writes the file, and it is told as an empty blueprint.
    const qint32 drawn = topics::questionsPerRun(topics::partsOf(rules, perQuestion));
    if (drawn == 0) {
        err << CommandLine::tr("%1: the blueprint is empty").arg(shown(path)) << "\n";
    } else {
        err << CommandLine::tr("%1: the blueprint draws %n question(s) a run", nullptr, drawn)
                   .arg(shown(path))
            << "\n";
    }
    return kWritten;
}

// A whole number from 1 given with `option`; none when it is not one.
std::optional<qint32> countOption(const QCommandLineParser& parser,
                                  const QCommandLineOption& option) {
    // "5" gives 5; "0", "-2" and "five" give no value, which the callers report as a usage error.
    bool isNumber = false;
    const int n = parser.value(option).toInt(&isNumber);
    if (!isNumber || n < 1) return std::nullopt;
    return n;
}

// The tree of an exam's topics with its blueprint, as CSV on standard output:
// a row per node, parents before their children, with the questions at or
// under it and its Per run and At least. Only files are read. With
// --blueprint, or --each and --level, it sets the blueprint instead and
// writes the topics file; a blueprint that breaks its rules writes nothing.
int topicTable(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // Two positionals: the word topics and EXAM.dat. Without a mode the command prints the table;
    // with one it writes the topics file.
    const QString syntax = CommandLine::tr("quandrel topics EXAM.dat [options]");
    QCommandLineParser parser;
    parser.setApplicationDescription(CommandLine::tr(
        "Prints the tree of an exam's topics, from the topics file beside it, as CSV: a row "
        "per topic at every level, parents first, with the number of questions at it or under "
        "it, and its Per run and At least in the blueprint. With --blueprint, or --each and "
        "--level, sets the blueprint instead and writes the topics file."));
    const QCommandLineOption blueprintOption{
        QStringLiteral("blueprint"),
        CommandLine::tr("Set the blueprint from a CSV file with the columns this command prints: "
                        "each topic's per_run and at_least, empty for none (the questions "
                        "column may be left out and is not read). Topics not listed get none."),
        CommandLine::tr("file", "option value")};
    const QCommandLineOption eachOption{
        QStringLiteral("each"),
        CommandLine::tr("Set the blueprint so that a run draws this many questions from every "
                        "topic of the level --level names, and from no other topic."),
        CommandLine::tr("count", "option value")};
    const QCommandLineOption levelOption{QStringLiteral("level"),
                                         CommandLine::tr("The level of --each: 1 is the top."),
                                         CommandLine::tr("level", "option value")};
    parser.addOptions({blueprintOption, eachOption, levelOption});
    if (const auto status = parse(parser, arguments, syntax, out, err, 2)) return *status;
    const QString exam = parser.positionalArguments().at(1);
    const bool fromTable = parser.isSet(blueprintOption);
    // Either of --each or --level counts as the level mode here; the check below then requires
    // both.
    const bool fromLevel = parser.isSet(eachOption) || parser.isSet(levelOption);
    if (fromTable && fromLevel) {
        return usageError(err, CommandLine::tr("give --blueprint or --each, not both"));
    }
    // --each without --level, or --level without --each, is refused.
    if (parser.isSet(eachOption) != parser.isSet(levelOption)) {
        return usageError(err, CommandLine::tr("--each and --level go together"));
    }
    std::optional<qint32> each;
    std::optional<qint32> level;
    if (fromLevel) {
        each = countOption(parser, eachOption);
        if (!each) {
            return usageError(
                err,
                CommandLine::tr("not a number of questions: %1").arg(parser.value(eachOption)));
        }
        level = countOption(parser, levelOption);
        if (!level) {
            return usageError(
                err,
                CommandLine::tr("not a level: %1 (1 is the top)").arg(parser.value(levelOption)));
        }
    }

    exam::Exam loaded;
    const exam::Status read = exam::store::load(QFileInfo(exam).absoluteFilePath(), loaded);
    if (!read.ok()) {
        err << shown(exam) << ": " << read.message() << "\n";
        return kNotWritten;
    }
    std::vector<topics::Rule> rules;
    const std::optional<std::vector<exam::TopicPath>> topicsOf =
        examTopics(loaded, memory::keysOf(loaded), err, &rules);
    // Unlike export, this command stops when the topics file cannot be used, since the topics are
    // all it shows.
    if (!topicsOf) return kNotWritten;
    // The tree of every node, built from the per-question paths, is what a table is checked
    // against and what gets printed.
    const std::vector<topics::TopicNode> tree = topics::topicTree(*topicsOf);

    if (fromLevel) {
        // eachOfLevel gives a rule per topic at that level. Level 3, in an exam whose topics are
        // two levels deep, gives none, which is told and writes nothing.
        const std::vector<topics::Rule> eachRules = topics::eachOfLevel(*topicsOf, *each, *level);
        if (eachRules.empty()) {
            err << CommandLine::tr("%1 has no topic at level %2").arg(shown(exam)).arg(*level)
                << "\n";
            return kNotWritten;
        }
        // No table lines are passed, so each refusal is placed at the exam path alone.
        return writeBlueprint(loaded, *topicsOf, eachRules, shown(exam), {}, err);
    }
    if (fromTable) {
        const QString tablePath = parser.value(blueprintOption);
        QFile file(tablePath);
        if (!file.open(QIODevice::ReadOnly)) {
            err << CommandLine::tr("%1: %2").arg(shown(tablePath), file.errorString()) << "\n";
            return kNotWritten;
        }
        // The table's rows are read against the tree, so a topic not in the exam, or named twice,
        // is found here.
        const topics::TableRead table = topics::readBlueprintTable(file.readAll(), tree);
        for (const topics::TableProblem& p : table.problems) {
            err << shown(tablePath) << ':' << p.line << ": " << tableProblem(p, exam) << "\n";
        }
        // Every problem has been listed with its line, and any one of them means nothing is
        // written.
        if (!table.problems.empty()) return kNotWritten;
        return writeBlueprint(loaded, *topicsOf, table.rules, shown(tablePath), table.lines, err);
    }
    // Without a mode the topics file is only read, and the tree with its current rules goes to
    // standard output.
    out << topics::blueprintTable(tree, rules);
    return kWritten;
}

// The statistics of an exam's questions, as CSV on standard output. The
// memory is only read: a missing one is empty, none is created and no row is
// changed (the file is opened for writing only so that SQLite can roll back
// what a program killed while recording left behind).
int stats(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    // Two positionals: the word stats and EXAM.dat.
    const QString syntax = CommandLine::tr("quandrel stats EXAM.dat [options]");
    QCommandLineParser parser;
    parser.setApplicationDescription(CommandLine::tr(
        "Prints what the question memory holds of each of an exam's questions, as CSV."));
    const QCommandLineOption memoryFile{
        QStringLiteral("memory"),
        CommandLine::tr("The question memory to read (default: %1).")
            .arg(shown(memory::defaultPath())),
        CommandLine::tr("file", "option value")};
    parser.addOption(memoryFile);
    const QCommandLineOption atOption{
        QStringLiteral("at"),
        CommandLine::tr("The moment the recall is worked out for, as 2027-01-14 (at the exam's "
                        "time of day, 09:00 unless set) or 2027-01-14T10:00 (default: now)."),
        CommandLine::tr("date", "option value, a day or a moment")};
    parser.addOption(atOption);
    if (const auto status = parse(parser, arguments, syntax, out, err, 2)) return *status;
    const QString exam = parser.positionalArguments().at(1);
    const QString path =
        parser.isSet(memoryFile) ? parser.value(memoryFile) : memory::defaultPath();
    // Now by default. With --at it is replaced below, once the exam's time of day has been read
    // from the memory.
    qint64 atMs = QDateTime::currentMSecsSinceEpoch();
    std::optional<TypedMoment> at;
    if (parser.isSet(atOption)) {
        at = typedMoment(parser.value(atOption));
        if (!at) {
            return usageError(err, CommandLine::tr("\"%1\" is not a date such as 2027-01-14 or "
                                                   "2027-01-14T10:00")
                                       .arg(parser.value(atOption)));
        }
    }

    exam::Exam loaded;
    const exam::Status read = exam::store::load(QFileInfo(exam).absoluteFilePath(), loaded);
    if (!read.ok()) {
        err << shown(exam) << ": " << read.message() << "\n";
        return kNotWritten;
    }
    const std::vector<memory::Key> keys = memory::keysOf(loaded);
    memory::Store store(path);
    memory::Recall recalled;
    QTime examTime;
    memory::Weights weights;
    // Each step runs only if the ones before it succeeded, and the first failure's status is the
    // one told.
    exam::Status status = store.open(memory::Store::Access::ReadOnly);
    if (status.ok()) status = store.recall(keys, recalled);
    // The exam's time of day is kept in the memory under the exam's name, and it is needed to turn
    // a date alone into a moment.
    if (status.ok()) status = memory::examTime(store, loaded.header().name, examTime);
    if (status.ok()) status = store.weightsInForce(weights);
    if (!status.ok()) {
        err << status.message() << "\n";
        return kNotWritten;
    }
    if (at) atMs = momentOf(*at, examTime, atMs);
    // Each row comes from its question's recall, worked out at atMs by a scheduler using the
    // weights in force and the system calendar.
    memory::Stats stats = memory::makeStats(loaded, memory::perQuestion(keys, recalled), atMs,
                                            memory::Scheduler(base::Calendar::system(), weights));
    // A topics file that cannot be used leaves the column empty, and says why.
    const std::optional<std::vector<exam::TopicPath>> topicsOf = examTopics(loaded, keys, err);
    if (topicsOf) {
        for (memory::StatsRow& row : stats.rows) {
            // Rows are numbered from 1, so row 1 takes topic index 0. A number past the list keeps
            // its topic empty.
            const auto i = static_cast<std::size_t>(row.number - 1);
            if (i < topicsOf->size()) row.topic = (*topicsOf)[i].fileForm();
        }
    }
    // The CSV goes to standard output without a byte order mark, and the summary goes to standard
    // error, so the output can be piped as CSV alone.
    out << QString::fromUtf8(memory::statsCsv(stats.rows, memory::Bom::Without));
    err << memory::summaryLine(stats.summary) << "\n";
    return kWritten;
}

// The forecast of a run of an exam on a day, as CSV on standard output. The
// memory is only read, as by stats.
int forecastRun(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString syntax = CommandLine::tr("quandrel forecast EXAM.dat [options]");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        CommandLine::tr("Prints the forecast of a run of an exam on a day, from the question "
                        "memory, as CSV."));
    const QCommandLineOption dateOption{
        QStringLiteral("date"),
        CommandLine::tr("The day, as 2027-01-14 (at the exam's time of day, 09:00 unless set) or "
                        "2027-01-14T10:00 (default: the exam date, else now)."),
        CommandLine::tr("date", "option value, a day or a moment")};
    const QCommandLineOption questionsOption{
        QStringLiteral("questions"),
        CommandLine::tr("The number of questions of the run (default: the exam's questions "
                        "per run). An exam with a blueprint draws by it alone."),
        CommandLine::tr("count", "option value")};
    const QCommandLineOption byTopicOption{
        QStringLiteral("by-topic"),
        CommandLine::tr("Print a row per node of the exam's blueprint instead: the questions "
                        "drawn there, those expected right and lost, and the chance of meeting "
                        "its At least.")};
    const QCommandLineOption memoryFile{
        QStringLiteral("memory"),
        CommandLine::tr("The question memory to read (default: %1).")
            .arg(shown(memory::defaultPath())),
        CommandLine::tr("file", "option value")};
    parser.addOptions({dateOption, questionsOption, memoryFile, byTopicOption});
    if (const auto status = parse(parser, arguments, syntax, out, err, 2)) return *status;
    const QString exam = parser.positionalArguments().at(1);
    const QString path =
        parser.isSet(memoryFile) ? parser.value(memoryFile) : memory::defaultPath();

    // Now is taken once, so the past-date check and the request work from the same moment.
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    std::optional<TypedMoment> asked;
    if (parser.isSet(dateOption)) {
        asked = typedMoment(parser.value(dateOption));
        if (!asked) {
            return usageError(err, CommandLine::tr("not a date: %1 (write it as 2027-01-14)")
                                       .arg(parser.value(dateOption)));
        }
        // Only a day before today is refused. Today is accepted even at an hour that has already
        // passed.
        if (asked->day < today) {
            return usageError(
                err,
                CommandLine::tr("the date %1 has passed").arg(asked->day.toString(Qt::ISODate)));
        }
    }
    std::optional<qint32> questions;
    if (parser.isSet(questionsOption)) {
        bool isNumber = false;
        // "0", "-3" and "ten" are refused as a usage error.
        const int n = parser.value(questionsOption).toInt(&isNumber);
        if (!isNumber || n < 1) {
            return usageError(err, CommandLine::tr("not a number of questions: %1")
                                       .arg(parser.value(questionsOption)));
        }
        questions = n;
    }

    exam::Exam loaded;
    const exam::Status read = exam::store::load(QFileInfo(exam).absoluteFilePath(), loaded);
    if (!read.ok()) {
        err << shown(exam) << ": " << read.message() << "\n";
        return kNotWritten;
    }
    // A topics file that cannot be used is told, and the run draws without a
    // blueprint.
    const std::vector<memory::Key> keys = memory::keysOf(loaded);
    std::vector<topics::Rule> rules;
    const std::optional<std::vector<exam::TopicPath>> topicsOf =
        examTopics(loaded, keys, err, &rules);
    std::vector<topics::Part> parts =
        topicsOf ? topics::partsOf(rules, *topicsOf) : std::vector<topics::Part>{};
    // With a blueprint, its rules set the size of the run, so --questions is refused and the
    // message names how many the blueprint draws.
    if (questions && !parts.empty()) {
        return usageError(err, CommandLine::tr("--questions does not apply: the blueprint of %1 "
                                               "draws %n question(s) per run",
                                               nullptr, topics::questionsPerRun(parts))
                                   .arg(shown(exam)));
    }
    const auto count = static_cast<qint32>(loaded.questions.size());
    // Asking for 50 questions from an exam of 40 is refused, with a message that it has 40.
    if (questions && *questions > count) {
        return usageError(
            err, CommandLine::tr("%1 has %n question(s)", nullptr, count).arg(shown(exam)));
    }
    memory::Weights weights;
    {
        // The store is opened only to read the weights in force, and it lives only within this
        // block. forecastFromMemory is given the memory's path instead.
        memory::Store store(path);
        exam::Status status = store.open(memory::Store::Access::ReadOnly);
        if (status.ok()) status = store.weightsInForce(weights);
        if (!status.ok()) {
            err << status.message() << "\n";
            return kNotWritten;
        }
    }
    // The request starts from the exam's defaults and the blueprint's parts; --questions and
    // --date then replace its count and its day.
    workspace::ForecastRequest request = workspace::forecastRequest(
        loaded, keys, path, nowMs, memory::Scheduler(base::Calendar::system(), weights),
        std::move(parts));
    if (questions) request.questions = *questions;
    if (asked) {
        request.day = asked->day;
        // A date alone leaves the time empty, which stands for the exam's time of day.
        request.time = asked->time;
    }
    workspace::ExamForecast result;
    const exam::Status status = workspace::forecastFromMemory(request, result);
    if (!status.ok()) {
        err << status.message() << "\n";
        return kNotWritten;
    }
    if (parser.isSet(byTopicOption)) {
        // Rows end in CRLF, one per blueprint part. A part without an At least leaves its chance
        // blank.
        out << "topic,drawn,expected_right,expected_lost,part_pass_chance\r\n";
        for (const forecast::PartFigures& p : result.parts) {
            out << memory::csvField(p.node.fileForm()) << ',' << p.drawn << ','
                << QString::number(p.expectedRight, 'f', 2) << ','
                << QString::number(p.expectedLost, 'f', 2) << ','
                << (p.atLeastChance ? QString::number(*p.atLeastChance, 'f', 4) : QString())
                << "\r\n";
        }
        return kWritten;
    }
    // The count printed is the request's, after --questions was applied, and not the exam's
    // question count.
    const qint32 n = request.questions;
    const forecast::Figures& f = result.figures;
    const QDate& day = result.day;
    out << "date,questions,expected,low,high,pass_chance\r\n"
        << day.toString(Qt::ISODate) << ',' << n << ',' << QString::number(f.expected, 'f', 2)
        << ',' << QString::number(f.low, 'f', 2) << ',' << QString::number(f.high, 'f', 2) << ','
        << QString::number(f.passChance, 'f', 4) << "\r\n";
    return kWritten;
}

// How the forecasts of single questions kept at the start of Runs came true,
// as CSV on standard output: the reliability table, or with --summary the
// scores. The memory is only read, as by stats.
int calibration(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString syntax = CommandLine::tr("quandrel calibration EXAM.dat [options]");
    QCommandLineParser parser;
    parser.setApplicationDescription(CommandLine::tr(
        "Prints, as CSV, how the answers in Runs compared with the forecast made for each "
        "question at the start of the Run: one row per tenth of the forecast, or the scores "
        "with --summary."));
    const QCommandLineOption memoryFile{
        QStringLiteral("memory"),
        CommandLine::tr("The question memory to read (default: %1).")
            .arg(shown(memory::defaultPath())),
        CommandLine::tr("file", "option value")};
    const QCommandLineOption summaryOption{
        QStringLiteral("summary"),
        CommandLine::tr("Print the Brier score, log loss and skill instead of the table, each "
                        "beside a forecast from the first-try rate alone.")};
    parser.addOptions({memoryFile, summaryOption});
    if (const auto status = parse(parser, arguments, syntax, out, err, 2)) return *status;
    const QString exam = parser.positionalArguments().at(1);
    const QString path =
        parser.isSet(memoryFile) ? parser.value(memoryFile) : memory::defaultPath();

    exam::Exam loaded;
    const exam::Status read = exam::store::load(QFileInfo(exam).absoluteFilePath(), loaded);
    if (!read.ok()) {
        err << shown(exam) << ": " << read.message() << "\n";
        return kNotWritten;
    }
    memory::Store store(path);
    forecast::ReliabilityCount count;
    exam::Status status = store.open(memory::Store::Access::ReadOnly);
    if (status.ok()) {
        // Each scored prediction of this exam's name is added to the count, and the bins and
        // scores are worked out once, afterwards.
        status = memory::eachScoredPrediction(
            store, loaded.header().name,
            [&count](const memory::ScoredPrediction& p) { count.add(p); });
    }
    if (!status.ok()) {
        err << status.message() << "\n";
        return kNotWritten;
    }
    const forecast::Reliability r = count.result();
    const auto number = [](double value) { return QString::number(value, 'f', 4); };
    if (parser.isSet(summaryOption)) {
        // Scores of no prediction at all are left empty, as is a skill
        // without a baseline to beat.
        const bool any = r.predictions > 0;
        // With no predictions every score is blank but the count 0 is printed. The skill is blank
        // whenever the result carries none.
        out << "predictions,brier,log_loss,baseline_brier,baseline_log_loss,skill\r\n"
            << r.predictions << ',' << (any ? number(r.brier) : QString()) << ','
            << (any ? number(r.logLoss) : QString()) << ','
            << (any ? number(r.baselineBrier) : QString()) << ','
            << (any ? number(r.baselineLogLoss) : QString()) << ','
            << (r.skill ? number(*r.skill) : QString()) << "\r\n";
        return kWritten;
    }
    // One row per bin, with low and high to one decimal, such as 0.3,0.4. An empty bin leaves
    // predicted and observed blank instead of printing 0.
    out << "low,high,count,predicted,observed\r\n";
    for (const forecast::Bin& b : r.bins) {
        out << QString::number(b.low, 'f', 1) << ',' << QString::number(b.high, 'f', 1) << ','
            << b.count << ',' << (b.count > 0 ? number(b.predicted) : QString()) << ','
            << (b.count > 0 ? number(b.observed) : QString()) << "\r\n";
    }
    return kWritten;
}

// Fits the memory model's weights to the whole review log, as CSV on standard
// output. The log is read as stats reads the memory; the file is written only
// when the fit is adopted, and never with --dry-run.
int fitWeights(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString syntax = CommandLine::tr("quandrel fit [options]");
    QCommandLineParser parser;
    parser.setApplicationDescription(CommandLine::tr(
        "Fits the memory model's weights to the reviews in the question memory and puts them in "
        "force when they predict each question's reviews, fitted without that question, better "
        "than the weights in force. Prints how both did, and why the fit was adopted or not, as "
        "CSV."));
    const QCommandLineOption memoryFile{QStringLiteral("memory"),
                                        CommandLine::tr("The question memory to fit (default: %1).")
                                            .arg(shown(memory::defaultPath())),
                                        CommandLine::tr("file", "option value")};
    const QCommandLineOption dryRunOption{QStringLiteral("dry-run"),
                                          CommandLine::tr("Fit and evaluate, but write nothing.")};
    const QCommandLineOption weightsOption{
        QStringLiteral("weights"),
        CommandLine::tr("After the row, print the 21 weights then in force on one line.")};
    parser.addOptions({memoryFile, dryRunOption, weightsOption});
    // Only the word fit is positional, and the memory named by --memory, or the default, is the
    // only input.
    if (const auto status = parse(parser, arguments, syntax, out, err, 1)) return *status;
    const QString path =
        parser.isSet(memoryFile) ? parser.value(memoryFile) : memory::defaultPath();

    const memory::FitRequest request{.memoryPath = path,
                                     .nowMs = QDateTime::currentMSecsSinceEpoch(),
                                     .isDryRun = parser.isSet(dryRunOption)};
    memory::FitReport report;
    // A failure to read or fit the memory ends the command with its message and prints no row.
    if (const exam::Status status = memory::fitMemory(request, report); !status.ok()) {
        err << status.message() << "\n";
        return kNotWritten;
    }
    const memory::fit::FitResult& result = report.result;
    const bool isEvaluated = report.isEvaluated;

    // Without an evaluation the four figures are blank. The review count, the item count and the
    // adoption are printed in every case.
    const auto number = [isEvaluated](double value) {
        return isEvaluated ? QString::number(value, 'f', 4) : QString();
    };
    // The reason last, in words, with the command line's "." decimals.
    out << "reviews,items,adopted,log_loss_before,log_loss_after,rmse_bins_before,"
           "rmse_bins_after,reason\r\n"
        << report.reviews << ',' << result.items << ',' << (result.isAdopted ? "yes" : "no") << ','
        << number(result.inForce.logLoss) << ',' << number(result.fitted.logLoss) << ','
        << number(result.inForce.rmseBins) << ',' << number(result.fitted.rmseBins) << ','
        << memory::csvField(memory::reasonOf(report, QLocale::c())) << "\r\n";
    // The weights go on one comma-separated line in the shortest form that reads back the same,
    // such as 0.4 and not 0.400000.
    if (parser.isSet(weightsOption)) {
        QStringList weights;
        for (const double w : report.inForce.w) {
            weights << QString::number(w, 'f', QLocale::FloatingPointShortest);
        }
        out << weights.join(u',') << "\r\n";
    }
    return kWritten;
}

// Answers given on paper or elsewhere, from a CSV file, recorded as a
// finished run of an exam through the workspace, as a run taken in the
// window is: Practice, or a Run judged by the pass mark and the blueprint's
// At least rules, its forecast kept and its history line added. A file with
// any bad line records nothing.
const QString kRecord = QStringLiteral("record");

// Three positionals: the word record, EXAM.dat and ANSWERS.csv.
int recordAnswers(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString syntax = CommandLine::tr("quandrel record EXAM.dat ANSWERS.csv [options]");
    QCommandLineParser parser;
    parser.setApplicationDescription(CommandLine::tr(
        "Records answers given on paper or elsewhere as a finished run of an exam, in the "
        "question memory and, for a Run, the exam's history. ANSWERS.csv has the header "
        "record,answer and a line per question answered: its number as stats prints it, and "
        "the choice letters (AC), T or F, or the text of a fill-in; an empty answer is none. A "
        "file with a bad line records nothing. Prints the score as CSV."));
    const QCommandLineOption kindOption{
        QStringLiteral("kind"),
        CommandLine::tr("practice, or run: judged by the pass mark and the blueprint's At "
                        "least, with its forecast kept and a history line (default: practice)."),
        CommandLine::tr("kind", "option value")};
    const QCommandLineOption atOption{
        QStringLiteral("at"),
        CommandLine::tr("When the answers were given, as 2027-01-14 (at the exam's time of "
                        "day, 09:00 unless set) or 2027-01-14T10:00 (default: now)."),
        CommandLine::tr("date", "option value, a day or a moment")};
    const QCommandLineOption nameOption{
        QStringLiteral("name"),
        CommandLine::tr("The name of a run's history line (required for a run)."),
        CommandLine::tr("text", "option value")};
    const QCommandLineOption memoryFile{
        QStringLiteral("memory"),
        CommandLine::tr("The question memory to record in (default: %1).")
            .arg(shown(memory::defaultPath())),
        CommandLine::tr("file", "option value")};
    parser.addOptions({kindOption, atOption, nameOption, memoryFile});
    if (const auto status = parse(parser, arguments, syntax, out, err, 3)) return *status;
    const QString exam = parser.positionalArguments().at(1);
    const QString answersPath = parser.positionalArguments().at(2);
    const QString path =
        parser.isSet(memoryFile) ? parser.value(memoryFile) : memory::defaultPath();

    run::RunKind kind = run::RunKind::Practice;
    if (parser.isSet(kindOption)) {
        const QString k = parser.value(kindOption);
        // Only "run" and "practice" are accepted, matched exactly as typed.
        if (k == u"run") {
            kind = run::RunKind::Run;
        } else if (k != u"practice") {
            return usageError(err, CommandLine::tr("unknown kind \"%1\": practice or run").arg(k));
        }
    }
    // The name is trimmed before both checks, so a name of only spaces counts as none for a run.
    const QString name = parser.value(nameOption).trimmed();
    if (kind == run::RunKind::Run && name.isEmpty()) {
        return usageError(err, CommandLine::tr("a run needs --name, the name of its history line"));
    }
    // --name is refused with practice even when its value is empty, because the check looks at
    // whether the option is set and not at its text.
    if (kind != run::RunKind::Run && parser.isSet(nameOption)) {
        return usageError(err, CommandLine::tr("--name goes with --kind run"));
    }
    // The width of a history line's user name; a longer name is a usage error before anything is
    // loaded.
    if (name.size() > history::HistoryRecord::kUserNameWidth) {
        return usageError(err, CommandLine::tr("the name is longer than %n character(s)", nullptr,
                                               history::HistoryRecord::kUserNameWidth));
    }
    std::optional<TypedMoment> at;
    if (parser.isSet(atOption)) {
        at = typedMoment(parser.value(atOption));
        if (!at) {
            return usageError(err, CommandLine::tr("\"%1\" is not a date such as 2027-01-14 or "
                                                   "2027-01-14T10:00")
                                       .arg(parser.value(atOption)));
        }
    }

    // The workspace records into the memory at path; the exam is loaded by its absolute path.
    workspace::ExamWorkspace workspace(path);
    const workspace::LoadResult loaded = workspace.load(QFileInfo(exam).absoluteFilePath());
    if (!loaded.ok()) {
        err << shown(exam) << ": " << loaded.status.message() << "\n";
        return kNotWritten;
    }
    // A topics message is told, but it does not stop the recording.
    if (!loaded.topicsMessage.isEmpty()) err << loaded.topicsMessage << "\n";
    QFile file(answersPath);
    if (!file.open(QIODevice::ReadOnly)) {
        err << CommandLine::tr("%1: %2").arg(shown(answersPath), file.errorString()) << "\n";
        return kNotWritten;
    }
    const workspace::PaperAnswers answers =
        workspace::readPaperAnswers(file.readAll(), *workspace.exam());
    // All problems are listed with their lines before anything is refused, so the whole file can
    // be corrected at once.
    for (const workspace::PaperProblem& p : answers.problems) {
        err << shown(answersPath) << ':' << p.line << ": " << workspace::problemText(p) << "\n";
    }
    if (!answers.ok()) return kNotWritten;

    // A date alone is the exam's time of day; a moment is taken as typed,
    // later than now too.
    qint64 atMs = QDateTime::currentMSecsSinceEpoch();
    if (at) {
        // Only a date alone needs the exam's time. It starts from the default and is replaced by
        // the memory's value for this exam's name.
        QTime examTime = memory::defaultExamTime();
        if (!at->time) {
            const exam::Status s =
                workspace.memory().examTime(workspace.exam()->header().name, examTime);
            if (!s.ok()) {
                err << s.message() << "\n";
                return kNotWritten;
            }
        }
        // Unlike momentOf, the moment is not moved to now: a date alone typed today records at
        // 09:00 even when it is 11:00, and a later moment is kept too.
        atMs = QDateTime(at->day, at->time.value_or(examTime)).toMSecsSinceEpoch();
    }
    workspace::PaperRequest request{
        .kind = kind, .questions = answers.questions, .answers = answers.answers, .atMs = atMs};
    if (kind == run::RunKind::Run) {
        // The date and time as the window's history lines show them.
        const QLocale locale = QLocale::system();
        const QDateTime moment = QDateTime::fromMSecsSinceEpoch(atMs);
        // A Run's history line takes the user's name and the moment in the system locale: the
        // short date format, and the long time format without its zone.
        request.history = workspace::HistoryEntry{
            .userName = name,
            .dateText = locale.toString(moment.date(), QLocale::ShortFormat),
            .timeText = locale.toString(
                moment.time(),
                exam::text::timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)))};
    }
    const workspace::PaperRecord record = workspace.recordPaper(request);
    // A refusal by the workspace is told, and nothing is recorded.
    if (!record.refusal.isEmpty()) {
        err << record.refusal << "\n";
        return kNotWritten;
    }
    if (!record.isRecorded) {
        // A memory failure, when one is given, explains why nothing was recorded.
        if (record.results.memoryFailure) err << *record.results.memoryFailure << "\n";
        return kNotWritten;
    }
    const run::ExamRun::Score& score = record.results.score;
    // Each At least rule that was not met is told on standard error; the score is still printed.
    for (const run::scoring::AtLeastScore& a : score.atLeast) {
        if (!a.isMet()) err << run::scoring::missedText(a) << "\n";
    }
    // 7 right of 10 gives 70.00. A total of 0 gives 0 instead of dividing by zero.
    const double percent = score.total > 0 ? 100.0 * score.rightCount / score.total : 0.0;
    out << "questions,right,percent,passed\r\n"
        << score.total << ',' << score.rightCount << ',' << QString::number(percent, 'f', 2) << ','
        << (score.passed ? "yes" : "no") << "\r\n";
    // The score is already printed when the history line fails to be written, and the exit status
    // still says not written.
    if (!record.history.ok()) {
        err << record.history.message() << "\n";
        return kNotWritten;
    }
    return kWritten;
}

bool isOption(const QString& argument) { return argument.startsWith(u'-'); }

// A lone word that names no file, such as a mistyped command: it has no folder
// and no extension, and nothing by that name is there. An exam file is named
// with its extension or by a path, and a file that exists opens by any name.
bool isUnknownCommand(const QString& argument) {
    // "exma" is a lone word, and so unknown unless a file by that name exists. "exam.dat" and
    // "dir/exam" are taken as files.
    return !argument.contains(u'/') && !argument.contains(u'.') && !QFileInfo::exists(argument);
}

}  // namespace

bool isCommand(const QStringList& arguments) {
    // The first argument is the program itself, so only what follows it is looked at.
    const QStringList rest = arguments.mid(1);
    if (rest.isEmpty()) return false;
    // A known command word always goes to run. The bare program, with nothing after it, opens the
    // window.
    if (rest.first() == kImport || rest.first() == kExport || rest.first() == kStats ||
        rest.first() == kForecast || rest.first() == kCalibration || rest.first() == kFit ||
        rest.first() == kTopics || rest.first() == kRecord) {
        return true;
    }
    // The window takes one exam file and nothing else; anything more, or a
    // word that is no command, is a usage error, reported without a window.
    return rest.size() > 1 || isOption(rest.first()) || isUnknownCommand(rest.first());
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QStringList rest = arguments.mid(1);
    // Each command word goes to its own function, which parses the whole list again with that
    // command's options.
    if (!rest.isEmpty() && rest.first() == kImport) return importBank(arguments, out, err);
    if (!rest.isEmpty() && rest.first() == kExport) return exportBank(arguments, out, err);
    if (!rest.isEmpty() && rest.first() == kStats) return stats(arguments, out, err);
    if (!rest.isEmpty() && rest.first() == kForecast) return forecastRun(arguments, out, err);
    if (!rest.isEmpty() && rest.first() == kCalibration) return calibration(arguments, out, err);
    if (!rest.isEmpty() && rest.first() == kFit) return fitWeights(arguments, out, err);
    if (!rest.isEmpty() && rest.first() == kTopics) return topicTable(arguments, out, err);
    if (!rest.isEmpty() && rest.first() == kRecord) return recordAnswers(arguments, out, err);

    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  CommandLine::tr("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     CommandLine::tr("Show the program's version."));
    parser.addOption(help);
    parser.addOption(version);
    // Reached for bare options or stray words. Only -h/--help and -v/--version are known here.
    if (!parser.parse(arguments)) return usageError(err, parser.errorText());
    if (parser.isSet(help)) {
        out << usage();
        return kWritten;
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << " " << QCoreApplication::applicationVersion()
            << "\n";
        return kWritten;
    }
    // A single lone word is most likely a mistyped command, and is told as an unknown command.
    if (rest.size() == 1 && isUnknownCommand(rest.first())) {
        return usageError(err, CommandLine::tr("unknown command \"%1\"").arg(rest.first()));
    }
    // Anything else, such as two file names, is told with every argument joined by spaces.
    return usageError(err, CommandLine::tr("unexpected arguments: %1").arg(rest.join(u' ')));
}

std::optional<QString> examToOpen(const QStringList& arguments) {
    // Only "quandrel exam.dat" opens an exam in the window. "quandrel" alone, a command or more
    // than one argument gives no value.
    if (arguments.size() == 2 && !isCommand(arguments)) return arguments.at(1);
    return std::nullopt;
}

}  // namespace cli
