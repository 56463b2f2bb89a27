// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "instrument/screenheader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace {

// The header answer starts with four bytes the live view has no use for.
constexpr int kHeaderPrefixSize = 4;

// A member that should hold an object but is missing or of another type reads as an empty
// object, so a path through it ends in empty texts instead of failing.
QJsonObject objectMember(const QJsonObject &parent, QLatin1StringView name)
{
    return parent.value(name).toObject();
}

// Only a JSON string counts as text: numbers, booleans and null read as empty.
QString textMember(const QJsonObject &parent, QLatin1StringView name)
{
    const QJsonValue value = parent.value(name);
    return value.isString() ? value.toString() : QString();
}

// One element of "CHANNEL"; a missing array, a short one or an element that is not an
// object reads as an empty object.
QJsonObject channelObject(const QJsonObject &root, qsizetype index)
{
    const QJsonArray channels = root.value(QLatin1StringView("CHANNEL")).toArray();
    return index < channels.size() ? channels.at(index).toObject() : QJsonObject();
}

} // namespace

ScreenHeader readScreenHeader(const QByteArray &answer)
{
    // mid() past the end gives an empty array, so a short answer simply fails to parse.
    const QJsonDocument document = QJsonDocument::fromJson(answer.mid(kHeaderPrefixSize));
    const QJsonObject root = document.object();

    const QJsonObject timebase = objectMember(root, QLatin1StringView("TIMEBASE"));
    const QJsonObject sample = objectMember(root, QLatin1StringView("SAMPLE"));
    const QJsonObject ch1 = channelObject(root, 0);
    const QJsonObject ch2 = channelObject(root, 1);
    const QJsonObject triggerItems =
        objectMember(objectMember(root, QLatin1StringView("Trig")), QLatin1StringView("Items"));

    const QLatin1StringView display("DISPLAY");
    const QLatin1StringView scale("SCALE");
    const QLatin1StringView coupling("COUPLING");

    ScreenHeader header;
    header.scale = textMember(timebase, scale);
    header.rate = textMember(sample, QLatin1StringView("SAMPLERATE"));
    header.ch1Disp = textMember(ch1, display);
    header.ch2Disp = textMember(ch2, display);
    header.ch1Scale = textMember(ch1, scale);
    header.ch2Scale = textMember(ch2, scale);
    header.ch1Coupling = textMember(ch1, coupling);
    header.ch2Coupling = textMember(ch2, coupling);
    header.runStatus = textMember(root, QLatin1StringView("RUNSTATUS"));
    header.triggerChannel = textMember(triggerItems, QLatin1StringView("Channel"));
    header.triggerCoupling = textMember(triggerItems, QLatin1StringView("Coupling"));
    header.triggerEdge = textMember(triggerItems, QLatin1StringView("Edge"));
    header.triggerLevel = textMember(triggerItems, QLatin1StringView("Level"));
    return header;
}

std::optional<float> reportedHorizontalOffset(const QByteArray &answer)
{
    // QByteArray::toFloat reads the C-locale form and skips surrounding white space. It also
    // accepts "inf" and "nan" and saturates values beyond the float range with ok == false;
    // the instrument reports a finite number of divisions, so none of those is a report.
    bool ok = false;
    const float offset = answer.toFloat(&ok);
    if (!ok || !std::isfinite(offset))
        return std::nullopt;
    return offset;
}

float readHorizontalOffset(const QByteArray &answer)
{
    return reportedHorizontalOffset(answer).value_or(0.0f);
}
