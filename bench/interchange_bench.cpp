// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Importing a GIFT bank of 32768 questions in 1000 topics into an exam, save included,
// against reading the bank and writing the exam's bytes safely; exporting
// the exam again against reading it and writing the bank's bytes, also
// safely; importing the same questions as Moodle XML against a bare XML
// token loop over the file and the same safe write; importing a QTI 2.1
// package of 32768 items against a bare XML token loop over the same items
// and the same safe write; exporting the exam as a QTI 2.1 and as a Canvas
// QTI 1.2 package against reading it and writing the package's bytes safely.
// Each is timed as interleaved pairs with its floor
// (PairedTiming.h).
//
//   interchange_bench [benchmark flags]
//   interchange_bench --peak-child    one GIFT import, for its peak memory
//   interchange_bench --peak-qti      one QTI package import, for its peak memory
//   interchange_bench --cpu-qti       the QTI import's processor time against its floors
//
// Every bank and export files its questions under the same 1000 topics. The
// banks are written once to $TMPDIR (or /tmp) and reused.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "PairedTiming.h"
#include "ZipFiles.h"
#include "core/exam/Exam.h"
#include "core/exam/ExamStore.h"
#include "core/interchange/BankFiles.h"
#include "core/interchange/Import.h"
#include "core/interchange/Interchange.h"
#include "core/interchange/gift/Gift.h"
#include "core/interchange/moodle/MoodleXml.h"
#include "core/interchange/package/ZipPackage.h"

namespace {

constexpr int kQuestions = 32768;
constexpr int kTopics = 1000;

// The banks' names say they hold topics, so that banks written before they
// did are not reused.
QString BankPath() {
    return QDir::tempPath() + QStringLiteral("/quandrel-interchange-bench-topics.gift");
}
QString ExamPath() { return QDir::tempPath() + QStringLiteral("/quandrel-interchange-bench.dat"); }
QString XmlBankPath() {
    return QDir::tempPath() + QStringLiteral("/quandrel-interchange-bench-topics.xml");
}

// Question i's topic: two levels, each topic over a run of some 33 questions.
int TopicIndex(int i) { return static_cast<int>(qint64(i) * kTopics / kQuestions); }
exam::TopicPath BenchTopic(int i) {
    const int t = TopicIndex(i);
    return exam::TopicPath(
        {QStringLiteral("Unit %1").arg(t / 50 + 1), QStringLiteral("Topic %1").arg(t + 1)});
}
bool StartsTopic(int i) { return i == 0 || TopicIndex(i) != TopicIndex(i - 1); }
const std::vector<exam::TopicPath>& BenchTopics() {
    static const std::vector<exam::TopicPath> topics = [] {
        std::vector<exam::TopicPath> out;
        for (int i = 0; i < kQuestions; ++i) out.push_back(BenchTopic(i));
        return out;
    }();
    return topics;
}
QString OutPath() { return QDir::tempPath() + QStringLiteral("/quandrel-interchange-out.gift"); }
QString PackagePath(interchange::Format format) {
    return QDir::tempPath() +
           QStringLiteral("/quandrel-interchange-out-%1.zip").arg(interchange::formatName(format));
}

// Texts of about 200 characters, every type in turn.
QByteArray MakeBank() {
    const QString filler = QStringLiteral(
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
        "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
        "exercitation ullamco laboris");
    QString gift;
    for (int i = 0; i < kQuestions; ++i) {
        if (StartsTopic(i))
            gift += QStringLiteral("$CATEGORY: $course$/top/") + BenchTopic(i).fileForm() + "\n\n";
        gift += QStringLiteral("// question: %1\nQuestion %1\\: ").arg(i + 1) + filler + u'{';
        switch (i % 4) {
            case 0:
                gift += QStringLiteral("\n\t=first choice\n\t~second choice\n\t~third choice\n");
                break;
            case 1:
                gift += QStringLiteral("\n\t~%50%first\n\t~%50%second\n\t~%-100%third\n");
                break;
            case 2:
                gift += QStringLiteral("\n\t=Washington\n");
                break;
            default:
                gift += QStringLiteral("\n\tTRUE\n");
                break;
        }
        gift += QStringLiteral("\t####Because ") + filler + QStringLiteral("\n}\n\n");
    }
    return gift.toUtf8();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool SafeWrite(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

bool ImportOnce(interchange::Format format = interchange::Format::Gift) {
    const QByteArray source =
        readAll(format == interchange::Format::Gift ? BankPath() : XmlBankPath());
    interchange::Imported imported = interchange::importBank(interchange::read(format, source));
    interchange::writePictures(imported, QDir::tempPath() + u'/');
    const exam::ExamRecord header = interchange::headerRecord({QStringLiteral("Bench"),
                                                               QStringLiteral("Bench"),
                                                               {},
                                                               QStringLiteral("Imported"),
                                                               QStringLiteral("70"),
                                                               QString::number(imported.imported),
                                                               QStringLiteral("60")});
    return imported.imported == kQuestions && imported.topicsFound == kTopics &&
           interchange::writeExam(ExamPath(), header, imported.records).ok();
}

const QByteArray& ExamFloorBytes() {
    static const QByteArray exam(static_cast<qsizetype>(kQuestions + 1) * exam::ExamRecord::kSize,
                                 ' ');
    return exam;
}

// Reading the bank and writing the exam's bytes safely.
bool ImportFloor() {
    const QByteArray source = readAll(BankPath());
    benchmark::DoNotOptimize(source.data());
    return !source.isEmpty() && SafeWrite(ExamPath() + QStringLiteral(".floor"), ExamFloorBytes());
}

// Reading the exam and writing the bank's bytes safely, as the export must
// (ExportQuestions replaces the target whole, synced, through a new file).
bool ExportFloor() {
    static const QByteArray out(QFileInfo(BankPath()).size(), 'x');
    const QByteArray exam = readAll(ExamPath());
    benchmark::DoNotOptimize(exam.data());
    return !exam.isEmpty() && SafeWrite(OutPath() + QStringLiteral(".floor"), out);
}

bool ExportGift() {
    exam::Exam exam;
    if (!exam::store::load(ExamPath(), exam).ok()) return false;
    const interchange::Exported out = interchange::gift::write(exam.questions, {}, BenchTopics());
    return out.written == kQuestions && SafeWrite(OutPath(), out.bytes);
}

// Reading the Moodle XML bank with nothing but the XML reader's token loop,
// and writing the exam's bytes safely.
bool XmlImportFloor() {
    const QByteArray source = readAll(XmlBankPath());
    QXmlStreamReader xml(source);
    qint64 tokens = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
    return !xml.hasError() && tokens > kQuestions &&
           SafeWrite(ExamPath() + QStringLiteral(".floor"), ExamFloorBytes());
}

void BM_ImportGiftPairs(benchmark::State& state) {
    paired::run(
        state, [] { return ImportOnce(); }, ImportFloor);
}

void BM_ExportGiftPairs(benchmark::State& state) {
    // The exam exported is the one the GIFT import writes.
    if (!ImportOnce()) state.SkipWithError("import failed");
    paired::run(state, ExportGift, ExportFloor);
}

bool ExportPackage(interchange::Format format) {
    exam::Exam exam;
    if (!exam::store::load(ExamPath(), exam).ok()) return false;
    const interchange::Exported out =
        interchange::write(format, exam.questions, {}, QStringLiteral("Bench"), BenchTopics());
    return out.written == kQuestions && SafeWrite(PackagePath(format), out.bytes);
}

// Reading the exam and writing as many bytes as the package holds, safely.
bool PackageFloor(interchange::Format format) {
    const QByteArray out(QFileInfo(PackagePath(format)).size(), 'x');
    const QByteArray exam = readAll(ExamPath());
    benchmark::DoNotOptimize(exam.data());
    return !exam.isEmpty() && !out.isEmpty() &&
           SafeWrite(PackagePath(format) + QStringLiteral(".floor"), out);
}

void ExportPackagePairs(benchmark::State& state, interchange::Format format) {
    if (!ImportOnce() || !ExportPackage(format)) state.SkipWithError("the first export failed");
    paired::run(
        state, [format] { return ExportPackage(format); },
        [format] { return PackageFloor(format); });
}

void BM_ExportQtiPairs(benchmark::State& state) {
    ExportPackagePairs(state, interchange::Format::Qti);
}

void BM_ExportCanvasQtiPairs(benchmark::State& state) {
    ExportPackagePairs(state, interchange::Format::CanvasQti);
}

void BM_ImportMoodleXmlPairs(benchmark::State& state) {
    paired::run(
        state, [] { return ImportOnce(interchange::Format::MoodleXml); }, XmlImportFloor);
}

// ---- QTI 2.1 ----

QString QtiPath() {
    return QDir::tempPath() + QStringLiteral("/quandrel-interchange-bench-topics.zip");
}

// One item as learning platforms write them: about 200 characters of text,
// choices in paragraphs, the standard scoring template, feedback. Every kind
// in turn: single choice, multiple choice, true or false, text entry.
QByteArray QtiItem(int i) {
    const QByteArray filler =
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
        "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
        "exercitation ullamco laboris";
    const QByteArray n = QByteArray::number(i + 1);
    QByteArray declaration, interaction;
    switch (i % 4) {
        case 0:
            declaration =
                "cardinality=\"single\" baseType=\"identifier\"><correctResponse>"
                "<value>A</value></correctResponse>";
            interaction =
                "<choiceInteraction responseIdentifier=\"RESPONSE\" shuffle=\"true\" "
                "maxChoices=\"1\"><simpleChoice identifier=\"A\"><p>first choice</p>"
                "</simpleChoice><simpleChoice identifier=\"B\"><p>second choice</p>"
                "</simpleChoice><simpleChoice identifier=\"C\"><p>third choice</p>"
                "</simpleChoice></choiceInteraction>";
            break;
        case 1:
            declaration =
                "cardinality=\"multiple\" baseType=\"identifier\"><correctResponse>"
                "<value>A</value><value>B</value></correctResponse>";
            interaction =
                "<choiceInteraction responseIdentifier=\"RESPONSE\" shuffle=\"true\" "
                "maxChoices=\"0\"><simpleChoice identifier=\"A\"><p>first</p>"
                "</simpleChoice><simpleChoice identifier=\"B\"><p>second</p>"
                "</simpleChoice><simpleChoice identifier=\"C\"><p>third</p>"
                "</simpleChoice></choiceInteraction>";
            break;
        case 2:
            declaration =
                "cardinality=\"single\" baseType=\"string\"><correctResponse>"
                "<value>Washington</value></correctResponse>";
            interaction =
                "<p>Answer: <textEntryInteraction responseIdentifier=\"RESPONSE\" "
                "expectedLength=\"20\"/></p>";
            break;
        default:
            declaration =
                "cardinality=\"single\" baseType=\"identifier\"><correctResponse>"
                "<value>T</value></correctResponse>";
            interaction =
                "<choiceInteraction responseIdentifier=\"RESPONSE\" maxChoices=\"1\">"
                "<simpleChoice identifier=\"T\">True</simpleChoice><simpleChoice "
                "identifier=\"F\">False</simpleChoice></choiceInteraction>";
            break;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<assessmentItem xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" identifier=\"item" +
           n + "\" title=\"Question " + n +
           "\" adaptive=\"false\" timeDependent=\"false\">\n"
           "  <responseDeclaration identifier=\"RESPONSE\" " +
           declaration +
           "</responseDeclaration>\n"
           "  <outcomeDeclaration identifier=\"SCORE\" cardinality=\"single\" "
           "baseType=\"float\"><defaultValue><value>0</value></defaultValue>"
           "</outcomeDeclaration>\n"
           "  <itemBody>\n    <p>Question " +
           n + ": " + filler + "</p>\n    " + interaction +
           "\n  </itemBody>\n"
           "  <responseProcessing "
           "template=\"http://www.imsglobal.org/question/qti_v2p1/rptemplates/"
           "match_correct\"/>\n"
           "  <modalFeedback outcomeIdentifier=\"FEEDBACK\" identifier=\"correct\" "
           "showHide=\"show\"><p>Because " +
           filler + "</p></modalFeedback>\n</assessmentItem>\n";
}

QString QtiItemName(int i) {
    return QStringLiteral("items/item%1.xml").arg(i + 1, 5, 10, QChar(u'0'));
}

// The test places each topic's items in a section of its unit's.
QByteArray QtiTest() {
    QByteArray test =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<assessmentTest "
        "xmlns=\"http://www.imsglobal.org/xsd/imsqti_v2p1\" identifier=\"test\" title=\"Bench\">"
        "<testPart identifier=\"part\" navigationMode=\"nonlinear\" "
        "submissionMode=\"simultaneous\">\n";
    for (int i = 0; i < kQuestions; ++i) {
        const QByteArray t = QByteArray::number(TopicIndex(i));
        if (StartsTopic(i)) {
            if (i > 0) test += "</assessmentSection></assessmentSection>\n";
            const QStringList levels = BenchTopic(i).levels();
            test += "<assessmentSection identifier=\"u" + t + "\" title=\"" + levels[0].toUtf8() +
                    "\" visible=\"true\"><assessmentSection identifier=\"t" + t + "\" title=\"" +
                    levels[1].toUtf8() + "\" visible=\"true\">\n";
        }
        test += "<assessmentItemRef identifier=\"item" + QByteArray::number(i + 1) + "\" href=\"" +
                QtiItemName(i).toUtf8() + "\"/>\n";
    }
    return test + "</assessmentSection></assessmentSection></testPart></assessmentTest>\n";
}

bool WriteQtiPackage() {
    std::vector<zipfiles::Entry> items;
    items.reserve(kQuestions + 1);
    items.push_back({QStringLiteral("test.xml"), QtiTest()});
    for (int i = 0; i < kQuestions; ++i) items.push_back({QtiItemName(i), QtiItem(i)});
    return SafeWrite(QtiPath(), zipfiles::Package(items));
}

// The items' XML, inflated once ahead, for the floor.
const std::vector<QByteArray>& QtiItems() {
    static const std::vector<QByteArray> items = [] {
        std::vector<QByteArray> out;
        const QByteArray zip = readAll(QtiPath());
        QString error;
        const auto package = interchange::package::ZipPackage::open(zip, &error);
        for (int i = 0; package && i < kQuestions; ++i) {
            if (auto bytes = package->read(QtiItemName(i), &error)) out.push_back(*bytes);
        }
        return out;
    }();
    return items;
}

// The import as the window and the command line run it: the package read,
// inflated and mapped, its pictures (none) and the exam written.
bool QtiImportOnce() {
    interchange::BankImport read = interchange::readBank(QtiPath(), {});
    if (!read.status.ok() || read.format != interchange::Format::Qti) return false;
    interchange::Imported& imported = read.imported;
    const exam::ExamRecord header = interchange::headerRecord({QStringLiteral("Bench"),
                                                               QStringLiteral("Bench"),
                                                               {},
                                                               QStringLiteral("Imported"),
                                                               QStringLiteral("70"),
                                                               QString::number(imported.imported),
                                                               QStringLiteral("60")});
    return imported.imported == kQuestions && imported.topicsFound == kTopics &&
           interchange::writeImportedExam(ExamPath(), header, imported).ok();
}

// A bare token loop over XML, counting its tokens.
qint64 TokenLoop(const QByteArray& xmlBytes, bool* wellFormed) {
    QXmlStreamReader xml(xmlBytes);
    qint64 tokens = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        ++tokens;
    }
    *wellFormed = *wellFormed && !xml.hasError();
    return tokens;
}

// The items' XML read as it is stored, from the package with libzip, each
// with a bare token loop; and the exam's bytes written safely. The XML
// cannot be read without inflating it.
bool QtiImportFloor() {
    const QByteArray zipBytes = readAll(QtiPath());
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(
        zipBytes.constData(), static_cast<zip_uint64_t>(zipBytes.size()), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(source);
        return false;
    }
    qint64 tokens = 0;
    bool wellFormed = true;
    int items = 0;
    QByteArray xmlBytes;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        if (zip_stat_index(archive, index, 0, &stat) != 0 ||
            std::strncmp(stat.name, "items/", 6) != 0) {
            continue;
        }
        zip_file_t* file = zip_fopen_index(archive, index, 0);
        xmlBytes.resize(static_cast<qsizetype>(stat.size));
        const bool read = file && zip_fread(file, xmlBytes.data(), stat.size) ==
                                      static_cast<zip_int64_t>(stat.size);
        if (file) zip_fclose(file);
        if (!read) break;
        tokens += TokenLoop(xmlBytes, &wellFormed);
        ++items;
    }
    zip_discard(archive);
    zip_error_fini(&error);
    benchmark::DoNotOptimize(tokens);
    return wellFormed && items == kQuestions &&
           SafeWrite(ExamPath() + QStringLiteral(".floor"), ExamFloorBytes());
}

// The stricter floor the figures also give: the same token loop over the
// items inflated ahead, untimed.
bool QtiImportStrictFloor() {
    qint64 tokens = 0;
    bool wellFormed = true;
    for (const QByteArray& item : QtiItems()) tokens += TokenLoop(item, &wellFormed);
    benchmark::DoNotOptimize(tokens);
    return wellFormed && QtiItems().size() == std::size_t(kQuestions) &&
           SafeWrite(ExamPath() + QStringLiteral(".floor"), ExamFloorBytes());
}

void BM_ImportQtiPairs(benchmark::State& state) {
    paired::run(state, QtiImportOnce, QtiImportFloor);
}

BENCHMARK(BM_ImportGiftPairs)->Apply(paired::Pairs);
BENCHMARK(BM_ExportGiftPairs)->Apply(paired::Pairs);
BENCHMARK(BM_ImportMoodleXmlPairs)->Apply(paired::Pairs);
BENCHMARK(BM_ImportQtiPairs)->Apply(paired::Pairs);
BENCHMARK(BM_ExportQtiPairs)->Apply(paired::Pairs);
BENCHMARK(BM_ExportCanvasQtiPairs)->Apply(paired::Pairs);

// The same questions as Moodle XML: the GIFT bank imported and written out
// by the Moodle XML writer.
bool WriteXmlBank() {
    const interchange::Imported imported =
        interchange::importBank(interchange::gift::read(readAll(BankPath())));
    const interchange::Exported out =
        interchange::moodle::write(imported.records.toVector(), {}, imported.topics);
    return out.written == kQuestions && SafeWrite(XmlBankPath(), out.bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (QFileInfo(BankPath()).size() == 0 && !SafeWrite(BankPath(), MakeBank())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(BankPath()));
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--peak-child") == 0) return ImportOnce() ? 0 : 1;
    if (QFileInfo(QtiPath()).size() == 0 && !WriteQtiPackage()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(QtiPath()));
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--peak-qti") == 0) return QtiImportOnce() ? 0 : 1;
    // Processor time, which a loaded machine does not stretch: the import
    // against both floors, five times.
    if (argc > 1 && std::strcmp(argv[1], "--cpu-qti") == 0) {
        const auto cpuMs = [] {
            timespec t;
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
            return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
        };
        for (int i = 0; i < 5; ++i) {
            const double start = cpuMs();
            const bool ok = QtiImportOnce();
            const double op = cpuMs();
            const bool floorOk = QtiImportFloor();
            const double floor = cpuMs();
            const bool strictOk = QtiImportStrictFloor();
            const double strict = cpuMs();
            if (!ok || !floorOk || !strictOk) return 1;
            std::printf(
                "processor ms: import %.0f, floor %.0f (ratio %.2f), strict floor %.0f "
                "(ratio %.2f)\n",
                op - start, floor - op, (op - start) / (floor - op), strict - floor,
                (op - start) / (strict - floor));
        }
        return 0;
    }
    if (QFileInfo(XmlBankPath()).size() == 0 && !WriteXmlBank()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(XmlBankPath()));
        return 1;
    }
    if (!ImportOnce()) {
        std::fprintf(stderr, "the import failed\n");
        return 1;
    }
    std::printf("bank: %s, %lld bytes; %s, %lld bytes; %s, %lld bytes; exam %lld bytes\n",
                qPrintable(BankPath()), static_cast<long long>(QFileInfo(BankPath()).size()),
                qPrintable(XmlBankPath()), static_cast<long long>(QFileInfo(XmlBankPath()).size()),
                qPrintable(QtiPath()), static_cast<long long>(QFileInfo(QtiPath()).size()),
                static_cast<long long>(QFileInfo(ExamPath()).size()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
