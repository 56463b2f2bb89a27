// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "files/sigroksession.h"

#include "identity/appidentity.h"

#include <QCoreApplication>

#include <QtEndian>

#include <zip.h>

#include <cstdio>
#include <memory>

namespace SigrokSession {

namespace {

const char kFileName[] = QT_TRANSLATE_NOOP("WaveformFiles", "A sigrok session");

std::optional<QByteArray> refuse(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return std::nullopt;
}

QString zipError(zip_error_t *error)
{
    return QStringLiteral("libzip: %1").arg(QString::fromLocal8Bit(zip_error_strerror(error)));
}

QByteArray metadata(quint64 sampleRate, const std::vector<ChannelVolts> &channels)
{
    // sigrok reads it as an INI text and skips lines that start with "#". The rate is plain
    // hertz, which the reader takes as well as its own "100 kHz".
    QByteArray text = "# " + QByteArray(AppIdentity::kApplicationName.data()) + ' ' +
                      QByteArray(AppIdentity::kApplicationVersion.data()) + " waveform export\n";
    text += QByteArray("[global]\nsigrok version=") + kSigrokVersion + "\n\n";
    text += "[device 1]\nsamplerate=" + QByteArray::number(sampleRate) + '\n';
    text += "total analog=" + QByteArray::number(qulonglong(channels.size())) + '\n';
    for (std::size_t i = 0; i < channels.size(); ++i)
        text += "analog" + QByteArray::number(qulonglong(i + 1)) + '=' + channels[i].name.toUtf8() +
                '\n';
    return text;
}

QByteArray floats(const std::vector<float> &volts)
{
    QByteArray bytes(qsizetype(volts.size() * sizeof(float)), Qt::Uninitialized);
    qToLittleEndian<float>(volts.data(), qsizetype(volts.size()), bytes.data());
    return bytes;
}

// A channel's name goes into an INI line: one line of the characters sigrok's own names use.
bool plainName(const QString &name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_') &&
            c != QLatin1Char('-') && c != QLatin1Char(' '))
            return false;
    }
    return true;
}

struct ArchiveCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct SourceFreer
{
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};

} // namespace

std::optional<QByteArray> write(quint64 sampleRate, const std::vector<ChannelVolts> &channels,
                                const QDateTime &at, QString *why)
{
    if (sampleRate == 0)
        return refuse(why, QCoreApplication::translate("WaveformFiles", "A sample rate of 0 Hz."));
    if (const QString problem = channelsWhyNot(channels, kMaxChannels, kMaxSamples);
        !problem.isEmpty())
        return refuse(why, problem);
    for (const ChannelVolts &channel : channels) {
        if (!plainName(channel.name))
            return refuse(why, QCoreApplication::translate(
                                   "WaveformFiles", "A channel name other than "
                                                    "letters, digits, '_', '-' and blanks."));
    }

    // The members' bytes must live until the archive is closed: libzip reads them then.
    std::vector<std::pair<QByteArray, QByteArray>> members = {
        {QByteArrayLiteral("version"), QByteArrayLiteral("2")},
        {QByteArrayLiteral("metadata"), metadata(sampleRate, channels)},
    };
    for (std::size_t i = 0; i < channels.size(); ++i)
        members.emplace_back("analog-1-" + QByteArray::number(qulonglong(i + 1)) + "-1",
                             floats(channels[i].volts));

    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFreer> buffer(
        zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) {
        const QString text = zipError(&error);
        zip_error_fini(&error);
        return refuse(why, text);
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive) {
        const QString text = zipError(&error);
        zip_error_fini(&error);
        return refuse(why, text);
    }
    zip_error_fini(&error);
    // The archive takes the buffer over; kept, it still holds the bytes once closed.
    zip_source_keep(buffer.get());

    const time_t mtime = at.isValid() ? time_t(at.toSecsSinceEpoch()) : time_t(0);
    for (const auto &[name, bytes] : members) {
        zip_source_t *source =
            zip_source_buffer(archive.get(), bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source)
            return refuse(why, zipError(zip_get_error(archive.get())));
        const zip_int64_t index = zip_file_add(archive.get(), name.constData(), source, 0);
        if (index < 0) {
            zip_source_free(source);
            return refuse(why, zipError(zip_get_error(archive.get())));
        }
        if (at.isValid())
            zip_file_set_mtime(archive.get(), zip_uint64_t(index), mtime, 0);
    }
    if (zip_close(archive.get()) != 0)
        return refuse(why, zipError(zip_get_error(archive.get())));
    archive.release(); // closed: nothing left to discard

    if (zip_source_open(buffer.get()) != 0)
        return refuse(why, zipError(zip_source_error(buffer.get())));
    zip_int64_t size = -1;
    if (zip_source_seek(buffer.get(), 0, SEEK_END) == 0)
        size = zip_source_tell(buffer.get());
    QByteArray archiveBytes;
    if (size > 0 && zip_source_seek(buffer.get(), 0, SEEK_SET) == 0) {
        archiveBytes.resize(qsizetype(size));
        if (zip_source_read(buffer.get(), archiveBytes.data(), zip_uint64_t(size)) != size)
            archiveBytes.clear();
    }
    const QString readError = zipError(zip_source_error(buffer.get()));
    zip_source_close(buffer.get());
    if (archiveBytes.isEmpty())
        return refuse(why, readError);
    return archiveBytes;
}

std::optional<QByteArray> ofRefresh(const CycleSnapshot &cycle, QString *why)
{
    const WaveformVolts traces = waveformVolts(cycle);
    if (traces.channels.empty())
        return refuse(why, traces.leftOut);
    const std::optional<quint64> rate =
        traces.sampleRate ? wholeHertz(*traces.sampleRate) : std::nullopt;
    if (!rate)
        return refuse(why, rateWhyNot(cycle.header.scale, traces.sampleRate, kFileName));
    return write(*rate, traces.channels, cycle.receivedAt, why);
}

} // namespace SigrokSession
