// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/bank/HtmlText.h"

#include <QHash>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <string_view>

#include "core/exam/Codepage.h"

namespace interchange::bank {

namespace {

// One named reference and the code point it stands for.
struct NamedEntity {
    const char* name;
    char32_t code;
};

// The HTML 4 entities outside Latin-1's upper half, and &apos;.
constexpr NamedEntity kEntities[] = {
    {"quot", 34},     {"amp", 38},       {"apos", 39},      {"lt", 60},       {"gt", 62},
    {"OElig", 338},   {"oelig", 339},    {"Scaron", 352},   {"scaron", 353},  {"Yuml", 376},
    {"fnof", 402},    {"circ", 710},     {"tilde", 732},    {"Alpha", 913},   {"Beta", 914},
    {"Gamma", 915},   {"Delta", 916},    {"Epsilon", 917},  {"Zeta", 918},    {"Eta", 919},
    {"Theta", 920},   {"Iota", 921},     {"Kappa", 922},    {"Lambda", 923},  {"Mu", 924},
    {"Nu", 925},      {"Xi", 926},       {"Omicron", 927},  {"Pi", 928},      {"Rho", 929},
    {"Sigma", 931},   {"Tau", 932},      {"Upsilon", 933},  {"Phi", 934},     {"Chi", 935},
    {"Psi", 936},     {"Omega", 937},    {"alpha", 945},    {"beta", 946},    {"gamma", 947},
    {"delta", 948},   {"epsilon", 949},  {"zeta", 950},     {"eta", 951},     {"theta", 952},
    {"iota", 953},    {"kappa", 954},    {"lambda", 955},   {"mu", 956},      {"nu", 957},
    {"xi", 958},      {"omicron", 959},  {"pi", 960},       {"rho", 961},     {"sigmaf", 962},
    {"sigma", 963},   {"tau", 964},      {"upsilon", 965},  {"phi", 966},     {"chi", 967},
    {"psi", 968},     {"omega", 969},    {"thetasym", 977}, {"upsih", 978},   {"piv", 982},
    {"ensp", 8194},   {"emsp", 8195},    {"thinsp", 8201},  {"zwnj", 8204},   {"zwj", 8205},
    {"lrm", 8206},    {"rlm", 8207},     {"ndash", 8211},   {"mdash", 8212},  {"lsquo", 8216},
    {"rsquo", 8217},  {"sbquo", 8218},   {"ldquo", 8220},   {"rdquo", 8221},  {"bdquo", 8222},
    {"dagger", 8224}, {"Dagger", 8225},  {"bull", 8226},    {"hellip", 8230}, {"permil", 8240},
    {"prime", 8242},  {"Prime", 8243},   {"lsaquo", 8249},  {"rsaquo", 8250}, {"oline", 8254},
    {"frasl", 8260},  {"euro", 8364},    {"image", 8465},   {"weierp", 8472}, {"real", 8476},
    {"trade", 8482},  {"alefsym", 8501}, {"larr", 8592},    {"uarr", 8593},   {"rarr", 8594},
    {"darr", 8595},   {"harr", 8596},    {"crarr", 8629},   {"lArr", 8656},   {"uArr", 8657},
    {"rArr", 8658},   {"dArr", 8659},    {"hArr", 8660},    {"forall", 8704}, {"part", 8706},
    {"exist", 8707},  {"empty", 8709},   {"nabla", 8711},   {"isin", 8712},   {"notin", 8713},
    {"ni", 8715},     {"prod", 8719},    {"sum", 8721},     {"minus", 8722},  {"lowast", 8727},
    {"radic", 8730},  {"prop", 8733},    {"infin", 8734},   {"ang", 8736},    {"and", 8743},
    {"or", 8744},     {"cap", 8745},     {"cup", 8746},     {"int", 8747},    {"there4", 8756},
    {"sim", 8764},    {"cong", 8773},    {"asymp", 8776},   {"ne", 8800},     {"equiv", 8801},
    {"le", 8804},     {"ge", 8805},      {"sub", 8834},     {"sup", 8835},    {"nsub", 8836},
    {"sube", 8838},   {"supe", 8839},    {"oplus", 8853},   {"otimes", 8855}, {"perp", 8869},
    {"sdot", 8901},   {"lceil", 8968},   {"rceil", 8969},   {"lfloor", 8970}, {"rfloor", 8971},
    {"lang", 9001},   {"rang", 9002},    {"loz", 9674},     {"spades", 9824}, {"clubs", 9827},
    {"hearts", 9829}, {"diams", 9830},
};

// Latin-1's upper half, U+00A0 to U+00FF, in order.
constexpr std::array<const char*, 96> kLatin1Entities = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

// Built on first use and kept. The Latin-1 names take U+00A0 on by their place, so "nbsp" is 0xA0
// and "copy" is 0xA9; keys are case-sensitive, so "Auml" and "auml" differ.
const QHash<QString, char32_t>& entityTable() {
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> t;
        for (const NamedEntity& e : kEntities) t.insert(QString::fromLatin1(e.name), e.code);
        for (std::size_t i = 0; i < kLatin1Entities.size(); ++i) {
            t.insert(QString::fromLatin1(kLatin1Entities[i]), static_cast<char32_t>(0xA0 + i));
        }
        return t;
    }();
    return table;
}

// Elements whose start and end break the line, as a browser lays them out.
bool isBlock(QStringView tag) {
    // Compared exactly, so the caller passes names already lower-cased.
    static constexpr std::array<std::u16string_view, 35> kBlocks = {
        u"address", u"article", u"aside",    u"blockquote", u"caption", u"dd",     u"div",
        u"dl",      u"dt",      u"fieldset", u"figcaption", u"figure",  u"footer", u"form",
        u"h1",      u"h2",      u"h3",       u"h4",         u"h5",      u"h6",     u"header",
        u"hr",      u"li",      u"main",     u"nav",        u"ol",      u"p",      u"pre",
        u"section", u"table",   u"tbody",    u"tfoot",      u"thead",   u"tr",     u"ul",
    };
    return std::any_of(kBlocks.begin(), kBlocks.end(),
                       [&](std::u16string_view b) { return tag == QStringView(b); });
}

// The blanks HTML folds; a no-break space is not among them, so "&nbsp;" survives as U+00A0.
bool isHtmlSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Only ASCII letters and digits, so a tag name ends at the first other character: "<h1 class=x>"
// gives "h1".
bool isTagNameChar(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The character a numeric reference stands for, as browsers read it: code
// points 0x80 to 0x9F as the Windows-1252 characters, what no character can
// be as U+FFFD.
QString numericCharacter(char32_t code) {
    // These go through the code-page table's decodeByte instead of standing as C1 control codes.
    if (code >= 0x80 && code <= 0x9F) {
        return QString(exam::codepage::decodeByte(static_cast<unsigned char>(code)));
    }
    // Zero, past the Unicode range, or a surrogate half.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return QString(QChar::ReplacementCharacter);
    }
    return QString::fromUcs4(&code, 1);
}

// Decodes the reference at html[at] == '&'. Returns the characters and moves
// `at` past the reference, or returns a null text when there is none there.
QString decodeReference(const QString& html, qsizetype& at) {
    // No reference is longer than this; looking no further keeps a text
    // full of "&" quick.
    constexpr qsizetype kLongest = 40;
    // Looks for ';' among the next 40 characters only. With none there, the '&' is no reference
    // and stays text, so a reference without ';' is never decoded.
    const qsizetype found = QStringView(html).mid(at + 1, kLongest).indexOf(u';');
    if (found < 0) return {};
    const qsizetype semicolon = at + 1 + found;
    const QStringView body = QStringView(html).mid(at + 1, semicolon - at - 1);
    QString decoded;
    if (body.startsWith(u'#')) {
        // "&#x41;" and "&#X41;" read "41" as hex and "&#65;" reads "65" as decimal; all give "A".
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        const QStringView digits = body.mid(hex ? 2 : 1);
        // More than eight digits is refused at once. Digits toUInt cannot read, such as "12a",
        // also leave the '&' as text.
        if (digits.isEmpty() || digits.size() > 8) return {};
        bool ok = false;
        const uint code = digits.toUInt(&ok, hex ? 16 : 10);
        if (!ok) return {};
        decoded = numericCharacter(code);
    } else {
        // Names are looked up exactly: "&AMP;" is not found and stays as written.
        const auto found = entityTable().constFind(body.toString());
        if (found == entityTable().constEnd()) return {};
        const char32_t code = found.value();
        decoded = QString::fromUcs4(&code, 1);
    }
    // `at` moves only on success, so on a null result the caller treats the '&' as an ordinary
    // character.
    at = semicolon + 1;
    return decoded;
}

// Builds the plain text the way a browser lays out inline text: runs of
// blanks fold into one, blanks at a line's ends vanish, block boundaries
// break the line once, and line breaks at the very end are dropped.
class PlainBuilder {
  public:
    // Blanks and breaks are only pending; content writes them, so any left at the end never
    // appear.
    void blank() { blank_ = true; }
    // A break cancels a pending blank, and content puts no blank after a break, so "a <br> b"
    // gives "a\r\nb".
    void lineBreak() {
        ++breaks_;
        blank_ = false;
    }
    void blockBoundary() {
        block_ = true;
        blank_ = false;
    }
    void content(QStringView text) {
        if (text.isEmpty()) return;
        int breaks = breaks_;
        // A block boundary counts as one break only when no <br> is pending and text is already
        // out: "<p>a</p><p>b</p>" gives "a\r\nb", a leading block adds nothing, and
        // "a<br><br><p>b" keeps its two breaks.
        if (breaks == 0 && block_ && !out_.isEmpty()) breaks = 1;
        if (breaks > 0) {
            for (int i = 0; i < breaks; ++i) out_ += u"\r\n";
        } else if (blank_ && !out_.isEmpty()) {
            out_ += u' ';
        }
        out_ += text;
        breaks_ = 0;
        block_ = false;
        blank_ = false;
    }
    QString take() { return std::move(out_); }

  private:
    QString out_;
    int breaks_ = 0;
    bool block_ = false;
    bool blank_ = false;
};

// Where the tag starting at html[at] == '<' ends (one past its '>'); quoted
// attribute values may hold '>'. A tag cut off by the end of the text ends
// there.
qsizetype tagEnd(const QString& html, qsizetype at) {
    // Quotes count only right after '=', so in <a title="x>y"> the '>' inside the value is passed
    // over, while a stray apostrophe in a tag is an ordinary character.
    QChar lastNonBlank;
    for (qsizetype i = at + 1; i < html.size(); ++i) {
        const QChar c = html[i];
        if ((c == u'"' || c == u'\'') && lastNonBlank == u'=') {
            const qsizetype close = html.indexOf(c, i + 1);
            // An unclosed attribute value runs the tag to the end of the text.
            if (close < 0) return html.size();
            i = close;
            lastNonBlank = c;
            continue;
        }
        if (c == u'>') return i + 1;
        if (!isHtmlSpace(c)) lastNonBlank = c;
    }
    return html.size();
}

// An <img> that shows a file embedded beside the text.
bool isEmbeddedPicture(QStringView tag) {
    // Looks at the whole tag text, case-insensitively, not only its source attribute.
    return tag.contains(u"@@PLUGINFILE@@/", Qt::CaseInsensitive);
}

}  // namespace

QString htmlToPlain(const QString& html, bool* markupDropped) {
    PlainBuilder out;
    bool dropped = false;
    // Depth of open <pre> elements; while above zero, blanks and line ends in the text are kept.
    int preDepth = 0;
    qsizetype i = 0;
    const qsizetype n = html.size();
    while (i < n) {
        const QChar c = html[i];
        // '<' opens a tag only before a letter, digit, '/', '!' or '?', so "a < b" stays text.
        if (c == u'<' && i + 1 < n &&
            (isTagNameChar(html[i + 1]) || html[i + 1] == u'/' || html[i + 1] == u'!' ||
             html[i + 1] == u'?')) {
            // A comment is skipped to just after "-->", or to the end when unclosed, and counts as
            // dropped markup.
            if (html.mid(i, 4) == u"<!--") {
                const qsizetype close = html.indexOf(u"-->", i + 4);
                i = close < 0 ? n : close + 3;
                dropped = true;
                continue;
            }
            const qsizetype end = tagEnd(html, i);
            const QStringView tag = QStringView(html).mid(i, end - i);
            i = end;
            const bool closing = tag.size() > 1 && tag[1] == u'/';
            qsizetype nameStart = closing ? 2 : 1;
            qsizetype nameEnd = nameStart;
            while (nameEnd < tag.size() && isTagNameChar(tag[nameEnd])) ++nameEnd;
            // For "<!DOCTYPE html>" the name is empty, as '!' is no name character, so it is
            // dropped like any unknown tag.
            const QString name = tag.mid(nameStart, nameEnd - nameStart).toString().toLower();
            // Both <br> and </br> become a break, and neither counts as dropped.
            if (name == u"br") {
                out.lineBreak();
                continue;
            }
            // An embedded picture is left to the readers and does not count as dropped; any other
            // <img> does.
            if (name == u"img" && isEmbeddedPicture(tag)) continue;
            dropped = true;
            if (name == u"script" || name == u"style") {
                // On an opening tag, everything up to the end of the matching close tag is
                // skipped, so script or style text never appears; with no close tag the rest of
                // the text goes. A lone closing tag is just dropped.
                if (!closing) {
                    const qsizetype close =
                        html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
                    i = close < 0 ? n : tagEnd(html, close);
                }
                continue;
            }
            // Nesting is counted and kept at zero or above, so a stray </pre> does not make later
            // text preformatted.
            if (name == u"pre") preDepth = std::max(0, preDepth + (closing ? -1 : 1));
            if (isBlock(name)) {
                out.blockBoundary();
            } else if (name == u"td" || name == u"th") {
                // Table cells are not blocks: cells of a row come out parted by one blank.
                out.blank();
            }
            continue;
        }
        if (c == u'&') {
            // Decoded text goes in as content, not as a blank or break, so "&#32;" and "&#10;"
            // survive where a typed blank or line end would fold. plainToHtml depends on this.
            const QString decoded = decodeReference(html, i);
            if (!decoded.isNull()) {
                out.content(decoded);
                continue;
            }
        }
        if (isHtmlSpace(c)) {
            if (preDepth > 0 && (c == u'\n' || c == u'\r')) {
                // In preformatted text every line end is a line break.
                if (c == u'\r' && i + 1 < n && html[i + 1] == u'\n') ++i;
                out.lineBreak();
            } else if (preDepth > 0) {
                // In <pre> a blank or tab is kept as content, one character at a time.
                out.content(QStringView(html).mid(i, 1));
            } else {
                out.blank();
            }
            ++i;
            continue;
        }
        // A run of ordinary characters goes in at once.
        qsizetype run = i + 1;
        // The run stops at each character the loop handles on its own: '<', '&' and blanks.
        while (run < n && html[run] != u'<' && html[run] != u'&' && !isHtmlSpace(html[run])) {
            ++run;
        }
        out.content(QStringView(html).mid(i, run - i));
        i = run;
    }
    if (markupDropped) *markupDropped = dropped;
    return out.take();
}

QString htmlToPlain(const QString& html) { return htmlToPlain(html, nullptr); }

QString plainToHtml(const QString& plain) {
    const qsizetype n = plain.size();
    // Line breaks after the last other character: a browser would not show
    // them, and HtmlToPlain drops trailing breaks made by tags.
    qsizetype lastContent = n - 1;
    // The index of the last character that is neither CR nor LF, or -1 when there is none. CRLF
    // pairs after it go as references, not as <br>.
    while (lastContent >= 0 && (plain[lastContent] == u'\r' || plain[lastContent] == u'\n')) {
        --lastContent;
    }
    // Written through a pointer: this runs over every text of an export.
    // No character takes more than six ("&#127;").
    QString html(6 * n, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(html.data());
    char16_t* to = begin;
    const auto put = [&to](std::u16string_view s) { to = std::copy(s.begin(), s.end(), to); };
    const auto* const from = reinterpret_cast<const char16_t*>(plain.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = from[i];
        // Characters above '>' need no escaping and are copied, the common case; DEL alone goes as
        // a reference.
        if (c > u'>') {
            if (c == 0x7F) {
                put(u"&#127;");
            } else {
                *to++ = c;
            }
        } else if (c == u'\r' && i + 1 < n && from[i + 1] == u'\n' && i < lastContent) {
            // Only a full CRLF before the last content becomes <br>. A trailing pair, or a lone CR
            // or LF, falls to the control-character branch: "a\r\n" gives "a&#13;&#10;".
            put(u"<br>");
            ++i;
        } else if (c == u' ') {
            // A blank folds at the text's ends or next to another blank, tab or line end: "a  b"
            // gives "a&#32;&#32;b", while "a b" keeps its plain space.
            const bool folds =
                i == 0 || i + 1 == n || isHtmlSpace(from[i - 1]) || isHtmlSpace(from[i + 1]);
            if (folds) {
                put(u"&#32;");
            } else {
                *to++ = c;
            }
        } else if (c == u'&') {
            put(u"&amp;");
        } else if (c == u'<') {
            put(u"&lt;");
        } else if (c == u'>') {
            put(u"&gt;");
        } else if (c < 0x20) {
            // Control characters go as one- or two-digit decimal references: tab gives "&#9;", CR
            // gives "&#13;".
            put(u"&#");
            if (c >= 10) *to++ = static_cast<char16_t>(u'0' + c / 10);
            *to++ = static_cast<char16_t>(u'0' + c % 10);
            *to++ = u';';
        } else {
            *to++ = c;
        }
    }
    // Cuts the buffer to what was written; the 6*n reserve is only an upper bound.
    html.truncate(to - begin);
    return html;
}

}  // namespace interchange::bank
