// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// glib before Qt: Qt's `signals` macro breaks a gio header.
#include <umockdev.h>

#include "usbfsserver.h"

#include "devicerecords.h"
#include "instrumentmodel.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <endian.h>
#include <linux/usb/ch9.h>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>

namespace emu {

namespace {

// What libusb needs to move a whole transfer in one URB. MMAP is left out on purpose: the
// client's buffers live in its own process.
constexpr quint32 kCapabilities =
    USBDEVFS_CAP_ZERO_PACKET | USBDEVFS_CAP_BULK_CONTINUATION | USBDEVFS_CAP_NO_PACKET_SIZE_LIM |
    USBDEVFS_CAP_BULK_SCATTER_GATHER | USBDEVFS_CAP_REAP_AFTER_DISCONNECT;

// A control URB's buffer starts with the setup packet and its data follows, so a 26-byte buffer
// leaves 18 bytes for data.
constexpr int kSetupSize = 8;

usbdevfs_urb *urbOf(UMockdevIoctlData *data)
{
    return reinterpret_cast<usbdevfs_urb *>(data->data);
}

void complete(UMockdevIoctlClient *client, long result, int error = 0)
{
    umockdev_ioctl_client_complete(client, result, error);
}

// Takes a positive errno, which becomes the ioctl's own failure. The status of a URB uses the
// negative form instead, such as -EPIPE.
void fail(UMockdevIoctlClient *client, int error)
{
    complete(client, -1, error);
}

// The client's memory behind a pointer member of `parent`, `length` bytes of it; a new
// reference, or null.
UMockdevIoctlData *resolve(UMockdevIoctlData *parent, std::size_t offset, std::size_t length)
{
    GError *error = nullptr;
    UMockdevIoctlData *data = umockdev_ioctl_data_resolve(parent, offset, length, &error);
    if (error) {
        qWarning("emulated instrument: cannot read the client's memory: %s", error->message);
        g_error_free(error);
    }
    return data;
}

// Copies `bytes` to where the pointer at `offset` leads. Empty input succeeds without resolving
// anything, so a URB with no payload never touches the client's buffer here.
bool writeInto(UMockdevIoctlData *parent, std::size_t offset, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    UMockdevIoctlData *target = resolve(parent, offset, std::size_t(bytes.size()));
    if (!target)
        return false;
    std::memcpy(target->data, bytes.constData(), std::size_t(bytes.size()));
    g_object_unref(target);
    return true;
}

} // namespace

// The clock thread starts in the body, after all members are constructed, because runClock() uses
// the mutex and the queues at once. `bulkReads` may be null; reads then go uncounted.
UsbfsServer::UsbfsServer(InstrumentModel &model, int deviceNumber, std::atomic<quint64> *bulkReads)
    : m_model(model), m_deviceNumber(deviceNumber), m_bulkReads(bulkReads)
{
    m_clock = std::thread([this] { runClock(); });
}

UsbfsServer::~UsbfsServer()
{
    {
        // Set under the mutex, so the clock thread cannot check m_stopping, miss the notification
        // and then sleep for good.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_connected = false;
    }
    m_clockWake.notify_all();
    // Joined without the lock: the clock thread has to take the mutex again to return from its
    // wait and see m_stopping.
    m_clock.join();
    std::lock_guard lock(m_mutex);
    dropAll();
    forgetClients();
    m_reapSignal.close();
}

// Every path returns true: the request is either completed or, for a blocking reap, parked in
// m_waitingReapers and completed later. The mutex is held throughout, so the model handles a
// command under it too; the private methods below expect it to be held.
bool UsbfsServer::handle(UMockdevIoctlClient *client)
{
    const gulong request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);

    std::lock_guard lock(m_mutex);
    dropVanishedClients();
    trackClient(client);
    // This list borrows its pointers. The reference trackClient() takes keeps them valid, so an
    // entry must go before that reference is dropped.
    if (std::find(m_askingClients.begin(), m_askingClients.end(), client) == m_askingClients.end())
        m_askingClients.push_back(client);

    // Reaping comes before the dead check, so a host can still collect its finished URBs after an
    // unplug, as USBDEVFS_CAP_REAP_AFTER_DISCONNECT promises. ENODEV follows only when none of its
    // URBs are left.
    if (request == USBDEVFS_REAPURBNDELAY || request == USBDEVFS_REAPURB) {
        reap(client, arg, request == USBDEVFS_REAPURB);
        return true;
    }
    if (isDead(client)) {
        fail(client, ENODEV);
        return true;
    }
    switch (request) {
    case USBDEVFS_GET_CAPABILITIES:
        capabilities(client, arg);
        break;
    case USBDEVFS_SUBMITURB:
        submit(client, arg);
        break;
    case USBDEVFS_DISCARDURB:
        discard(client, arg);
        break;
    case USBDEVFS_CONNECTINFO:
        connectInfo(client, arg);
        break;
    case USBDEVFS_GET_SPEED:
        // The speed is the return value of the ioctl itself; nothing is written through the
        // argument.
        complete(client, USB_SPEED_HIGH);
        break;
    case USBDEVFS_GETDRIVER:
    case USBDEVFS_IOCTL:
        // No kernel driver is bound to the interface, so there is none to name or detach.
        fail(client, ENODATA);
        break;
    // Accepted without any effect on the queues; no claim, halt or configuration is recorded.
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_RELEASEINTERFACE:
    case USBDEVFS_SETINTERFACE:
    case USBDEVFS_SETCONFIGURATION:
    case USBDEVFS_CLEAR_HALT:
    case USBDEVFS_RESETEP:
    case USBDEVFS_RESET:
    case USBDEVFS_DISCSIGNAL:
    case USBDEVFS_DISCONNECT_CLAIM:
    case USBDEVFS_CLAIM_PORT:
    case USBDEVFS_RELEASE_PORT:
    case USBDEVFS_DROP_PRIVILEGES:
    case USBDEVFS_FORBID_SUSPEND:
    case USBDEVFS_ALLOW_SUSPEND:
        complete(client, 0);
        break;
    default:
        fail(client, ENOTTY);
        break;
    }
    return true;
}

void UsbfsServer::capabilities(UMockdevIoctlClient *client, UMockdevIoctlData *arg)
{
    UMockdevIoctlData *caps = resolve(arg, 0, sizeof(quint32));
    if (!caps) {
        fail(client, EFAULT);
        return;
    }
    // This fills a local copy. The request is completed last because completing it is what carries
    // the copy back to the client.
    std::memcpy(caps->data, &kCapabilities, sizeof kCapabilities);
    g_object_unref(caps);
    complete(client, 0);
}

void UsbfsServer::connectInfo(UMockdevIoctlClient *client, UMockdevIoctlData *arg)
{
    UMockdevIoctlData *info = resolve(arg, 0, sizeof(usbdevfs_connectinfo));
    if (!info) {
        fail(client, EFAULT);
        return;
    }
    auto *connectInfo = reinterpret_cast<usbdevfs_connectinfo *>(info->data);
    connectInfo->devnum = unsigned(m_deviceNumber);
    // Zero means not a low-speed device, in keeping with the high speed reported for
    // USBDEVFS_GET_SPEED.
    connectInfo->slow = 0;
    g_object_unref(info);
    complete(client, 0);
}

// Success here only means that the URB was taken; its outcome travels in the URB and is fetched by
// a reap. Only the bulk branches heed m_unresponsive, so control requests are answered even while
// the device ignores transfers.
void UsbfsServer::submit(UMockdevIoctlClient *client, UMockdevIoctlData *arg)
{
    UMockdevIoctlData *data = resolve(arg, 0, sizeof(usbdevfs_urb));
    if (!data) {
        fail(client, EFAULT);
        return;
    }
    // The Urb owns one reference to the client and one to the data. Whoever takes it out of the
    // queues for good must release both, as handBack(), dropVanishedClients() and dropAll() do.
    Urb urb{static_cast<UMockdevIoctlClient *>(g_object_ref(client)), data, {}, {}, 0, 0};
    // Points into `data`, not into `urb`, so it survives moving the Urb between queues. It must
    // not be used after makeReapable(), which may hand the URB back and release the data.
    const usbdevfs_urb *raw = urbOf(data);

    if (raw->type == USBDEVFS_URB_TYPE_BULK && raw->endpoint == records::kBulkOut &&
        m_unresponsive) {
        // Read now: the device may take it later, when the client waits in no request.
        readCommand(urb);
        m_pendingWrites.push_back(std::move(urb));
    } else if (raw->type == USBDEVFS_URB_TYPE_BULK && raw->endpoint == records::kBulkOut) {
        readCommand(urb);
        acceptCommand(urb);
        makeReapable(std::move(urb));
    } else if (raw->type == USBDEVFS_URB_TYPE_BULK && raw->endpoint == records::kBulkIn) {
        // Counted on submission, so a read that is later discarded or ended by an unplug counts as
        // well.
        if (m_bulkReads)
            ++*m_bulkReads;
        // Queued first and then matched: if an answer is already due, the read is reapable before
        // the submit returns. Otherwise the clock thread may need a new deadline.
        m_pendingReads.push_back(std::move(urb));
        deliverReadyAnswers(AnswerQueue::Clock::now());
        wakeClockIfWaiting();
    } else if (raw->type == USBDEVFS_URB_TYPE_CONTROL && raw->endpoint == 0 &&
               raw->buffer_length >= kSetupSize) {
        answerControl(urb);
        makeReapable(std::move(urb));
    } else {
        // The kernel's answer for an endpoint the interface does not have.
        const int error = raw->type == USBDEVFS_URB_TYPE_BULK ? ENOENT : EINVAL;
        // The URB is refused outright and never becomes reapable, so its references end here. Bulk
        // endpoint 0x82 gives ENOENT; an interrupt URB, or a control URB with a 7-byte buffer,
        // gives EINVAL.
        g_object_unref(urb.client);
        g_object_unref(urb.data);
        fail(client, error);
        return;
    }
    complete(client, 0);
}

void UsbfsServer::readCommand(Urb &urb)
{
    usbdevfs_urb *raw = urbOf(urb.data);
    // A zero-length write leaves the command empty. The check also keeps a negative length from
    // turning into a huge size_t below.
    if (raw->buffer_length <= 0)
        return;
    UMockdevIoctlData *buffer =
        resolve(urb.data, offsetof(usbdevfs_urb, buffer), std::size_t(raw->buffer_length));
    if (buffer) {
        // A deep copy, so the command outlives the resolved buffer and can wait in
        // m_pendingWrites.
        urb.command = QByteArray(reinterpret_cast<const char *>(buffer->data), buffer->data_len);
        g_object_unref(buffer);
    }
}

// Runs the command through the model and fills in the write's result; the caller then makes the
// write reapable. For a write held back while unresponsive, this runs when the device responds
// again, so its delay counts from then.
void UsbfsServer::acceptCommand(Urb &urb)
{
    const QByteArray &command = urb.command;
    // Taken before the model runs, so the model's own time is part of the delay: with a delay of
    // 20 ms and 3 ms spent in handleCommand(), the answer is due 17 ms after it returns.
    const auto arrived = AnswerQueue::Clock::now();
    const Reply reply = m_model.handleCommand(command);
    if (reply.kind == Reply::Kind::Answer) {
        m_answers.push(reply.data, arrived + reply.delay);
        deliverReadyAnswers(arrived);
        wakeClockIfWaiting();
    }
    urb.actualLength = int(command.size());
    urb.status = 0;
}

// Writes the reply straight into the resolved buffer and leaves urb.payload empty, so handBack()
// has nothing more to copy. The caller has made sure that the buffer holds at least the setup
// packet.
void UsbfsServer::answerControl(Urb &urb)
{
    usbdevfs_urb *raw = urbOf(urb.data);
    UMockdevIoctlData *buffer =
        resolve(urb.data, offsetof(usbdevfs_urb, buffer), std::size_t(raw->buffer_length));
    if (!buffer) {
        urb.status = -EPROTO;
        return;
    }
    usb_ctrlrequest setup;
    std::memcpy(&setup, buffer->data, sizeof setup);
    // The smaller of what the host asks for and what its buffer can take: a wLength of 255 with a
    // 26-byte buffer gives 18. It cannot be negative, since submit() requires kSetupSize bytes.
    const int wanted = std::min<int>(le16toh(setup.wLength), raw->buffer_length - kSetupSize);
    const bool toHost = setup.bRequestType & USB_DIR_IN;
    const bool standard = (setup.bRequestType & USB_TYPE_MASK) == USB_TYPE_STANDARD;

    QByteArray reply;
    bool stall = false;
    if (standard && toHost && setup.bRequest == USB_REQ_GET_DESCRIPTOR) {
        // The high byte of wValue is the descriptor type and the low byte its index: 0x0302 asks
        // for string 2.
        const quint8 type = le16toh(setup.wValue) >> 8;
        const quint8 index = le16toh(setup.wValue) & 0xff;
        if (type == USB_DT_DEVICE)
            reply = records::deviceDescriptor();
        else if (type == USB_DT_CONFIG && index == 0)
            reply = records::configurationDescriptor();
        else if (type == USB_DT_STRING)
            reply = records::stringDescriptor(index);
        // An empty reply means there is no such descriptor, which a device signals by stalling.
        stall = reply.isEmpty();
    } else if (standard && toHost && setup.bRequest == USB_REQ_GET_STATUS) {
        reply = QByteArray(2, '\0');
    } else if (standard && toHost && setup.bRequest == USB_REQ_GET_CONFIGURATION) {
        reply = QByteArray(1, '\1');
    } else if (standard && !toHost) {
        // SET_CONFIGURATION, SET_INTERFACE, CLEAR_FEATURE and the like: accepted.
    } else {
        // Class and vendor requests end here, as do standard reads other than the three above.
        stall = true;
    }

    if (stall) {
        // -EPIPE is how usbfs reports a stalled endpoint. The ioctls still succeed; only the URB
        // carries the error.
        urb.status = -EPIPE;
        urb.actualLength = 0;
    } else {
        // Cutting to `wanted` also keeps the copy below inside the buffer, as its data starts
        // after the setup packet. A host asking for the first 8 bytes of a descriptor gets just
        // those.
        reply.truncate(wanted);
        std::memcpy(buffer->data + kSetupSize, reply.constData(), std::size_t(reply.size()));
        urb.status = 0;
        // The setup packet is not counted. A request towards the device reports its whole data
        // stage as taken.
        urb.actualLength = toHost ? int(reply.size()) : wanted;
    }
    g_object_unref(buffer);
}

void UsbfsServer::reap(UMockdevIoctlClient *client, UMockdevIoctlData *arg, bool wait)
{
    // Takes the client's oldest finished URB; those of other clients on the same node are skipped
    // and stay queued.
    const auto mine = std::find_if(m_reapable.begin(), m_reapable.end(),
                                   [client](const Urb &urb) { return urb.client == client; });
    if (mine == m_reapable.end()) {
        if (isDead(client)) {
            fail(client, ENODEV);
        } else if (wait) {
            // Left uncompleted, so the client stays blocked in its ioctl. The references keep both
            // objects alive until serveWaitingReapers() or dropAll() completes the request.
            m_waitingReapers.push_back({static_cast<UMockdevIoctlClient *>(g_object_ref(client)),
                                        static_cast<UMockdevIoctlData *>(g_object_ref(arg))});
        } else {
            fail(client, EAGAIN);
        }
        return;
    }
    Urb urb = std::move(*mine);
    m_reapable.erase(mine);
    m_reapSignal.setReapable(!m_reapable.empty());
    handBack(urb, client, arg);
}

// Completes a reap with a URB already taken out of m_reapable, and consumes the references it
// owns. Read data is written only now, because the client's memory can be reached only while it
// waits in a request.
void UsbfsServer::handBack(Urb &urb, UMockdevIoctlClient *client, UMockdevIoctlData *arg)
{
    usbdevfs_urb *raw = urbOf(urb.data);
    // writeInto() comes first in the condition so that it also runs for a URB with an error: an
    // overflowing read keeps both its bytes and its -EOVERFLOW.
    if (!writeInto(urb.data, offsetof(usbdevfs_urb, buffer), urb.payload) && urb.status == 0) {
        urb.status = -EPROTO;
        urb.actualLength = 0;
    }
    raw->status = urb.status;
    raw->actual_length = urb.actualLength;

    // The argument points at the client's URB pointer; aim it at this URB. Completing the
    // request writes the URB and its data back into the client.
    UMockdevIoctlData *slot = resolve(arg, 0, sizeof(void *));
    if (!slot) {
        fail(client, EFAULT);
    } else {
        umockdev_ioctl_data_set_ptr(slot, 0, urb.data);
        g_object_unref(slot);
        complete(client, 0);
    }
    g_object_unref(urb.data);
    g_object_unref(urb.client);
}

// A discarded URB is not dropped: it becomes reapable with -ENOENT, and the host still has to reap
// it. The command of a discarded pending write never reaches the model.
void UsbfsServer::discard(UMockdevIoctlClient *client, UMockdevIoctlData *arg)
{
    // DISCARDURB takes the client's URB address itself as its argument.
    gulong address = 0;
    std::memcpy(&address, arg->data, std::min(sizeof address, std::size_t(arg->data_len)));
    const auto submittedBy = [&](const Urb &urb) {
        // The address alone is not enough, as two processes may have different URBs at the same
        // address.
        return urb.client == client && urb.data->client_addr == address;
    };
    // Remembers which queue held the match, because the erase below must use that same queue.
    std::deque<Urb> *queue = &m_pendingReads;
    auto pending = std::find_if(queue->begin(), queue->end(), submittedBy);
    if (pending == queue->end()) {
        queue = &m_pendingWrites;
        pending = std::find_if(queue->begin(), queue->end(), submittedBy);
    }
    if (pending == queue->end()) {
        // Already completed (or never submitted): the kernel says EINVAL and the URB is reaped.
        fail(client, EINVAL);
        return;
    }
    Urb urb = std::move(*pending);
    queue->erase(pending);
    urb.status = -ENOENT;
    urb.actualLength = 0;
    makeReapable(std::move(urb));
    complete(client, 0);
}

// Pairs the oldest pending read with the answer at the head of the queue, whichever client
// submitted the read, until one of them runs out or the next answer is not due.
void UsbfsServer::deliverReadyAnswers(AnswerQueue::Clock::time_point now)
{
    if (m_unresponsive)
        return;
    bool delivered = false;
    while (!m_pendingReads.empty() && m_answers.headReady(now)) {
        Urb urb = std::move(m_pendingReads.front());
        m_pendingReads.pop_front();
        AnswerQueue::Delivery delivery = m_answers.takeFor(urbOf(urb.data)->buffer_length);
        urb.actualLength = int(delivery.bytes.size());
        urb.status = delivery.overflow ? -EOVERFLOW : 0;
        // Kept in the Urb until it is reaped, since the client may be in no request at this
        // moment.
        urb.payload = std::move(delivery.bytes);
        m_reapable.push_back(std::move(urb));
        delivered = true;
    }
    if (delivered) {
        m_reapSignal.setReapable(true);
        serveWaitingReapers();
    }
}

// Call this after queueing a read or an answer and after deliverReadyAnswers(): if both queues
// still hold something, runClock() has to work out a new deadline.
void UsbfsServer::wakeClockIfWaiting()
{
    // Only a read waiting for an answer that is not ready yet needs the clock; waking it for
    // every exchange would cost a context switch each time.
    if (!m_pendingReads.empty() && !m_answers.isEmpty())
        m_clockWake.notify_one();
}

void UsbfsServer::makeReapable(Urb urb)
{
    m_reapable.push_back(std::move(urb));
    m_reapSignal.setReapable(true);
    serveWaitingReapers();
}

void UsbfsServer::serveWaitingReapers()
{
    // A blocking REAPURB leaves its client waiting inside the ioctl, so its memory can be
    // written from here, whichever thread completed the URB.
    for (auto waiting = m_waitingReapers.begin(); waiting != m_waitingReapers.end();) {
        // Two waiting reaps of one client with one finished URB: the first takes it, the second
        // finds none and keeps waiting unless the client is dead.
        const auto mine = std::find_if(m_reapable.begin(), m_reapable.end(), [&](const Urb &urb) {
            return urb.client == waiting->client;
        });
        if (mine == m_reapable.end() && !isDead(waiting->client)) {
            ++waiting;
            continue;
        }
        if (mine == m_reapable.end()) {
            fail(waiting->client, ENODEV);
        } else {
            Urb urb = std::move(*mine);
            m_reapable.erase(mine);
            handBack(urb, waiting->client, waiting->arg);
        }
        // Releases the references taken when reap() parked the request, apart from those the URB
        // itself owned.
        g_object_unref(waiting->arg);
        g_object_unref(waiting->client);
        waiting = m_waitingReapers.erase(waiting);
    }
    m_reapSignal.setReapable(!m_reapable.empty());
}

void UsbfsServer::dropVanishedClients()
{
    // A client that closed the node left its URBs behind; they must not keep the node
    // polling writable.
    const auto vanished = [](const Urb &urb) {
        // The predicate releases references as a side effect. That works because std::remove_if
        // calls it exactly once per element.
        if (umockdev_ioctl_client_get_connected(urb.client))
            return false;
        g_object_unref(urb.data);
        g_object_unref(urb.client);
        return true;
    };
    m_pendingReads.erase(std::remove_if(m_pendingReads.begin(), m_pendingReads.end(), vanished),
                         m_pendingReads.end());
    m_pendingWrites.erase(std::remove_if(m_pendingWrites.begin(), m_pendingWrites.end(), vanished),
                          m_pendingWrites.end());
    m_reapable.erase(std::remove_if(m_reapable.begin(), m_reapable.end(), vanished),
                     m_reapable.end());
    const auto closed = [this](UMockdevIoctlClient *client) {
        if (umockdev_ioctl_client_get_connected(client))
            return false;
        // The borrowed pointer goes before the reference that keeps it valid.
        m_askingClients.erase(std::remove(m_askingClients.begin(), m_askingClients.end(), client),
                              m_askingClients.end());
        g_object_unref(client);
        return true;
    };
    for (std::vector<UMockdevIoctlClient *> *clients : {&m_clients, &m_deadClients})
        clients->erase(std::remove_if(clients->begin(), clients->end(), closed), clients->end());
    m_reapSignal.setReapable(!m_reapable.empty());
}

// Tracks a client before its first request, so that unplugged() also marks dead a handle that was
// merely opened.
void UsbfsServer::clientConnected(UMockdevIoctlClient *client)
{
    std::lock_guard lock(m_mutex);
    trackClient(client);
}

void UsbfsServer::trackClient(UMockdevIoctlClient *client)
{
    const auto known = [client](const std::vector<UMockdevIoctlClient *> &clients) {
        return std::find(clients.begin(), clients.end(), client) != clients.end();
    };
    // Both lists are searched, so a client holds one reference in one list, and a dead one does
    // not come back to life by asking again.
    if (!known(m_clients) && !known(m_deadClients))
        m_clients.push_back(static_cast<UMockdevIoctlClient *>(g_object_ref(client)));
}

// The list matters after plugged() has set m_connected again: handles from before the unplug stay
// dead while new ones work.
bool UsbfsServer::isDead(UMockdevIoctlClient *client) const
{
    return !m_connected ||
           std::find(m_deadClients.begin(), m_deadClients.end(), client) != m_deadClients.end();
}

// Releases the URBs without completing them, but fails the parked reaps, whose clients would
// otherwise stay blocked. It leaves the node's signal alone; the callers reinstall or close it.
void UsbfsServer::dropAll()
{
    for (std::deque<Urb> *urbs : {&m_pendingReads, &m_pendingWrites, &m_reapable}) {
        for (Urb &urb : *urbs) {
            g_object_unref(urb.data);
            g_object_unref(urb.client);
        }
        urbs->clear();
    }
    for (WaitingReaper &waiting : m_waitingReapers) {
        fail(waiting.client, ENODEV);
        g_object_unref(waiting.arg);
        g_object_unref(waiting.client);
    }
    m_waitingReapers.clear();
    m_answers.clear();
}

void UsbfsServer::forgetClients()
{
    m_askingClients.clear();
    for (std::vector<UMockdevIoctlClient *> *clients : {&m_clients, &m_deadClients}) {
        for (UMockdevIoctlClient *client : *clients)
            g_object_unref(client);
        clients->clear();
    }
}

void UsbfsServer::plugged(const QByteArray &nodePath)
{
    std::lock_guard lock(m_mutex);
    // Emptied before the FIFO is made, because install() starts in the nothing-to-reap state and
    // m_reapable has to agree.
    dropAll();
    if (!m_reapSignal.install(nodePath))
        qWarning("emulated instrument: cannot make %s a FIFO; the host will poll busily",
                 nodePath.constData());
    m_connected = true;
}

void UsbfsServer::unplugged()
{
    std::lock_guard lock(m_mutex);
    // Cleared first, so that isDead() holds for every parked reap below: each gets a finished URB
    // or ENODEV, and none goes on waiting.
    m_connected = false;
    // The references move along with the pointers, so nothing is taken or released here.
    m_deadClients.insert(m_deadClients.end(), m_clients.begin(), m_clients.end());
    m_clients.clear();
    m_answers.clear();
    for (std::deque<Urb> *pending : {&m_pendingReads, &m_pendingWrites}) {
        while (!pending->empty()) {
            Urb urb = std::move(pending->front());
            pending->pop_front();
            // Pending URBs end with -ESHUTDOWN behind those already finished, which keep their
            // data and are reaped first.
            urb.status = -ESHUTDOWN;
            urb.actualLength = 0;
            m_reapable.push_back(std::move(urb));
        }
    }
    // The reads that were waiting poll ready, so the host notices at once; once they are
    // reaped the node goes quiet. A real node would report an error condition instead, which
    // makes libusb stop watching it; a FIFO cannot, and a node that stayed ready would keep
    // a host that watches it awake for good.
    serveWaitingReapers();
}

void UsbfsServer::removeNode()
{
    std::lock_guard lock(m_mutex);
    m_reapSignal.removeNode();
}

// Counts only clients that have made a request; one that opened the node and stayed silent does
// not count. Closed handles are dropped first.
bool UsbfsServer::hasClients()
{
    std::lock_guard lock(m_mutex);
    dropVanishedClients();
    const auto asked = [this](UMockdevIoctlClient *client) {
        return std::find(m_askingClients.begin(), m_askingClients.end(), client) !=
               m_askingClients.end();
    };
    return std::any_of(m_clients.begin(), m_clients.end(), asked) ||
           std::any_of(m_deadClients.begin(), m_deadClients.end(), asked);
}

void UsbfsServer::setUnresponsive(bool unresponsive)
{
    std::lock_guard lock(m_mutex);
    // Cleared before the held writes are replayed, since deliverReadyAnswers(), called through
    // acceptCommand(), does nothing while it is set.
    m_unresponsive = unresponsive;
    if (unresponsive)
        return;
    while (!m_pendingWrites.empty()) {
        Urb urb = std::move(m_pendingWrites.front());
        m_pendingWrites.pop_front();
        acceptCommand(urb);
        makeReapable(std::move(urb));
    }
    // Also covers answers that were queued earlier and came due while the device was unresponsive.
    deliverReadyAnswers(AnswerQueue::Clock::now());
    m_clockWake.notify_one();
}

// Delivers answers whose delay runs out while no request comes in. Both waits release the mutex,
// and each wake-up looks at the queues afresh, so a spurious or needless one does no harm.
void UsbfsServer::runClock()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        deliverReadyAnswers(AnswerQueue::Clock::now());
        const auto next = m_answers.headReadyAt();
        // Without the m_unresponsive check, a deadline already past would make wait_until() return
        // at once while nothing gets delivered, and the loop would spin. The untimed wait relies
        // on a notification when a read, an answer or responsiveness changes that.
        if (!m_pendingReads.empty() && next && !m_unresponsive)
            m_clockWake.wait_until(lock, *next);
        else
            m_clockWake.wait(lock);
    }
}

} // namespace emu
