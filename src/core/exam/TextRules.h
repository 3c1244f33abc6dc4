// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

namespace exam {

// Text rules shared by every window: numbers typed into boxes, trimming,
// rounding and the percent format.
namespace text {

// The leading decimal number of a text, blanks before it skipped; 0 when the
// text does not begin with a number ("12abc" is 12, "1e1" is 10).
double numericValue(const QString& s);

// True when the text, blanks around it aside, is one decimal number: optional
// sign, digits with at most one decimal point, optional exponent.
bool isNumeric(const QString& s);

// Rounds to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// A fraction as its value times 100 with two decimals and "%" (0.7 -> "70.00%"),
// as files and the command line write it in every language.
QString percentFormat(double fraction);

// The same percent as a window shows it: the number in the format of the
// user's locale, the sign as the language writes it ("70.00%", "70,00 %").
QString percentShown(double fraction);

// Removes trailing blanks (spaces) only; leading blanks stay.
QString trimRight(const QString& s);

// What a text box or label shows of a stored field: the text up to its first
// zero character, as a never-written field holds zero bytes.
QString forDisplay(const QString& s);

// Multi-line boxes hold "\n"; exam files from elsewhere hold "\r\n" line breaks.
QString toBoxText(const QString& stored);
QString fromBoxText(const QString& boxText);

}  // namespace text

}  // namespace exam
