// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers
//
// The window's form and style sheet in a bare program: what start-up costs before anything
// of larkvane's own (the link, the followers, the settings) is added. The window has the
// form's own title, "Larkvane"; no instrument is opened.

#include "ui_mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

#include <ctime>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QFile qss(QStringLiteral(":/img/style.qss"));
    qss.open(QIODevice::ReadOnly);
    app.setStyleSheet(QString::fromUtf8(qss.readAll()));

    QMainWindow window;
    Ui::MainWindow ui;
    ui.setupUi(&window);
    window.show();
    // The first turn of the event loop, as larkvane notes it (view/firstturnstamp).
    const QString stamp = qEnvironmentVariable("LARKVANE_FIRST_TURN_STAMP");
    if (!stamp.isEmpty()) {
        QTimer::singleShot(0, [stamp] {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            timespec cpu{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
            QFile file(stamp);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(QByteArray::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec) + ' ' +
                           QByteArray::number(qint64(cpu.tv_sec) * 1000000000 + cpu.tv_nsec) +
                           '\n');
        });
    }
    return app.exec();
}
