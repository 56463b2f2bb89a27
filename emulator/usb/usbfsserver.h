// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The instrument's side of usbfs: it serves the requests the host's libusb issues on the
// device node (submitting, reaping and discarding URBs and the few set-up requests), hands
// every command written to the OUT endpoint to the InstrumentModel and queues its answers
// for the IN endpoint. A thread of its own makes delayed answers ready at their time.
//
// umockdev calls handle() on its worker thread; plugged(), unplugged() and the clock thread act
// from other threads. One mutex guards all of the URB and answer state.

#include "answerqueue.h"
#include "reapsignal.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

typedef struct _UMockdevIoctlClient UMockdevIoctlClient;
typedef struct _UMockdevIoctlData UMockdevIoctlData;

namespace emu {

class InstrumentModel;

class UsbfsServer
{
public:
    // Serves the node of the device with this device number; every bulk read the host submits
    // on the IN endpoint is counted in `bulkReads` when given.
    UsbfsServer(InstrumentModel &model, int deviceNumber,
                std::atomic<quint64> *bulkReads = nullptr);
    ~UsbfsServer();
    UsbfsServer(const UsbfsServer &) = delete;
    UsbfsServer &operator=(const UsbfsServer &) = delete;

    // One ioctl on the node; completes the client's request now or once it can.
    bool handle(UMockdevIoctlClient *client);
    // A host opened the node: it counts as holding it from now on, before its first ioctl.
    void clientConnected(UMockdevIoctlClient *client);

    // Makes the node at `nodePath` and serves requests on it; forgets everything from an
    // earlier connection.
    void plugged(const QByteArray &nodePath);
    // The device is gone: pending reads end with -ESHUTDOWN, every other request fails with
    // ENODEV, and what was already completed can still be reaped. Once that is reaped the
    // node goes quiet for good.
    void unplugged();
    // The node leaves the file system; descriptors a host opened stay as they are.
    void removeNode();
    // True while a client that has made a request still has the node open. A connection that
    // never made one is left over from an open that failed (umockdev's preload connects before
    // it looks at the open's result, and keeps the connection): no host will use it.
    bool hasClients();
    // The device NAKs: written commands stay pending (the host's write times out and discards
    // them) and no answer is delivered. Switching it off accepts what is still pending.
    void setUnresponsive(bool unresponsive);

private:
    // A URB as the client submitted it; holds references to the client and the resolved URB.
    struct Urb
    {
        UMockdevIoctlClient *client = nullptr;
        UMockdevIoctlData *data = nullptr;
        QByteArray payload; // read data to copy into the client's buffer when reaped
        // A write's command, read from the client while it submits the URB: the client's
        // memory can only be read while it waits inside one of its requests.
        QByteArray command;
        int status = 0;
        int actualLength = 0;
    };

    void submit(UMockdevIoctlClient *client, UMockdevIoctlData *arg);
    void reap(UMockdevIoctlClient *client, UMockdevIoctlData *arg, bool wait);
    void discard(UMockdevIoctlClient *client, UMockdevIoctlData *arg);
    void connectInfo(UMockdevIoctlClient *client, UMockdevIoctlData *arg);
    void capabilities(UMockdevIoctlClient *client, UMockdevIoctlData *arg);

    void readCommand(Urb &urb);
    void acceptCommand(Urb &urb);
    void answerControl(Urb &urb);
    void deliverReadyAnswers(AnswerQueue::Clock::time_point now);
    void wakeClockIfWaiting();
    void makeReapable(Urb urb);
    void serveWaitingReapers();
    void handBack(Urb &urb, UMockdevIoctlClient *client, UMockdevIoctlData *arg);
    void trackClient(UMockdevIoctlClient *client);
    bool isDead(UMockdevIoctlClient *client) const;
    void dropVanishedClients();
    void dropAll();
    void forgetClients();
    void runClock();

    InstrumentModel &m_model;
    const int m_deviceNumber;
    std::atomic<quint64> *const m_bulkReads;

    std::mutex m_mutex;
    std::condition_variable m_clockWake;
    bool m_stopping = false;
    bool m_connected = false;
    bool m_unresponsive = false;
    // Clients that opened the node since it was last plugged, and those that had it open
    // when it was unplugged: the latter stay dead even after a re-plug, as an old file
    // descriptor of a real device does. Both hold references.
    std::vector<UMockdevIoctlClient *> m_clients;
    std::vector<UMockdevIoctlClient *> m_deadClients;
    // Those of them that have made a request (no references of their own).
    std::vector<UMockdevIoctlClient *> m_askingClients;
    AnswerQueue m_answers;
    std::deque<Urb> m_pendingReads;
    std::deque<Urb> m_pendingWrites; // only while unresponsive
    std::deque<Urb> m_reapable;
    struct WaitingReaper
    {
        UMockdevIoctlClient *client;
        UMockdevIoctlData *arg;
    };
    std::deque<WaitingReaper> m_waitingReapers;
    ReapSignal m_reapSignal;
    std::thread m_clock;
};

} // namespace emu
