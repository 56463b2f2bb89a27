// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Without an instrument the program shows only the "No Scope" box, builds no window and ends
// with status 255. The start runs in a child, as main() runs it: this same program, started
// again with --child, inside a testbed that holds no device.

#include "emulatedinstrument.h"
#include "instrumentstart.h"
#include "mainwindow.h"
#include "process/exitstatus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

// Child: report what the modal box shows, whether any main window is visible, then press OK.
int runChild(int argc, char **argv)
{
    emu::EmulatedInstrument noDevice(emu::EmulatedInstrument::Attach::Later);
    QApplication app(argc, argv);

    QTimer inspector;
    inspector.setInterval(20);
    QObject::connect(&inspector, &QTimer::timeout, [&inspector] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        inspector.stop();
        QTextStream out(stdout);
        out << "title=" << box->windowTitle() << '\n';
        out << "text=" << box->text().replace(QLatin1Char('\n'), QLatin1String("|")) << '\n';
        out << "icon=" << int(box->icon()) << '\n';
        out << "buttons=" << box->buttons().size() << ':'
            << int(box->standardButton(box->buttons().value(0))) << '\n';
        int visibleMainWindows = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            visibleMainWindows += qobject_cast<MainWindow *>(widget) && widget->isVisible();
        out << "mainWindowsVisible=" << visibleMainWindows << '\n';
        out.flush();
        box->button(QMessageBox::Ok)->click();
    });
    inspector.start();

    // As main() starts the window.
    std::unique_ptr<InstrumentLink> link = InstrumentStart::openOrSayNoScope();
    if (!link)
        return ExitStatus::kNoInstrument;
    MainWindow window(std::move(link));
    QTextStream(stdout) << "a window was built\n";
    return 0;
}

} // namespace

class NoScopeTest : public QObject
{
    Q_OBJECT

private slots:
    void noInstrumentShowsTheWarningAndEndsWithStatus255()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        QVERIFY(child.waitForFinished(30000));

        const QString report = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 255);
        const QStringList lines = report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines, QStringList({
                            "title=No Scope",
                            "text=No Scope connected|Connect Scope and configure as HID-Device|"
                            "run install.sh as root if you're on Linux|"
                            "Install Driver if you're on Windows",
                            "icon=" + QString::number(int(QMessageBox::Warning)),
                            "buttons=1:" + QString::number(int(QMessageBox::Ok)),
                            "mainWindowsVisible=0",
                        }));
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QApplication app(argc, argv);
    NoScopeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_noscope.moc"
