// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "devicerecords.h"

#include <QList>
#include <QString>

namespace emu::records {

const char *const kRootHubSysPath = "/sys/devices/pci0000:00/0000:00:14.0/usb1";

namespace {
// Device numbers 2 to 127: 1 is the root hub's, and a host starts again after 127.
constexpr int kLastDeviceNumber = 127;

QByteArray threeDigits(int number)
{
    return QByteArray::number(number).rightJustified(3, '0');
}
} // namespace

QByteArray Attachment::deviceSysPath() const
{
    return QByteArray(kRootHubSysPath) + "/1-" + QByteArray::number(port);
}

QByteArray Attachment::interfaceSysPath() const
{
    return deviceSysPath() + "/1-" + QByteArray::number(port) + ":1.0";
}

QByteArray Attachment::deviceNode() const
{
    return "/dev/bus/usb/" + threeDigits(kBusNumber) + '/' + threeDigits(deviceNumber);
}

Attachment Attachment::next() const
{
    return {port % kRootHubPorts + 1, deviceNumber == kLastDeviceNumber ? 2 : deviceNumber + 1};
}

namespace {

const char kManufacturer[] = "Tormesk";
const char kProduct[] = "Handheld Oscilloscope";
const char kSerial[] = "TM0000000001";

void appendWord(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value & 0xff));
    bytes.append(char(value >> 8));
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

QByteArray hubDescriptors()
{
    // A USB 2.0 root hub: one configuration, one hub interface with its interrupt endpoint.
    QByteArray bytes = bytesOf({18, 1, 0x00, 0x02, 9, 0, 1, 64});
    appendWord(bytes, 0x1d6b);
    appendWord(bytes, 0x0002);
    appendWord(bytes, 0x0601);
    bytes += bytesOf({3, 2, 1, 1});
    bytes += bytesOf({9, 2, 25, 0, 1, 1, 0, 0xe0, 0});
    bytes += bytesOf({9, 4, 0, 0, 1, 9, 0, 0, 0});
    bytes += bytesOf({7, 5, 0x81, 3, 4, 0, 12});
    return bytes;
}

QByteArray hexOf(const QByteArray &bytes)
{
    return bytes.toHex().toUpper();
}

QByteArray paragraph(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + '\n';
    return text + '\n';
}

QByteArray recordPath(const QByteArray &sysPath)
{
    // The text format names devices from /devices on.
    return sysPath.mid(4);
}

QByteArray usbProductProperty()
{
    return QStringLiteral("%1/%2/%3")
        .arg(kVendorId, 0, 16)
        .arg(kProductId, 0, 16)
        .arg(0x100, 0, 16)
        .toLatin1();
}

} // namespace

QByteArray deviceDescriptor()
{
    QByteArray bytes = bytesOf({18, 1, 0x00, 0x02, 0, 0, 0, 64});
    appendWord(bytes, kVendorId);
    appendWord(bytes, kProductId);
    appendWord(bytes, 0x0100);
    bytes += bytesOf({1, 2, 3, 1});
    return bytes;
}

QByteArray configurationDescriptor()
{
    QByteArray bytes = bytesOf({9, 2, 32, 0, 1, 1, 0, 0x80, 50});
    // One vendor-specific interface with a bulk endpoint each way.
    bytes += bytesOf({9, 4, 0, 0, 2, 0xff, 0, 0, 0});
    bytes += bytesOf({7, 5, kBulkOut, 2});
    appendWord(bytes, kMaxPacketSize);
    bytes += char(0);
    bytes += bytesOf({7, 5, kBulkIn, 2});
    appendWord(bytes, kMaxPacketSize);
    bytes += char(0);
    return bytes;
}

QByteArray deviceDescriptors()
{
    return deviceDescriptor() + configurationDescriptor();
}

QByteArray stringDescriptor(quint8 index)
{
    if (index == 0)
        return bytesOf({4, 3, 0x09, 0x04}); // US English only
    const char *text = index == 1   ? kManufacturer
                       : index == 2 ? kProduct
                       : index == 3 ? kSerial
                                    : nullptr;
    if (!text)
        return {};
    QByteArray bytes;
    bytes.append(char(0));
    bytes.append(char(3));
    for (const char *c = text; *c; ++c)
        appendWord(bytes, quint8(*c));
    bytes[0] = char(bytes.size());
    return bytes;
}

QByteArray rootHubRecord()
{
    return paragraph({
        "P: " + recordPath(kRootHubSysPath),
        "E: SUBSYSTEM=usb",
        "E: DEVTYPE=usb_device",
        "E: DEVNAME=/dev/bus/usb/001/001",
        "E: PRODUCT=1d6b/2/601",
        "E: BUSNUM=001",
        "E: DEVNUM=001",
        "A: busnum=1",
        "A: devnum=1",
        "A: speed=480",
        "A: bConfigurationValue=1",
        "A: bDeviceClass=09",
        "A: idVendor=1d6b",
        "A: idProduct=0002",
        "A: maxchild=" + QByteArray::number(kRootHubPorts),
        "A: dev=189:0",
        "H: descriptors=" + hexOf(hubDescriptors()),
    });
}

QByteArray deviceRecord(const Attachment &attachment)
{
    const int deviceNumber = attachment.deviceNumber;
    return paragraph({
        "P: " + recordPath(attachment.deviceSysPath()),
        "E: SUBSYSTEM=usb",
        "E: DEVTYPE=usb_device",
        "E: DEVNAME=" + attachment.deviceNode(),
        "E: PRODUCT=" + usbProductProperty(),
        "E: TYPE=0/0/0",
        "E: BUSNUM=" + threeDigits(kBusNumber),
        "E: DEVNUM=" + threeDigits(deviceNumber),
        "A: busnum=" + QByteArray::number(kBusNumber),
        "A: devnum=" + QByteArray::number(deviceNumber),
        "A: devpath=" + QByteArray::number(attachment.port),
        "A: speed=480",
        "A: bConfigurationValue=1",
        "A: bNumConfigurations=1",
        "A: bNumInterfaces= 1",
        "A: bDeviceClass=00",
        "A: bMaxPacketSize0=64",
        "A: idVendor=" + QByteArray::number(kVendorId, 16).rightJustified(4, '0'),
        "A: idProduct=" + QByteArray::number(kProductId, 16).rightJustified(4, '0'),
        "A: bcdDevice=0100",
        "A: manufacturer=" + QByteArray(kManufacturer),
        "A: product=" + QByteArray(kProduct),
        "A: serial=" + QByteArray(kSerial),
        "A: maxchild=0",
        // Without dev=, removing the device would leave its node behind.
        "A: dev=189:" + QByteArray::number((kBusNumber - 1) * 128 + deviceNumber - 1),
        "H: descriptors=" + hexOf(deviceDescriptors()),
    });
}

QByteArray interfaceRecord(const Attachment &attachment)
{
    return paragraph({
        "P: " + recordPath(attachment.interfaceSysPath()),
        "E: SUBSYSTEM=usb",
        "E: DEVTYPE=usb_interface",
        "E: PRODUCT=" + usbProductProperty(),
        "E: TYPE=0/0/0",
        "E: INTERFACE=255/0/0",
        "A: bInterfaceNumber=00",
        "A: bAlternateSetting= 0",
        "A: bNumEndpoints=02",
        "A: bInterfaceClass=ff",
        "A: bInterfaceSubClass=00",
        "A: bInterfaceProtocol=00",
    });
}

} // namespace emu::records
