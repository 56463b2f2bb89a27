// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Prints where the main window's form puts the controls an end-to-end test clicks, in
// pixels from the window's top-left corner. It builds the same form with the same style
// sheet on the same display as the program under test, so the layouts agree.

#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTest>
#include <QTextStream>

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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QFile qss(QStringLiteral(":/img/style.qss"));
    if (qss.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(qss.readAll()));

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
