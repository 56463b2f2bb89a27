// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// One SCPI message split into its parts, and the matching of received keywords against the
// instrument's keyword spellings, where upper case marks the short form ("HORIzontal" is
// matched by HORI and HORIZONTAL, in any letter case).

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace emu {

struct ScpiMessage
{
    QList<QByteArray> keywords; // the header's keywords, without colons and question mark
    bool query = false;
    QByteArray argument; // everything after the first blank, trimmed
};

// nullopt for text with no header or with an empty keyword ("::X", ":").
std::optional<ScpiMessage> parseScpiMessage(QByteArrayView text);

bool keywordMatches(QByteArrayView received, QByteArrayView spelling);
// `path` is the keywords' spellings joined by colons: "TRIGger:SINGle:EDGe:LEVel".
bool headerMatches(const QList<QByteArray> &keywords, QByteArrayView path);

} // namespace emu
