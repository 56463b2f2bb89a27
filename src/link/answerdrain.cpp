// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "link/answerdrain.h"

#include <QElapsedTimer>

#include <libusb.h>

int AnswerDrain::drainIfArmed(libusb_device_handle *handle)
{
    if (!m_armed)
        return 0;
    m_armed = false;
    if (!handle)
        return 0;
    if (m_buffer.isEmpty())
        m_buffer.resize(Instrument::kReadBufferSize);

    QElapsedTimer clock;
    clock.start();
    int answers = 0;
    while (answers < kMaxReads && clock.elapsed() < kMaxTotalMs) {
        int received = 0;
        const int result = libusb_bulk_transfer(
            handle, Instrument::BULK_EP_IN, reinterpret_cast<unsigned char *>(m_buffer.data()),
            Instrument::kReadBufferSize, &received, kReadTimeoutMs);
        // A read that delivered something took an answer (or part of one) off the queue; one
        // that timed out or failed with nothing (the device is gone) ends it.
        if (result != LIBUSB_SUCCESS && received <= 0)
            break;
        ++answers;
    }
    return answers;
}
