// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// A writer for tst_recordingwriter to kill: records to the file named by its argument a
// refresh every 10 ms, without end, CH1's first sample counting the refreshes (mod 256), and
// prints the refreshes stored after each commit, one number a line.

#include "emulatedrefreshes.h"
#include "recording/recordingwriter.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: recordingwriterchild FILE\n");
        return 2;
    }
    EmulatedRefreshes instrument;
    RecordingWriter::Options options;
    options.commitIntervalMs = 100;
    RecordingWriter writer;
    if (!writer.start(app.arguments().at(1), instrument.identity(), options)) {
        std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
        return 1;
    }
    QObject::connect(&writer, &RecordingWriter::progress, [](const RecordingWriter::Progress &p) {
        std::printf("%lld\n", static_cast<long long>(p.stored));
        std::fflush(stdout);
    });
    QObject::connect(&writer, &RecordingWriter::stopped, &app, [] { QCoreApplication::exit(1); });
    int count = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        CycleSnapshot cycle = instrument.nextAt(QDateTime::currentDateTime());
        cycle.data1[4] = char(count++ % 256);
        writer.append(cycle);
    });
    tick.start(10);
    return app.exec();
}
