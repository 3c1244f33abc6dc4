// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/exam/TopicPath.h"

namespace {

using exam::TopicPath;

// fromFileForm splits on single slashes and reads a doubled slash as a literal slash inside a
// level. It trims each level and drops levels left empty. For example, "a///b" reads as "a/" then
// "b", because the first two slashes are one literal slash. "/Rules//" loses its empty first
// level.
TEST(TopicPath, FileFormReadsLevelsAndDoubledSlashes) {
    struct Case {
        const char* text;
        QStringList levels;
    };
    const Case cases[] = {
        {"Rules", {"Rules"}},
        {"Commission's Rules/Purpose and permissible use",
         {"Commission's Rules", "Purpose and permissible use"}},
        {"Input//Output/Ports", {"Input/Output", "Ports"}},
        {"a///b", {"a/", "b"}},
        {" Rules / Purpose ", {"Rules", "Purpose"}},
        {"/Rules//", {"Rules/"}},
        {"Rules//", {"Rules/"}},
        {"a//b//c", {"a/b/c"}},
        {"a/ /b", {"a", "b"}},
        {"", {}},
        {" / ", {}},
    };
    for (const Case& c : cases) {
        const TopicPath path = TopicPath::fromFileForm(QString::fromUtf8(c.text));
        // The text is streamed so that a failing case names itself.
        EXPECT_EQ(path.levels(), c.levels) << c.text;
        // What file form writes reads back as the same path.
        EXPECT_EQ(TopicPath::fromFileForm(path.fileForm()), path) << c.text;
    }
}

// fileForm doubles each slash inside a level and joins the levels with single slashes. shown joins
// them with " › " and leaves inner slashes single.
TEST(TopicPath, WritesFileFormAndShownForm) {
    const TopicPath path({QStringLiteral("Input/Output"), QStringLiteral("Ports")});
    EXPECT_EQ(path.fileForm(), QStringLiteral("Input//Output/Ports"));
    EXPECT_EQ(path.shown(), QStringLiteral("Input/Output \u203A Ports"));
    EXPECT_TRUE(TopicPath().fileForm().isEmpty());
}

TEST(TopicPath, PrefixesAndNodes) {
    // prefix(k) keeps the first k levels; prefix(5) of this three-level path gives the whole path.
    // isUnder holds for the path itself and for the empty path.
    const TopicPath leaf = TopicPath::fromFileForm(QStringLiteral("a/b/c"));
    EXPECT_EQ(leaf.prefix(1), TopicPath::fromFileForm(QStringLiteral("a")));
    EXPECT_EQ(leaf.prefix(5), leaf);
    EXPECT_TRUE(leaf.isUnder(TopicPath::fromFileForm(QStringLiteral("a/b"))));
    EXPECT_TRUE(leaf.isUnder(leaf));
    EXPECT_TRUE(leaf.isUnder(TopicPath()));
    // A level is compared whole: "a/bc" is not under "a/b".
    EXPECT_FALSE(TopicPath::fromFileForm(QStringLiteral("a/bc"))
                     .isUnder(TopicPath::fromFileForm(QStringLiteral("a/b"))));
    // A shorter path is not under a longer one that extends it.
    EXPECT_FALSE(TopicPath::fromFileForm(QStringLiteral("a")).isUnder(leaf));
    // A parent sorts before its children, and they before the next sibling.
    EXPECT_LT(TopicPath::fromFileForm(QStringLiteral("a")), leaf);
    EXPECT_LT(leaf, TopicPath::fromFileForm(QStringLiteral("b")));
}

}  // namespace
