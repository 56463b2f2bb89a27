// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Records a measurement log into the file named on the command line, through the log's
// controller on a real window against an emulated instrument of its own, until it is killed.
// tst_measurementlog starts it under umockdev-wrapper and kills it with SIGKILL.

#include "measurelog/measurementlogcontroller.h"
#include "refresh/refreshfeed.h"
#include "windowharness.h"

#include <QApplication>
#include <QPushButton>
#include <QStatusBar>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LOG.csv\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);

    WindowHarness harness;
    QPushButton button;
    RefreshFeed *feed = harness.window().findChild<RefreshFeed *>();
    auto *controller = new MeasurementLogController(&button, harness.window().statusBar(), feed,
                                                    &harness.window());
    // From the first good refresh on (the log's head names the instrument that sent it).
    QObject::connect(feed, &RefreshFeed::refreshed, controller, [controller, path] {
        if (!controller->isRecording() && controller->rowCount() == 0)
            controller->startLog(path);
    });
    return app.exec();
}
