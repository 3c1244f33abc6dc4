// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/QtiPackage.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamWriter>
#include <algorithm>

#include "core/edit/QuestionCheck.h"
#include "core/exam/TextRules.h"
#include "core/interchange/ZipWriter.h"

namespace interchange::qti {

namespace {

// Learning platforms list questions by a short title.
constexpr int kTitleLength = 80;

// XML can hold no control character but tab, LF and CR.
bool hasControlCharacter(const QString& text) {
    // Only the C0 range is tested, so DEL and the C1 range pass, which XML 1.0 allows as
    // characters: a U+0001 inside a text gives true, a tab gives false.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n';
    });
}

// A picture's name inside the package: the last part of its path, so that
// no entry lands outside the package's picture folder.
QString baseName(const QString& name) {
    // lastIndexOf gives -1 for an absent separator, so with neither present slash is -1 and mid(0)
    // keeps the whole name; both kinds count, so "pics\a.png" and "pics/a.png" both give "a.png".
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const QString base = name.mid(slash + 1);
    // A name ending in a separator leaves nothing, and "." or ".." would name a folder, so these
    // fall back to "picture".
    return base.isEmpty() || base == u"." || base == u".." ? QStringLiteral("picture") : base;
}

// The name with "-2", "-3", ... before its extension.
QString numbered(const QString& name, int n) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // dot > 0 keeps a leading dot from counting as an extension: ("cat.png", 3) gives "cat-3.png",
    // "cat" gives "cat-2", ".hidden" gives ".hidden-2".
    const qsizetype at = dot > 0 ? dot : name.size();
    return name.left(at) + QStringLiteral("-%1").arg(n) + name.mid(at);
}

}  // namespace

Items::Items(Exported& out, const QString& examDir, Texts texts, const QString& pictureFolder)
    : out_(out), examDir_(examDir), texts_(texts), pictureFolder_(pictureFolder) {}

void Items::note(int number, const QString& text) { out_.notes.push_back({number, text}); }

std::optional<Item> Items::skip(int number, const QString& text) {
    note(number, text);
    ++out_.skipped;
    return std::nullopt;
}

std::optional<Item> Items::item(int number, const exam::ExamRecord& record) {
    Item item;
    item.number = number;
    item.fields = edit::fieldsOfRecord(record);
    const edit::QuestionFields& f = item.fields;
    // No type means the record's type field is none of the four; this comes first because the next
    // line dereferences the type.
    if (!f.type) {
        return skip(number,
                    QCoreApplication::translate(
                        "Interchange", "Skipped: the type \"%1\" is none of MC, MA, FL and TF")
                        .arg(record.field(exam::ExamField::QType)));
    }
    item.type = *f.type;
    // The editor's checks, but for the explanation, which QTI does not need.
    edit::QuestionFields checked = f;
    // Only the copy gets "." for a blank explanation, so checkQuestion does not refuse it;
    // item.fields keeps the explanation as it was.
    if (exam::text::trimRight(checked.explanation).isEmpty()) checked.explanation = u'.';
    if (const auto refusal = edit::checkQuestion(checked)) {
        return skip(number,
                    QCoreApplication::translate("Interchange", "Skipped: %1").arg(refusal->text));
    }

    const bool single = item.type == exam::QuestionType::MultipleChoice;
    if (single || item.type == exam::QuestionType::MultipleAnswer) {
        for (std::size_t i = 0; i < f.choices.size(); ++i) {
            // A blank choice is left out, but the letter comes from its index, so choices "x", "",
            // "z" become A and C; MC reads its right answer from options and MA from checks, at
            // that same index.
            if (exam::text::trimRight(f.choices[i]).isEmpty()) continue;
            item.choices.push_back({QChar(u'A' + static_cast<char16_t>(i)), f.choices[i],
                                    single ? f.answers.options[i] : f.answers.checks[i]});
        }
    }

    // A short answer is plain text in either version, and QTI 2.1 holds
    // every text as markup.
    if (item.type == exam::QuestionType::FillIn && hasControlCharacter(f.answers.fill)) {
        return skip(number,
                    QCoreApplication::translate("Interchange",
                                                "Skipped: the answer holds a control character, "
                                                "which XML cannot hold"));
    }
    if (texts_ == Texts::Markup) {
        if (hasControlCharacter(f.question)) {
            return skip(number, QCoreApplication::translate(
                                    "Interchange",
                                    "Skipped: the question holds a control character, "
                                    "which XML cannot hold"));
        }
        for (const Choice& c : item.choices) {
            if (hasControlCharacter(c.text)) {
                return skip(number, QCoreApplication::translate(
                                        "Interchange",
                                        "Skipped: choice %1 holds a control character, "
                                        "which XML cannot hold")
                                        .arg(c.letter));
            }
        }
        if (hasControlCharacter(f.explanation)) {
            return skip(number, QCoreApplication::translate(
                                    "Interchange",
                                    "Skipped: the explanation holds a control character, "
                                    "which XML cannot hold"));
        }
    }
    // Too few choices is only noted: the item is still made and counted as written.
    if ((single || item.type == exam::QuestionType::MultipleAnswer) && item.choices.size() < 2) {
        note(number, QCoreApplication::translate("Interchange", "QTI needs at least two choices"));
    }

    QString firstLine;
    // Takes the first line that is not blank once simplified has folded its whitespace; when every
    // line is blank, firstLine ends empty and cleanTitle falls back to "Question N".
    for (const QString& line : f.question.split(u'\n')) {
        firstLine = line.simplified();
        if (!firstLine.isEmpty()) break;
    }
    // A 100-character line becomes its first 77 characters plus "...", exactly kTitleLength.
    if (firstLine.size() > kTitleLength)
        firstLine = firstLine.left(kTitleLength - 3) + QStringLiteral("...");
    item.title = cleanTitle(firstLine, QStringLiteral("Question %1").arg(number));

    const QString pictureName =
        exam::text::forDisplay(record.trimmed(exam::ExamField::PictureFile));
    if (!pictureName.isEmpty()) item.picture = picture(number, pictureName);
    ++out_.written;
    return item;
}

QString Items::picture(int number, const QString& name) {
    // Keyed by the picture field as given, so a picture shown by several questions is read and
    // packed once; a failed read is not cached, so it is tried and noted again for each question
    // that shows it.
    if (const auto known = entryOfName_.constFind(name); known != entryOfName_.constEnd()) {
        return known.value();
    }
    QFile file(examDir_ + name);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    // A failed open sets the error too, so this one check covers both open and read; an empty file
    // read without error still gets an entry.
    if (file.error() != QFileDevice::NoError) {
        note(number, QCoreApplication::translate("Interchange",
                                                 "The picture %1 could not be read (%2): the "
                                                 "question went out without it")
                         .arg(name, file.errorString()));
        return {};
    }
    // Two pictures of one base name from different folders keep apart.
    const QString base = baseName(name);
    QString entry = pictureFolder_ + base;
    // entryTaken_ holds full entries: "a/cat.png" and then "b/cat.png" give "images/cat.png" and
    // "images/cat-2.png" when pictureFolder_ is "images/".
    for (int n = 2; entryTaken_.contains(entry); ++n) entry = pictureFolder_ + numbered(base, n);
    entryTaken_.insert(entry, true);
    entryOfName_.insert(name, entry);
    pictures_.push_back({entry, bytes});
    return entry;
}

QString href(const QString& entry) {
    // Splitting on "/" keeps the separators out of the encoding: "images/my cat.png" becomes
    // "images/my%20cat.png".
    QStringList segments = entry.split(u'/');
    for (QString& s : segments) s = QString::fromLatin1(QUrl::toPercentEncoding(s));
    return segments.join(u'/');
}

void characters(QXmlStreamWriter& xml, const QString& text) {
    qsizetype from = 0;
    // For a, CR, LF, b this writes "a", then &#13;, then LF and "b"; an LF is left as it is.
    for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', from)) {
        xml.writeCharacters(text.mid(from, cr - from));
        xml.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
    xml.writeCharacters(text.mid(from));
}

void startDocument(QXmlStreamWriter& xml) {
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
}

QString cleanTitle(const QString& title, const QString& fallback) {
    QString clean = title;
    // CRLF becomes one space, not two; every other C0 character and DEL then becomes a space, and
    // simplified folds the runs, so "A\r\nB" gives "A B".
    clean.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : clean) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    }
    clean = clean.simplified();
    return clean.isEmpty() ? fallback : clean;
}

void finishPackage(ZipWriter& zip, const Items& items, Exported& out) {
    for (const Items::Picture& p : items.pictures()) zip.add(p.entry, p.bytes, false);
    out.bytes = zip.finish();
    // finish() gives empty bytes on failure; every written item then counts as skipped, and the
    // note takes number 0 because it concerns no single question.
    if (out.bytes.isEmpty()) {
        out.notes.push_back(
            {0, QCoreApplication::translate("Interchange", "The package could not be made: %1")
                    .arg(zip.error())});
        out.skipped += out.written;
        out.written = 0;
    }
}

}  // namespace interchange::qti
