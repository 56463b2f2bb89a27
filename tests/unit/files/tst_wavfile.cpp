// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The float WAV file of a refresh: its header parsed back field by field and chunk by chunk,
// the samples interleaved byte for byte, the bounds (the header's 32-bit rate and bytes a
// second), the time bases it cannot hold; then the file of an emulated refresh read by sox
// (rate, channels, encoding) and by python3's struct module (every sample), against the CSV
// export's volts and the CSV's head.

#include "../recording/emulatedrefreshes.h"
#include "csvvolts.h"
#include "files/waveformcsv.h"
#include "files/wavfile.h"
#include "instrument/divisionscale.h"
#include "outsidetool.h"
#include "scratchfolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

quint16 le16(const QByteArray &bytes, qsizetype at)
{
    return quint16(quint8(bytes.at(at)) | (quint8(bytes.at(at + 1)) << 8));
}

float floatAt(const QByteArray &bytes, qsizetype at)
{
    const quint32 bits = le32(bytes, at);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// The RIFF file's chunks in their order: id -> (offset of the body, size).
struct Chunk
{
    QByteArray id;
    qsizetype body;
    quint32 size;
};

std::vector<Chunk> chunks(const QByteArray &wav)
{
    std::vector<Chunk> result;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const quint32 size = le32(wav, at + 4);
        result.push_back({wav.mid(at, 4), at + 8, size});
        at += 8 + qsizetype(size) + (size & 1);
    }
    return result;
}

ChannelVolts trace(const QString &name, std::vector<float> volts)
{
    return {name, std::move(volts), 0.004};
}

} // namespace

class WavFileTest : public QObject
{
    Q_OBJECT

private slots:
    void headerFieldByField_data();
    void headerFieldByField();
    void bounds_data();
    void bounds();
    void timeBases_data();
    void timeBases();
    void readBySoxAndPython_data();
    void readBySoxAndPython();

private:
    ScratchFolder m_scratch;
};

void WavFileTest::headerFieldByField_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<quint64>("rate");
    QTest::newRow("one channel, 1 Hz") << 1 << quint64(1);
    QTest::newRow("two channels, 100 kHz") << 2 << quint64(100'000);
    QTest::newRow("two channels, 500 MHz") << 2 << quint64(500'000'000);
    QTest::newRow("three channels, 48 kHz") << 3 << quint64(48'000);
}

void WavFileTest::headerFieldByField()
{
    QFETCH(int, channels);
    QFETCH(quint64, rate);
    const std::vector<float> base = {0.0f, -1.5f, 2.25f, 1e-6f, -7.84f};
    std::vector<ChannelVolts> traces;
    for (int c = 0; c < channels; ++c) {
        std::vector<float> volts = base;
        for (float &v : volts)
            v += float(c) * 10; // each channel its own values, so interleaving shows
        traces.push_back(trace(QStringLiteral("CH%1").arg(c + 1), volts));
    }
    QString why;
    const std::optional<QByteArray> wav = WavFile::write(rate, traces, &why);
    QVERIFY2(wav, qPrintable(why));

    const quint32 frames = quint32(base.size());
    const quint32 dataSize = frames * quint32(channels) * 4;
    QCOMPARE(wav->left(4), QByteArray("RIFF"));
    QCOMPARE(le32(*wav, 4), quint32(wav->size() - 8));
    QCOMPARE(wav->mid(8, 4), QByteArray("WAVE"));
    const std::vector<Chunk> found = chunks(*wav);
    QByteArrayList ids;
    for (const Chunk &chunk : found)
        ids << chunk.id;
    QCOMPARE(ids, (QByteArrayList{"fmt ", "fact", "data"}));

    const Chunk &fmt = found[0];
    QCOMPARE(fmt.size, quint32(18));
    QCOMPARE(le16(*wav, fmt.body), quint16(3)); // IEEE float
    QCOMPARE(le16(*wav, fmt.body + 2), quint16(channels));
    QCOMPARE(le32(*wav, fmt.body + 4), quint32(rate));
    QCOMPARE(le32(*wav, fmt.body + 8), quint32(rate * quint64(channels) * 4));
    QCOMPARE(le16(*wav, fmt.body + 12), quint16(channels * 4));
    QCOMPARE(le16(*wav, fmt.body + 14), quint16(32));
    QCOMPARE(le16(*wav, fmt.body + 16), quint16(0)); // no extension

    const Chunk &fact = found[1];
    QCOMPARE(fact.size, quint32(4));
    QCOMPARE(le32(*wav, fact.body), frames);

    const Chunk &data = found[2];
    QCOMPARE(data.size, dataSize);
    QCOMPARE(data.body + qsizetype(dataSize), wav->size());
    QCOMPARE(int(data.body), WavFile::kHeaderSize);
    for (quint32 frame = 0; frame < frames; ++frame) {
        for (int c = 0; c < channels; ++c) {
            const float read = floatAt(*wav, data.body + (frame * channels + c) * 4);
            const float written = traces[std::size_t(c)].volts[frame];
            QVERIFY2(std::memcmp(&read, &written, 4) == 0,
                     qPrintable(QStringLiteral("frame %1 channel %2: %3, not %4")
                                    .arg(frame)
                                    .arg(c)
                                    .arg(read)
                                    .arg(written)));
        }
    }
}

void WavFileTest::bounds_data()
{
    QTest::addColumn<quint64>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<qint64>("samples");
    QTest::addColumn<qint64>("secondSamples"); // the second channel's count, -1: as the first's
    QTest::addColumn<bool>("written");
    constexpr quint64 kField = 0xffffffffu;
    QTest::newRow("the fastest rate of two channels")
        << kField / 8 << 2 << qint64(4) << qint64(-1) << true;
    QTest::newRow("a hertz more: its bytes a second overflow")
        << kField / 8 + 1 << 2 << qint64(4) << qint64(-1) << false;
    QTest::newRow("the fastest rate of one channel")
        << kField / 4 << 1 << qint64(4) << qint64(-1) << true;
    QTest::newRow("a rate beyond 32 bits") << kField + 1 << 1 << qint64(4) << qint64(-1) << false;
    QTest::newRow("a rate of 0") << quint64(0) << 1 << qint64(4) << qint64(-1) << false;
    QTest::newRow("the most channels and samples")
        << quint64(1) << WavFile::kMaxChannels << WavFile::kMaxSamples << qint64(-1) << true;
    QTest::newRow("no channel") << quint64(1) << 0 << qint64(4) << qint64(-1) << false;
    QTest::newRow("a channel too many")
        << quint64(1) << WavFile::kMaxChannels + 1 << qint64(4) << qint64(-1) << false;
    QTest::newRow("no sample") << quint64(1) << 1 << qint64(0) << qint64(-1) << false;
    QTest::newRow("a sample too many")
        << quint64(1) << 1 << WavFile::kMaxSamples + 1 << qint64(-1) << false;
    QTest::newRow("channels of two lengths") << quint64(1) << 2 << qint64(4) << qint64(3) << false;
}

void WavFileTest::bounds()
{
    QFETCH(quint64, rate);
    QFETCH(int, channels);
    QFETCH(qint64, samples);
    QFETCH(qint64, secondSamples);
    QFETCH(bool, written);
    std::vector<ChannelVolts> traces;
    for (int i = 0; i < channels; ++i)
        traces.push_back(
            trace(QStringLiteral("CH%1").arg(i + 1),
                  std::vector<float>(
                      std::size_t(i == 1 && secondSamples >= 0 ? secondSamples : samples), 0.5f)));
    QString why;
    const std::optional<QByteArray> wav = WavFile::write(rate, traces, &why);
    QVERIFY2(wav.has_value() == written,
             qPrintable(written ? QStringLiteral("refused: ") + why
                                : QStringLiteral("written, though it does not fit")));
    if (written)
        QCOMPARE(wav->size(), WavFile::kHeaderSize + samples * channels * 4);
    else
        QVERIFY2(!why.isEmpty(), "refused without a reason");
}

void WavFileTest::timeBases_data()
{
    QTest::addColumn<QString>("timeBase");
    QTest::addColumn<quint64>("rate"); // 0: refused
    // Both channels: 4 x 2 bytes a sample, so up to 536870911 samples a second.
    QTest::newRow("5.0ns, 10 GHz") << QStringLiteral("5.0ns") << quint64(0);
    QTest::newRow("50ns, 1 GHz") << QStringLiteral("50ns") << quint64(0);
    QTest::newRow("100ns, 500 MHz") << QStringLiteral("100ns") << quint64(500'000'000);
    QTest::newRow("1.0ms") << QStringLiteral("1.0ms") << quint64(50'000);
    QTest::newRow("50s, 1 Hz") << QStringLiteral("50s") << quint64(1);
    QTest::newRow("20s, 2.5 Hz") << QStringLiteral("20s") << quint64(0);
    QTest::newRow("500s, 0.1 Hz") << QStringLiteral("500s") << quint64(0);
}

void WavFileTest::timeBases()
{
    QFETCH(QString, timeBase);
    QFETCH(quint64, rate);
    EmulatedRefreshes refreshes;
    QVERIFY(refreshes.set(SettingTable::Id::HorizontalScale, timeBase));
    const CycleSnapshot cycle = refreshes.next();
    QString why;
    const std::optional<QByteArray> wav = WavFile::ofRefresh(cycle, &why);
    QVERIFY2(wav.has_value() == (rate != 0),
             qPrintable(rate ? QStringLiteral("refused: ") + why
                             : QStringLiteral("written, though the header cannot hold its rate")));
    if (wav)
        QCOMPARE(le32(*wav, 24), quint32(rate));
    else
        QVERIFY2(!why.isEmpty(), "refused without a reason");
}

void WavFileTest::readBySoxAndPython_data()
{
    QTest::addColumn<QString>("timeBase");
    QTest::addColumn<QString>("ch1Scale");
    QTest::addColumn<QString>("ch2Scale");
    QTest::newRow("500us, 1 V and 500 mV")
        << QStringLiteral("500us") << QStringLiteral("1.0V") << QStringLiteral("500mV");
    QTest::newRow("100ns, 10 mV and 10 V")
        << QStringLiteral("100ns") << QStringLiteral("10.0mV") << QStringLiteral("10.0V");
    QTest::newRow("50s, 200 mV and 2 V")
        << QStringLiteral("50s") << QStringLiteral("200mV") << QStringLiteral("2.00V");
}

void WavFileTest::readBySoxAndPython()
{
    QFETCH(QString, timeBase);
    QFETCH(QString, ch1Scale);
    QFETCH(QString, ch2Scale);
    OUTSIDE_TOOL(sox, "sox", "sox");
    OUTSIDE_TOOL(python, "python3", "python3");

    EmulatedRefreshes refreshes;
    QVERIFY(refreshes.set(SettingTable::Id::HorizontalScale, timeBase));
    QVERIFY(refreshes.set(SettingTable::Id::Ch1Scale, ch1Scale));
    QVERIFY(refreshes.set(SettingTable::Id::Ch2Scale, ch2Scale));
    const CycleSnapshot cycle = refreshes.next();
    QString why;
    const std::optional<QByteArray> wav = WavFile::ofRefresh(cycle, &why);
    QVERIFY2(wav, qPrintable(why));
    const QString path =
        m_scratch.freshFolder(QString::fromLatin1(QTest::currentDataTag())) + "/refresh.wav";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(*wav), wav->size());
    file.close();
    const CsvVolts csv = CsvVolts::read(waveformCsv(cycle, refreshes.identity(), cycle.receivedAt));
    QVERIFY2(csv.sampleRate, "the CSV's head gives no sample interval");

    // sox: the header as an audio tool reads it.
    const OutsideTool::Run info = OutsideTool::run(sox, {QStringLiteral("--i"), path});
    QVERIFY2(info.finished && info.status == 0,
             qPrintable(QStringLiteral("sox --i: status %1, %2")
                            .arg(info.status)
                            .arg(QString::fromLocal8Bit(info.err))));
    const QString text = QString::fromLocal8Bit(info.out);
    const auto field = [&text](const QString &name) {
        return QRegularExpression(QStringLiteral("^%1\\s*: (.*)$").arg(name),
                                  QRegularExpression::MultilineOption)
            .match(text)
            .captured(1)
            .trimmed();
    };
    QVERIFY2(field(QStringLiteral("Channels")) == QLatin1String("2"), qPrintable(text));
    QVERIFY2(field(QStringLiteral("Sample Encoding")) == QLatin1String("32-bit Floating Point PCM"),
             qPrintable(text));
    QVERIFY2(field(QStringLiteral("Precision")) == QLatin1String("25-bit"), qPrintable(text));
    const double soxRate = field(QStringLiteral("Sample Rate")).toDouble();
    QVERIFY2(std::abs(soxRate - *csv.sampleRate) <= *csv.sampleRate * 1e-5,
             qPrintable(QStringLiteral("sox reads %1 Hz, the CSV's interval gives %2 Hz")
                            .arg(soxRate, 0, 'g', 12)
                            .arg(*csv.sampleRate, 0, 'g', 12)));

    // python3: the samples, found by walking the chunks as any reader of a RIFF file does.
    static const char script[] = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
assert data[:4] == b'RIFF' and data[8:12] == b'WAVE'
at, fmt, samples = 12, None, None
while at + 8 <= len(data):
    ident, size = struct.unpack_from('<4sI', data, at)
    body = data[at + 8:at + 8 + size]
    if ident == b'fmt ':
        fmt = struct.unpack_from('<HHIIHH', body)
    elif ident == b'data':
        samples = struct.unpack('<%df' % (size // 4), body)
    at += 8 + size + (size & 1)
tag, channels, rate = fmt[0], fmt[1], fmt[2]
print('format', tag, channels, rate)
for frame in range(len(samples) // channels):
    print(' '.join(repr(samples[frame * channels + c]) for c in range(channels)))
)";
    const OutsideTool::Run read =
        OutsideTool::run(python, {QStringLiteral("-c"), QString::fromLatin1(script), path});
    QVERIFY2(read.finished && read.status == 0,
             qPrintable(QStringLiteral("python3: status %1, %2")
                            .arg(read.status)
                            .arg(QString::fromLocal8Bit(read.err))));
    QStringList lines = QString::fromLatin1(read.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty(), "python3 printed nothing");
    const QStringList format = lines.takeFirst().split(QLatin1Char(' '));
    QCOMPARE(format.value(1), QStringLiteral("3"));
    QCOMPARE(format.value(2), QStringLiteral("2"));
    QVERIFY2(std::abs(format.value(3).toDouble() - *csv.sampleRate) <= *csv.sampleRate * 1e-5,
             qPrintable(format.join(QLatin1Char(' '))));

    QCOMPARE(std::size_t(lines.size()), csv.columns.value(QStringLiteral("ch1_V")).size());
    for (int c = 0; c < 2; ++c) {
        const std::vector<double> expected =
            csv.columns.value(c == 0 ? QStringLiteral("ch1_V") : QStringLiteral("ch2_V"));
        // One sample unit: the least step of the trace.
        const double lsb = *readVoltsPerDivision(c == 0 ? ch1Scale : ch2Scale) / 25;
        // A flat trace would agree with anything shifted or reordered.
        const auto [low, high] = std::minmax_element(expected.begin(), expected.end());
        QVERIFY2(
            *high - *low > 4 * lsb,
            qPrintable(QStringLiteral("CH%1 is flat in the CSV: nothing to compare").arg(c + 1)));
        for (int i = 0; i < lines.size(); ++i) {
            bool number = false;
            const double value = lines.at(i).split(QLatin1Char(' ')).value(c).toDouble(&number);
            QVERIFY2(number && std::abs(value - expected[std::size_t(i)]) < lsb,
                     qPrintable(QStringLiteral("CH%1 sample %2: python reads \"%3\", the CSV has "
                                               "%4 (one step is %5 V)")
                                    .arg(c + 1)
                                    .arg(i)
                                    .arg(lines.at(i))
                                    .arg(expected[std::size_t(i)])
                                    .arg(lsb)));
        }
    }
}

QTEST_GUILESS_MAIN(WavFileTest)
#include "tst_wavfile.moc"
