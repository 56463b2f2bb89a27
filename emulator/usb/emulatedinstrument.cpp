// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// glib before Qt: Qt's `signals` macro breaks a gio header.
#include <umockdev.h>

#include "emulatedinstrument.h"

#include "cableschedule.h"
#include "devicerecords.h"
#include "usbfsserver.h"

#include <QFile>

#include <chrono>
#include <mutex>
#include <vector>

namespace emu {

namespace {

constexpr char kPreloadLibrary[] = "libumockdev-preload.so.0";

// How long an unplugged node's socket is kept after the node vanished, even with no host
// seen on it. A host that opened the node just before connects to its socket right after,
// and umockdev reports that connection only once its worker has accepted it; closing the
// socket in between makes umockdev's preload abort the host ("Error communicating with ioctl
// socket, errno: 104"). On a loaded machine the host's thread can stall between the two.
// A host that opened the node sends its first request at once; a connection that has sent
// none when the grace is over is left over from an open that failed, and holds nothing.
constexpr std::chrono::seconds kRetiredNodeGrace{2};

gboolean onIoctl(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer server)
{
    return static_cast<UsbfsServer *>(server)->handle(client);
}

void onClientConnected(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer server)
{
    static_cast<UsbfsServer *>(server)->clientConnected(client);
}

} // namespace

// One plug-in of the cable: the device at one address, with the ioctl handler of its node.
struct Connection
{
    records::Attachment attachment;
    UMockdevIoctlBase *ioctlHandler = nullptr;
    std::unique_ptr<UsbfsServer> server;
    std::chrono::steady_clock::time_point unpluggedAt;
};

struct EmulatedInstrument::Private
{
    InstrumentModel model;
    UMockdevTestbed *testbed = nullptr;
    QString root;

    mutable std::mutex plugMutex;
    bool plugged = false;
    bool unresponsive = false;
    // Where the instrument is (or will be) plugged in; null between an unplug and a plug.
    std::unique_ptr<Connection> current;
    records::Attachment nextAttachment = records::kFirstAttachment;
    // Earlier connections whose node a host may still hold open: they keep failing its requests
    // with ENODEV, as the file descriptor of a vanished real device does.
    std::vector<std::unique_ptr<Connection>> retired;

    CableSchedule cable;
    std::atomic<quint64> bulkReads{0};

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
    void uevent(const QByteArray &sysPath, const char *action)
    {
        if (preloadActive())
            umockdev_testbed_uevent(testbed, sysPath.constData(), action);
    }

    // The handler sits on the node before the device exists, so no open can miss it.
    void prepareConnection()
    {
        auto connection = std::make_unique<Connection>();
        connection->attachment = nextAttachment;
        nextAttachment = nextAttachment.next();
        connection->server =
            std::make_unique<UsbfsServer>(model, connection->attachment.deviceNumber, &bulkReads);
        connection->server->setUnresponsive(unresponsive);
        connection->ioctlHandler = umockdev_ioctl_base_new();
        g_signal_connect(connection->ioctlHandler, "handle-ioctl", G_CALLBACK(onIoctl),
                         connection->server.get());
        // A host that opened the node but has not sent an ioctl yet is known too: its
        // connection must not be closed under it within the grace (umockdev's preload aborts
        // the host then).
        g_signal_connect(connection->ioctlHandler, "client-connected",
                         G_CALLBACK(onClientConnected), connection->server.get());
        const QByteArray node = connection->attachment.deviceNode();
        GError *error = nullptr;
        if (!umockdev_testbed_attach_ioctl(testbed, node.constData(), connection->ioctlHandler,
                                           &error)) {
            qWarning("emulated instrument: cannot serve %s: %s", node.constData(), error->message);
            g_error_free(error);
        }
        current = std::move(connection);
    }

    void release(Connection &connection)
    {
        g_signal_handlers_disconnect_by_data(connection.ioctlHandler, connection.server.get());
        umockdev_testbed_detach_ioctl(testbed, connection.attachment.deviceNode().constData(),
                                      nullptr);
        connection.server.reset();
        g_object_unref(connection.ioctlHandler);
    }

    // Connections no host holds open any more can go, once no host can still be on its way
    // to them.
    void releaseClosedConnections()
    {
        const auto now = std::chrono::steady_clock::now();
        for (auto connection = retired.begin(); connection != retired.end();) {
            if (now - (*connection)->unpluggedAt < kRetiredNodeGrace ||
                (*connection)->server->hasClients()) {
                ++connection;
                continue;
            }
            release(**connection);
            connection = retired.erase(connection);
        }
    }
};

EmulatedInstrument::EmulatedInstrument(Attach attach) : d(std::make_unique<Private>())
{
    d->testbed = umockdev_testbed_new();
    gchar *root = umockdev_testbed_get_root_dir(d->testbed);
    d->root = QString::fromLocal8Bit(root);
    g_free(root);

    d->prepareConnection();
    d->addRecord(records::rootHubRecord());
    if (attach == Attach::Now)
        plug();
}

EmulatedInstrument::~EmulatedInstrument()
{
    // Every libusb context has ended, so no client is left: stop serving the nodes, then free
    // the testbed, whose worker thread ends with it.
    d->cable.stop();
    for (std::unique_ptr<Connection> &connection : d->retired)
        d->release(*connection);
    if (d->current)
        d->release(*d->current);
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
    d->releaseClosedConnections();
    if (!d->current)
        d->prepareConnection();
    const records::Attachment &attachment = d->current->attachment;
    // The node is served before the records appear: a host may react to the records at once.
    d->current->server->plugged(QFile::encodeName(d->root) + attachment.deviceNode());
    d->addRecord(records::deviceRecord(attachment));
    d->addRecord(records::interfaceRecord(attachment));
    d->plugged = true;
    d->uevent(attachment.deviceSysPath(), "add");
    d->uevent(attachment.interfaceSysPath(), "add");
}

void EmulatedInstrument::unplug()
{
    std::lock_guard lock(d->plugMutex);
    if (!d->plugged)
        return;
    // As in the kernel, the device goes dead first (a pending read ends at once) and its
    // records and uevents follow; removing the records can take tens of milliseconds.
    const records::Attachment &attachment = d->current->attachment;
    d->current->server->unplugged();
    // Interface first: removing the device with its child still there breaks a later re-plug.
    d->uevent(attachment.interfaceSysPath(), "remove");
    umockdev_testbed_remove_device(d->testbed, attachment.interfaceSysPath().constData());
    d->uevent(attachment.deviceSysPath(), "remove");
    umockdev_testbed_remove_device(d->testbed, attachment.deviceSysPath().constData());
    d->current->server->removeNode();
    d->plugged = false;
    // Plugged in again, the instrument gets a new address and node; this one stays dead.
    d->current->unpluggedAt = std::chrono::steady_clock::now();
    d->retired.push_back(std::move(d->current));
}

void EmulatedInstrument::replug()
{
    unplug();
    plug();
}

void EmulatedInstrument::unplugAfter(std::chrono::milliseconds delay)
{
    d->cable.after(delay, [this] { unplug(); });
}

void EmulatedInstrument::plugAfter(std::chrono::milliseconds delay)
{
    d->cable.after(delay, [this] { plug(); });
}

void EmulatedInstrument::flapEvery(std::chrono::milliseconds period)
{
    d->cable.every(period, [this] {
        if (isPlugged())
            unplug();
        else
            plug();
    });
}

void EmulatedInstrument::stopCableActions()
{
    d->cable.stop();
}

void EmulatedInstrument::setUnresponsive(bool unresponsive)
{
    std::lock_guard lock(d->plugMutex);
    d->unresponsive = unresponsive;
    if (d->current)
        d->current->server->setUnresponsive(unresponsive);
}

QByteArray EmulatedInstrument::deviceNode() const
{
    std::lock_guard lock(d->plugMutex);
    return d->current ? d->current->attachment.deviceNode() : QByteArray();
}

void EmulatedInstrument::releaseClosedConnections()
{
    std::lock_guard lock(d->plugMutex);
    d->releaseClosedConnections();
}

bool EmulatedInstrument::isPlugged() const
{
    std::lock_guard lock(d->plugMutex);
    return d->plugged;
}

quint64 EmulatedInstrument::bulkReads() const
{
    return d->bulkReads.load();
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
