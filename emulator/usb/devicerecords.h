// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// What the testbed shows of the instrument: its sysfs records in umockdev's text format and
// the descriptors it reports. No glib here; the records are plain text.

#include <QByteArray>

namespace emu::records {

constexpr quint16 kVendorId = 0x5345;
constexpr quint16 kProductId = 0x1234;
constexpr quint8 kBulkOut = 0x01;
constexpr quint8 kBulkIn = 0x81;
// High-speed bulk endpoints move data in packets of this size.
constexpr int kMaxPacketSize = 512;
constexpr int kBusNumber = 1;
constexpr int kRootHubPorts = 4;

// Where the instrument sits: a port of the root hub and the device number the host gave it.
// Each plug-in gets the next number, as a real host counts them; the port changes too, as a
// cable pushed into the next socket.
struct Attachment
{
    int port = 1;
    int deviceNumber = 2;

    // sysfs paths as the testbed names them (with the leading /sys) and the device node.
    QByteArray deviceSysPath() const;
    QByteArray interfaceSysPath() const;
    QByteArray deviceNode() const;
    Attachment next() const;
};
constexpr Attachment kFirstAttachment{1, 2};

extern const char *const kRootHubSysPath;

// Device descriptor followed by the whole configuration (interface and both endpoints),
// the layout the kernel gives the "descriptors" attribute.
QByteArray deviceDescriptors();
QByteArray deviceDescriptor();
QByteArray configurationDescriptor();
// String descriptor `index` (0: the language list), or empty when there is none.
QByteArray stringDescriptor(quint8 index);

// The records, each one paragraph of umockdev's text format. The root hub stays while the
// instrument comes and goes. The instrument's record names no node for umockdev to make:
// the device makes its node itself, ready to serve, before the record appears, so a host
// that sees the record early never opens a node that is not served yet.
QByteArray rootHubRecord();
QByteArray deviceRecord(const Attachment &attachment);
QByteArray interfaceRecord(const Attachment &attachment);

} // namespace emu::records
