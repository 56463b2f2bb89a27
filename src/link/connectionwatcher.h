// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Notices when the instrument's cable is pulled and when the instrument is back.
//
// libusb's own hot-plug callback (vendor 0x5345, product 0x1234, arrival and departure) does
// the noticing; libusb's event handling is driven from the Qt event loop by socket notifiers
// on libusb's file descriptors, so nothing polls while the instrument is connected. A
// hot-plug callback may run inside a synchronous transfer of MainWindow::send(): it only
// records the event and queues its handling to the event loop.
//
// Where libusb has no hot-plug support, a transfer that finds no device marks the link lost,
// and while it is lost lookWhileLost() looks for the device once per call.

#include <QObject>

#include <cstdint>
#include <map>
#include <memory>

struct libusb_context;
struct libusb_device_handle;
class QSocketNotifier;

class ConnectionWatcher : public QObject
{
    Q_OBJECT

public:
    enum class Noticing {
        Automatic,          // hot-plug events where libusb has them, else transfer errors
        TransferErrorsOnly, // as on a libusb without hot-plug support
    };

    ConnectionWatcher(libusb_context *context, Noticing noticing = Noticing::Automatic,
                      QObject *parent = nullptr);
    ~ConnectionWatcher() override;

    // The handle now in use; the link counts as connected from here on.
    void watch(libusb_device_handle *handle);
    bool isConnected() const { return m_connected; }
    bool usesHotplugEvents() const { return m_hotplugHandle >= 0; }

    // Result code of a transfer on the watched handle: LIBUSB_ERROR_NO_DEVICE marks the link lost.
    void noteTransferResult(int libusbResult);
    // While the link is lost: a cheap look whether the instrument is attached again
    // (announced by arrived()). Does nothing while connected.
    void lookWhileLost();

    // How often the event loop woke up for libusb's descriptors; while the link is idle
    // (connected between exchanges, or lost) this stays still.
    quint64 eventWakeUps() const { return m_wakeUps; }

signals:
    void lost();
    // An instrument of the model is attached (again) and may be opened.
    void arrived();

private:
    struct DeviceAddress
    {
        int bus = -1;
        int address = -1;
        bool operator==(const DeviceAddress &other) const
        {
            return bus == other.bus && address == other.address;
        }
    };
    struct FdNotifiers;
    friend struct LibusbCallbacks; // libusb's C callbacks reach the members below

    void addDescriptor(int fd, short events);
    void removeDescriptor(int fd);
    void handleEvents();
    void onHotplugEvent(bool arrivedEvent, DeviceAddress where);
    void markLost();

    libusb_context *m_context;
    int m_hotplugHandle = -1;
    bool m_connected = false;
    DeviceAddress m_watched;
    std::map<int, std::unique_ptr<FdNotifiers>> m_notifiers;
    quint64 m_wakeUps = 0;
};
