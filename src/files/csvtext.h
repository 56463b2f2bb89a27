// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QString>

// Texts from outside the program (the instrument's identity and header texts, its answers,
// file names) in a CSV file that a spreadsheet may open. A spreadsheet runs a cell that
// starts with '=', '+', '-' or '@' as a formula, and any USB device that answers to the
// instrument's IDs could plant one. So wherever a reader could split a field out of such a
// text (its start, and after every comma or semicolon in it: readers split at either) and the
// field would start with one of those characters (or a quote, which would open a quoted field
// that starts with one), a single quote is put in front: the usual mark that says "text".
// Control characters (tab and carriage return among them) are replaced, so no text can leave
// its line or its field. Nothing else of the text changes. Numbers the program computes are
// never passed through here: "-0.04" stays a number.
namespace CsvText {

// A whole field: guarded as above, then quoted as RFC 4180 asks when it holds a comma, a
// semicolon or a quote.
QString outsideField(const QString &text);

// A text inside a "#" comment line: always in double quotes (so an empty text is visible),
// inner quotes doubled, guarded as above. A spreadsheet splits comment lines at their commas
// too, so each place inside the text where it would is guarded.
QString outsideInComment(const QString &text);

// True when a field that a reader split out of a file would be taken for a formula.
bool startsLikeFormula(QStringView field);

} // namespace CsvText
