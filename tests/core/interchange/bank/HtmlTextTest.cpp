// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/exam/Codepage.h"
#include "core/interchange/bank/HtmlText.h"

namespace {

using interchange::bank::htmlToPlain;
using interchange::bank::plainToHtml;

struct HtmlCase {
    const char* html;
    const char* plain;
    bool dropped;  // markup plain text cannot keep
};

void PrintTo(const HtmlCase& c, std::ostream* os) { *os << c.html; }

class HtmlToPlainTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlToPlainTest, ReadsHtmlAsABrowserShowsIt) {
    bool dropped = !GetParam().dropped;
    EXPECT_EQ(htmlToPlain(QString::fromUtf8(GetParam().html), &dropped),
              QString::fromUtf8(GetParam().plain));
    EXPECT_EQ(dropped, GetParam().dropped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlToPlainTest,
    ::testing::Values(
        HtmlCase{"plain words", "plain words", false},
        // Tags go; line breaks and block ends break the line, blocks only once
        // and never at the start or the end.
        HtmlCase{"<p>What is <b>2+2</b>?</p>", "What is 2+2?", true},
        HtmlCase{"one<br>two<BR/>three<br />four", "one\r\ntwo\r\nthree\r\nfour", false},
        HtmlCase{"<p>one</p><p>two</p>\n<div>three</div>", "one\r\ntwo\r\nthree", true},
        HtmlCase{"<ul><li>a</li><li>b</li></ul>", "a\r\nb", true},
        HtmlCase{"<h1>T</h1><h6>t</h6>x", "T\r\nt\r\nx", true},
        HtmlCase{"<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>", "1 2\r\n3",
                 true},
        HtmlCase{"<p>a<br><br>b</p>", "a\r\n\r\nb", true}, HtmlCase{"<br>a", "\r\na", false},
        HtmlCase{"a<br><br>", "a", false}, HtmlCase{"<p>a</p><p></p><p></p>", "a", true},
        // Blanks fold as a browser folds them.
        HtmlCase{"  a \n\t b  ", "a b", false}, HtmlCase{"<p> a </p> <p> b </p>", "a\r\nb", true},
        HtmlCase{"a <br> b", "a\r\nb", false},
        // Entities: named, decimal, hexadecimal; Windows-1252's range as the
        // code page's characters; what is no reference stays as written.
        HtmlCase{"&lt;a&gt; &amp; &quot;b&quot; &apos;c&apos;", "<a> & \"b\" 'c'", false},
        HtmlCase{"x&nbsp;y", "x\u00a0y", false},
        HtmlCase{"&eacute;&Eacute;&yuml;&iexcl;&euro;&trade;&hellip;&mdash;&alpha;&Omega;&hearts;",
                 "éÉÿ¡€™…—αΩ♥", false},
        HtmlCase{"&#65;&#x42;&#X43;&#150;&#128;&#x1F600;", "ABC–€😀", false},
        HtmlCase{"&#0;&#xD800;&#99999999;", "\ufffd\ufffd\ufffd", false},
        HtmlCase{"AT&T &unknown; &amp &#; &#x;", "AT&T &unknown; &amp &#; &#x;", false},
        HtmlCase{"&#32;&#32;a&#13;&#10;", "  a\r\n", false},
        // Comments, scripts and styles show nothing.
        HtmlCase{"a<!-- note -->b<script>if (x < y) z();</script>c<style>p{}</style>d", "abcd",
                 true},
        // A "<" that starts no tag is text; quoted attributes may hold ">".
        HtmlCase{"1 < 2 <= 3", "1 < 2 <= 3", false},
        HtmlCase{"<a title=\"x > y\" href='z'>link</a>", "link", true},
        HtmlCase{"cut <b", "cut", true},
        // Preformatted text keeps its blanks and lines.
        HtmlCase{"<pre>a  b\n c</pre>", "a  b\r\n c", true},
        // Pictures embedded beside the text are taken apart; others are lost.
        HtmlCase{"Look:<br><img src=\"@@PLUGINFILE@@/map.png\" alt=\"\">", "Look:", false},
        HtmlCase{"Look: <img src=\"https://example.org/map.png\">", "Look:", true}));

// Texts as the editor holds them, with everything HTML folds, drops or
// treats as markup.
const char* const kPlainTexts[] = {
    "",
    "What is 2+2?",
    "Line one\r\nLine two\r\n\r\nLine four",
    "\r\nstarts with a line break",
    "ends with line breaks\r\n\r\n",
    "\r\n",
    " leading, trailing ",
    "two  blanks,   three, and\ta tab",
    "a\r\n b \r\nc",
    "lone\rCR and lone\nLF",
    "<b>not bold</b> & &amp; &lt; \"quoted\" 'single' ]]> {braces} \\ :colon",
    "\x01\x02\x1f\x7f control characters",
    "\u00a0non-breaking\u00a0blanks\u00a0",
    "<!-- not a comment --> <br> <p>",
};

TEST(PlainToHtml, HtmlToPlainReadsItBackExactly) {
    for (const char* text : kPlainTexts) {
        const QString plain = QString::fromUtf8(text);
        bool dropped = true;
        const QString html = plainToHtml(plain);
        EXPECT_EQ(htmlToPlain(html, &dropped), plain) << text << "\n" << html.toStdString();
        EXPECT_FALSE(dropped) << text;
    }
}

TEST(PlainToHtml, EveryCodePageCharacterSurvives) {
    QString all;
    for (int b = 1; b < 256; ++b) all += exam::codepage::decodeByte(static_cast<unsigned char>(b));
    EXPECT_EQ(htmlToPlain(plainToHtml(all)), all);
}

TEST(PlainToHtml, KeepsOrdinaryTextReadableAndBreaksLinesAsHtml) {
    EXPECT_EQ(plainToHtml(QStringLiteral("Tom & Jerry <3")),
              QStringLiteral("Tom &amp; Jerry &lt;3"));
    EXPECT_EQ(plainToHtml(QStringLiteral("one\r\ntwo")), QStringLiteral("one<br>two"));
    EXPECT_EQ(plainToHtml(QStringLiteral(" a  b\r\n")),
              QStringLiteral("&#32;a&#32;&#32;b&#13;&#10;"));
}

}  // namespace
