// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "reapsignal.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace emu {

namespace {
// One page: a single byte then fills the pipe, so it polls not writable.
constexpr int kPipeSize = 4096;
} // namespace

ReapSignal::~ReapSignal()
{
    close();
}

bool ReapSignal::install(const QByteArray &path)
{
    close();
    m_path = path;
    QDir().mkpath(QFile::decodeName(path.left(path.lastIndexOf('/'))));
    if (::unlink(path.constData()) != 0 && errno != ENOENT)
        return false;
    if (::mkfifo(path.constData(), 0666) != 0)
        return false;
    // Read and write ends in one descriptor: opening never blocks and the FIFO never sees
    // its last writer go.
    m_fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    if (::fcntl(m_fd, F_SETPIPE_SZ, kPipeSize) < 0) {
        qWarning("emulated instrument: cannot shrink the node's pipe; the host will poll busily");
    }
    m_full = false;
    setReapable(false);
    return true;
}

void ReapSignal::setReapable(bool reapable)
{
    if (m_fd < 0 || m_full == !reapable)
        return;
    if (reapable) {
        char drained[64]; // it never holds more than the one byte
        const ssize_t ignored = ::read(m_fd, drained, sizeof drained);
        Q_UNUSED(ignored);
        m_full = false;
    } else {
        const char byte = 0;
        m_full = ::write(m_fd, &byte, 1) == 1;
    }
}

void ReapSignal::removeNode()
{
    if (!m_path.isEmpty())
        ::unlink(m_path.constData());
    m_path.clear();
}

void ReapSignal::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_full = false;
}

} // namespace emu
