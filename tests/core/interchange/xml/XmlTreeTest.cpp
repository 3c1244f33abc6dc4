// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "core/interchange/xml/XmlTree.h"

namespace {

using namespace interchange::xml;

// <all> keeps every text, <none> none, <layout> all but blank runs, <gone> is
// left out; any other element folds a blank run with a line end to a blank.
Kind KindOf(QStringView name) {
    if (name == u"all") return {true, Text::All};
    if (name == u"none") return {true, Text::None};
    if (name == u"layout") return {true, Text::NoLayout};
    if (name == u"gone") return {false, Text::All};
    return {true, Text::Folded};
}

// The root of `document`, read as a tree; `whole` says whether it was.
Node Read(const QByteArray& document, Limits limits, bool* whole = nullptr) {
    QXmlStreamReader xml;
    startReading(xml, document);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
    }
    TreeReader tree(KindOf, limits);
    Node root;
    const bool read = tree.read(xml, root, static_cast<int>(xml.lineNumber()));
    if (whole) *whole = read;
    return root;
}

// Each text rule keeps what it says, at every depth below an element that
// keeps all.
TEST(XmlTree, KeepsTextByTheElementsKind) {
    const Node root = Read(
        "<layout>\n <none> x <all> a <p>b\n</p><none> c </none></all></none>\n"
        " <p>d<i/>\n  <i/></p><gone>e</gone> <layout>f \n</layout></layout>",
        Limits{});
    EXPECT_EQ(root.allText(), QStringLiteral(" a b\n c d f \n"));
    EXPECT_EQ(root.first(u"all")->ownText(), QStringLiteral(" a "));
    EXPECT_EQ(root.first(u"p")->line, 2);
    EXPECT_EQ(root.all(u"p").size(), 2u);
    EXPECT_EQ(root.childrenNamed(u"p").size(), 1u);
    EXPECT_EQ(root.first(u"gone"), nullptr);
}

// Elements past the depth are read through, their text kept by an element
// around them that keeps all; more elements than the limit, or the
// entities of a "billion laughs", do not make a whole tree.
TEST(XmlTree, KeepsItsLimits) {
    const Node shallow = Read("<r><all>a<p>b<p>c<p>d</p></p></p></all><p/></r>",
                              Limits{.depth = 3, .elements = 100});
    EXPECT_EQ(shallow.first(u"all")->allText(), QStringLiteral("abcd"));
    EXPECT_EQ(shallow.first(u"all")->all(u"p").size(), 1u);

    bool whole = true;
    Read("<r><p/><p/><p/></r>", Limits{.depth = 64, .elements = 2}, &whole);
    EXPECT_FALSE(whole);
    Read("<r><p/><p/></r>", Limits{.depth = 64, .elements = 2}, &whole);
    EXPECT_TRUE(whole);

    QByteArray laughs = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaaaaaaaa\">";
    for (char e = 'b'; e <= 'f'; ++e) {
        laughs += QByteArray("<!ENTITY ") + e + " \"" + QByteArray("&") + char(e - 1) + ";";
        laughs += QByteArray(QByteArray("&") + char(e - 1) + ";").repeated(15) + "\">";
    }
    Read(laughs + "]><r><all>&f;</all></r>", Limits{}, &whole);
    EXPECT_FALSE(whole);
}

}  // namespace
