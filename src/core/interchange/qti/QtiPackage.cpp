// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/qti/QtiPackage.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QUrl>
#include <algorithm>

#include "core/edit/QuestionCheck.h"
#include "core/exam/TextRules.h"
#include "core/interchange/package/ZipWriter.h"
#include "core/interchange/xml/XmlWriter.h"

namespace interchange::qti {

namespace {

// Learning platforms list questions by a short title.
constexpr int kTitleLength = 80;

// XML can hold no control character but tab, LF and CR.
bool hasControlCharacter(const QString& text) {
    // Only code units below 0x20 count, so DEL (0x7F) passes here, unlike in hasControlOrDelete.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n';
    });
}

// A picture's name inside the package: the last part of its path, so that
// no entry lands outside the package's picture folder.
QString baseName(const QString& name) {
    // With no separator both searches give -1, so mid(0) keeps the whole name; "a\\b/c.png" gives
    // "c.png". A name ending in a separator, or "." or "..", becomes "picture".
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const QString base = name.mid(slash + 1);
    return base.isEmpty() || base == u"." || base == u".." ? QStringLiteral("picture") : base;
}

// The name with "-2", "-3", ... before its extension.
QString numbered(const QString& name, int n) {
    // A dot at 0 does not count as an extension, so ".png" with 2 gives ".png-2"; "cat.png" gives
    // "cat-2.png" and "a.tar.gz" gives "a.tar-2.gz".
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype at = dot > 0 ? dot : name.size();
    return name.left(at) + QStringLiteral("-%1").arg(n) + name.mid(at);
}

// The question's first line that is not blank, its blanks folded, and cut
// to the length platforms list. One pass over as much of the line as the
// title takes: an export makes tens of thousands.
QString firstLine(const QString& question) {
    // The loop runs to from == n so that the last line is read even when it has no line end. A
    // question ending in "\n" then meets one empty line at n and stops at n + 1.
    const qsizetype n = question.size();
    for (qsizetype from = 0; from <= n;) {
        qsizetype end = question.indexOf(u'\n', from);
        if (end < 0) end = n;
        QString line;
        // The title holds at most 81 characters (one past the cut, to show a cut is needed), plus
        // room for a folded blank.
        line.reserve(std::min<qsizetype>(end - from, kTitleLength) + 2);
        bool blank = false;
        // The line stops one character past kTitleLength. Reaching 81 is the sign that it was
        // longer than a title.
        for (qsizetype i = from; i < end && line.size() <= kTitleLength; ++i) {
            const QChar c = question[i];
            // A blank is put back only between two non-blank characters, so leading and trailing
            // blanks vanish. '\r' and tabs fold like spaces: "  Which \t of\r" gives "Which of".
            if (c.isSpace()) {
                blank = !line.isEmpty();
                continue;
            }
            if (blank) line += u' ';
            blank = false;
            line += c;
        }
        if (!line.isEmpty()) {
            // 81 characters become the first 77 plus "...", exactly kTitleLength.
            if (line.size() > kTitleLength)
                line = line.left(kTitleLength - 3) + QStringLiteral("...");
            return line;
        }
        from = end + 1;
    }
    return {};
}

// Tab, CR, LF and DEL count too: a title must stay on one line.
bool hasControlOrDelete(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

}  // namespace

Items::Items(Exported& out, const QString& examDir, Texts texts, const QString& pictureFolder)
    : out_(out), examDir_(examDir), texts_(texts), pictureFolder_(pictureFolder) {}

// Runs from take on several threads at once. It only reads shared state, and pictureOfName_ must
// already be filled by readPictures.
Items::Draft Items::draft(int number, const exam::ExamRecord& record) const {
    Draft result;
    // Moves result out, so it is only ever called in a return.
    const auto skip = [&result](const QString& text) {
        result.notes.push_back(text);
        return std::move(result);
    };
    Item item;
    item.number = number;
    item.fields = edit::fieldsOfRecord(record);
    const edit::QuestionFields& f = item.fields;
    // The type is empty when the record's QType is none of the four kinds an item can be.
    if (!f.type) {
        return skip(QCoreApplication::translate(
                        "Interchange", "Skipped: the type \"%1\" is none of MC, MA, FL and TF")
                        .arg(record.field(exam::ExamField::QType)));
    }
    item.type = *f.type;
    // The editor's checks, but for the explanation, which QTI does not need.
    edit::QuestionFields checked = f;
    // The explanation is changed only in the checked copy; item.fields keeps it as the record has
    // it.
    if (exam::text::trimRight(checked.explanation).isEmpty()) checked.explanation = u'.';
    if (const auto refusal = edit::checkQuestion(checked)) {
        return skip(QCoreApplication::translate("Interchange", "Skipped: %1").arg(refusal->text));
    }

    const bool single = item.type == exam::QuestionType::MultipleChoice;
    if (single || item.type == exam::QuestionType::MultipleAnswer) {
        for (std::size_t i = 0; i < f.choices.size(); ++i) {
            if (exam::text::trimRight(f.choices[i]).isEmpty()) continue;
            // Letters follow the choice's place, not the count kept, so with choice B blank the
            // choices kept are A and C. A single answer reads options and a multiple one reads
            // checks.
            item.choices.push_back({QChar(u'A' + static_cast<char16_t>(i)), f.choices[i],
                                    single ? f.answers.options[i] : f.answers.checks[i]});
        }
    }

    // A short answer is plain text in either version, and QTI 2.1 holds
    // every text as markup.
    if (item.type == exam::QuestionType::FillIn && hasControlCharacter(f.answers.fill)) {
        // Checked under either Texts value, unlike the question, choices and explanation below.
        return skip(QCoreApplication::translate("Interchange",
                                                "Skipped: the answer holds a control character, "
                                                "which XML cannot hold"));
    }
    // Under any other Texts value the question, choices and explanation are not checked for
    // control characters here.
    if (texts_ == Texts::Markup) {
        if (hasControlCharacter(f.question)) {
            return skip(QCoreApplication::translate(
                "Interchange",
                "Skipped: the question holds a control character, which XML cannot hold"));
        }
        for (const Choice& c : item.choices) {
            if (hasControlCharacter(c.text)) {
                return skip(
                    QCoreApplication::translate("Interchange",
                                                "Skipped: choice %1 holds a control character, "
                                                "which XML cannot hold")
                        .arg(c.letter));
            }
        }
        if (hasControlCharacter(f.explanation)) {
            return skip(QCoreApplication::translate(
                "Interchange",
                "Skipped: the explanation holds a control character, which XML cannot hold"));
        }
    }
    // Only a note: the item still goes out with fewer than two choices.
    if ((single || item.type == exam::QuestionType::MultipleAnswer) && item.choices.size() < 2) {
        result.notes.push_back(
            QCoreApplication::translate("Interchange", "QTI needs at least two choices"));
    }

    item.title = firstLine(f.question);
    // cleanTitle's empty fallback lets a title that cleans to nothing fall through to "Question
    // N".
    if (hasControlOrDelete(item.title)) item.title = cleanTitle(item.title, {});
    if (item.title.isEmpty()) item.title = QStringLiteral("Question %1").arg(number);
    result.pictureName = exam::text::forDisplay(record.trimmed(exam::ExamField::PictureFile));
    if (!result.pictureName.isEmpty()) {
        // readPictures entered every non-empty name. For a file that failed to read, picture keeps
        // its defaults, and take notes the failure.
        const Picture& picture = pictureOfName_.value(result.pictureName).picture;
        item.picture = picture.entry;
        item.pictureNumber = picture.number;
    }
    result.item = std::move(item);
    return result;
}

// Pictures are read first, on this thread, because the drafts then read pictureOfName_ from
// several threads without locking.
std::vector<int> Items::take(const std::vector<exam::ExamRecord>& questions,
                             const std::vector<base::Part>& parts,
                             const std::function<void(std::size_t, const Item&)>& write) {
    readPictures(questions);
    struct Outcome {
        bool written = false;
        std::vector<QString> notes;
        QString pictureName;
    };
    std::vector<Outcome> outcomes(questions.size());
    base::inParallel(parts.size(), [&](std::size_t p) {
        // Each part covers [from, to) and writes only its own outcomes, so threads never share a
        // slot; write gets the part's index p.
        for (std::size_t i = parts[p].from; i < parts[p].to; ++i) {
            Draft d = draft(static_cast<int>(i) + 1, questions[i]);
            // d.pictureName is copied, not moved, since notes is the only member moved out of d.
            outcomes[i] = {d.item.has_value(), std::move(d.notes), d.pictureName};
            if (d.item) write(p, *d.item);
        }
    });

    // The notes, the counts and the pictures, in the exam's order.
    std::vector<int> numbers;
    // One picture file shared by several questions goes into pictures_ once.
    QHash<QString, bool> listed;  // entries
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        Outcome& o = outcomes[i];
        const int number = static_cast<int>(i) + 1;
        for (QString& text : o.notes) out_.notes.push_back({number, std::move(text)});
        if (!o.written) {
            ++out_.skipped;
            continue;
        }
        ++out_.written;
        numbers.push_back(number);
        if (o.pictureName.isEmpty()) continue;
        // Every non-empty picture name was entered by readPictures, so this never adds an entry.
        const PictureFile& file = pictureOfName_[o.pictureName];
        if (!file.error.isEmpty()) {
            out_.notes.push_back(
                {number, QCoreApplication::translate("Interchange",
                                                     "The picture %1 could not be read (%2): the "
                                                     "question went out without it")
                             .arg(o.pictureName, file.error)});
        } else if (!listed.contains(file.picture.entry)) {
            listed.insert(file.picture.entry, true);
            pictures_.push_back(file.picture);
        }
    }
    return numbers;
}

// Only a name's first record reads the file. readSoFar numbers the pictures read without error
// from 1, in the exam's order.
void Items::readPictures(const std::vector<exam::ExamRecord>& questions) {
    QHash<QString, bool> entryTaken;
    int readSoFar = 0;
    for (const exam::ExamRecord& record : questions) {
        const QString name = exam::text::forDisplay(record.trimmed(exam::ExamField::PictureFile));
        if (name.isEmpty() || pictureOfName_.contains(name)) continue;
        PictureFile& picture = pictureOfName_[name];
        QFile file(examDir_ + name);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
        // A failed open also sets the error, so a missing file is caught here as well.
        if (file.error() != QFileDevice::NoError) {
            picture.error = file.errorString();
            continue;
        }
        // Two pictures of one base name from different folders keep apart.
        const QString base = baseName(name);
        QString entry = pictureFolder_ + base;
        // With "a/cat.png" read before "b/cat.png", they become pictureFolder_ + "cat.png" and
        // pictureFolder_ + "cat-2.png".
        for (int n = 2; entryTaken.contains(entry); ++n) entry = pictureFolder_ + numbered(base, n);
        entryTaken.insert(entry, true);
        picture.picture = {entry, bytes, ++readSoFar};
    }
}

// Writes only the declaration and the root's start tag with its namespaces; the caller ends the
// root.
void startDocument(XmlWriter& xml, QLatin1StringView root, QLatin1StringView ns,
                   QLatin1StringView schema) {
    xml.declaration();
    xml.start(root)
        .attribute(QLatin1StringView("xmlns"), ns)
        .attribute(QLatin1StringView("xmlns:xsi"),
                   QLatin1StringView("http://www.w3.org/2001/XMLSchema-instance"))
        .attribute(QLatin1StringView("xsi:schemaLocation"), schema);
}

QString href(const QString& entry) {
    // What percent-encoding leaves as it is: most entries.
    const bool plain = std::all_of(entry.begin(), entry.end(), [](QChar c) {
        // These are the characters RFC 3986 leaves unreserved, plus the path separator.
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'-' || c == u'.' || c == u'_' || c == u'~' || c == u'/';
    });
    if (plain) return entry;
    // Each segment is encoded on its own, so '/' stays a separator: "my pic/a.png" gives
    // "my%20pic/a.png".
    QStringList segments = entry.split(u'/');
    for (QString& s : segments) s = QString::fromLatin1(QUrl::toPercentEncoding(s));
    return segments.join(u'/');
}

QString cleanTitle(const QString& title, const QString& fallback) {
    QString clean = title;
    // CRLF becomes one space first, then any other control or DEL becomes a space. simplified
    // folds runs and trims, so an all-blank title returns fallback.
    clean.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : clean) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    }
    clean = clean.simplified();
    return clean.isEmpty() ? fallback : clean;
}

std::map<exam::TopicPath, bank::GroupDraw> placedDraws(
    const std::vector<bank::GroupDraw>& draws,
    const std::function<bool(const exam::TopicPath&)>& hasPlace, Exported& out) {
    std::map<exam::TopicPath, bank::GroupDraw> placed;
    std::vector<bank::Note> notes;
    for (const bank::GroupDraw& d : draws) {
        // A draw without a Per run is dropped, and for a node seen twice only the first draw
        // counts.
        if (d.perRun <= 0 || placed.contains(d.node)) continue;
        if (!d.node.isEmpty() && hasPlace(d.node)) {
            placed.emplace(d.node, d);
        } else {
            // An At least goes with its Per run.
            const QString text =
                d.atLeast ? QCoreApplication::translate("Interchange",
                                                        "The Per run and At least of \"%1\" were "
                                                        "left out: its questions are not together "
                                                        "in a group of their own")
                          : QCoreApplication::translate("Interchange",
                                                        "The Per run of \"%1\" was left out: its "
                                                        "questions are not together in a group of "
                                                        "their own");
            // Number 0 ties the note to the whole export rather than to one question.
            notes.push_back({0, text.arg(d.node.shown())});
        }
    }
    // These notes go before the ones take already added, in the draws' order.
    out.notes.insert(out.notes.begin(), notes.begin(), notes.end());
    return placed;
}

void finishPackage(ZipWriter& zip, const Items& items, Exported& out) {
    // Pictures are added after whatever items the caller wrote into zip.
    for (const Items::Picture& p : items.pictures()) zip.add(p.entry, p.bytes);
    out.bytes = zip.finish();
    // An empty archive counts as failure, so every written question moves to skipped.
    if (out.bytes.isEmpty()) {
        out.notes.push_back(
            {0, QCoreApplication::translate("Interchange", "The package could not be made: %1")
                    .arg(zip.error())});
        out.skipped += out.written;
        out.written = 0;
    }
}

}  // namespace interchange::qti
