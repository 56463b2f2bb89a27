// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "headerjson.h"

#include "argumenttext.h"
#include "settingcommands.h"
#include "timebase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace emu {
namespace {

// The header reports each value as the matching query answers it, so the two never differ.
QString queryText(const InstrumentSettings &settings, const QByteArray &path)
{
    const SettingCommand *command = findSettingCommand(path.split(':'));
    return command ? QString::fromLatin1(command->text(settings)) : QString();
}

QJsonObject channelObject(const InstrumentSettings &settings, int index)
{
    const QByteArray prefix = "CH" + QByteArray::number(index + 1) + ':';
    return QJsonObject{
        {QStringLiteral("NAME"), QString::fromLatin1(prefix.chopped(1))},
        {QStringLiteral("DISPLAY"), queryText(settings, prefix + "DISPlay")},
        {QStringLiteral("COUPLING"), queryText(settings, prefix + "COUPling")},
        {QStringLiteral("PROBE"), queryText(settings, prefix + "PROBe")},
        {QStringLiteral("SCALE"), queryText(settings, prefix + "SCALe")},
        {QStringLiteral("OFFSET"), settings.channels[index].offsetDiv},
        {QStringLiteral("INVERSE"), queryText(settings, prefix + "INVErse")},
    };
}

} // namespace

QByteArray screenHeaderJson(const InstrumentSettings &settings, RunStatus status)
{
    const QJsonObject timebase{
        {QStringLiteral("SCALE"), queryText(settings, "HORIzontal:SCALe")},
        {QStringLiteral("HOFFSET"), settings.timebase.offsetDiv},
    };
    const QJsonObject sample{
        {QStringLiteral("SAMPLERATE"),
         QString::fromLatin1(siText(sampleRate(settings.timebase.scaleStep), "Sa/s"))},
        {QStringLiteral("FULLSCREEN"), kTraceSamples},
        {QStringLiteral("DEPMEM"), QStringLiteral("6K")},
        {QStringLiteral("TYPE"), QStringLiteral("SAMPLE")},
    };
    const QJsonObject items{
        {QStringLiteral("Channel"), queryText(settings, "TRIGger:SINGle:SOURce")},
        {QStringLiteral("Coupling"), queryText(settings, "TRIGger:SINGle:COUPling")},
        {QStringLiteral("Edge"), queryText(settings, "TRIGger:SINGle:EDGe")},
        {QStringLiteral("Level"), queryText(settings, "TRIGger:SINGle:EDGe:LEVel")},
        {QStringLiteral("Sweep"), queryText(settings, "TRIGger:SINGle:SWEep")},
    };
    const QJsonObject trigger{
        {QStringLiteral("Mode"), QStringLiteral("SINGle")},
        {QStringLiteral("Type"), QStringLiteral("EDGE")},
        {QStringLiteral("Items"), items},
    };
    const QJsonObject header{
        {QStringLiteral("VERSION"), QStringLiteral("1.0")},
        {QStringLiteral("TIMEBASE"), timebase},
        {QStringLiteral("SAMPLE"), sample},
        {QStringLiteral("CHANNEL"),
         QJsonArray{channelObject(settings, 0), channelObject(settings, 1)}},
        {QStringLiteral("RUNSTATUS"), QString::fromLatin1(runStatusText(status))},
        {QStringLiteral("Trig"), trigger},
    };
    return QJsonDocument(header).toJson(QJsonDocument::Compact);
}

} // namespace emu
