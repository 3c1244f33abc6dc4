// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/interchange/bank/Topics.h"

namespace {

using exam::TopicPath;
using interchange::bank::categoryOf;
using interchange::bank::topicOfCategory;

// A category path and the levels of the topic it names ("" for none).
struct CategoryCase {
    const char* category;
    QStringList levels;
};

void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.category; }

class CategoryPathTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryPathTest, NamesTheTopicBelowMoodlesOwnLevels) {
    EXPECT_EQ(topicOfCategory(QString::fromUtf8(GetParam().category)).levels(), GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryPathTest,
    ::testing::Values(CategoryCase{"Biology/Cells", {"Biology", "Cells"}},
                      // Each of Moodle's own levels is dropped where it stands first, in order.
                      CategoryCase{"$course$/top/Biology", {"Biology"}},
                      CategoryCase{"$module$/top/Biology", {"Biology"}},
                      CategoryCase{"$system$/Biology", {"Biology"}},
                      CategoryCase{"$cat1$/top/Default for Biology 101/Cells", {"Cells"}},
                      CategoryCase{"top/Default for Biology/Cells/Tissue", {"Cells", "Tissue"}},
                      CategoryCase{"Default for Biology/Cells", {"Cells"}},
                      // Only once, and only at the start.
                      CategoryCase{"$course$/top/top/Cells", {"top", "Cells"}},
                      CategoryCase{"$course$/top/$course$", {"$course$"}},
                      CategoryCase{"Cells/top/Default for X", {"Cells", "top", "Default for X"}},
                      CategoryCase{"$course$/Default for X/top", {"top"}},
                      CategoryCase{"Default for X/Default for Y", {"Default for Y"}},
                      // "//" is a slash inside a level, read from the left; blanks around a
                      // level go.
                      CategoryCase{"$course$/top/Input//Output/ Disks ", {"Input/Output", "Disks"}},
                      CategoryCase{"$course$/top//Cells", {"top/Cells"}},
                      // Nothing left is no topic.
                      CategoryCase{"$course$/top", {}},
                      CategoryCase{"$course$/top/Default for Biology", {}}, CategoryCase{"", {}},
                      CategoryCase{"  /  ", {}},
                      // A "$" alone, or a level that only starts with one, is no context.
                      CategoryCase{"$/Cells", {"$", "Cells"}},
                      CategoryCase{"$price/Cells", {"$price", "Cells"}}));

TEST(CategoryPath, AWrittenCategoryReadsBackAsItsTopic) {
    for (const TopicPath& topic :
         {TopicPath(), TopicPath({"Cells"}), TopicPath({"Input/Output", "Disks"}),
          TopicPath({"top", "$course$"})}) {
        EXPECT_EQ(topicOfCategory(categoryOf(topic)), topic) << categoryOf(topic).toStdString();
    }
    EXPECT_EQ(categoryOf(TopicPath({"Input/Output", "Disks"})),
              QStringLiteral("$course$/top/Input//Output/Disks"));
}

}  // namespace
