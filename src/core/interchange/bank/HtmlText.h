// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// HTML as question banks carry it, and back. The two directions are made for
// each other: HtmlToPlain(PlainToHtml(text)) == text for every text.
namespace interchange::bank {

// HTML as the formats carry it, as plain text: tags dropped, <br> and block
// ends as "\r\n", entities decoded.
QString htmlToPlain(const QString& html);

// As HtmlToPlain(html), and tells whether markup that plain text cannot keep
// was dropped: any tag but a line break, or a picture embedded beside the
// text (an <img> whose source starts with "@@PLUGINFILE@@/"), which the
// readers take separately. Entities and line breaks lose nothing.
QString htmlToPlain(const QString& html, bool* markupDropped);

// Plain text as HTML that HtmlToPlain reads back exactly: "&", "<" and ">"
// escaped; "\r\n" as <br>, except line breaks at the end, which a browser
// would not show and HtmlToPlain drops, so they go as character references;
// every blank a browser would fold or drop (at a line's ends, next to another
// blank), tabs, lone CR or LF and control characters as character
// references, which HtmlToPlain keeps as they are.
QString plainToHtml(const QString& plain);

}  // namespace interchange::bank
