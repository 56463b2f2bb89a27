// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Prints where the main window's form puts the controls an end-to-end test clicks, in
// pixels from the window's top-left corner. It builds the same form with the same style
// sheet on the same display as the program under test, so the layouts agree.
//
// "formgeometry measurements WIDTH HEIGHT" does the same for the Measurements window at the
// size it has on screen: the point to click on its "Record..." button, a few pixels inside
// the button's left end (the button keeps its left end when its text becomes "Stop").

#include "ui_mainwindow.h"

#include "measurewindow/measurementswindow.h"
#include "refresh/refreshfeed.h"
#include "screen/cursormodel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTextStream>

#include <algorithm>

namespace {

void printCentre(QTextStream &out, const char *name, const QWidget *widget, const QWidget *window)
{
    const QPoint centre = widget->mapTo(window, widget->rect().center());
    out << name << ' ' << centre.x() << ' ' << centre.y() << '\n';
}

const QAbstractButton *toolBoxHeader(const QToolBox *toolBox, const QString &title)
{
    for (const QAbstractButton *button : toolBox->findChildren<QAbstractButton *>()) {
        if (button->text() == title && button->parentWidget() == toolBox)
            return button;
    }
    return nullptr;
}

// The Measurements window as the program builds it, at the given size.
int printMeasurementsWindow(int width, int height)
{
    RefreshFeed feed;
    CursorModel cursors;
    MeasurementsWindow window(&feed, &cursors, nullptr);
    window.resize(width, height);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    if (window.size() != QSize(width, height))
        return 1;
    const QPushButton *record = window.recordButton();
    const QPoint point =
        record->mapTo(&window, QPoint(std::min(10, record->width() / 4), record->height() / 2));
    QTextStream(stdout) << "Record " << point.x() << ' ' << point.y() << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QFile qss(QStringLiteral(":/img/style.qss"));
    if (qss.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(qss.readAll()));
    if (argc == 4 && QByteArray(argv[1]) == "measurements")
        return printMeasurementsWindow(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());

    QMainWindow window;
    Ui::MainWindow form;
    form.setupUi(&window);
    form.toolBox->setCurrentIndex(0); // as the program opens
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    QTextStream out(stdout);
    const QPoint labelCorner = form.label->mapTo(&window, QPoint(0, 0));
    out << "label " << labelCorner.x() << ' ' << labelCorner.y() << ' ' << form.label->width()
        << ' ' << form.label->height() << '\n';
    for (const char *title : {"Vertical", "MISC", "SCPI"}) {
        const QAbstractButton *header = toolBoxHeader(form.toolBox, QString::fromLatin1(title));
        if (!header)
            return 1;
        printCentre(out, title, header, &window);
    }
    form.toolBox->setCurrentIndex(4);
    QTest::qWait(50);
    printCentre(out, "ScreenShot", form.btnScreenShot, &window);
    return 0;
}
