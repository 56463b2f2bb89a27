// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Brings the link back in step after a failed refresh. An answer that comes after its read
// has given up is delivered to the next read, so from then on every answer would belong to
// the command before. Before the next refresh, the instrument's queue of answers is emptied:
// reads only (no command is written), each with a short time-out, until one comes back with
// nothing. A device that keeps sending cannot hold the window: the reads are bounded in
// number and in time. An answer still on its way when the emptying ends reaches the next
// refresh, which then fails and arms the next emptying.
//
// Armed by a failed refresh; a refresh that succeeded arms nothing, so on the happy path no
// extra read is made.

#include "instrument/instrumentfacts.h"

#include <QByteArray>

struct libusb_device_handle;

class AnswerDrain
{
public:
    // Time-out of one read: far longer than an answer already waiting takes to come.
    static constexpr unsigned int kReadTimeoutMs = 50;
    // Bounds of one emptying: no read starts after kMaxTotalMs.
    static constexpr int kMaxReads = 32;
    static constexpr int kMaxTotalMs = 1000;

    // The next drainIfArmed() empties the queue.
    void arm() { m_armed = true; }
    // A device plugged in again starts with no answers waiting: nothing to empty.
    void disarm() { m_armed = false; }
    bool isArmed() const { return m_armed; }

    // When armed: reads from the instrument's IN endpoint until a read times out or fails,
    // and disarms. Returns how many answers were read and dropped (a zero-length answer
    // counts), 0 when not armed.
    int drainIfArmed(libusb_device_handle *handle);

private:
    bool m_armed = false;
    QByteArray m_buffer; // one answer's room, allocated on the first emptying
};
