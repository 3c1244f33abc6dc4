// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/Import.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "core/edit/QuestionCheck.h"
#include "core/edit/QuestionFields.h"
#include "core/exam/AnswerCoding.h"
#include "core/exam/Codepage.h"
#include "core/exam/TextRules.h"
#include "core/interchange/bank/Lines.h"
#include "core/run/RunOptionsCheck.h"

namespace interchange {

using bank::crLf;
namespace {

// A text counts as blank when nothing is left after its trailing whitespace is trimmed, which
// includes the empty text.
bool isBlank(const QString& s) { return exam::text::trimRight(s).isEmpty(); }

// Replaces every character with no Windows-1252 byte by "?"; a character
// beyond the 16-bit range counts once, not once per half.
bool inCodePage(QChar ch) {
    // ASCII and the U+00A0..U+00FF range pass without a lookup. Any other character passes when
    // encodeChar gives it a byte other than '?'. A real '?' always passes.
    const char16_t u = ch.unicode();
    return u < 0x80 || (u >= 0xA0 && u <= 0xFF) || exam::codepage::encodeChar(ch) != '?' ||
           u == u'?';
}

bool toCodePage(QString& s) {
    // Plain ASCII, nearly every text, is found in one wide scan with no early exit.
    const char16_t* in = QStringView(s).utf16();
    // OR-ing every UTF-16 unit gives a value below 0x80 only when every unit is ASCII. A single
    // "é" (0xE9) is enough to send the text to the slower checks.
    char16_t all = 0;
    for (qsizetype i = 0; i < s.size(); ++i) all |= in[i];
    if (all < 0x80) return false;
    // When every character is encodable, the text is left as it is and no copy is made.
    if (std::all_of(s.cbegin(), s.cend(), inCodePage)) return false;
    bool changed = false;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        // A surrogate pair becomes a single '?', and its low half is skipped, so the text gets
        // shorter by one character.
        if (ch.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            out += u'?';
            ++i;
            changed = true;
        } else if (exam::codepage::encodeChar(ch) == '?' && ch != u'?') {
            out += u'?';
            changed = true;
        } else {
            out += ch;
        }
    }
    // The text is replaced only when something changed. The return value tells importBank to add
    // the "stored as ?" note.
    if (changed) s = out;
    return changed;
}

// Limit points at the text rather than copying it, so the text must outlive the check.
struct Limit {
    const QString* text;
    int width;
    const char* name;  // named only in a note, so never made a QString ahead
};

// The first text too long for its field, as the note that skips the question.
template <std::size_t N>
std::optional<QString> tooLong(const std::array<Limit, N>& widths, std::size_t count) {
    // Only the first `count` entries are checked, in order, so the first text over its width gives
    // the note.
    for (std::size_t i = 0; i < count; ++i) {
        const Limit& l = widths[i];
        if (l.text->size() > l.width) {
            return QCoreApplication::translate(
                       "Interchange", "Skipped: the %1 has %2 characters, more than its %3")
                .arg(QCoreApplication::translate("Interchange", l.name))
                .arg(l.text->size())
                .arg(l.width);
        }
    }
    return std::nullopt;
}

// A name that can stand in the exam's folder: no folder part, no character a
// file name or the code page cannot hold, at most 25 characters with the
// extension kept.
QString safePictureName(const QString& given) {
    // Only the part after the last "/" or "\" is kept, then trimmed. For example, "pics\a:b.png"
    // becomes "a_b.png".
    QString name = given.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1).trimmed();
    static const QString kBad = QStringLiteral(":*?\"<>|");
    for (QChar& ch : name) {
        if (ch < u' ' || kBad.contains(ch) || exam::codepage::encodeChar(ch) == '?') ch = u'_';
    }
    // An empty name, or one that starts with a dot, gets "picture" in front: ".png" becomes
    // "picture.png".
    if (name.isEmpty() || name.startsWith(u'.')) name.prepend(QStringLiteral("picture"));
    return name;
}

// `base` cut so that base + suffix + extension fits the picture name's width.
QString fitName(const QString& name, const QString& suffix) {
    // A dot at position 0 starts no extension. An extension of more than six characters, dot
    // included, is kept as part of the base.
    const qsizetype dot = name.lastIndexOf(u'.');
    QString ext = dot > 0 ? name.mid(dot) : QString();
    if (ext.size() > 6) ext.clear();
    QString base = dot > 0 && !ext.isEmpty() ? name.left(dot) : name;
    // With a width of 25, a suffix "-2" and ".jpeg", room is 18 and the base is cut to 18
    // characters. The base keeps at least one character, so a very long suffix and extension can
    // still exceed the width.
    const qsizetype room = kPictureNameWidth - suffix.size() - ext.size();
    if (base.size() > room) base = base.left(std::max<qsizetype>(room, 1));
    return base + suffix + ext;
}

// An explanation longer than its field, cut at its last blank among the
// characters that leave room for "..." (or hard where there is none), and
// marked with it.
QString shortenedExplanation(const QString& text) {
    // This is called only for texts longer than kExplanation, so text[room - 1] exists. The search
    // runs from room - 1 down to 1, and the cut excludes the blank it finds; with no blank, the
    // cut falls hard at room.
    const qsizetype room = exam::limits::kExplanation - 3;
    qsizetype cut = room;
    for (qsizetype i = room - 1; i > 0; --i) {
        if (text[i].isSpace()) {
            cut = i;
            break;
        }
    }
    // Blanks before the cut are dropped. If nothing is left, the hard cut at room is used instead.
    QString kept = text.left(cut);
    while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
    if (kept.isEmpty()) kept = text.left(room);
    return kept + QStringLiteral("...");
}

// A multiple-choice question needs two choices to choose from.
bool hasTooFewChoices(const edit::QuestionFields& f) {
    // Types without choices always pass. For the others, only choices that are not blank are
    // counted.
    if (!f.type || !hasChoices(*f.type)) return false;
    return std::count_if(f.choices.cbegin(), f.choices.cend(),
                         [](const QString& c) { return !isBlank(c); }) < 2;
}

bool sameBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // When the sizes differ, the file is never opened or read.
    if (f.size() != bytes.size() || !f.open(QIODevice::ReadOnly)) return false;
    return f.readAll() == bytes;
}

// Notes in the source's order: by file, then by line.
void sortNotes(std::vector<Note>& notes) {
    // stable_sort keeps notes with the same part and line in the order they were added.
    std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
        return a.part != b.part ? a.part < b.part : a.where < b.where;
    });
}

}  // namespace

Imported importBank(const Parsed& parsed) {
    Imported out;
    // The parser's notes, group draws and skip count are the starting point, and this import's
    // notes and skips are added to them.
    out.notes = parsed.notes;
    out.draws = parsed.draws;
    out.skipped = parsed.skipped;
    // A note about a question names it where the source does, and says
    // which of the source's files it is in.
    const auto note = [&out](const Question& q, const QString& text) {
        // The note's text is prefixed with the question's label in quotes when it has one.
        out.notes.push_back(
            {q.line,
             q.label.isEmpty()
                 ? text
                 : QCoreApplication::translate("Interchange", "\"%1\": %2").arg(q.label, text),
             q.file, q.part});
    };
    // Questions past kMaxQuestions are skipped, so the reservation never goes beyond it.
    out.records.reserve(std::min<std::size_t>(parsed.questions.size(), exam::store::kMaxQuestions));
    exam::ExamRecord record;

    for (const Question& q : parsed.questions) {
        // The limit is checked before any other work. Every question past it gets its own note and
        // skip.
        if (static_cast<qint64>(out.records.size()) >= exam::store::kMaxQuestions) {
            note(q, QCoreApplication::translate("Interchange",
                                                "Skipped: an exam holds at most %1 questions")
                        .arg(exam::store::kMaxQuestions));
            ++out.skipped;
            continue;
        }
        edit::QuestionFields f = q.fields;
        f.qType = f.type;
        f.question = crLf(f.question);
        f.explanation = crLf(f.explanation);
        f.answers.fill = crLf(f.answers.fill);
        for (QString& c : f.choices) c = crLf(c);
        QString picture = q.picture;
        const bool embedded = !q.pictureBytes.isEmpty();

        bool supplied = false;
        // A blank explanation takes the right-answer feedback, or noExplanation() when that is
        // blank too. explanationsSupplied counts these only for questions that are kept.
        if (isBlank(f.explanation)) {
            const QString feedback = crLf(q.rightFeedback);
            f.explanation = isBlank(feedback) ? noExplanation() : feedback;
            supplied = true;
        }

        // The code page is applied before the lengths are checked, so each width is measured on
        // the characters that will be stored.
        bool replaced = false;
        for (QString* s : {&f.question, &f.explanation, &f.answers.fill})
            replaced |= toCodePage(*s);
        for (QString& c : f.choices) replaced |= toCodePage(c);
        // An embedded picture's name is not checked here: writePictures makes it a safe name and
        // fits it to the width later.
        if (!embedded) replaced |= toCodePage(picture);

        // Only the explanation may be cut: the other texts make the question.
        const qsizetype explanationLength = f.explanation.size();
        if (explanationLength > exam::limits::kExplanation)
            f.explanation = shortenedExplanation(f.explanation);

        // The same checks in the same order for every question, with no allocation.
        std::array<Limit, 8> widths;
        // Eight entries are enough: the question, at most five choices, the fill-in answer and the
        // picture name. More than five choices would run past kChoiceNames and the array.
        std::size_t count = 0;
        widths[count++] = {&f.question, exam::limits::kQuestionText,
                           QT_TRANSLATE_NOOP("Interchange", "question text")};
        static const char* const kChoiceNames[] = {QT_TRANSLATE_NOOP("Interchange", "choice A"),
                                                   QT_TRANSLATE_NOOP("Interchange", "choice B"),
                                                   QT_TRANSLATE_NOOP("Interchange", "choice C"),
                                                   QT_TRANSLATE_NOOP("Interchange", "choice D"),
                                                   QT_TRANSLATE_NOOP("Interchange", "choice E")};
        for (std::size_t i = 0; i < f.choices.size(); ++i)
            widths[count++] = {&f.choices[i], exam::limits::kChoice, kChoiceNames[i]};
        if (f.type == exam::QuestionType::FillIn)
            widths[count++] = {&f.answers.fill, exam::limits::kFillAnswer,
                               QT_TRANSLATE_NOOP("Interchange", "answer")};
        if (!embedded) {
            widths[count++] = {&picture, kPictureNameWidth,
                               QT_TRANSLATE_NOOP("Interchange", "picture name")};
        }
        // The skips come in a fixed order: a text too long, then a checkQuestion refusal, then
        // fewer than two choices.
        if (const auto tooLong = interchange::tooLong(widths, count)) {
            note(q, *tooLong);
            ++out.skipped;
            continue;
        }
        if (const auto refusal = edit::checkQuestion(f)) {
            note(q, QCoreApplication::translate("Interchange", "Skipped: ") + refusal->text);
            ++out.skipped;
            continue;
        }
        if (hasTooFewChoices(f)) {
            note(q, QCoreApplication::translate(
                        "Interchange", "Skipped: the question has fewer than two choices"));
            ++out.skipped;
            continue;
        }
        // The shortening and code-page notes are given only for questions that are kept.
        if (explanationLength > exam::limits::kExplanation) {
            note(q, QCoreApplication::translate(
                        "Interchange", "The explanation was shortened from %1 to %2 characters")
                        .arg(explanationLength)
                        .arg(f.explanation.size()));
        }
        if (replaced) {
            note(q, QCoreApplication::translate(
                        "Interchange", "Characters outside Windows-1252 were stored as \"?\""));
        }

        // An embedded picture is kept with its record's index for writePictures. A named picture
        // is kept so its presence beside the exam can be checked.
        if (embedded) {
            out.pictures.push_back(
                {out.records.size(), q.line, picture, q.pictureBytes, q.file, q.part});
        } else if (!isBlank(picture)) {
            out.namedPictures.push_back(
                {q.line, exam::text::trimRight(picture), q.file, q.part, q.label});
        }
        // Every field is stored, so one record serves every question.
        edit::storeQuestion(record, f, edit::buildAnswerKey(f), embedded ? QString() : picture);
        out.records.push_back(record);
        out.topics.push_back(q.topic);
        ++out.imported;
        if (supplied) ++out.explanationsSupplied;
    }
    // topicsFound counts the distinct non-empty topics, and withoutTopic counts the kept questions
    // that have none.
    std::set<exam::TopicPath> found;
    for (const exam::TopicPath& topic : out.topics) {
        if (topic.isEmpty()) {
            ++out.withoutTopic;
        } else {
            found.insert(topic);
        }
    }
    out.topicsFound = static_cast<int>(found.size());
    std::set<exam::TopicPath> nodes;
    for (const exam::TopicPath& topic : found) {
        // A node's levels above are in the set already when it is.
        for (int depth = topic.depth(); depth > 0; --depth) {
            // For example, topics a/b/c and a/b/d: the first inserts a/b/c, a/b and a, and the
            // second inserts a/b/d and stops at a/b, giving 4 nodes.
            if (!nodes.insert(topic.prefix(depth)).second) break;
        }
    }
    out.nodesFound = static_cast<int>(nodes.size());
    sortNotes(out.notes);
    return out;
}

void writePictures(Imported& imported, const QString& examDir, QStringList* created) {
    std::vector<Note> notes;
    for (const EmbeddedPicture& p : imported.pictures) {
        // The name is first made safe, then fitted to the width. A note is given only when the
        // result differs from the given name.
        const QString safe = safePictureName(p.name);
        QString name = fitName(safe, QString());
        if (name != p.name) {
            notes.push_back(
                {p.line,
                 QCoreApplication::translate("Interchange", "Picture \"%1\" named \"%2\"")
                     .arg(p.name, name),
                 p.file, p.part});
        }
        // An existing file with the same bytes is this picture already.
        const QString wanted = name;
        // The suffix is counted from 2 until the name is free or the file there already holds the
        // same bytes: "pic.png", then "pic-2.png", then "pic-3.png".
        for (int n = 2; QFileInfo::exists(examDir + name) && !sameBytes(examDir + name, p.bytes);
             ++n) {
            name = fitName(safe, QStringLiteral("-%1").arg(n));
        }
        if (name != wanted) {
            notes.push_back({p.line,
                             QCoreApplication::translate("Interchange",
                                                         "A different \"%1\" is already beside the "
                                                         "exam; the picture was saved as \"%2\"")
                                 .arg(wanted, name),
                             p.file, p.part});
        }
        // An existing file with the same bytes is neither written again nor listed in `created`,
        // so a failed import never removes it.
        const bool wrote = !QFileInfo::exists(examDir + name);
        const exam::Status saved =
            wrote ? exam::store::writeWholeFile(examDir + name, p.bytes) : exam::Status::success();
        if (!saved.ok()) {
            notes.push_back({p.line,
                             QCoreApplication::translate(
                                 "Interchange", "The picture \"%1\" could not be saved: %2")
                                 .arg(name, saved.reason),
                             p.file, p.part});
            // When the save fails, the record's picture field is left blank, so the question is
            // still imported, without its picture.
            imported.records.setField(p.record, exam::ExamField::PictureFile, QString());
            continue;
        }
        if (created && wrote) created->append(examDir + name);
        imported.records.setField(p.record, exam::ExamField::PictureFile, name);
    }
    // Many questions may show one picture: each file is looked for once.
    QHash<QString, bool> there;
    for (const NamedPicture& p : imported.namedPictures) {
        auto found = there.constFind(p.name);
        if (found == there.constEnd())
            found = there.insert(p.name, QFileInfo(examDir + p.name).isFile());
        if (*found) continue;
        const QString text =
            QCoreApplication::translate("Interchange",
                                        "The picture file \"%1\" is not beside the exam: put it "
                                        "there for the question to show it")
                .arg(p.name);
        notes.push_back(
            {p.line,
             p.label.isEmpty()
                 ? text
                 : QCoreApplication::translate("Interchange", "\"%1\": %2").arg(p.label, text),
             p.file, p.part});
    }
    // These notes are gathered apart from the others, then merged and sorted with them so every
    // note stays in source order.
    imported.notes.insert(imported.notes.end(), notes.begin(), notes.end());
    sortNotes(imported.notes);
}

QString noExplanation() {
    return QCoreApplication::translate("Interchange", "No explanation was given.");
}

edit::HeaderTexts importDefaults(const QString& source, qsizetype questionCount) {
    const QFileInfo info(source);
    edit::HeaderTexts texts;
    texts.name = info.completeBaseName();
    texts.author = info.completeBaseName();
    texts.description =
        QCoreApplication::translate("Interchange", "Imported from %1").arg(info.fileName());
    texts.pass = QStringLiteral("70");
    // The question count is clamped to 1..kMaxRunQuestions, so an empty import still gives "1".
    texts.numQuestions =
        QString::number(std::clamp<qsizetype>(questionCount, 1, run::kMaxRunQuestions));
    texts.timeLimit = QStringLiteral("60");
    return texts;
}

exam::ExamRecord headerRecord(const edit::HeaderTexts& t) {
    // Fields not set below keep the values of a blank record.
    exam::ExamRecord header = exam::ExamRecord::blank();
    header.setField(exam::header::kName, t.name);
    header.setField(exam::header::kAuthor, t.author);
    header.setField(exam::header::kVersion, t.version);
    header.setField(exam::header::kPass, t.pass);
    header.setField(exam::header::kDescription, crLf(t.description));
    header.setField(exam::header::kQuestionsOnExam, t.numQuestions);
    header.setField(exam::header::kTimeLimit, t.timeLimit);
    return header;
}

exam::Status writeExam(const QString& path, const exam::ExamRecord& header,
                       const ImportedRecords& questions) {
    // Every failure here is an IoError on `path`. An empty system reason becomes "Unknown error".
    const auto failed = [&path](const QString& reason) {
        return exam::Status{exam::Status::IoError, path,
                            reason.isEmpty()
                                ? QCoreApplication::translate("Interchange", "Unknown error")
                                : reason};
    };
    if (questions.empty())
        return failed(QCoreApplication::translate("Interchange", "No question could be imported."));
    // Too many questions gets its own status rather than an IoError.
    if (static_cast<qint64>(questions.size()) > exam::store::kMaxQuestions) {
        return {exam::Status::TooManyQuestions, path,
                QCoreApplication::translate("Interchange", "An exam holds at most %1 questions.")
                    .arg(exam::store::kMaxQuestions)};
    }
    const QFileInfo info(path);
    // A folder is refused before QSaveFile is tried on it.
    if (info.isDir())
        return failed(QCoreApplication::translate("Interchange", "It is a folder, not a file."));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return failed(f.errorString());
    // A replaced exam keeps the permissions of the file it replaces.
    if (info.exists()) f.setPermissions(info.permissions());
    bool ok = f.write(header.bytes().data(), exam::ExamRecord::kSize) == exam::ExamRecord::kSize;
    // The records get their blanks back a chunk of about 1 MB at a time: one
    // buffer, warm in the cache, serves the whole exam.
    constexpr std::size_t kChunk = (1 << 20) / exam::ExamRecord::kSize;
    std::vector<char> chunk(std::min(kChunk, questions.size()) * exam::ExamRecord::kSize);
    // The loop stops at the first short write, so `ok` tells whether every byte went out.
    for (std::size_t first = 0; ok && first < questions.size(); first += kChunk) {
        const std::size_t count = std::min(kChunk, questions.size() - first);
        questions.writeWhole(first, count, chunk.data());
        const qint64 bytes = static_cast<qint64>(count) * exam::ExamRecord::kSize;
        ok = f.write(chunk.data(), bytes) == bytes;
    }
    // commit replaces the target only when everything was written. The reason is read before
    // cancelWriting, which discards the temporary file.
    if (!ok || !f.commit()) {
        const QString reason = f.errorString();
        f.cancelWriting();
        return failed(reason);
    }
    return exam::Status::success();
}

exam::Status writeImportedExam(const QString& path, const exam::ExamRecord& header,
                               Imported& imported) {
    QStringList created;
    // Pictures are written first, so the records carry their final picture names before the exam
    // is written.
    writePictures(imported, exam::folderOf(QFileInfo(path).absoluteFilePath()), &created);
    const exam::Status s = writeExam(path, header, imported.records);
    if (!s.ok()) {
        // When the exam cannot be written, only the pictures this call created are removed.
        // Existing files that already held the same bytes stay.
        for (const QString& picture : created) QFile::remove(picture);
    }
    return s;
}

}  // namespace interchange
