// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/AnswerCoding.h"

#include "core/exam/TextRules.h"

namespace answer {

int TypeNumber(const QString& qtype) {
    for (int i = 0; i < static_cast<int>(kTypeCodes.size()); ++i) {
        if (kTypeCodes[i] == qtype) return i;
    }
    return -1;
}

QString TypeCode(int typeNumber) {
    return typeNumber >= 0 && typeNumber < static_cast<int>(kTypeCodes.size())
               ? kTypeCodes[typeNumber]
               : QString();
}

QString Letter(int index) { return QString(QChar(u'A' + index)); }

QString Encode(const QString& qtype, const Screen& screen, const QString& previous) {
    QString out = previous;
    switch (TypeNumber(qtype)) {
        case 0:
            for (int k = 0; k < 5; ++k) {
                if (screen.options[k]) out = Letter(k);
            }
            break;
        case 1:
            out.clear();
            for (int k = 0; k < 5; ++k) {
                if (screen.checks[k]) out += Letter(k);
            }
            break;
        case 2:
            out = text::TrimRight(screen.fill);
            break;
        case 3:
            out.clear();
            if (screen.tfFalse) out = QStringLiteral("F");
            if (screen.tfTrue) out = QStringLiteral("T");
            break;
        default:
            break;
    }
    return out;
}

Screen Decode(const QString& qtype, const QString& given) {
    Screen s;
    switch (TypeNumber(qtype)) {
        case 0:
            for (int k = 0; k < 5; ++k) {
                if (given == Letter(k)) s.options[k] = true;
            }
            break;
        case 1:
            for (QChar c : given.left(5)) {
                if (c >= u'A' && c <= u'E') s.checks[c.unicode() - u'A'] = true;
            }
            break;
        case 2:
            s.fill = text::TrimRight(given);
            break;
        case 3: {
            const QString a = text::TrimRight(given);
            if (a == QStringLiteral("F")) s.tfFalse = true;
            if (a == QStringLiteral("T")) s.tfTrue = true;
            break;
        }
        default:
            break;
    }
    return s;
}

}  // namespace answer
