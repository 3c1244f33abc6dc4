// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// GIFT, Moodle's plain-text question format. The reading follows Moodle's own
// importer: questions are separated by blank lines, the answers sit between
// the first "{" and the first "}", and the kind of question follows from what
// the answers hold.
#include "core/interchange/gift/Gift.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/edit/QuestionFields.h"
#include "core/exam/AnswerCoding.h"
#include "core/exam/TextRules.h"
#include "core/interchange/bank/HtmlText.h"
#include "core/interchange/bank/Lines.h"
#include "core/interchange/bank/TextRules.h"
#include "core/interchange/bank/Topics.h"
namespace interchange::gift {

using namespace bank;
namespace {

// Escaped characters stand in the text as private-use characters while the
// question is taken apart, so that "\{" never opens an answer block.
constexpr char16_t kEscapeBase = 0xE000;
const QString kEscapable = QStringLiteral(":#={}~n");

// The index of an escapable character in kEscapable, or -1.
int escapableIndex(QChar ch) {
    switch (ch.unicode()) {
        case u':':
            return 0;
        case u'#':
            return 1;
        case u'=':
            return 2;
        case u'{':
            return 3;
        case u'}':
            return 4;
        case u'~':
            return 5;
        case u'n':
            return 6;
        default:
            return -1;
    }
}

QString unescape(const QString& s) {
    qsizetype slash = s.indexOf(u'\\');
    if (slash < 0) return s;
    // Every question of a bank may hold an escape: the runs between the
    // backslashes are copied whole into one buffer, never a character at a
    // time through append.
    QString out(s.size(), Qt::Uninitialized);
    QChar* put = out.data();
    const QChar* in = s.constData();
    const qsizetype n = s.size();
    qsizetype from = 0;
    while (slash >= 0) {
        put = std::copy(in + from, in + slash, put);
        from = slash + 1;
        const int at = slash + 1 < n ? escapableIndex(in[slash + 1]) : -1;
        if (slash + 1 < n && in[slash + 1] == u'\\') {
            *put++ = u'\\';
            ++from;
        } else if (at >= 0) {
            *put++ = QChar(static_cast<char16_t>(kEscapeBase + at));
            ++from;
        } else {
            *put++ = u'\\';  // a backslash before anything else stays
        }
        slash = s.indexOf(u'\\', from);
    }
    put = std::copy(in + from, in + n, put);
    out.truncate(put - out.constData());
    return out;
}

bool isPlaceholder(QChar ch) {
    return ch.unicode() >= kEscapeBase && ch.unicode() < kEscapeBase + kEscapable.size();
}

// The text with every placeholder turned back into the character it stands
// for, made in one copy.
QString restore(QStringView s) {
    // Nearly every text holds no placeholder: the highest character tells, in
    // one pass with no early exit.
    char16_t highest = 0;
    for (const QChar ch : s) highest = std::max(highest, ch.unicode());
    QString out = s.toString();
    if (highest < kEscapeBase) return out;
    for (QChar& ch : out) {
        if (!isPlaceholder(ch)) continue;
        const QChar escaped = kEscapable[ch.unicode() - kEscapeBase];
        ch = escaped == u'n' ? QChar(u'\n') : escaped;
    }
    return out;
}

// The text restored, with "\r\n" for every line end. Most texts have no
// placeholder and no line end, which one pass with no early exit tells; they
// are copied as they stand.
QString plainText(QStringView s) {
    // Plain integers and no branch, so that the loop becomes vector code.
    const char16_t* in = s.utf16();
    char16_t highest = 0;
    char16_t lineEnds = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        highest = std::max(highest, in[i]);
        lineEnds |= static_cast<char16_t>((in[i] == u'\r') | (in[i] == u'\n'));
    }
    if (highest < kEscapeBase && lineEnds == 0) return s.toString();
    return crLf(restore(s));
}

using bank::trim;
using bank::trimView;

enum class TextFormat { Moodle, Html, Plain, Markdown };

// A text piece with its optional leading [format] marker, as plain text.
struct Piece {
    QString text;
    bool fromHtml = false;
};

// `raw` still holds placeholders for escaped characters; a marker found is
// taken off it.
TextFormat formatOf(QStringView& raw, TextFormat fallback) {
    if (!raw.startsWith(u'[')) return fallback;
    const qsizetype end = raw.indexOf(u']');
    if (end < 0) return fallback;
    const QStringView name = raw.sliced(1, end - 1);
    TextFormat format;
    if (name == u"html") {
        format = TextFormat::Html;
    } else if (name == u"moodle") {
        format = TextFormat::Moodle;
    } else if (name == u"plain") {
        format = TextFormat::Plain;
    } else if (name == u"markdown") {
        format = TextFormat::Markdown;
    } else {
        return fallback;
    }
    raw = raw.sliced(end + 1);
    return format;
}

// `marker`: whether the piece may start with its own format marker; the
// question text's marker has been taken off already.
Piece textOf(QStringView raw, TextFormat fallback, bool marker = true) {
    QStringView s = trimView(raw);
    const TextFormat format = marker ? formatOf(s, fallback) : fallback;
    Piece p;
    if (format == TextFormat::Html) {
        p.text = crLf(trim(htmlToPlain(restore(s))));
        p.fromHtml = true;
    } else {
        // Escaped line breaks at either end survive: they are trimmed as escapes.
        p.text = plainText(trimView(s));
    }
    return p;
}

// Whether an answer starts with a weight, "%50%" or "%-100%": a percent
// sign, any minus signs, digits with an optional decimal point and a percent
// sign; that is Moodle's pattern ^%-*([0-9]{1,2})\.?([0-9]*)%, matched by
// hand because it is tried on every answer.
bool startsWithWeight(QStringView s) {
    const qsizetype n = s.size();
    const auto digit = [&s](qsizetype i) { return s[i] >= u'0' && s[i] <= u'9'; };
    if (n == 0 || s[0] != u'%') return false;
    qsizetype i = 1;
    while (i < n && s[i] == u'-') ++i;
    const qsizetype digits = i;
    while (i < n && digit(i)) ++i;
    if (i == digits) return false;
    // A decimal point may follow only one or two digits.
    if (i - digits <= 2 && i < n && s[i] == u'.') {
        ++i;
        while (i < n && digit(i)) ++i;
    }
    return i < n && s[i] == u'%';
}

// Whether an answer starts as a weight does, a percent sign with another
// after it, weight or not: "%abc%x" is read as text, but was meant otherwise.
bool startsLikeWeight(QStringView s) { return s.startsWith(u'%') && s.indexOf(u'%', 1) > 0; }

double takeWeight(QStringView& answer, double otherwise) {
    if (!startsWithWeight(answer)) return otherwise;
    const qsizetype end = answer.indexOf(u'%', 1);
    const double weight = answer.sliced(1, end - 1).toDouble() / 100.0;
    answer = answer.sliced(end + 1);
    return weight;
}

// The answer pieces of a block, as views into it.
using Pieces = std::vector<QStringView>;

// A blank first piece is what stood before the first separator: it is no answer.
void dropLeadingBlank(Pieces& pieces) {
    if (!pieces.empty() && trimView(pieces.front()).isEmpty()) pieces.erase(pieces.begin());
}

// The answers of a block split at every `separator`.
Pieces answers(QStringView block, QChar separator) {
    Pieces answers;
    qsizetype from = 0;
    for (qsizetype at = block.indexOf(separator); at >= 0; at = block.indexOf(separator, from)) {
        answers.push_back(block.sliced(from, at - from));
        from = at + 1;
    }
    answers.push_back(block.sliced(from));
    dropLeadingBlank(answers);
    return answers;
}

// The answers of a multiple-choice block: each "~" ends one, and each "="
// starts one, the "=" kept as its mark.
Pieces choiceAnswers(QStringView block) {
    Pieces answers;
    qsizetype from = 0;
    for (qsizetype i = 0; i < block.size(); ++i) {
        if (block[i] != u'~' && block[i] != u'=') continue;
        answers.push_back(block.sliced(from, i - from));
        from = block[i] == u'~' ? i + 1 : i;
    }
    answers.push_back(block.sliced(from));
    dropLeadingBlank(answers);
    return answers;
}

// Where the last "####" starts, or -1; a plain backward scan, quicker than
// the general substring search on every question.
qsizetype lastFourHashes(QStringView s) {
    for (qsizetype i = s.size() - 4; i >= 0; --i) {
        if (s[i] == u'#' && s[i + 1] == u'#' && s[i + 2] == u'#' && s[i + 3] == u'#') return i;
    }
    return -1;
}

// A question's lines, comment lines left out, joined by "\n".
struct Block {
    int line = 0;  // where the question starts
    QString text;
    QString picture;
    std::vector<int> lines;  // the source line of each line of the text
};

// Takes a block apart in views of its one unescaped copy; only the texts kept
// become strings of their own.
class GiftReader {
  public:
    explicit GiftReader(Parsed& out) : out_(out) {}

    void read(const Block& b);
    // The topic of the questions read from now on, as a $CATEGORY: line sets it.
    void setTopic(exam::TopicPath topic) { topic_ = std::move(topic); }

  private:
    void note(const QString& text) { out_.notes.push_back({line_, text}); }
    void noteAt(int line, const QString& text) { out_.notes.push_back({line, text}); }
    // The source line a piece of the unescaped block starts on.
    int lineOf(QStringView piece) const;
    void noteRunOn(QStringView text);
    // Takes a weight off an answer as takeWeight does, with a note when the
    // answer only looks as if it had one.
    double weight(QStringView& answer, double otherwise);
    void skip(const QString& text) {
        note(text);
        ++out_.skipped;
    }
    Piece text(QStringView raw, TextFormat format, bool marker = true) {
        Piece p = textOf(raw, format, marker);
        html_ |= p.fromHtml;
        return p;
    }
    bool choices(QStringView answerText, Question& q, TextFormat format);
    bool trueFalse(QStringView answerText, Question& q, TextFormat format);
    bool shortAnswer(QStringView answerText, Question& q, TextFormat format);

    Parsed& out_;
    exam::TopicPath topic_;
    int line_ = 0;
    const Block* block_ = nullptr;
    QStringView whole_;  // the block's unescaped text
    bool html_ = false;
    bool feedbackDropped_ = false;
};

int GiftReader::lineOf(QStringView piece) const {
    const qsizetype offset = std::clamp<qsizetype>(piece.data() - whole_.data(), 0, whole_.size());
    const auto index = static_cast<std::size_t>(whole_.first(offset).count(u'\n'));
    return index < block_->lines.size() ? block_->lines[index] : line_;
}

// Two questions with no blank line between them read as one, as Moodle reads
// them; a note names each line that looks like the start of another: after
// the answers' block has closed, a line that starts with a title
// ("::title::") or opens a block of its own. A question's text before its
// answers, and a missing word's text after them, never do.
void GiftReader::noteRunOn(QStringView text) {
    bool opened = false;
    bool closed = false;
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0) end = text.size();
        const QStringView line = trimView(text.sliced(from, end - from));
        if (closed &&
            ((line.startsWith(u"::") && line.indexOf(u"::", 2) > 0) || line.contains(u'{'))) {
            noteAt(lineOf(line),
                   QCoreApplication::translate("Interchange",
                                               "A new question seems to start here without a "
                                               "blank line before it: it was read as part of "
                                               "the question above"));
            opened = closed = false;
        }
        for (const QChar ch : line) {
            if (ch == u'{') opened = true;
            if (ch == u'}' && opened) closed = true;
        }
        from = end + 1;
    }
}

double GiftReader::weight(QStringView& answer, double otherwise) {
    if (!startsWithWeight(answer) && startsLikeWeight(answer)) {
        noteAt(lineOf(answer),
               QCoreApplication::translate(
                   "Interchange", "The weight %1 is not a number: it was read as answer text")
                   .arg(restore(answer.first(answer.indexOf(u'%', 1) + 1))));
    }
    return takeWeight(answer, otherwise);
}

void GiftReader::read(const Block& b) {
    line_ = b.line;
    block_ = &b;
    html_ = false;
    feedbackDropped_ = false;
    const QString unescaped = unescape(trim(b.text));
    whole_ = unescaped;
    QStringView text = unescaped;
    if (text.isEmpty()) return;
    noteRunOn(text);

    if (text.startsWith(u"::")) {
        text = text.sliced(2);
        const qsizetype end = text.indexOf(u"::");
        if (end >= 0) text = trimView(text.sliced(end + 2));  // the title is not kept
    }

    const qsizetype start = text.indexOf(u'{');
    const qsizetype finish = text.indexOf(u'}');
    if (start < 0 && finish < 0) {
        skip(QCoreApplication::translate("Interchange", "Skipped: a description, not a question"));
        return;
    }
    if (start < 0 || finish < start) {
        skip(QCoreApplication::translate("Interchange",
                                         "Skipped: the answers' braces { } do not match"));
        return;
    }
    QStringView answerText = trimView(text.sliced(start + 1, finish - start - 1));
    // Text after the answers makes it a missing-word question: the answers
    // leave a blank in the text.
    QString joined;
    QStringView questionText = text.first(start);
    if (finish + 1 < text.size()) {
        joined.reserve(text.size());
        joined += questionText;
        if (!text.endsWith(u'}')) joined += QStringLiteral("_____");
        joined += text.sliced(finish + 1);
        questionText = joined;
    }

    QStringView general;
    const qsizetype gf = lastFourHashes(answerText);
    if (gf >= 0) {
        general = answerText.sliced(gf + 4);
        answerText = trimView(answerText.first(gf));
    }

    QStringView rawQuestion = trimView(questionText);
    const TextFormat format = formatOf(rawQuestion, TextFormat::Moodle);
    Question q;
    q.line = line_;
    q.picture = b.picture;
    q.topic = topic_;
    q.fields.question = this->text(rawQuestion, format, false).text;
    q.fields.explanation = this->text(general, format).text;

    bool ok = false;
    if (answerText.isEmpty()) {
        skip(QCoreApplication::translate("Interchange",
                                         "Skipped: essay questions are not supported"));
    } else if (answerText.startsWith(u'#')) {
        skip(QCoreApplication::translate("Interchange",
                                         "Skipped: numerical questions are not supported"));
    } else if (answerText.contains(u'~')) {
        ok = choices(answerText, q, format);
    } else if (answerText.contains(u'=') && answerText.contains(u"->")) {
        skip(QCoreApplication::translate("Interchange",
                                         "Skipped: matching questions are not supported"));
    } else {
        QStringView check = answerText;
        const qsizetype hash = answerText.indexOf(u'#');
        if (hash > 0) check = trimView(answerText.first(hash));
        const bool trueFalse =
            check == u"T" || check == u"TRUE" || check == u"F" || check == u"FALSE";
        ok =
            trueFalse ? this->trueFalse(answerText, q, format) : shortAnswer(answerText, q, format);
    }
    if (!ok) return;
    q.fields.qType = q.fields.type;
    if (html_) note(QCoreApplication::translate("Interchange", "HTML was turned into plain text"));
    if (feedbackDropped_)
        note(QCoreApplication::translate("Interchange", "Answer feedback dropped"));
    out_.questions.push_back(std::move(q));
}

bool GiftReader::choices(QStringView answerText, Question& q, TextFormat format) {
    // One answer marked "=" makes a one-answer question; otherwise the
    // weights say which answers are right.
    const bool single = answerText.contains(u'=');
    const Pieces answers = choiceAnswers(answerText);
    if (answers.size() < 2) {
        skip(QCoreApplication::translate(
            "Interchange", "Skipped: a multiple-choice question needs two answers or more"));
        return false;
    }
    if (answers.size() > 5) {
        skip(QCoreApplication::translate("Interchange", "Skipped: more than five answers"));
        return false;
    }
    edit::QuestionFields& f = q.fields;
    f.type = single ? exam::QuestionType::MultipleChoice : exam::QuestionType::MultipleAnswer;
    int right = 0;
    bool partial = false;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        QStringView answer = trimView(answers[i]);
        double weight = 0;
        if (answer.startsWith(u'=')) {
            weight = 1;
            answer = answer.sliced(1);
        } else {
            weight = this->weight(answer, 0);
        }
        const qsizetype hash = answer.indexOf(u'#');
        const QString feedback = hash < 0 ? QString() : text(answer.sliced(hash + 1), format).text;
        f.choices[i] = text(hash < 0 ? answer : answer.first(hash), format).text;
        const bool isRight = single ? weight >= 1 : weight > 0;
        if (single && !isRight && weight > 0) partial = true;
        if (isRight) {
            ++right;
            (single ? f.answers.options : f.answers.checks)[i] = true;
            if (q.rightFeedback.isEmpty()) q.rightFeedback = feedback;
        }
        if (!feedback.isEmpty()) feedbackDropped_ = true;
    }
    if (single && right > 1) {
        skip(QCoreApplication::translate(
            "Interchange", "Skipped: more than one right answer in a one-answer question"));
        return false;
    }
    if (partial)
        note(QCoreApplication::translate("Interchange",
                                         "Partial credit dropped: only the right answer counts"));
    return true;
}

bool GiftReader::trueFalse(QStringView answerText, Question& q, TextFormat format) {
    // "{T#wrong answer's feedback#right answer's feedback}"; any further "#"
    // belongs to the right answer's feedback.
    const qsizetype first = answerText.indexOf(u'#');
    const QString answer = text(first < 0 ? answerText : answerText.first(first), format).text;
    QString wrong, right;
    if (first >= 0) {
        const QStringView rest = answerText.sliced(first + 1);
        const qsizetype second = rest.indexOf(u'#');
        wrong = text(second < 0 ? rest : rest.first(second), format).text;
        if (second >= 0) right = text(rest.sliced(second + 1), format).text;
    }
    q.fields.type = exam::QuestionType::TrueFalse;
    const bool isTrue = answer == u"T" || answer == u"TRUE";
    (isTrue ? q.fields.answers.tfTrue : q.fields.answers.tfFalse) = true;
    q.rightFeedback = right;
    if (!wrong.isEmpty() || !right.isEmpty()) feedbackDropped_ = true;
    return true;
}

bool GiftReader::shortAnswer(QStringView answerText, Question& q, TextFormat format) {
    const Pieces answers = gift::answers(answerText, u'=');
    if (answers.empty()) {
        skip(QCoreApplication::translate("Interchange", "Skipped: no answer is given"));
        return false;
    }
    int key = -1;
    QStringList others;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        QStringView answer = trimView(answers[i]);
        const double weight = this->weight(answer, 1);
        const qsizetype hash = answer.indexOf(u'#');
        const QString feedback = hash < 0 ? QString() : text(answer.sliced(hash + 1), format).text;
        const QString text = this->text(hash < 0 ? answer : answer.first(hash), format).text;
        if (!feedback.isEmpty()) feedbackDropped_ = true;
        if (key < 0 && weight >= 1) {
            key = static_cast<int>(i);
            q.fields.answers.fill = text;
            q.rightFeedback = feedback;
        } else {
            others << text;
        }
    }
    if (key < 0) {
        skip(QCoreApplication::translate("Interchange", "Skipped: no answer has full credit"));
        return false;
    }
    q.fields.type = exam::QuestionType::FillIn;
    if (!others.isEmpty()) {
        note(QCoreApplication::translate(
                 "Interchange", "Only the first right answer is kept; also accepted were: ") +
             others.join(QStringLiteral(", ")));
    }
    return true;
}

// A comment line "// picture: NAME" names the picture of the question below it.
const QRegularExpression kPictureLine(QStringLiteral("^//\\s*picture:(.*)$"),
                                      QRegularExpression::CaseInsensitiveOption);

// Whether "picture:" stands in a comment, in any case: each colon is looked
// for quickly and the word before it compared, where a search that folds the
// case of every character would be slow on every question's comment.
bool mayNamePicture(QStringView comment) {
    for (qsizetype at = comment.indexOf(u':'); at >= 0; at = comment.indexOf(u':', at + 1)) {
        if (at >= 7 && comment.sliced(at - 7, 7).compare(u"picture", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Escapes what GIFT reserves; line breaks become "\n".
bool needsEscape(QChar ch) {
    switch (ch.unicode()) {
        case u'\\':
        case u':':
        case u'#':
        case u'=':
        case u'{':
        case u'}':
        case u'~':
        case u'\r':
        case u'\n':
            return true;
        default:
            return false;
    }
}

// The first character from `at` on that needs escaping, or `end`. Eight
// characters are tested at a time with no branch between them: most of a
// text needs no escape.
const QChar* nextToEscape(const QChar* at, const QChar* end) {
    while (end - at >= 8) {
        bool hit = false;
        for (int i = 0; i < 8; ++i) hit |= needsEscape(at[i]);
        if (hit) break;
        at += 8;
    }
    return std::find_if(at, end, needsEscape);
}

QString escape(const QString& s) {
    const QChar* in = s.constData();
    const QChar* const end = in + s.size();
    const QChar* at = nextToEscape(in, end);
    if (at == end) return s;
    // At most two characters for each one; the runs between escapes are
    // copied whole into the buffer.
    QString out(s.size() * 2, Qt::Uninitialized);
    QChar* put = std::copy(in, at, out.data());
    while (at != end) {
        const QChar ch = *at++;
        *put++ = u'\\';
        if (ch == u'\r' || ch == u'\n') {
            *put++ = u'n';
            if (ch == u'\r' && at != end && *at == u'\n') ++at;
        } else {
            *put++ = ch;
        }
        const QChar* next = nextToEscape(at, end);
        put = std::copy(at, next, put);
        at = next;
    }
    out.truncate(put - out.constData());
    return out;
}

// A text written so that it reads back as it is: a leading "[" would be
// taken for a format marker, so an explicit one goes first.
QString written(const QString& s) {
    return s.startsWith(u'[') ? QStringLiteral("[moodle]") + escape(s) : escape(s);
}

// Appends a text to the bank as UTF-8. Plain ASCII, nearly every text, is
// found and narrowed in two loops with no branch, which become vector code;
// the bank is built as bytes, never as a text twice its size.
void appendUtf8(QByteArray& out, QStringView s) {
    const char16_t* in = s.utf16();
    char16_t all = 0;
    for (qsizetype i = 0; i < s.size(); ++i) all |= in[i];
    if (all >= 0x80) {
        out += s.toUtf8();
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + s.size());
    char* put = out.data() + at;
    for (qsizetype i = 0; i < s.size(); ++i) put[i] = static_cast<char>(in[i]);
}

}  // namespace

Parsed read(const QByteArray& source) {
    Parsed out;
    const QString decoded = QString::fromUtf8(source);
    // The byte order mark is stepped over, not cut off a copy of the whole text.
    QStringView text = decoded;
    if (text.startsWith(QChar(0xFEFF))) text = text.sliced(1);

    GiftReader reader(out);
    Block block;
    bool open = false;
    const auto finish = [&]() {
        if (open && !block.text.isEmpty()) reader.read(block);
        // The text's room is kept for the next question.
        block.text.resize(0);
        block.lines.clear();
        block.picture.clear();
        block.line = 0;
        open = false;
    };
    LineReader lines(text);
    for (QStringView line; lines.next(line);) {
        const QStringView trimmed = trimView(line);
        if (trimmed.isEmpty()) {
            finish();
            continue;
        }
        open = true;
        if (trimmed.startsWith(u"//")) {
            // Most comments name no picture: the pattern is tried only on those
            // that might.
            if (!mayNamePicture(trimmed)) continue;
            const auto m = kPictureLine.match(trimmed);
            if (m.hasMatch()) block.picture = trim(m.captured(1));
            continue;
        }
        // A category line sets the topic of the questions after it; it
        // stands on its own, or on the first line of a question.
        if (block.text.isEmpty() && trimmed.startsWith(u"$CATEGORY:")) {
            reader.setTopic(topicOfCategory(trimmed.sliced(10).toString()));
            continue;
        }
        if (block.text.isEmpty()) {
            block.line = lines.number();
        } else {
            block.text += u'\n';
        }
        block.text += line;
        block.lines.push_back(lines.number());
    }
    finish();
    return out;
}

Exported write(const std::vector<exam::ExamRecord>& questions, const QString& examDir,
               const std::vector<exam::TopicPath>& topics) {
    (void)examDir;
    Exported out;
    QByteArray gift;
    // A category line goes wherever the topic changes, so the questions keep
    // the exam's order; "$course$/top" leads back to no topic.
    exam::TopicPath category;
    // One question's answers, its room kept from one question to the next.
    QByteArray answers;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const auto skip = [&](const QString& why) {
            out.notes.push_back({number, why});
            ++out.skipped;
        };
        const exam::ExamRecord& r = questions[i];
        const edit::QuestionFields f = edit::fieldsOfRecord(r);
        if (!f.type) {
            skip(QCoreApplication::translate(
                     "Interchange", "Skipped: the type \"%1\" is not one of MC, MA, FL and TF")
                     .arg(exam::text::forDisplay(
                         exam::text::trimRight(r.field(exam::ExamField::QType)))));
            continue;
        }
        if (exam::text::trimRight(f.question).isEmpty()) {
            skip(QCoreApplication::translate("Interchange", "Skipped: the question has no text"));
            continue;
        }
        // Every piece goes straight onto the end: no temporary joined strings.
        answers.resize(0);
        if (hasChoices(*f.type)) {
            int written = 0;
            while (written < 5 && !exam::text::trimRight(f.choices[written]).isEmpty()) ++written;
            bool gap = false;
            for (int c = written; c < 5; ++c) gap |= !exam::text::trimRight(f.choices[c]).isEmpty();
            const auto& on =
                f.type == exam::QuestionType::MultipleChoice ? f.answers.options : f.answers.checks;
            int right = 0;
            bool rightOnBlank = false;
            for (int c = 0; c < 5; ++c) {
                if (!on[c]) continue;
                ++right;
                rightOnBlank |= c >= written;
            }
            if (gap || written < 2 || right == 0 || rightOnBlank) {
                skip(QCoreApplication::translate(
                    "Interchange",
                    "Skipped: GIFT needs two choices or more, written from A "
                    "on, and a right one among them"));
                continue;
            }
            for (int c = 0; c < written; ++c) {
                QString mark;
                if (f.type == exam::QuestionType::MultipleChoice) {
                    mark = on[c] ? QStringLiteral("=") : QStringLiteral("~");
                } else {
                    static const char* const kShares[] = {"", "100", "50", "33.33333", "25", "20"};
                    mark = on[c] ? QStringLiteral("~%") + QLatin1String(kShares[right]) + u'%'
                                 : QStringLiteral("~%-100%");
                }
                QString choice = gift::written(f.choices[c]);
                // A choice that starts like a weight keeps it from being read as one.
                if (mark == u"~" && startsLikeWeight(choice)) mark += QStringLiteral("%0%");
                answers += '\t';
                appendUtf8(answers, mark);
                appendUtf8(answers, choice);
                answers += '\n';
            }
        } else if (f.type == exam::QuestionType::FillIn) {
            if (exam::text::trimRight(f.answers.fill).isEmpty()) {
                skip(QCoreApplication::translate("Interchange",
                                                 "Skipped: the question has no answer"));
                continue;
            }
            const QString answer = written(f.answers.fill);
            answers += "\t=";
            if (startsLikeWeight(answer)) answers += "%100%";
            appendUtf8(answers, answer);
            answers += '\n';
        } else {
            answers += f.answers.tfTrue ? "\tTRUE\n" : "\tFALSE\n";
        }
        if (!exam::text::trimRight(f.explanation).isEmpty()) {
            answers += "\t####";
            appendUtf8(answers, written(f.explanation));
            answers += '\n';
        }

        if (const exam::TopicPath& topic = topicAt(topics, i); topic != category) {
            gift += "$CATEGORY: ";
            appendUtf8(gift, categoryOf(topic));
            gift += "\n\n";
            category = topic;
        }
        gift += "// question: ";
        gift += QByteArray::number(number);
        gift += '\n';
        const QString picture = exam::text::forDisplay(r.trimmed(exam::ExamField::PictureFile));
        if (!picture.isEmpty()) {
            gift += "// picture: ";
            appendUtf8(gift, picture);
            gift += '\n';
        }
        const QString question = written(f.question);
        // A question line that starts like a comment needs a title in front.
        if (question.startsWith(QStringLiteral("//"))) {
            gift += "::Question ";
            gift += QByteArray::number(number);
            gift += "::";
        }
        appendUtf8(gift, question);
        gift += "{\n";
        gift += answers;
        gift += "}\n\n";
        ++out.written;
    }
    out.bytes = std::move(gift);
    return out;
}

}  // namespace interchange::gift
