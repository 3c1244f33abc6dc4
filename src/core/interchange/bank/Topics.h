// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "core/exam/TopicPath.h"

// Topics as the formats carry them: the category paths of GIFT and Moodle
// XML, and the writers' list of each question's topic.
namespace interchange::bank {

// The topic a category path names, as in "$course$/top/Default for Biology/
// Cells//Tissue". The path is split in file form ("//" is a slash inside a
// level); then a leading context ("$course$", "$module$", "$system$", any
// "$...$"), a "top" and a "Default for ..." level are dropped, each where it
// stands first, in that order. The rest is the topic; nothing left is none.
exam::TopicPath topicOfCategory(const QString& category);

// The category path a writer gives a topic: "$course$/top/" and the topic in
// file form, or "$course$/top" for none, which topicOfCategory reads back.
QString categoryOf(const exam::TopicPath& topic);

// The topic of question `index` in a writer's list, parallel to the
// questions; none where the list stops short (an empty list: no topics).
const exam::TopicPath& topicAt(const std::vector<exam::TopicPath>& topics, std::size_t index);

}  // namespace interchange::bank
