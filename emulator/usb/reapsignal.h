// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The device node as the host's libusb polls it. umockdev makes a USB node an empty regular
// file, which always polls writable, so libusb would spin on REAPURBNDELAY while it waits
// for an answer. Here the node is a FIFO whose one-page buffer holds one byte while nothing
// can be reaped (the node polls not writable) and is empty while a URB can be reaped (the
// node polls writable, as usbfs does for a completed URB).
//
// Not thread-safe; its owner guards it.

#include <QByteArray>

namespace emu {

class ReapSignal
{
public:
    ReapSignal() = default;
    ~ReapSignal();
    ReapSignal(const ReapSignal &) = delete;
    ReapSignal &operator=(const ReapSignal &) = delete;

    // Makes the node at `path` (a path in the testbed, its folders made as needed) the FIFO,
    // in the nothing-to-reap state. False when the FIFO cannot be made.
    bool install(const QByteArray &path);
    // The node vanishes from the file system; descriptors a host opened stay as they are.
    void removeNode();
    // Wakes (true) or quiets (false) pollers of the node.
    void setReapable(bool reapable);
    void close();

private:
    QByteArray m_path;
    int m_fd = -1;
    bool m_full = false;
};

} // namespace emu
