// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Prints the CSV export of one refresh made from answers saved to files, through the
// program's own reading of a refresh and its own CSV code, so a client's volts can be held
// against exactly what the window's export would have written for the same answers.
//
// Usage: csvfromanswers HEADER CH1 CH2 [OFFSET]
//   HEADER  the answer to ":DATa:WAVe:SCReen:HEAD?" (4 prefix bytes, then the JSON)
//   CH1 CH2 the waveform answers (604 bytes each)
//   OFFSET  the answer to ":HORIzontal:OFFset?" (only the CSV's head shows it; "0" without it)

#include "files/waveformcsv.h"
#include "refresh/refreshcycle.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>

#include <cstdio>

namespace {

bool readWhole(const char *path, QByteArray &into)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "csvfromanswers: cannot read %s\n", path);
        return false;
    }
    into = file.readAll();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: csvfromanswers HEADER CH1 CH2 [OFFSET]\n");
        return 2;
    }
    QByteArray header, ch1, ch2, offset("0");
    if (!readWhole(argv[1], header) || !readWhole(argv[2], ch1) || !readWhole(argv[3], ch2) ||
        (argc == 5 && !readWhole(argv[4], offset)))
        return 2;
    // A fixed time: only the CSV's head shows it.
    const QDateTime at(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    const RefreshCycle::Result result =
        RefreshCycle::read({header, offset, ch1, ch2}, QStringLiteral("client test"), at);
    if (!result.snapshot) {
        std::fprintf(stderr, "csvfromanswers: the waveforms are %lld and %lld bytes, not 604\n",
                     static_cast<long long>(result.ch1Size),
                     static_cast<long long>(result.ch2Size));
        return 1;
    }
    const QByteArray csv = waveformCsv(*result.snapshot, result.snapshot->identity, at);
    return std::fwrite(csv.constData(), 1, std::size_t(csv.size()), stdout) ==
                   std::size_t(csv.size())
               ? 0
               : 1;
}
