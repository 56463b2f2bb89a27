// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "instrument/settingqueries.h"

#include <QByteArrayList>

namespace SettingQueries {

namespace {

// One keyword of a command header against its pattern ("PROBe"): the whole long form, or the
// short form of its upper-case letters and digits, in any letter case.
bool keywordMatches(const QByteArray &keyword, const QByteArray &pattern)
{
    QByteArray shortForm;
    for (const char c : pattern) {
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            shortForm += c;
    }
    const QByteArray upper = keyword.toUpper();
    return upper == pattern.toUpper() || upper == shortForm;
}

bool headerMatches(const QByteArray &header, const QByteArray &pattern)
{
    const QByteArrayList keywords = header.split(':');
    const QByteArrayList patterns = pattern.split(':');
    if (keywords.size() != patterns.size())
        return false;
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        if (!keywordMatches(keywords.at(i), patterns.at(i)))
            return false;
    }
    return true;
}

} // namespace

const QList<QByteArray> &all()
{
    static const QList<QByteArray> queries = {
        QByteArrayLiteral(":CH1:PROBe?"),
        QByteArrayLiteral(":CH1:OFFSet?"),
        QByteArrayLiteral(":CH1:INVErse?"),
        QByteArrayLiteral(":CH2:PROBe?"),
        QByteArrayLiteral(":CH2:OFFSet?"),
        QByteArrayLiteral(":CH2:INVErse?"),
        QByteArrayLiteral(":TRIGger:SINGle:SWEep?"),
        QByteArrayLiteral(":FUNC?"),
        QByteArrayLiteral(":FUNCtion:AMPLitude?"),
        QByteArrayLiteral(":FUNCtion:FREQuency?"),
        QByteArrayLiteral(":FUNCtion:OFFSet?"),
        QByteArrayLiteral(":FUNCtion:WIDTh?"),
        QByteArrayLiteral(":CHAN?"),
    };
    return queries;
}

bool isQuery(const QByteArray &command)
{
    return command.contains('?');
}

std::optional<QByteArray> queryForCommand(const QByteArray &command)
{
    if (isQuery(command))
        return std::nullopt;
    QByteArray header = command.trimmed();
    const qsizetype blank = header.indexOf(' ');
    if (blank >= 0)
        header.truncate(blank);
    if (header.startsWith(':'))
        header.remove(0, 1);
    if (header.isEmpty())
        return std::nullopt;

    // The patterns in long form: ":FUNC?" stands for "FUNCtion", ":CHAN?" for "CHANnel".
    static const QList<QByteArray> patterns = {
        QByteArrayLiteral("CH1:PROBe"),
        QByteArrayLiteral("CH1:OFFSet"),
        QByteArrayLiteral("CH1:INVErse"),
        QByteArrayLiteral("CH2:PROBe"),
        QByteArrayLiteral("CH2:OFFSet"),
        QByteArrayLiteral("CH2:INVErse"),
        QByteArrayLiteral("TRIGger:SINGle:SWEep"),
        QByteArrayLiteral("FUNCtion"),
        QByteArrayLiteral("FUNCtion:AMPLitude"),
        QByteArrayLiteral("FUNCtion:FREQuency"),
        QByteArrayLiteral("FUNCtion:OFFSet"),
        QByteArrayLiteral("FUNCtion:WIDTh"),
        QByteArrayLiteral("CHANnel"),
    };
    for (qsizetype i = 0; i < patterns.size(); ++i) {
        if (headerMatches(header, patterns.at(i)))
            return all().at(i);
    }
    return std::nullopt;
}

} // namespace SettingQueries
