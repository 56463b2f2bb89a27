// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "view/firstturnstamp.h"

#include <QByteArray>
#include <QFile>
#include <QTimer>

#include <ctime>

namespace FirstTurnStamp {

// Reads the variable at once but leaves the stamping to a zero-delay timer, whose callback runs
// only when an event loop turns; unset and empty both mean no timer.
void writeIfAsked()
{
    const QString path = qEnvironmentVariable(kVariable);
    if (path.isEmpty())
        return;
    QTimer::singleShot(0, [path] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        timespec cpu{};
        // Both clocks are read before the file is opened, so neither figure includes that.
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QByteArray::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec) + ' ' +
                       QByteArray::number(qint64(cpu.tv_sec) * 1000000000 + cpu.tv_nsec) + '\n');
    });
}

} // namespace FirstTurnStamp
