// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "link/connectionwatcher.h"

#include "instrument/instrumentfacts.h"

#include <QMetaObject>
#include <QSocketNotifier>
#include <QThread>

#include <libusb.h>

#include <poll.h>

namespace {
using Instrument::kProductId;
using Instrument::kVendorId;
} // namespace

// The notifiers of one descriptor; a direction libusb does not wait for stays null.
struct ConnectionWatcher::FdNotifiers
{
    std::unique_ptr<QSocketNotifier> read;
    std::unique_ptr<QSocketNotifier> write;
};

struct LibusbCallbacks
{
    // Runs wherever libusb handles events, possibly inside a synchronous transfer: no libusb
    // work here, only note what happened and queue it.
    static int LIBUSB_CALL hotplug(libusb_context *, libusb_device *device,
                                   libusb_hotplug_event event, void *userData)
    {
        auto *watcher = static_cast<ConnectionWatcher *>(userData);
        const ConnectionWatcher::DeviceAddress where{libusb_get_bus_number(device),
                                                     libusb_get_device_address(device)};
        const bool arrivedEvent = event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED;
        // Queued even on the watcher's own thread, so slots of arrived() and lost() run outside
        // libusb's callback. The address is copied because the device pointer is not kept
        // referenced beyond the callback.
        QMetaObject::invokeMethod(
            watcher,
            [watcher, arrivedEvent, where] { watcher->onHotplugEvent(arrivedEvent, where); },
            Qt::QueuedConnection);
        return 0; // stay registered
    }

    static void LIBUSB_CALL pollfdAdded(int fd, short events, void *userData)
    {
        auto *watcher = static_cast<ConnectionWatcher *>(userData);
        // Socket notifiers belong to the thread of their event loop, so a call from another thread
        // is queued over to the watcher's.
        if (QThread::currentThread() == watcher->thread())
            watcher->addDescriptor(fd, events);
        else
            QMetaObject::invokeMethod(
                watcher, [watcher, fd, events] { watcher->addDescriptor(fd, events); },
                Qt::QueuedConnection);
    }

    static void LIBUSB_CALL pollfdRemoved(int fd, void *userData)
    {
        auto *watcher = static_cast<ConnectionWatcher *>(userData);
        if (QThread::currentThread() == watcher->thread())
            watcher->removeDescriptor(fd);
        else
            QMetaObject::invokeMethod(
                watcher, [watcher, fd] { watcher->removeDescriptor(fd); }, Qt::QueuedConnection);
    }
};

// The descriptors libusb already has are taken over here, since its callbacks tell only of later
// changes. The hot-plug registration likewise does not announce an instrument that is attached
// already. If registering fails, the handle stays at -1 and usesHotplugEvents() is false.
ConnectionWatcher::ConnectionWatcher(libusb_context *context, Noticing noticing, QObject *parent)
    : QObject(parent), m_context(context)
{
    // libusb's descriptors (its event and timer descriptors, and one per open device) are
    // watched by the event loop; libusb tells when one comes or goes.
    if (const libusb_pollfd **pollfds = libusb_get_pollfds(m_context)) {
        for (const libusb_pollfd **entry = pollfds; *entry; ++entry)
            addDescriptor((*entry)->fd, (*entry)->events);
        libusb_free_pollfds(pollfds);
    }
    libusb_set_pollfd_notifiers(m_context, &LibusbCallbacks::pollfdAdded,
                                &LibusbCallbacks::pollfdRemoved, this);

    if (noticing == Noticing::Automatic && libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
        libusb_hotplug_callback_handle handle = 0;
        const int result = libusb_hotplug_register_callback(
            m_context,
            libusb_hotplug_event(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED |
                                 LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
            libusb_hotplug_flag(0), kVendorId, kProductId, LIBUSB_HOTPLUG_MATCH_ANY,
            &LibusbCallbacks::hotplug, this, &handle);
        if (result == LIBUSB_SUCCESS)
            m_hotplugHandle = handle;
    }
}

// Both registrations hold a bare pointer to this object, so they are undone before the members go;
// the context must still exist here.
ConnectionWatcher::~ConnectionWatcher()
{
    if (m_hotplugHandle >= 0)
        libusb_hotplug_deregister_callback(m_context, m_hotplugHandle);
    libusb_set_pollfd_notifiers(m_context, nullptr, nullptr, nullptr);
}

// Needs an open handle. Bus and address are kept to tell this device's departure from another's,
// so each newly opened handle has to be passed in again.
void ConnectionWatcher::watch(libusb_device_handle *handle)
{
    libusb_device *device = libusb_get_device(handle);
    m_watched = {libusb_get_bus_number(device), libusb_get_device_address(device)};
    m_connected = true;
}

// Other errors, a time-out for instance, leave the link connected. Testing m_connected keeps a
// series of failing transfers from emitting lost() more than once.
void ConnectionWatcher::noteTransferResult(int libusbResult)
{
    if (libusbResult == LIBUSB_ERROR_NO_DEVICE && m_connected)
        markLost();
}

void ConnectionWatcher::lookWhileLost()
{
    if (m_connected)
        return;
    // With hot-plug support this list is libusb's own, kept from the system's events; without
    // it, one scan of the bus. Either way cheap enough for once a refresh.
    libusb_device **devices = nullptr;
    // A negative count is an error: the loop does not run and there is no list to free.
    const ssize_t count = libusb_get_device_list(m_context, &devices);
    bool attached = false;
    for (ssize_t i = 0; i < count && !attached; ++i) {
        libusb_device_descriptor descriptor;
        attached = libusb_get_device_descriptor(devices[i], &descriptor) == LIBUSB_SUCCESS &&
                   descriptor.idVendor == kVendorId && descriptor.idProduct == kProductId;
    }
    if (count >= 0)
        libusb_free_device_list(devices, 1);
    // m_connected stays false until watch() is called, so arrived() comes again on every call
    // while the instrument is attached but not opened.
    if (attached)
        emit arrived();
}

void ConnectionWatcher::addDescriptor(int fd, short events)
{
    auto notifiers = std::make_unique<FdNotifiers>();
    const auto watchFor = [this, fd](QSocketNotifier::Type type) {
        auto notifier = std::make_unique<QSocketNotifier>(fd, type);
        connect(notifier.get(), &QSocketNotifier::activated, this,
                &ConnectionWatcher::handleEvents);
        return notifier;
    };
    // A QSocketNotifier watches one direction only, so a descriptor with both POLLIN and POLLOUT
    // gets two.
    if (events & POLLIN)
        notifiers->read = watchFor(QSocketNotifier::Read);
    if (events & POLLOUT)
        notifiers->write = watchFor(QSocketNotifier::Write);
    // A descriptor announced again, perhaps with other events, replaces its old entry; going
    // through removeDescriptor() lets a notifier now being served live on until the event loop
    // deletes it.
    removeDescriptor(fd);
    m_notifiers[fd] = std::move(notifiers);
}

void ConnectionWatcher::removeDescriptor(int fd)
{
    const auto found = m_notifiers.find(fd);
    if (found == m_notifiers.end())
        return;
    // libusb may drop a descriptor while one of these notifiers is being served.
    for (std::unique_ptr<QSocketNotifier> *notifier :
         {&found->second->read, &found->second->write}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            // release() gives up the map's ownership first, or erasing the entry would delete the
            // notifier at once.
            notifier->release()->deleteLater();
        }
    }
    m_notifiers.erase(found);
}

void ConnectionWatcher::handleEvents()
{
    ++m_wakeUps;
    // A zero time-out handles what is pending and returns, so the event loop is not held up.
    timeval noWait{0, 0};
    libusb_handle_events_timeout_completed(m_context, &noWait, nullptr);
}

// An arrival while connected, such as a second instrument, is ignored. A departure counts only for
// the watched address: with bus 1, address 5 watched, the loss of bus 1, address 6 changes
// nothing.
void ConnectionWatcher::onHotplugEvent(bool arrivedEvent, DeviceAddress where)
{
    if (arrivedEvent) {
        if (!m_connected)
            emit arrived();
    } else if (m_connected && where == m_watched) {
        markLost();
    }
}

// The state changes before the signal, so a directly connected slot already sees isConnected()
// false, and a watch() called from it is not overwritten afterwards.
void ConnectionWatcher::markLost()
{
    m_connected = false;
    emit lost();
}
