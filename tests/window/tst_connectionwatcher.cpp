// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The connection watcher on its own, on a libusb context of the test's, as on a libusb without
// hot-plug support: a transfer that finds no device marks the link lost, and a look per
// refresh finds the instrument again.

#include "emulatedinstrument.h"
#include "link/connectionwatcher.h"

#include <QSignalSpy>
#include <QTest>

#include <libusb.h>

class ConnectionWatcherTest : public QObject
{
    Q_OBJECT

private slots:
    void noticesUnplugAndReturn_data()
    {
        QTest::addColumn<ConnectionWatcher::Noticing>("noticing");
        QTest::addColumn<bool>("hotplugEvents");
        QTest::newRow("hot-plug events") << ConnectionWatcher::Noticing::Automatic << true;
        QTest::newRow("transfer errors only")
            << ConnectionWatcher::Noticing::TransferErrorsOnly << false;
    }

    void noticesUnplugAndReturn()
    {
        QFETCH(ConnectionWatcher::Noticing, noticing);
        QFETCH(bool, hotplugEvents);
        emu::EmulatedInstrument instrument;
        libusb_context *context = nullptr;
        QCOMPARE(libusb_init(&context), int(LIBUSB_SUCCESS));
        libusb_device_handle *handle = libusb_open_device_with_vid_pid(context, 0x5345, 0x1234);
        QVERIFY(handle);
        libusb_device_handle *again = nullptr;
        {
            ConnectionWatcher watcher(context, noticing);
            QCOMPARE(watcher.usesHotplugEvents(), hotplugEvents);
            watcher.watch(handle);
            QVERIFY(watcher.isConnected());
            QSignalSpy lost(&watcher, &ConnectionWatcher::lost);
            QSignalSpy arrived(&watcher, &ConnectionWatcher::arrived);

            // Unplugged: hot-plug events tell at once; otherwise the next transfer does.
            instrument.unplug();
            if (hotplugEvents) {
                QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 1000);
            } else {
                QTest::qWait(100);
                QCOMPARE(lost.count(), 0);
                unsigned char command[] = "*IDN?";
                int written = 0;
                const int result = libusb_bulk_transfer(handle, 0x01, command, 5, &written, 300);
                QCOMPARE(result, int(LIBUSB_ERROR_NO_DEVICE));
                watcher.noteTransferResult(result);
                QCOMPARE(lost.count(), 1);
            }
            QVERIFY(!watcher.isConnected());
            watcher.lookWhileLost();
            QCOMPARE(arrived.count(), 0);

            // Back: hot-plug events tell at once; otherwise the look of the next refresh.
            instrument.plug();
            if (hotplugEvents) {
                QTRY_COMPARE_WITH_TIMEOUT(arrived.count(), 1, 1000);
            } else {
                QTest::qWait(100);
                QCOMPARE(arrived.count(), 0);
                watcher.lookWhileLost();
                QCOMPARE(arrived.count(), 1);
            }

            again = libusb_open_device_with_vid_pid(context, 0x5345, 0x1234);
            QVERIFY(again);
            watcher.watch(again);
            QVERIFY(watcher.isConnected());
            // While connected a look says nothing and other transfer errors change nothing.
            watcher.lookWhileLost();
            watcher.noteTransferResult(LIBUSB_ERROR_TIMEOUT);
            QTest::qWait(50);
            QCOMPARE(arrived.count(), 1);
            QCOMPARE(lost.count(), 1);
        }
        libusb_close(again);
        libusb_close(handle);
        libusb_exit(context);
    }
};

QTEST_MAIN(ConnectionWatcherTest)
#include "tst_connectionwatcher.moc"
