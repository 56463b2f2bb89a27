// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A CSV reader that splits a line the way spreadsheets and common CSV libraries do, comment
// lines included (a spreadsheet knows no comments): RFC 4180 fields, a field that starts
// with a double quote runs to its closing quote with doubled quotes read as one, and what
// follows a closing quote up to the next separator is taken into the field as it stands (the
// lenient reading most readers share). The separator is a comma, or a semicolon as
// spreadsheets set to many European languages use.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace SpreadsheetCsv {

inline QStringList splitLine(QStringView line, QChar separator = QLatin1Char(','))
{
    QStringList fields;
    QString field;
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (;;) {
        field.clear();
        if (i < n && line.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (line.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i; // the closing quote
                    break;
                }
                field += line.at(i++);
            }
        }
        while (i < n && line.at(i) != separator)
            field += line.at(i++);
        fields << field;
        if (i >= n)
            break;
        ++i; // the separator
    }
    return fields;
}

} // namespace SpreadsheetCsv
