// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers
//
// The floor of the live view: the least a Qt Widgets program does for the same display job.
// A 1600 x 800 window; each tick the four queries of one refresh go to the instrument through
// libusb (a bulk write, a bulk read, one after another, on the window's thread); then a
// 960 x 720 picture with the two 600-point traces and seven texts is drawn and scaled into a
// label. Nothing else: no link thread, no overlays, no followers, no settings.
// With --read-back, each tick has a fifth exchange, one setting's query in turn, as larkvane
// reads one setting back after each refresh: the floor then makes the same exchanges it does.
// Usage: larkvane-floor [INTERVAL_MS] [--read-back]   (default 1000; the title is
// "Larkvane Floor")

#include "instrument/instrumentfacts.h"
#include "process/exitstatus.h"

#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <libusb.h>

#include <cstdio>

namespace {

constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 800;

QByteArray exchange(libusb_device_handle *handle, QByteArray command, QByteArray &buffer)
{
    int done = 0;
    libusb_bulk_transfer(handle, Instrument::BULK_EP_OUT,
                         reinterpret_cast<unsigned char *>(command.data()), int(command.size()),
                         &done, Instrument::kWriteTimeoutMs);
    int received = 0;
    libusb_bulk_transfer(handle, Instrument::BULK_EP_IN,
                         reinterpret_cast<unsigned char *>(buffer.data()),
                         Instrument::kReadBufferSize, &received, Instrument::kReadTimeoutMs);
    return QByteArray(buffer.constData(), qBound(0, received, Instrument::kReadBufferSize));
}

void drawTrace(QPainter &painter, const QByteArray &answer, Qt::GlobalColor color)
{
    if (answer.size() != Instrument::kWaveformAnswerSize)
        return;
    painter.setPen(QColor(color));
    QPoint points[Instrument::kSamplesPerTrace];
    for (int n = 0; n < Instrument::kSamplesPerTrace; ++n) {
        const int sample = qint8(answer.at(Instrument::kAnswerPrefixSize + n));
        points[n] = QPoint(30 + n * 3 / 2, 360 - 3 * sample);
    }
    painter.drawPolyline(points, Instrument::kSamplesPerTrace);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int interval = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const bool readBack = argc > 2 && QByteArray(argv[2]) == "--read-back";

    libusb_context *context = nullptr;
    if (libusb_init(&context) != LIBUSB_SUCCESS)
        return ExitStatus::kNoInstrument;
    libusb_device_handle *handle =
        libusb_open_device_with_vid_pid(context, Instrument::kVendorId, Instrument::kProductId);
    if (!handle) {
        std::fprintf(stderr, "larkvane-floor: no instrument\n");
        return ExitStatus::kNoInstrument;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Larkvane Floor"));
    window.resize(kWindowWidth, kWindowHeight);
    auto *label = new QLabel(&window);
    label->setGeometry(0, 40, Instrument::kScreenWidth, Instrument::kScreenHeight);
    label->setScaledContents(true);
    window.show();

    const QList<QByteArray> queries = {
        QByteArrayLiteral(":DATa:WAVe:SCReen:HEAD?"),
        QByteArrayLiteral(":HORIzontal:OFFset?"),
        QByteArrayLiteral(":DATA:WAVE:SCREen:CH1?"),
        QByteArrayLiteral(":DATA:WAVE:SCREen:CH2?"),
    };
    const QList<QByteArray> settingQueries = {
        QByteArrayLiteral(":CH1:OFFSet?"),
        QByteArrayLiteral(":CH2:OFFSet?"),
        QByteArrayLiteral(":TRIGger:SINGle:SWEep?"),
        QByteArrayLiteral(":FUNC?"),
    };
    qsizetype nextSetting = 0;
    QByteArray buffer(Instrument::kReadBufferSize, '\0');
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QList<QByteArray> answers;
        for (const QByteArray &query : queries)
            answers.append(exchange(handle, query, buffer));
        if (readBack) {
            exchange(handle, settingQueries.at(nextSetting), buffer);
            nextSetting = (nextSetting + 1) % settingQueries.size();
        }

        QPixmap picture(Instrument::kScreenWidth, Instrument::kScreenHeight);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        QFont font = painter.font();
        font.setPixelSize(24);
        painter.setFont(font);
        painter.setPen(Qt::green);
        painter.drawText(25, 40, QStringLiteral("AUTO"));
        painter.drawText(200, 40, QStringLiteral("500us"));
        painter.drawText(675, 40, QString::fromLatin1(answers.at(1).left(16)));
        font.setPixelSize(18);
        painter.setFont(font);
        painter.drawText(20, 700, QStringLiteral("CH1: 1V DC"));
        painter.drawText(225, 700, QStringLiteral("CH2: 1V DC"));
        painter.drawText(450, 700, QStringLiteral("1MSa/s"));
        painter.drawText(675, 700, QStringLiteral("CH1:DC RISE 0.00V"));
        drawTrace(painter, answers.at(2), Qt::yellow);
        drawTrace(painter, answers.at(3), Qt::cyan);
        painter.end();
        label->setPixmap(picture);
    });
    timer.start(interval);
    const int status = app.exec();
    libusb_close(handle);
    libusb_exit(context);
    return status;
}
