// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// glib before Qt: Qt's `signals` macro breaks a gio header.
#include <umockdev.h>

#include "emulatedinstrument.h"

#include "devicerecords.h"
#include "usbfsserver.h"

#include <QFile>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace emu {

namespace {

constexpr char kPreloadLibrary[] = "libumockdev-preload.so.0";

gboolean onIoctl(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer server)
{
    return static_cast<UsbfsServer *>(server)->handle(client);
}

} // namespace

struct EmulatedInstrument::Private
{
    InstrumentModel model;
    UMockdevTestbed *testbed = nullptr;
    UMockdevIoctlBase *ioctlHandler = nullptr;
    std::unique_ptr<UsbfsServer> server;
    QString root;

    mutable std::mutex plugMutex;
    bool plugged = false;

    std::mutex unplugTimerMutex;
    std::condition_variable unplugTimerWake;
    bool unplugTimerCancelled = false;
    std::thread unplugTimer;

    void addRecord(const QByteArray &record)
    {
        GError *error = nullptr;
        if (!umockdev_testbed_add_from_string(testbed, record.constData(), &error)) {
            qWarning("emulated instrument: cannot add a device record: %s", error->message);
            g_error_free(error);
        }
    }

    // Uevents reach the host's udev monitor only when this process runs with the preload
    // library (umockdev sends them through its redirected udev); without it they are left out.
    void uevent(const char *sysPath, const char *action)
    {
        if (preloadActive())
            umockdev_testbed_uevent(testbed, sysPath, action);
    }

    void stopUnplugTimer()
    {
        if (!unplugTimer.joinable())
            return;
        {
            std::lock_guard lock(unplugTimerMutex);
            unplugTimerCancelled = true;
        }
        unplugTimerWake.notify_all();
        unplugTimer.join();
        unplugTimerCancelled = false;
    }
};

EmulatedInstrument::EmulatedInstrument(Attach attach) : d(std::make_unique<Private>())
{
    d->testbed = umockdev_testbed_new();
    gchar *root = umockdev_testbed_get_root_dir(d->testbed);
    d->root = QString::fromLocal8Bit(root);
    g_free(root);

    d->server = std::make_unique<UsbfsServer>(d->model);
    // The handler sits on the node before the device exists, so no open can miss it.
    d->ioctlHandler = umockdev_ioctl_base_new();
    g_signal_connect(d->ioctlHandler, "handle-ioctl", G_CALLBACK(onIoctl), d->server.get());
    GError *error = nullptr;
    if (!umockdev_testbed_attach_ioctl(d->testbed, records::kDeviceNode, d->ioctlHandler, &error)) {
        qWarning("emulated instrument: cannot serve %s: %s", records::kDeviceNode, error->message);
        g_error_free(error);
    }

    d->addRecord(records::rootHubRecord());
    if (attach == Attach::Now)
        plug();
}

EmulatedInstrument::~EmulatedInstrument()
{
    // Every libusb context has ended, so no client is left: stop serving the node, then free
    // the testbed, whose worker thread ends with it.
    d->stopUnplugTimer();
    g_signal_handlers_disconnect_by_data(d->ioctlHandler, d->server.get());
    d->server.reset();
    g_object_unref(d->ioctlHandler);
    g_object_unref(d->testbed);
}

InstrumentModel &EmulatedInstrument::model()
{
    return d->model;
}

void EmulatedInstrument::plug()
{
    std::lock_guard lock(d->plugMutex);
    if (d->plugged)
        return;
    d->addRecord(records::deviceRecord());
    d->addRecord(records::interfaceRecord());
    d->server->plugged(QFile::encodeName(d->root) + records::kDeviceNode);
    d->plugged = true;
    d->uevent(records::kDeviceSysPath, "add");
    d->uevent(records::kInterfaceSysPath, "add");
}

void EmulatedInstrument::unplug()
{
    std::lock_guard lock(d->plugMutex);
    if (!d->plugged)
        return;
    // As in the kernel, the device goes dead first (a pending read ends at once) and its
    // records and uevents follow; removing the records can take tens of milliseconds.
    d->server->unplugged();
    // Interface first: removing the device with its child still there breaks a later re-plug.
    d->uevent(records::kInterfaceSysPath, "remove");
    umockdev_testbed_remove_device(d->testbed, records::kInterfaceSysPath);
    d->uevent(records::kDeviceSysPath, "remove");
    umockdev_testbed_remove_device(d->testbed, records::kDeviceSysPath);
    d->plugged = false;
}

void EmulatedInstrument::unplugAfter(std::chrono::milliseconds delay)
{
    d->stopUnplugTimer();
    d->unplugTimer = std::thread([this, delay] {
        std::unique_lock lock(d->unplugTimerMutex);
        if (d->unplugTimerWake.wait_for(lock, delay, [this] { return d->unplugTimerCancelled; }))
            return;
        lock.unlock();
        unplug();
    });
}

void EmulatedInstrument::setUnresponsive(bool unresponsive)
{
    d->server->setUnresponsive(unresponsive);
}

bool EmulatedInstrument::isPlugged() const
{
    std::lock_guard lock(d->plugMutex);
    return d->plugged;
}

QString EmulatedInstrument::testbedRoot() const
{
    return d->root;
}

QStringList EmulatedInstrument::preloadEnvironment() const
{
    QByteArray preload = qgetenv("LD_PRELOAD");
    if (!preload.contains("libumockdev-preload"))
        preload = preload.isEmpty() ? QByteArray(kPreloadLibrary)
                                    : QByteArray(kPreloadLibrary) + ':' + preload;
    return {QStringLiteral("LD_PRELOAD=") + QString::fromLocal8Bit(preload),
            QStringLiteral("UMOCKDEV_DIR=") + d->root};
}

bool EmulatedInstrument::preloadActive()
{
    // Not umockdev_in_mock_environment(): it decides once, and before a testbed exists it
    // answers false for good.
    return qgetenv("LD_PRELOAD").contains("libumockdev-preload");
}

} // namespace emu
