// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/bank/Topics.h"

#include <QStringList>

namespace interchange::bank {

namespace {

bool isContext(const QString& level) {
    // Any level of two or more characters that starts and ends with "$" is a context, "$$"
    // included.
    return level.size() >= 2 && level.startsWith(u'$') && level.endsWith(u'$');
}

// Moodle names a course's own category "Default for" and the course.
bool isDefaultCategory(const QString& level) {
    // The words must stand alone or be followed by a space, so "Default forms" is kept as a topic.
    return level == u"Default for" || level.startsWith(QLatin1StringView("Default for "));
}

}  // namespace

exam::TopicPath topicOfCategory(const QString& category) {
    // "$course$/top/Default for Biology/Cells" leaves only "Cells". Each step looks at whatever
    // stands first after the one before it, so in "top/$course$" only "top" is dropped.
    QStringList levels = exam::TopicPath::fromFileForm(category).levels();
    if (!levels.isEmpty() && isContext(levels.front())) levels.removeFirst();
    if (!levels.isEmpty() && levels.front() == u"top") levels.removeFirst();
    if (!levels.isEmpty() && isDefaultCategory(levels.front())) levels.removeFirst();
    return exam::TopicPath(levels);
}

QString categoryOf(const exam::TopicPath& topic) {
    static const QString kTop = QStringLiteral("$course$/top");
    return topic.isEmpty() ? kTop : kTop + u'/' + topic.fileForm();
}

const exam::TopicPath& topicAt(const std::vector<exam::TopicPath>& topics, std::size_t index) {
    // The empty path is static, so the returned reference stays valid after the call.
    static const exam::TopicPath kNone;
    return index < topics.size() ? topics[index] : kNone;
}

}  // namespace interchange::bank
