// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "core/interchange/xml/XmlWriter.h"

namespace {

using interchange::xml::XmlWriter;
using namespace Qt::StringLiterals;

struct Text {
    const char* name;
    QString written;
    QString read;  // what a reader gets back
};

class XmlTexts : public ::testing::TestWithParam<Text> {};

// Each text as an attribute's value and as an element's content, read back
// by Qt's reader.
TEST_P(XmlTexts, ReadBackAsWrittenInAttributesAndContent) {
    const Text& t = GetParam();
    XmlWriter xml;
    xml.declaration();
    xml.start("r"_L1).attribute("a"_L1, t.written).text(t.written);
    QXmlStreamReader reader(xml.finish());
    ASSERT_EQ(reader.readNext(), QXmlStreamReader::StartDocument);
    ASSERT_EQ(reader.readNext(), QXmlStreamReader::StartElement);
    EXPECT_EQ(reader.attributes().value("a"_L1).toString(), t.read);
    EXPECT_EQ(reader.readElementText(), t.read);
    while (!reader.atEnd()) reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlTexts,
    ::testing::Values(Text{"Plain", u"plain text"_s, u"plain text"_s},
                      Text{"Markup", u"<a href=\"x\">&amp; 'y' > z"_s,
                           u"<a href=\"x\">&amp; 'y' > z"_s},
                      Text{"LineEnds", u"one\r\ntwo\rthree\nfour"_s, u"one\r\ntwo\rthree\nfour"_s},
                      Text{"Blanks", u"  tab\there  "_s, u"  tab\there  "_s},
                      Text{"Accents", u"Größe – ✓ ½"_s, u"Größe – ✓ ½"_s},
                      Text{"BeyondTheBmp", u"face 😀 end"_s, u"face 😀 end"_s},
                      Text{"Empty", QString(), QString()},
                      // What XML cannot hold comes back as the replacement character.
                      Text{"Control", u"a\u0001b\u001Fc"_s, u"a\uFFFDb\uFFFDc"_s},
                      Text{"LoneSurrogate", u"x"_s + QChar(0xD800) + u"y"_s, u"x\uFFFDy"_s},
                      Text{"NonCharacter", u"x"_s + QChar(0xFFFF), u"x\uFFFD"_s}),
    [](const ::testing::TestParamInfo<Text>& info) { return std::string(info.param.name); });

TEST(XmlWriter, IndentsElementsButNotTextOrMixedContent) {
    XmlWriter xml;
    xml.declaration();
    xml.start("root"_L1).attribute("n"_L1, 7);
    xml.start("list"_L1).element("item"_L1, u"one").start("empty"_L1).end().end();
    xml.startMixed("p"_L1).text(u"a").start("br"_L1).end().text(u"b").end();
    EXPECT_EQ(xml.finish(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<root n=\"7\">\n"
              "  <list>\n"
              "    <item>one</item>\n"
              "    <empty/>\n"
              "  </list>\n"
              "  <p>a<br/>b</p>\n"
              "</root>\n");
}

// Comments stand where an element would; a CDATA section keeps its text
// as written and its element on one line; quotes in text go as references
// only when asked for.
TEST(XmlWriter, PlacesCommentsAndCdataAsElementsAndText) {
    XmlWriter xml;
    xml.declaration();
    xml.start("root"_L1).comment(u" one ").start("t"_L1).cdata(u"<b>\"x\"</b> ä").end();
    xml.element("q"_L1, u"\"y\"").escapeQuotesInText().element("q"_L1, u"\"y\"");
    xml.start("e"_L1).cdata(QString()).end();
    EXPECT_EQ(xml.finish(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<root>\n"
              "  <!-- one -->\n"
              "  <t><![CDATA[<b>\"x\"</b> \xC3\xA4]]></t>\n"
              "  <q>\"y\"</q>\n"
              "  <q>&quot;y&quot;</q>\n"
              "  <e><![CDATA[]]></e>\n"
              "</root>\n");
}

// A document written as its start, parts written apart (as on other
// threads) and its end is the document written in one go.
TEST(XmlWriter, PartsMakeTheSameDocumentAsOneWriter) {
    const auto head = [](XmlWriter& xml) {
        xml.declaration();
        xml.start("a"_L1).start("b"_L1).attribute("id"_L1, u"x");
    };
    const auto items = [](XmlWriter& xml, int from, int to) {
        for (int i = from; i < to; ++i) xml.start("c"_L1).attribute("i"_L1, i).text(u"t").end();
    };

    XmlWriter whole;
    head(whole);
    items(whole, 0, 5);
    const QByteArray expected = whole.finish();

    XmlWriter outer;
    head(outer);
    QByteArray pieced = outer.takeWritten();
    XmlWriter first(64, outer.depth());
    XmlWriter second(64, outer.depth());
    items(first, 0, 2);
    items(second, 2, 5);
    pieced += first.finish() + second.finish() + outer.finish();
    EXPECT_EQ(pieced, expected);
}

}  // namespace
