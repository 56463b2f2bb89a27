// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The oscilloscope as a USB device below the real libusb. Creating an EmulatedInstrument
// builds a umockdev testbed in which the instrument appears as /dev/bus/usb/001/002
// (vendor 0x5345, product 0x1234, bulk endpoints 0x01 and 0x81), and after every re-plug at
// the next device address; usbfs requests on the node are served by this object and the
// commands handed to its InstrumentModel.
//
// The process (or a child it spawns with preloadEnvironment()) must run with umockdev's
// preload library, for example under umockdev-wrapper. Create the instrument before libusb
// is initialised and end every libusb context before destroying it.
//
// This header deliberately includes no glib or umockdev header, so Qt code can include it.

#include "instrumentmodel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace emu {

class EmulatedInstrument
{
public:
    enum class Attach { Now, Later };

    explicit EmulatedInstrument(Attach attach = Attach::Now);
    ~EmulatedInstrument();
    EmulatedInstrument(const EmulatedInstrument &) = delete;
    EmulatedInstrument &operator=(const EmulatedInstrument &) = delete;

    InstrumentModel &model();

    // Adds the device records to the testbed (for an instrument created with Attach::Later).
    void plug();
    // The instrument vanishes as if its cable were pulled: the device records are removed,
    // every later usbfs request fails with ENODEV and a pending read ends at once.
    void unplug();
    // Unplug, then plug in again, the way a real cable does it: the device comes back at a new
    // port and device address (a new node), while handles opened before stay dead. The model
    // keeps its settings and its command log, as an instrument on battery does.
    void replug();
    // Cable actions from a background thread, measured from the call: unplug, plug in again,
    // or flap (unplug and plug in by turns, each `period`). Several may be pending at once;
    // stopCableActions() cancels them (the destructor does too).
    void unplugAfter(std::chrono::milliseconds delay);
    void plugAfter(std::chrono::milliseconds delay);
    void flapEvery(std::chrono::milliseconds period);
    void stopCableActions();
    // Lets go of the nodes of earlier plug-ins that no host holds open any more (their FIFOs
    // and sockets), two seconds after they were unplugged at the earliest. The next plug()
    // does it too; this is for counting descriptors without one.
    void releaseClosedConnections();
    bool isPlugged() const;
    // The node of the device as it is (or will next be) plugged in, e.g. "/dev/bus/usb/001/002".
    QByteArray deviceNode() const;
    // The device stops taking part in transfers (it NAKs): writes run into the host's write
    // time-out and reads into its read time-out; nothing reaches the model meanwhile.
    void setUnresponsive(bool unresponsive);

    // Bulk reads the host has submitted on the IN endpoint, over every plug-in so far: one per
    // exchange, plus any read without a command before it.
    quint64 bulkReads() const;

    // Root of the testbed; a child process needs it as UMOCKDEV_DIR.
    QString testbedRoot() const;
    // Environment entries ("NAME=value") a child process needs to see this instrument.
    QStringList preloadEnvironment() const;

    // True when this process runs with umockdev's preload library.
    static bool preloadActive();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace emu
