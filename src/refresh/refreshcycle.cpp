// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "refresh/refreshcycle.h"

#include "instrument/instrumentfacts.h"
#include "instrument/screenheader.h"
#include "instrument/settingtable.h"

namespace RefreshCycle {

const QList<QByteArray> &commands()
{
    static const QList<QByteArray> queries = {
        QByteArrayLiteral(":DATa:WAVe:SCReen:HEAD?"),
        SettingTable::query(SettingTable::row(SettingTable::Id::HorizontalOffset)),
        QByteArrayLiteral(":DATA:WAVE:SCREen:CH1?"),
        QByteArrayLiteral(":DATA:WAVE:SCREen:CH2?"),
    };
    return queries;
}

Result read(const QList<QByteArray> &answers, const QString &identity, const QDateTime &receivedAt)
{
    const auto answer = [&answers](qsizetype i) {
        return i < answers.size() ? answers.at(i) : QByteArray();
    };
    const QByteArray offsetAnswer = answer(1);
    const QByteArray data1 = answer(2);
    const QByteArray data2 = answer(3);

    Result result;
    result.ch1Size = data1.size();
    result.ch2Size = data2.size();
    if (data1.size() != Instrument::kWaveformAnswerSize ||
        data2.size() != Instrument::kWaveformAnswerSize)
        return result;
    result.snapshot = CycleSnapshot{readScreenHeader(answer(0)),
                                    readHorizontalOffset(offsetAnswer),
                                    data1,
                                    data2,
                                    identity,
                                    receivedAt,
                                    reportedHorizontalOffset(offsetAnswer).has_value(),
                                    answer(0),
                                    offsetAnswer};
    return result;
}

} // namespace RefreshCycle
