// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/referencestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>

namespace ReferenceStore {

namespace {

const QString kSlotNames[2] = {QStringLiteral("A"), QStringLiteral("B")};

// A scale or interval far beyond any instrument's is a damaged file, not a reference.
bool plausiblePositive(double value)
{
    return std::isfinite(value) && value > 1e-15 && value < 1e9;
}

QJsonObject referenceObject(const Analysis::ReferenceTrace &reference)
{
    QJsonArray volts;
    for (double value : reference.volts)
        volts.append(value);
    return {
        {QStringLiteral("channel"), reference.channel},
        {QStringLiteral("voltsPerDivision"), reference.voltsPerDivision},
        {QStringLiteral("sampleInterval"), reference.sampleInterval},
        {QStringLiteral("firstSampleTime"), reference.firstSampleTime},
        {QStringLiteral("takenAt"), reference.takenAt.toString(Qt::ISODateWithMs)},
        {QStringLiteral("volts"), volts},
    };
}

std::optional<Analysis::ReferenceTrace> referenceOf(const QJsonObject &object, const QString &name,
                                                    QString *why)
{
    const auto fail = [why, &name](const QString &reason) {
        if (why)
            *why = QStringLiteral("reference %1: %2").arg(name, reason);
        return std::nullopt;
    };
    Analysis::ReferenceTrace reference;
    reference.name = name;
    const QJsonValue channel = object.value(QStringLiteral("channel"));
    if (!channel.isDouble() || (channel.toDouble() != 1 && channel.toDouble() != 2))
        return fail(QStringLiteral("channel is not 1 or 2"));
    reference.channel = channel.toInt();
    const struct
    {
        const char *key;
        double *into;
        bool positive;
    } numbers[] = {{"voltsPerDivision", &reference.voltsPerDivision, true},
                   {"sampleInterval", &reference.sampleInterval, true},
                   {"firstSampleTime", &reference.firstSampleTime, false}};
    for (const auto &number : numbers) {
        const QJsonValue value = object.value(QLatin1String(number.key));
        if (!value.isDouble())
            return fail(QStringLiteral("%1 is not a number").arg(QLatin1String(number.key)));
        *number.into = value.toDouble();
        if (number.positive ? !plausiblePositive(*number.into)
                            : !(std::isfinite(*number.into) && std::fabs(*number.into) < 1e9))
            return fail(QStringLiteral("%1 is out of range").arg(QLatin1String(number.key)));
    }
    const QJsonValue takenAt = object.value(QStringLiteral("takenAt"));
    reference.takenAt = QDateTime::fromString(takenAt.toString(), Qt::ISODateWithMs);
    if (!takenAt.isString() || !reference.takenAt.isValid())
        return fail(QStringLiteral("takenAt is not a time"));
    const QJsonValue volts = object.value(QStringLiteral("volts"));
    if (!volts.isArray())
        return fail(QStringLiteral("volts is not a list"));
    const QJsonArray values = volts.toArray();
    if (values.size() < 2 || std::size_t(values.size()) > kMaxSamples)
        return fail(QStringLiteral("%1 samples, not 2 to %2").arg(values.size()).arg(kMaxSamples));
    reference.volts.reserve(std::size_t(values.size()));
    for (const QJsonValue &value : values) {
        if (!value.isDouble() || !std::isfinite(value.toDouble()) ||
            std::fabs(value.toDouble()) > 1e9)
            return fail(QStringLiteral("a sample is not a finite number"));
        reference.volts.push_back(value.toDouble());
    }
    return reference;
}

} // namespace

QByteArray toJson(const Slots &kept)
{
    QJsonObject references;
    for (int i = 0; i < 2; ++i) {
        QJsonObject slot{{QStringLiteral("shown"), kept[std::size_t(i)].shown}};
        if (const auto &reference = kept[std::size_t(i)].reference)
            slot.insert(QStringLiteral("reference"), referenceObject(*reference));
        references.insert(kSlotNames[i], slot);
    }
    const QJsonObject root{{QStringLiteral("version"), kVersion},
                           {QStringLiteral("references"), references}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<Slots> fromJson(const QByteArray &json, QString *why)
{
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (json.size() > kMaxFileSize)
        return fail(QStringLiteral("larger than %1 bytes").arg(kMaxFileSize));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not JSON: %1").arg(error.errorString()));
    if (!document.isObject())
        return fail(QStringLiteral("not a JSON object"));
    const QJsonObject root = document.object();
    const QJsonValue version = root.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != kVersion)
        return fail(QStringLiteral("not version %1").arg(kVersion));
    const QJsonValue references = root.value(QStringLiteral("references"));
    if (!references.isObject())
        return fail(QStringLiteral("no references"));
    Slots kept;
    for (int i = 0; i < 2; ++i) {
        const QJsonValue slot = references.toObject().value(kSlotNames[i]);
        if (slot.isUndefined())
            continue;
        if (!slot.isObject())
            return fail(QStringLiteral("reference %1 is not an object").arg(kSlotNames[i]));
        const QJsonValue shown = slot.toObject().value(QStringLiteral("shown"));
        if (!shown.isBool())
            return fail(
                QStringLiteral("reference %1: shown is not true or false").arg(kSlotNames[i]));
        kept[std::size_t(i)].shown = shown.toBool();
        const QJsonValue reference = slot.toObject().value(QStringLiteral("reference"));
        if (reference.isUndefined())
            continue;
        if (!reference.isObject())
            return fail(QStringLiteral("reference %1 is not an object").arg(kSlotNames[i]));
        kept[std::size_t(i)].reference = referenceOf(reference.toObject(), kSlotNames[i], why);
        if (!kept[std::size_t(i)].reference)
            return std::nullopt;
    }
    return kept;
}

QString defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/references.json");
}

bool save(const QString &path, const Slots &kept, QString *why)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson(kept)) < 0 || !file.commit()) {
        if (why)
            *why = file.errorString();
        return false;
    }
    return true;
}

Slots load(const QString &path, QString *why)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = file.errorString();
        return {};
    }
    // One byte more than allowed tells a file too large from one just large enough.
    const QByteArray json = file.read(kMaxFileSize + 1);
    std::optional<Slots> kept = fromJson(json, why);
    return kept ? *kept : Slots{};
}

} // namespace ReferenceStore
