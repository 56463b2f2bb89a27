// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// What is kept between runs: every value back after a restart, nothing after
// --reset-settings, a damaged or unreadable file ignored with one warning, and no file at all
// giving exactly the window of a first start. The settings file is the test's own (ctest sets
// XDG_CONFIG_HOME).

#include "files/screenexport.h"
#include "screen/scaledscreenview.h"
#include "settings/settings.h"
#include "settings/windowgeometrykeeper.h"
#include "windowharness.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each test puts the settings file into a known state, builds a window harness on it and checks
// what the window took from it. Tests that expect the file to be read pass `Kept::File`. A restart
// is played by letting one harness go out of scope and building a second, so whatever passes
// between the two goes through the file or through locals declared outside the block. The helpers
// here drive the export dialog, write raw file content and collect Qt warnings in a list shared
// with the test under this mutex.
QMutex warningsMutex;
QStringList warnings;

// Stands in for Qt's message handler while installed. It does not pass messages on, so other
// message types are dropped meanwhile. Qt may call a handler from whichever thread logs, hence the
// lock.
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg) {
        QMutexLocker lock(&warningsMutex);
        warnings << message;
    }
}

// Saves through the window's own dialog, as the user does.
void saveThroughDialog(MainWindow &window, const char *button, const QString &path)
{
    window.findChild<QPushButton *>(QString::fromLatin1(button))->click();
    QFileDialog *dialog = nullptr;
    // The lookup is repeated at each poll because the dialog may not exist yet. The null check
    // comes before isVisible(), so a missing dialog ends in a failed check and not a crash.
    QTRY_VERIFY((dialog = window.findChild<QFileDialog *>(QStringLiteral("exportFileDialog"))) &&
                dialog->isVisible());
    // The full path goes into the name field, so the file lands in the test's folder whatever
    // folder the dialog opened in.
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog *>(dialog)->accept();
    QTRY_VERIFY(QFile::exists(path));
    // The dialog is found by name, so a second save started while this one still exists could pick
    // up the old dialog.
    QTRY_VERIFY(!window.findChild<QFileDialog *>(QStringLiteral("exportFileDialog")));
}

QString settingsFile()
{
    // A new QSettings for each call takes the organization and application names set at that
    // moment, which is why init() sets them before asking for the path.
    return QSettings().fileName();
}

// Writes the bytes past QSettings, so that a test can also store content QSettings would never
// produce. Opening a file does not create its folder, hence the mkpath() first.
void writeSettingsFile(const QByteArray &content)
{
    QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so no test sees a file left
    // by another.
    void init()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Tormesk"));
        QCoreApplication::setApplicationName(QStringLiteral("Larkvane"));
        // With XDG_CONFIG_HOME set, a path outside it fails here, before the two removals below
        // can touch it.
        QVERIFY(settingsFile().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        // Both removals are needed: QFile::remove() does not delete a folder, and
        // removeRecursively() does nothing when the path is a plain file.
        QDir(settingsFile()).removeRecursively(); // a folder in its place, from a test before
        QFile::remove(settingsFile());
    }

    // No file: the window of a first start, and building it writes nothing.
    void noSettingsGiveTheFirstStart()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        QVERIFY(!window.findChild<WindowGeometryKeeper *>()->restored());
        QCOMPARE(window.size(), QSize(1600, 800));
        QCOMPARE(window.pos(), QPoint(0, 0));
        QCOMPARE(harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))->currentIndex(), 0);
        // An absence cannot be polled for, so a fixed wait lets queued work run before checking
        // that no display was opened.
        QTest::qWait(50);
        QVERIFY(!window.findChild<ScaledScreenView *>());
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    // Every kept value comes back after a restart; the pause does not.
    void everyKeptValueComesBack()
    {
        QTemporaryDir folders;
        const QString images = folders.filePath(QStringLiteral("images"));
        const QString csv = folders.filePath(QStringLiteral("csv"));
        const QString logs = folders.filePath(QStringLiteral("logs"));
        for (const QString &folder : {images, csv, logs})
            QVERIFY(QDir().mkpath(folder));
        // Declared outside the block because they carry the first run's geometry over to the
        // checks on the second.
        QRect mainGeometry;
        QRect detachedGeometry;
        QRect measurementsGeometry;
        {
            WindowHarness harness;
            MainWindow &window = harness.window();
            // Away from the (0, 0) of a first start, so that a restored position can be told from
            // a default one. The same goes for index 2 of the refresh rate below.
            window.move(40, 30);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Read back after the window is exposed, since the window system may place it
            // differently from what move() asked.
            mainGeometry = window.geometry();
            harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))->setCurrentIndex(2);
            // After the first refresh (the export needs one), paused: the pause is not kept.
            QTRY_VERIFY_WITH_TIMEOUT(
                harness.widget<QPushButton>(QStringLiteral("btnExportCsv"))->isEnabled(), 3000);
            harness.widget<QPushButton>(QStringLiteral("btnPause"))->setChecked(true);
            saveThroughDialog(window, "btnSaveImage", images + QStringLiteral("/a.png"));
            saveThroughDialog(window, "btnExportCsv", csv + QStringLiteral("/a.csv"));
            Settings::setLastFolder(QStringLiteral("logs"), logs);

            window.findChild<QAction *>(QStringLiteral("actionDetachDisplay"))->trigger();
            auto *detached =
                window.findChild<ScaledScreenView *>(QStringLiteral("detachedDisplay"));
            QVERIFY(QTest::qWaitForWindowExposed(detached));
            detached->setGeometry(300, 200, 640, 400);
            // The window system may apply a geometry later than the call, so it is polled before
            // being recorded.
            QTRY_COMPARE(detached->geometry(), QRect(300, 200, 640, 400));
            detachedGeometry = detached->geometry();
            // Both displays are still open when the window closes, so the next run has to open
            // both again.
            window.findChild<QAction *>(QStringLiteral("actionFullScreen"))->trigger();

            // Another window keeps its place and choices by the same means.
            QWidget measurements;
            measurements.setGeometry(500, 400, 420, 310);
            measurements.show();
            QVERIFY(QTest::qWaitForWindowExposed(&measurements));
            measurementsGeometry = measurements.geometry();
            auto *keeper =
                new WindowGeometryKeeper(&measurements, QStringLiteral("measurementsWindow"));
            // Nothing is kept under this name yet, so there was nothing to restore.
            QVERIFY(!keeper->restored());
            measurements.close();
            Settings::setValue(QStringLiteral("measurementsWindow"), QStringLiteral("channel"),
                               QStringLiteral("CH2"));

            window.close();
        }
        QVERIFY(QFile::exists(settingsFile()));

        // The second run: same file, new window. Commands sent during startup are cleared, so the
        // count checked further down starts after it.
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, {}, WindowHarness::Kept::File);
        MainWindow &window = harness.window();
        QVERIFY(window.findChild<WindowGeometryKeeper *>()->restored());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry(), mainGeometry);
        QCOMPARE(harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))->currentIndex(), 2);
        QVERIFY(!harness.widget<QPushButton>(QStringLiteral("btnPause"))->isChecked());
        // One refresh sends four queries, so four commands within the time show that the window is
        // talking to the instrument and did not come back paused.
        QTRY_VERIFY_WITH_TIMEOUT(harness.commands().size() >= 4, 3000);

        auto *detached = window.findChild<ScaledScreenView *>(QStringLiteral("detachedDisplay"));
        // The pointer was fetched once and only its visibility is polled, so the display must
        // already exist when the main window is exposed.
        QTRY_VERIFY(detached && detached->isVisible());
        QTRY_COMPARE(detached->geometry(), detachedGeometry);
        auto *fullScreen =
            window.findChild<ScaledScreenView *>(QStringLiteral("fullScreenDisplay"));
        QTRY_VERIFY(fullScreen && fullScreen->isVisible());
        QVERIFY(fullScreen->isFullScreen());

        auto *files = window.findChild<ScreenExport *>();
        // True asks for the folder of images, false for that of CSV files; each is the folder of
        // the file saved in the first run.
        QCOMPARE(files->startFolder(true), images);
        QCOMPARE(files->startFolder(false), csv);
        QCOMPARE(Settings::lastFolder(QStringLiteral("logs")), logs);

        QWidget measurements;
        // Built before the widget is shown, unlike in the first run: the kept geometry has to be
        // in place when the window appears.
        auto *keeper =
            new WindowGeometryKeeper(&measurements, QStringLiteral("measurementsWindow"));
        QVERIFY(keeper->restored());
        measurements.show();
        QVERIFY(QTest::qWaitForWindowExposed(&measurements));
        QCOMPARE(measurements.geometry(), measurementsGeometry);
        QCOMPARE(Settings::value(QStringLiteral("measurementsWindow"), QStringLiteral("channel")),
                 QVariant(QStringLiteral("CH2")));
        // Never anything of the instrument's.
        for (const QString &key : QSettings().allKeys())
            QVERIFY2(!key.contains(QLatin1String("CH1")) && !key.contains(QLatin1String("trig")),
                     qPrintable(key));
    }

    // --reset-settings: the file's values are forgotten, the window is that of a first start.
    void resetStartsWithNone()
    {
        // An interval of 100 belongs to index 3 of the list (the unusable file test stores it that
        // way), so index 0 below shows that the value was forgotten.
        writeSettingsFile("[display]\nrefreshInterval=100\nfullScreen=true\n"
                          "[folders]\nimages=/tmp\n");
        Settings::startUp(Settings::Start::Reset);
        QVERIFY(QSettings().allKeys().isEmpty());
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, {}, WindowHarness::Kept::File);
        Settings::startUp(Settings::Start::Reset); // (the harness checked the file again)
        QCOMPARE(harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))->currentIndex(), 0);
        QTest::qWait(50);
        QVERIFY(!harness.window().findChild<ScaledScreenView *>());
        QVERIFY(harness.window().findChild<ScreenExport *>()->startFolder(true) !=
                QStringLiteral("/tmp"));
    }

    // A file that cannot be read: one warning line, then the window of a first start; a
    // damaged file is replaced by the next value kept.
    void unusableFileIsIgnoredWithOneWarning_data()
    {
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<QString>("why");
        QTest::newRow("damaged") << false << "it is damaged";
        QTest::newRow("unreadable") << true << "it cannot be read";
    }

    void unusableFileIsIgnoredWithOneWarning()
    {
        QFETCH(bool, unreadable);
        QFETCH(QString, why);

        if (unreadable) {
            // Even root cannot read a folder as a file.
            QVERIFY(QDir().mkpath(settingsFile()));
        } else {
            // A section that never ends, after values that would otherwise be read.
            writeSettingsFile("[display]\nrefreshInterval=100\nfullScreen=true\n[MainWin");
        }
        {
            // Cleared before the handler is installed, so the count covers this data row only.
            QMutexLocker lock(&warningsMutex);
            warnings.clear();
        }
        // Installed before the harness is built, because the warning comes while the file is
        // checked at startup.
        const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
        {
            WindowHarness harness(WindowHarness::Log::ClearAfterStartup, {},
                                  WindowHarness::Kept::File);
            MainWindow &window = harness.window();
            QCOMPARE(window.size(), QSize(1600, 800));
            QCOMPARE(harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))->currentIndex(), 0);
            QTest::qWait(50);
            QVERIFY(!window.findChild<ScaledScreenView *>());
            QVERIFY(Settings::isIgnored());
            // The one value changed in this run; it shows whether an ignored file may be written
            // again.
            harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))->setCurrentIndex(3);
        }
        // Put back after the harness is gone, so that a second warning during its destruction
        // would be counted too.
        qInstallMessageHandler(previous);
        QStringList seen;
        {
            QMutexLocker lock(&warningsMutex);
            // Unrelated warnings are left out by keeping only texts that contain "settings".
            seen = warnings.filter(QStringLiteral("settings"));
        }
        // Checked before at(0), which needs an element to be there.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.at(0), QStringLiteral("larkvane: ignoring the settings file ") +
                                 settingsFile() + QStringLiteral(": ") + why);
        QVERIFY(!seen.at(0).contains(QLatin1Char('\n')));

        QSettings after;
        if (unreadable) {
            QVERIFY(QFileInfo(settingsFile()).isDir()); // left alone
        } else {
            QCOMPARE(after.status(), QSettings::NoError);
            // The damaged file also held fullScreen=true. Only the interval is left, so the file
            // was replaced and not added to; 100 is what index 3 stored.
            QCOMPARE(after.allKeys(), QStringList({"display/refreshInterval"}));
            QCOMPARE(after.value(QStringLiteral("display/refreshInterval")).toInt(), 100);
        }
    }

    // Values of the wrong kind count as not kept.
    void wrongValuesAreNotKept()
    {
        // This file parses without error, so each value has to be turned down by itself: the
        // interval falls back to index 0, the geometry to the first start's size, and the folder
        // is not offered.
        writeSettingsFile("[display]\nrefreshInterval=123\n"
                          "[MainWindow]\ngeometry=not a geometry\n"
                          "[folders]\nimages=/no/such/folder\n");
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup, {}, WindowHarness::Kept::File);
        QCOMPARE(harness.widget<QComboBox>(QStringLiteral("cbRefreshRate"))->currentIndex(), 0);
        QVERIFY(!harness.window().findChild<WindowGeometryKeeper *>()->restored());
        QCOMPARE(harness.window().size(), QSize(1600, 800));
        QVERIFY(harness.window().findChild<ScreenExport *>()->startFolder(true) !=
                QStringLiteral("/no/such/folder"));
    }
};

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
