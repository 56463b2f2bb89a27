// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Small helpers for looking at the emulated instrument the way the host does: through its
// commands and answers only.

#include "instrumentmodel.h"

#include <QByteArrayList>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtEndian>

#include <vector>

namespace modelprobe {

// Sends each setting; false unless every one is acknowledged with an empty answer.
inline bool applySettings(emu::InstrumentModel &model, const QByteArrayList &commands)
{
    for (const QByteArray &command : commands) {
        const emu::Reply reply = model.handleCommand(command);
        if (reply.kind != emu::Reply::Kind::Answer || !reply.data.isEmpty())
            return false;
    }
    return true;
}

// The channel's 600 samples (channel 1 or 2); empty unless the answer is 604 bytes long.
inline std::vector<int> trace(emu::InstrumentModel &model, int channel)
{
    const emu::Reply reply =
        model.handleCommand(":DATA:WAVE:SCREen:CH" + QByteArray::number(channel) + '?');
    if (reply.data.size() != 604)
        return {};
    std::vector<int> samples;
    samples.reserve(600);
    for (int i = 4; i < reply.data.size(); ++i)
        samples.push_back(qint8(reply.data[i]));
    return samples;
}

// The screen header's JSON object; empty when the answer is not a length prefix followed by
// exactly that much JSON text holding one object.
inline QJsonObject screenHeader(emu::InstrumentModel &model)
{
    const QByteArray answer = model.handleCommand(":DATa:WAVe:SCReen:HEAD?").data;
    if (answer.size() < 4 || qFromLittleEndian<quint32>(answer.constData()) != answer.size() - 4)
        return {};
    return QJsonDocument::fromJson(answer.mid(4)).object();
}

// A member by path, "CHANNEL/1/SCALE": numbers index arrays. Undefined when missing.
inline QJsonValue valueAt(const QJsonObject &root, const QString &path)
{
    QJsonValue value = root;
    for (const QString &step : path.split(QLatin1Char('/'))) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        value = isIndex ? value.toArray().at(index) : value.toObject().value(step);
    }
    return value;
}

inline QString runStatus(emu::InstrumentModel &model)
{
    return screenHeader(model).value(QStringLiteral("RUNSTATUS")).toString();
}

} // namespace modelprobe
