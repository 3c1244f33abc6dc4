// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds an exam file from a readable exam source, and draws the pictures the
// sample exams show. The exam file is written with the program's own record
// writer, so a sample is exactly what the question editor would have saved.
//
//   make_exam SOURCE.txt OUTPUT.dat
//   make_exam --picture DRAWING.svg OUTPUT.png WIDTH HEIGHT
//
// The source format is described at the top of each source under examples/.
// In short: "[exam]" opens the header block and each "[question]" a question;
// inside a block every field is a line "key: value", and lines that begin
// with blanks continue the value of the field above, joined with one blank;
// a continuation line of just "." breaks the line there. Lines that begin
// with "#" are comments; blank lines are skipped.
//
// Header keys: name, author, version, description, pass, questions, time.
// Question keys: type (MC, MA, FL or TF), text, A to E (the choices of MC and
// MA questions), answer, explanation and picture (a file name; the file must
// already lie in the output file's folder).
//
// A source that breaks a rule is refused with its file name, line and reason,
// and no exam file is written.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/Codepage.h"
#include "core/ExamRecord.h"
#include "core/ExamStore.h"
#include "core/GlobalData.h"
#include "core/TextRules.h"

namespace {

// The picture window keeps at most this many characters of a file name.
constexpr int kPictureNameLimit = 25;

struct SourceError : std::runtime_error {
    SourceError(int line, const QString& why) : std::runtime_error(why.toStdString()), line(line) {}
    int line;
};

struct Field {
    QString value;
    int line = 0;
};

struct Block {
    QString kind;  // "exam" or "question"
    int line = 0;
    std::map<QString, Field> fields;
};

std::vector<Block> ParseBlocks(const QString& source) {
    std::vector<Block> blocks;
    Field* last = nullptr;
    const QStringList lines = source.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i + 1);
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.startsWith(u'#') || line.trimmed().isEmpty()) {
            if (line.trimmed().isEmpty()) last = nullptr;
            continue;
        }
        if (line.front().isSpace()) {
            if (!last) throw SourceError(lineNo, "a continued line follows no field");
            const QString more = line.trimmed();
            if (more == ".") {
                last->value += u'\n';
            } else {
                if (!last->value.isEmpty() && !last->value.endsWith(u'\n')) last->value += u' ';
                last->value += more;
            }
            continue;
        }
        if (line.startsWith(u'[')) {
            const QString kind = line.trimmed();
            if (kind != "[exam]" && kind != "[question]") {
                throw SourceError(lineNo, "unknown block " + kind);
            }
            blocks.push_back({kind.mid(1, kind.size() - 2), lineNo, {}});
            last = nullptr;
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0) throw SourceError(lineNo, "expected \"key: value\"");
        if (blocks.empty()) throw SourceError(lineNo, "a field before the [exam] block");
        const QString key = line.left(colon).trimmed();
        auto [it, added] =
            blocks.back().fields.emplace(key, Field{line.mid(colon + 1).trimmed(), lineNo});
        if (!added) throw SourceError(lineNo, "the field " + key + " is given twice");
        last = &it->second;
    }
    return blocks;
}

class BlockReader {
  public:
    BlockReader(const Block& block, const QStringList& allowed) : block_(block) {
        for (const auto& [key, field] : block.fields) {
            if (!allowed.contains(key)) {
                throw SourceError(field.line,
                                  "unknown field " + key + " in a [" + block.kind + "] block");
            }
        }
    }

    bool Has(const QString& key) const { return block_.fields.count(key) != 0; }
    int Line(const QString& key) const {
        return Has(key) ? block_.fields.at(key).line : block_.line;
    }

    // A field's value, checked against the width of the record field that
    // will hold it and against the code page of exam files.
    QString Get(const QString& key, int width, bool required = true) const {
        if (!Has(key)) {
            if (required) {
                throw SourceError(block_.line, "the [" + block_.kind + "] block has no " + key);
            }
            return {};
        }
        const QString value = block_.fields.at(key).value;
        if (required && value.isEmpty()) throw SourceError(Line(key), key + " is empty");
        const QString stored = text::FromBoxText(value);
        if (stored.size() > width) {
            throw SourceError(Line(key), QStringLiteral("%1 is %2 characters long; at most %3 fit")
                                             .arg(key)
                                             .arg(stored.size())
                                             .arg(width));
        }
        for (QChar ch : value) {
            if (ch != u'?' && codepage::EncodeChar(ch) == '?') {
                throw SourceError(Line(key),
                                  key + " holds " + ch + ", which exam files cannot store");
            }
        }
        return stored;
    }

  private:
    const Block& block_;
};

int Width(ExamField f) { return PlaceOf(f).width; }

// A header number the exam properties window would accept.
QString HeaderNumber(const BlockReader& r, const QString& key, ExamField f, double low,
                     std::optional<double> high) {
    const QString value = r.Get(key, Width(f));
    const double n = text::NumericValue(value);
    if (!text::IsNumeric(value) || n < low || (high && n > *high)) {
        throw SourceError(r.Line(key),
                          QStringLiteral("%1 must be a number from %2%3")
                              .arg(key)
                              .arg(low)
                              .arg(high ? QStringLiteral(" to %1").arg(*high) : " up"));
    }
    return value;
}

ExamRecord ReadHeader(const Block& block) {
    const BlockReader r(block,
                        {"name", "author", "version", "description", "pass", "questions", "time"});
    // The header's other fields stay blank; nothing reads them.
    ExamRecord h = ExamRecord::Blank();
    h.SetField(header::kName, r.Get("name", Width(header::kName)));
    h.SetField(header::kAuthor, r.Get("author", Width(header::kAuthor)));
    h.SetField(header::kVersion, r.Get("version", Width(header::kVersion), false));
    h.SetField(header::kDescription, r.Get("description", Width(header::kDescription)));
    h.SetField(header::kPass, HeaderNumber(r, "pass", header::kPass, 1, 99));
    h.SetField(header::kQuestionsOnExam,
               HeaderNumber(r, "questions", header::kQuestionsOnExam, 1, std::nullopt));
    h.SetField(header::kTimeLimit, HeaderNumber(r, "time", header::kTimeLimit, 1, 300));
    return h;
}

const ExamField kChoiceFields[] = {ExamField::ChoiceA, ExamField::ChoiceB, ExamField::ChoiceC,
                                   ExamField::ChoiceD, ExamField::ChoiceE};
const QString kLetters = QStringLiteral("ABCDE");

// The answer key as the question editor builds it: one letter for MC, the
// right letters in the order A to E for MA, T or F for TF, the text for FL.
QString AnswerKey(const BlockReader& r, const QString& type, const QStringList& choices) {
    const int line = r.Line("answer");
    const QString answer = r.Get("answer", Width(ExamField::FillAnswer));
    if (type == "FL") {
        if (text::TrimRight(answer).isEmpty()) throw SourceError(line, "answer is blank");
        return answer;
    }
    if (type == "TF") {
        if (answer != "T" && answer != "F") throw SourceError(line, "a TF answer is T or F");
        return answer;
    }
    QString key;
    for (int i = 0; i < 5; ++i) {
        if (!answer.contains(kLetters[i])) continue;
        if (choices[i].isEmpty()) {
            throw SourceError(line,
                              QStringLiteral("the answer names choice %1, which is not written")
                                  .arg(kLetters[i]));
        }
        if (answer.count(kLetters[i]) > 1) {
            throw SourceError(line, QStringLiteral("the answer names %1 twice").arg(kLetters[i]));
        }
        key += kLetters[i];
    }
    if (key.size() != answer.size()) {
        throw SourceError(line, "an answer is made of the letters A to E");
    }
    if (type == "MC" && key.size() != 1) throw SourceError(line, "an MC answer is one letter");
    return key;
}

ExamRecord ReadQuestion(const Block& block, const QDir& pictureFolder) {
    const BlockReader r(
        block, {"type", "text", "A", "B", "C", "D", "E", "answer", "explanation", "picture"});
    const QString type = r.Get("type", Width(ExamField::QType));
    if (type != "MC" && type != "MA" && type != "FL" && type != "TF") {
        throw SourceError(r.Line("type"), "type is one of MC, MA, FL and TF, not " + type);
    }

    QStringList choices;
    for (int i = 0; i < 5; ++i) choices << r.Get(kLetters.mid(i, 1), 255, false);
    const bool hasChoices = type == "MC" || type == "MA";
    int written = 0;
    for (int i = 0; i < 5; ++i) {
        if (choices[i].isEmpty()) continue;
        const int line = r.Line(kLetters.mid(i, 1));
        if (!hasChoices) throw SourceError(line, type + " questions have no choices");
        if (written != i) {
            throw SourceError(line, "a choice follows a blank one; only the last may be blank");
        }
        ++written;
    }
    if (hasChoices && written < 2) throw SourceError(block.line, "give at least choices A and B");

    const QString key = AnswerKey(r, type, choices);
    const QString explanation = r.Get("explanation", Width(ExamField::Explanation));
    const QString questionText = r.Get("text", Width(ExamField::QText));
    if (text::TrimRight(questionText).isEmpty() || text::TrimRight(explanation).isEmpty()) {
        throw SourceError(block.line, "the question text and the explanation may not be blank");
    }

    const QString picture = r.Get("picture", kPictureNameLimit, false);
    if (!picture.isEmpty() && !QFileInfo::exists(pictureFolder.filePath(picture))) {
        throw SourceError(r.Line("picture"),
                          "the picture " + pictureFolder.filePath(picture) + " does not exist");
    }

    ExamRecord q = ExamRecord::Blank();
    q.SetField(ExamField::QType, type);
    q.SetField(ExamField::QText, questionText);
    q.SetField(ExamField::AnswerKey, key);
    q.SetField(ExamField::FillAnswer, key);
    for (int i = 0; i < 5; ++i) q.SetField(kChoiceFields[i], choices[i]);
    q.SetField(ExamField::Explanation, explanation);
    q.SetField(ExamField::PictureFile, picture);
    return q;
}

int Fail(const QString& message) {
    std::fprintf(stderr, "make_exam: %s\n", qPrintable(message));
    return 1;
}

int BuildExam(const QString& sourcePath, const QString& outputPath) {
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail("cannot read " + sourcePath + ": " + file.errorString());
    }
    const QString source = QString::fromUtf8(file.readAll());
    const QDir outputFolder = QFileInfo(outputPath).absoluteDir();

    ExamRecord headerRecord;
    std::vector<ExamRecord> questions;
    try {
        const std::vector<Block> blocks = ParseBlocks(source);
        if (blocks.empty() || blocks.front().kind != "exam") {
            throw SourceError(1, "the source begins with an [exam] block");
        }
        headerRecord = ReadHeader(blocks.front());
        for (std::size_t i = 1; i < blocks.size(); ++i) {
            if (blocks[i].kind == "exam")
                throw SourceError(blocks[i].line, "a second [exam] block");
            questions.push_back(ReadQuestion(blocks[i], outputFolder));
        }
        // The main window runs an exam only when it has two questions or more,
        // and never more per run than the exam holds.
        if (questions.size() < 2)
            throw SourceError(blocks.front().line, "give two questions or more");
        const double perRun = text::NumericValue(headerRecord.Trimmed(header::kQuestionsOnExam));
        if (perRun > static_cast<double>(questions.size())) {
            throw SourceError(blocks.front().line,
                              QStringLiteral("questions (%1) is more than the %2 questions given")
                                  .arg(perRun)
                                  .arg(questions.size()));
        }
    } catch (const SourceError& e) {
        return Fail(QStringLiteral("%1:%2: %3").arg(sourcePath).arg(e.line).arg(e.what()));
    }

    // Written beside the output and renamed at the end, so a failed build
    // never leaves a half-written exam, and the writer, which never shortens
    // a file, starts from nothing.
    const QString partial = outputPath + QStringLiteral(".part");
    QFile::remove(partial);
    GlobalData g;
    g.SetStartupDefaults();
    g.gExamFile = partial;
    g.gQuestions = questions;
    g.gLastQ = static_cast<qint32>(questions.size()) - 1;
    store::Status status = store::WriteExamHeader(g, headerRecord);
    if (status.ok()) status = store::WriteQuestions(g);
    if (!status.ok()) {
        QFile::remove(partial);
        return Fail(store::FileErrorMessage(status));
    }
    QFile::remove(outputPath);
    if (!QFile::rename(partial, outputPath)) return Fail("cannot write " + outputPath);
    return 0;
}

int DrawPicture(const QString& drawing, const QString& output, int width, int height) {
    QSvgRenderer renderer(drawing);
    if (!renderer.isValid()) return Fail("cannot read the drawing " + drawing);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (!image.save(output, "PNG")) return Fail("cannot write " + output);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.size() == 5 && args[0] == "--picture") {
        // Drawings hold text, and text needs the font database of a GUI
        // application; none is shown.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return DrawPicture(args[1], args[2], args[3].toInt(), args[4].toInt());
    }
    if (args.size() == 2) {
        QCoreApplication app(argc, argv);
        return BuildExam(args[0], args[1]);
    }
    return Fail(
        "usage: make_exam SOURCE.txt OUTPUT.dat\n"
        "       make_exam --picture DRAWING.svg OUTPUT.png WIDTH HEIGHT");
}
