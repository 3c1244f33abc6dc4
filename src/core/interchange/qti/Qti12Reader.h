// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLatin1StringView>
#include <QString>

#include "core/interchange/qti/Source.h"

class QXmlStreamReader;

// QTI 1.2 items (a questestinterop file) as questions: an item of one choice
// response (multiple choice, true or false, multiple answers) or one text
// response with its accepted values, its kind told by the platform's
// metadata where it names one. Every other item is skipped with a note that
// names it.
namespace interchange::qti {

// The metadata field of an assessment that marks its section titles as topic
// paths in file form: the mark of the packages this program writes.
inline constexpr QLatin1StringView kTopicsLabel{"quandrel_topics", sizeof("quandrel_topics") - 1};
inline constexpr QLatin1StringView kTopicsAsPaths{"file-form", sizeof("file-form") - 1};
// The At least of a topic's Per run, in the packages this program writes: an
// element of the selection's extension, beside the Per run's selection number.
inline constexpr QLatin1StringView kAtLeastElement12{"quandrel_at_least",
                                                     sizeof("quandrel_at_least") - 1};

class Qti12Reader {
  public:
    explicit Qti12Reader(Source& source) : source_(source) {}

    // Reads every item of the questestinterop whose start tag `xml` stands on.
    void read(QXmlStreamReader& xml);

  private:
    void mapItem(const xml::Node& item, const QString& label);

    Source& source_;
};

}  // namespace interchange::qti
