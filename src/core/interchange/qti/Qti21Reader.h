// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLatin1StringView>
#include <QString>

#include "core/interchange/qti/Source.h"

class QXmlStreamReader;

// QTI 2.1 and 2.2 items (assessmentItem) as questions: an item of one choice
// interaction (multiple choice, true or false, multiple answers) or one text
// entry with its accepted values. Every other item is skipped with a note
// that names it.
namespace interchange::qti {

// The At least of a topic's Per run, in the packages this program writes: an
// element of this namespace inside the selection of the topic's section,
// holding the number.
inline constexpr QLatin1StringView kBlueprintNamespace{"urn:quandrel:blueprint",
                                                       sizeof("urn:quandrel:blueprint") - 1};
inline constexpr QLatin1StringView kAtLeastElement{"atLeast", sizeof("atLeast") - 1};

class Qti21Reader {
  public:
    explicit Qti21Reader(Source& source) : source_(source) {}

    // Reads the item whose start tag `xml` stands on, up to its end tag.
    void readItem(QXmlStreamReader& xml);

  private:
    void mapItem(const xml::Node& item, const QString& label);

    Source& source_;
};

}  // namespace interchange::qti
