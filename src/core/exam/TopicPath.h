// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <optional>

namespace exam {

// A question's topic: a path of one or more levels, the top first, as in
// "Commission's Rules" > "Purpose and permissible use". A question has at most
// one; an empty path means none.
//
// Files and the command line write a path in file form: the levels joined by
// "/", a "/" inside a level doubled ("Input//Output" is one level). Windows
// show the levels joined by " › ".
class TopicPath {
  public:
    TopicPath() = default;
    // Each level trimmed; empty levels are left out.
    explicit TopicPath(const QStringList& levels);

    // The path a file-form text names. Levels are trimmed and empty ones left
    // out, so a text of blanks and slashes alone is no topic.
    static TopicPath fromFileForm(const QString& text);
    QString fileForm() const;
    QString shown() const;

    const QStringList& levels() const { return levels_; }
    int depth() const { return static_cast<int>(levels_.size()); }
    bool isEmpty() const { return levels_.isEmpty(); }
    // The path of its first `depth` levels (all of it when it has fewer).
    TopicPath prefix(int depth) const;
    // True when this path is `node` or lies under it; every path lies under
    // the empty one.
    bool isUnder(const TopicPath& node) const;

    friend bool operator==(const TopicPath&, const TopicPath&) = default;
    // Level by level, so that a parent sorts before its children.
    friend bool operator<(const TopicPath& a, const TopicPath& b) { return a.levels_ < b.levels_; }
    // For a hash keyed by path: an exam's questions share few topics, which a
    // hash finds without comparing level by level.
    friend size_t qHash(const TopicPath& path, size_t seed = 0) {
        return qHashRange(path.levels_.begin(), path.levels_.end(), seed);
    }

  private:
    QStringList levels_;
};

// A level as file form writes it: every "/" doubled.
QString escapedLevel(const QString& level);

}  // namespace exam
