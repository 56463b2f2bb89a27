// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "measurelog/measurementlog.h"

#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

bool MeasurementLog::start(const QString &path, const QString &identity, const QDateTime &startedAt)
{
    if (m_file.isOpen())
        m_file.close();
    m_path = path;
    m_rows = 0;
    m_complete = 0;
    m_error.clear();
    m_format.emplace(startedAt);
    m_file.setFileName(path);
    // Unbuffered: every write reaches the system at once, and a short write (a disk that
    // fills up half-way) is seen here rather than lost in QFileDevice's buffer.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        m_error = m_file.errorString();
        return false;
    }
    return write(m_format->head(identity));
}

bool MeasurementLog::appendRefresh(const CycleSnapshot &snapshot)
{
    if (!m_file.isOpen())
        return false;
    if (!write(m_format->rowFor(snapshot, Measure::measureSnapshot(snapshot))))
        return false;
    ++m_rows;
    return true;
}

bool MeasurementLog::appendDisconnected(const QDateTime &at)
{
    return m_file.isOpen() && write(MeasurementLogFormat::disconnectedLine(at));
}

bool MeasurementLog::appendReconnected(const QDateTime &at, const QString &identity)
{
    return m_file.isOpen() && write(MeasurementLogFormat::reconnectedLine(at, identity));
}

bool MeasurementLog::stop(const QDateTime &at)
{
    if (!m_file.isOpen())
        return true;
    if (!write(MeasurementLogFormat::stoppedLine(at, m_rows)))
        return false;
    m_file.close();
    return true;
}

bool MeasurementLog::write(const QString &lines)
{
    if (!stillThere())
        return false;
    const QByteArray bytes = lines.toUtf8();
    qint64 written = 0;
    while (written < bytes.size()) {
        // After a short write the next one reports why the rest does not fit.
        const qint64 count = m_file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return fail(m_file.errorString());
        written += count;
    }
#ifdef Q_OS_UNIX
    // On the disk, not only in the system's cache: a power cut costs at most this piece.
    // (A file system that cannot sync a regular file says EINVAL: nothing is lost by it.)
    if (::fdatasync(m_file.handle()) != 0 && errno != EINVAL)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
#endif
    m_complete += written;
    return true;
}

// A file whose name (or folder) has gone takes writes without complaint and keeps them
// nowhere anyone can find: that is a failed write too.
bool MeasurementLog::stillThere()
{
#ifdef Q_OS_UNIX
    struct stat named = {};
    struct stat open = {};
    if (::fstat(m_file.handle(), &open) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (::stat(QFile::encodeName(m_path).constData(), &named) != 0 || named.st_dev != open.st_dev ||
        named.st_ino != open.st_ino)
        return fail(QCoreApplication::translate(
            "MeasurementLog", "The file or its folder was removed or replaced while the log was "
                              "being written."));
#endif
    return true;
}

bool MeasurementLog::fail(const QString &reason)
{
    m_error =
        reason.isEmpty() ? QCoreApplication::translate("MeasurementLog", "Unknown error") : reason;
    // Whatever part of a piece reached the file goes again: only whole rows remain.
    m_file.resize(m_complete);
    m_file.close();
    return false;
}
