// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The sigrok session of a refresh: the archive's members and its metadata read back with
// libzip, the floats byte for byte, the bounds, the time bases a whole number of hertz cannot
// hold; then the file of an emulated refresh read by Debian's sigrok-cli, every sample against
// the CSV export's volts and the rate against the CSV's head.

#include "../recording/emulatedrefreshes.h"
#include "csvvolts.h"
#include "files/sigroksession.h"
#include "files/waveformcsv.h"
#include "instrument/divisionscale.h"
#include "outsidetool.h"
#include "scratchfolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The archive's members in their order, each with its bytes; empty when libzip cannot open it.
std::vector<std::pair<QString, QByteArray>> members(const QByteArray &archive)
{
    std::vector<std::pair<QString, QByteArray>> result;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source =
        zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    zip_t *zip =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(source);
        return result;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        const zip_int64_t read = file ? zip_fread(file, bytes.data(), stat.size) : -1;
        if (file)
            zip_fclose(file);
        if (read != zip_int64_t(stat.size))
            bytes = QByteArrayLiteral("<unreadable>");
        result.emplace_back(QString::fromUtf8(stat.name), bytes);
    }
    zip_close(zip); // also frees the source
    return result;
}

QByteArray member(const QByteArray &archive, const QString &name)
{
    for (const auto &[memberName, bytes] : members(archive)) {
        if (memberName == name)
            return bytes;
    }
    return {};
}

// The metadata as "section/key" -> value, read as an INI text is read: '#' lines skipped,
// blanks around '=' dropped.
QMap<QString, QString> ini(const QByteArray &text)
{
    QMap<QString, QString> values;
    QString section;
    for (QString line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        values.insert(section + QLatin1Char('/') + line.left(equals).trimmed(),
                      equals < 0 ? QStringLiteral("<no '='>") : line.mid(equals + 1).trimmed());
    }
    return values;
}

// The float's little-endian bytes, built from its bits without the writer's code.
QByteArray littleEndian(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((bits >> shift) & 0xff));
    return bytes;
}

ChannelVolts trace(const QString &name, std::vector<float> volts)
{
    return {name, std::move(volts), 0.004};
}

QByteArray csvOf(const CycleSnapshot &cycle, const QString &identity)
{
    return waveformCsv(cycle, identity, cycle.receivedAt);
}

} // namespace

class SigrokSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void membersAndMetadata_data();
    void membersAndMetadata();
    void floatsByteForByte();
    void bounds_data();
    void bounds();
    void refreshOfTheEmulatedInstrument_data();
    void refreshOfTheEmulatedInstrument();
    void readBySigrokCli_data();
    void readBySigrokCli();

private:
    ScratchFolder m_scratch;
};

void SigrokSessionTest::membersAndMetadata_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<quint64>("rate");
    QTest::newRow("both channels, 25 MHz")
        << QStringList{QStringLiteral("CH1"), QStringLiteral("CH2")} << quint64(25'000'000);
    QTest::newRow("CH2 alone, 1 Hz") << QStringList{QStringLiteral("CH2")} << quint64(1);
    QTest::newRow("three, 10 GHz")
        << QStringList{QStringLiteral("CH1"), QStringLiteral("CH2"), QStringLiteral("math 1")}
        << quint64(10'000'000'000);
}

void SigrokSessionTest::membersAndMetadata()
{
    QFETCH(QStringList, names);
    QFETCH(quint64, rate);
    std::vector<ChannelVolts> channels;
    for (const QString &name : names)
        channels.push_back(trace(name, {0.5f, -0.25f, 1.0f}));

    QString why;
    const std::optional<QByteArray> session =
        SigrokSession::write(rate, channels, QDateTime::currentDateTime(), &why);
    QVERIFY2(session, qPrintable(why));

    QStringList expectedMembers = {QStringLiteral("version"), QStringLiteral("metadata")};
    for (int i = 1; i <= names.size(); ++i)
        expectedMembers << QStringLiteral("analog-1-%1-1").arg(i);
    QStringList found;
    for (const auto &member : members(*session))
        found << member.first;
    QCOMPARE(found, expectedMembers);
    QCOMPARE(member(*session, QStringLiteral("version")), QByteArray("2"));

    const QMap<QString, QString> meta = ini(member(*session, QStringLiteral("metadata")));
    QMap<QString, QString> expected = {
        {QStringLiteral("global/sigrok version"),
         QString::fromLatin1(SigrokSession::kSigrokVersion)},
        {QStringLiteral("device 1/samplerate"), QString::number(rate)},
        {QStringLiteral("device 1/total analog"), QString::number(names.size())},
    };
    for (int i = 0; i < names.size(); ++i)
        expected.insert(QStringLiteral("device 1/analog%1").arg(i + 1), names.at(i));
    QCOMPARE(meta, expected);
}

void SigrokSessionTest::floatsByteForByte()
{
    const std::vector<float> ch1 = {0.0f, -0.0f, 1.0f, -3.2f, 0.0004f, 127 * 0.4f, -128 * 0.4f};
    const std::vector<float> ch2 = {5e-3f, 1e-7f, -1e6f, 2.5f, 0.1f, -0.1f, 3.0f};
    const std::optional<QByteArray> session = SigrokSession::write(
        1000, {trace(QStringLiteral("CH1"), ch1), trace(QStringLiteral("CH2"), ch2)}, {});
    QVERIFY(session);
    for (const auto &[name, values] : {std::pair{QStringLiteral("analog-1-1-1"), ch1},
                                       std::pair{QStringLiteral("analog-1-2-1"), ch2}}) {
        QByteArray expected;
        for (float value : values)
            expected += littleEndian(value);
        QVERIFY2(member(*session, name) == expected,
                 qPrintable(QStringLiteral("%1 holds %2, not %3")
                                .arg(name, QString::fromLatin1(member(*session, name).toHex(' ')),
                                     QString::fromLatin1(expected.toHex(' ')))));
    }
}

void SigrokSessionTest::bounds_data()
{
    QTest::addColumn<quint64>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<qint64>("samples");
    QTest::addColumn<qint64>("secondSamples"); // the second channel's count, -1: as the first's
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("written");
    const QString ch = QStringLiteral("CH1");
    QTest::newRow("one sample") << quint64(1) << 1 << qint64(1) << qint64(-1) << ch << true;
    QTest::newRow("the most channels and samples")
        << quint64(1) << SigrokSession::kMaxChannels << SigrokSession::kMaxSamples << qint64(-1)
        << ch << true;
    QTest::newRow("a rate of 0") << quint64(0) << 1 << qint64(10) << qint64(-1) << ch << false;
    QTest::newRow("no channel") << quint64(1) << 0 << qint64(10) << qint64(-1) << ch << false;
    QTest::newRow("a channel too many")
        << quint64(1) << SigrokSession::kMaxChannels + 1 << qint64(10) << qint64(-1) << ch << false;
    QTest::newRow("no sample") << quint64(1) << 1 << qint64(0) << qint64(-1) << ch << false;
    QTest::newRow("a sample too many")
        << quint64(1) << 1 << SigrokSession::kMaxSamples + 1 << qint64(-1) << ch << false;
    QTest::newRow("channels of two lengths")
        << quint64(1) << 2 << qint64(10) << qint64(9) << ch << false;
    QTest::newRow("a line break in a name")
        << quint64(1) << 1 << qint64(10) << qint64(-1) << QStringLiteral("CH1\nanalog9=x") << false;
    QTest::newRow("an INI section in a name")
        << quint64(1) << 1 << qint64(10) << qint64(-1) << QStringLiteral("[global]") << false;
}

void SigrokSessionTest::bounds()
{
    QFETCH(quint64, rate);
    QFETCH(int, channels);
    QFETCH(qint64, samples);
    QFETCH(qint64, secondSamples);
    QFETCH(QString, name);
    QFETCH(bool, written);
    std::vector<ChannelVolts> traces;
    for (int i = 0; i < channels; ++i)
        traces.push_back(
            trace(i == 0 ? name : QStringLiteral("CH%1").arg(i + 1),
                  std::vector<float>(
                      std::size_t(i == 1 && secondSamples >= 0 ? secondSamples : samples), 0.25f)));
    QString why;
    const std::optional<QByteArray> session = SigrokSession::write(rate, traces, {}, &why);
    QVERIFY2(session.has_value() == written,
             qPrintable(written ? QStringLiteral("refused: ") + why
                                : QStringLiteral("written, though it does not fit")));
    if (written)
        QCOMPARE(qint64(member(*session, QStringLiteral("analog-1-1-1")).size()), samples * 4);
    else
        QVERIFY2(!why.isEmpty(), "refused without a reason");
}

void SigrokSessionTest::refreshOfTheEmulatedInstrument_data()
{
    QTest::addColumn<QString>("timeBase");
    QTest::addColumn<bool>("written");
    QTest::addColumn<quint64>("rate");
    QTest::newRow("5.0ns") << QStringLiteral("5.0ns") << true << quint64(10'000'000'000);
    QTest::newRow("2.0us") << QStringLiteral("2.0us") << true << quint64(25'000'000);
    QTest::newRow("500us") << QStringLiteral("500us") << true << quint64(100'000);
    QTest::newRow("50s") << QStringLiteral("50s") << true << quint64(1);
    // 2.5 Hz, 0.5 Hz, 0.05 Hz: no whole number of hertz.
    QTest::newRow("20s") << QStringLiteral("20s") << false << quint64(0);
    QTest::newRow("100s") << QStringLiteral("100s") << false << quint64(0);
    QTest::newRow("1000s") << QStringLiteral("1000s") << false << quint64(0);
}

void SigrokSessionTest::refreshOfTheEmulatedInstrument()
{
    QFETCH(QString, timeBase);
    QFETCH(bool, written);
    QFETCH(quint64, rate);
    EmulatedRefreshes refreshes;
    QVERIFY(refreshes.set(SettingTable::Id::HorizontalScale, timeBase));
    const CycleSnapshot cycle = refreshes.next();
    QCOMPARE(cycle.header.scale, timeBase);

    QString why;
    const std::optional<QByteArray> session = SigrokSession::ofRefresh(cycle, &why);
    QVERIFY2(session.has_value() == written,
             qPrintable(written ? QStringLiteral("refused: ") + why
                                : QStringLiteral("written at a rate that is no whole number")));
    if (!written) {
        QVERIFY2(why.contains(timeBase), qPrintable(QStringLiteral("the reason names no time "
                                                                   "base: ") +
                                                    why));
        return;
    }
    QCOMPARE(ini(member(*session, QStringLiteral("metadata")))
                 .value(QStringLiteral("device 1/samplerate")),
             QString::number(rate));
    // Each sample is the CSV's volts narrowed to a float.
    const CsvVolts csv = CsvVolts::read(csvOf(cycle, refreshes.identity()));
    for (const auto &[member_, column] :
         {std::pair{QStringLiteral("analog-1-1-1"), QStringLiteral("ch1_V")},
          std::pair{QStringLiteral("analog-1-2-1"), QStringLiteral("ch2_V")}}) {
        const QByteArray bytes = member(*session, member_);
        const std::vector<double> volts = csv.columns.value(column);
        QCOMPARE(bytes.size(), qsizetype(volts.size() * 4));
        for (std::size_t i = 0; i < volts.size(); ++i) {
            QVERIFY2(bytes.mid(qsizetype(i * 4), 4) == littleEndian(float(volts[i])),
                     qPrintable(QStringLiteral("%1 sample %2: the CSV has %3")
                                    .arg(member_)
                                    .arg(i)
                                    .arg(volts[i])));
        }
    }
}

void SigrokSessionTest::readBySigrokCli_data()
{
    QTest::addColumn<QString>("timeBase");
    QTest::addColumn<QString>("ch1Scale");
    QTest::addColumn<QString>("ch2Scale");
    // False where the traces are flat: 30 ns of the emulated kilohertz signals.
    QTest::addColumn<bool>("moving");
    QTest::newRow("500us, 1 V and 500 mV")
        << QStringLiteral("500us") << QStringLiteral("1.0V") << QStringLiteral("500mV") << true;
    QTest::newRow("5.0ns (10 GHz), 10 mV and 10 V")
        << QStringLiteral("5.0ns") << QStringLiteral("10.0mV") << QStringLiteral("10.0V") << false;
    QTest::newRow("50s, 200 mV and 2 V")
        << QStringLiteral("50s") << QStringLiteral("200mV") << QStringLiteral("2.00V") << true;
}

void SigrokSessionTest::readBySigrokCli()
{
    QFETCH(QString, timeBase);
    QFETCH(QString, ch1Scale);
    QFETCH(QString, ch2Scale);
    QFETCH(bool, moving);
    OUTSIDE_TOOL(sigrokCli, "sigrok-cli", "sigrok-cli");

    EmulatedRefreshes refreshes;
    QVERIFY(refreshes.set(SettingTable::Id::HorizontalScale, timeBase));
    QVERIFY(refreshes.set(SettingTable::Id::Ch1Scale, ch1Scale));
    QVERIFY(refreshes.set(SettingTable::Id::Ch2Scale, ch2Scale));
    const CycleSnapshot cycle = refreshes.next();
    QString why;
    const std::optional<QByteArray> session = SigrokSession::ofRefresh(cycle, &why);
    QVERIFY2(session, qPrintable(why));
    const QString path =
        m_scratch.freshFolder(QString::fromLatin1(QTest::currentDataTag())) + "/refresh.sr";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(*session), session->size());
    file.close();

    const CsvVolts csv = CsvVolts::read(csvOf(cycle, refreshes.identity()));
    QVERIFY2(csv.sampleRate, "the CSV's head gives no sample interval");

    // The rate, as sigrok reads it.
    const OutsideTool::Run show =
        OutsideTool::run(sigrokCli, {QStringLiteral("-i"), path, QStringLiteral("--show")});
    QVERIFY2(show.finished && show.status == 0,
             qPrintable(QStringLiteral("sigrok-cli --show: status %1, %2")
                            .arg(show.status)
                            .arg(QString::fromLocal8Bit(show.err))));
    const QRegularExpressionMatch rate = QRegularExpression(QStringLiteral("^Samplerate: (\\d+)$"),
                                                            QRegularExpression::MultilineOption)
                                             .match(QString::fromLocal8Bit(show.out));
    QVERIFY2(rate.hasMatch(), show.out.constData());
    QVERIFY2(std::abs(rate.captured(1).toDouble() - *csv.sampleRate) <= *csv.sampleRate * 1e-5,
             qPrintable(QStringLiteral("sigrok reads %1 Hz, the CSV's interval gives %2 Hz")
                            .arg(rate.captured(1))
                            .arg(*csv.sampleRate, 0, 'g', 12)));

    // The samples, as sigrok writes them into its own CSV: after the ";" comments (and any
    // "CH1: 0.00 V DC" lines this sigrok-cli prints of the first packet), a row of units, then
    // one row a sample, the channels in the order its head names them.
    const OutsideTool::Run read = OutsideTool::run(
        sigrokCli, {QStringLiteral("-i"), path, QStringLiteral("-O"), QStringLiteral("csv")});
    QVERIFY2(read.finished && read.status == 0,
             qPrintable(QStringLiteral("sigrok-cli -O csv: status %1, %2")
                            .arg(read.status)
                            .arg(QString::fromLocal8Bit(read.err))));
    QStringList order;
    std::vector<QStringList> rows;
    bool header = false;
    static const QRegularExpression channelsLine(
        QStringLiteral("^; Channels \\(\\d+/\\d+\\): (.*)$"));
    static const QRegularExpression packetLine(QStringLiteral("^\\w+: "));
    for (const QString &line : QString::fromLocal8Bit(read.out).split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = channelsLine.match(line); m.hasMatch())
            order = m.captured(1).split(QStringLiteral(", "));
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            packetLine.match(line).hasMatch())
            continue;
        if (!header) {
            header = true; // "V DC,V DC"
            continue;
        }
        rows.push_back(line.split(QLatin1Char(',')));
    }
    QCOMPARE(order, (QStringList{QStringLiteral("CH1"), QStringLiteral("CH2")}));
    QCOMPARE(rows.size(), csv.columns.value(QStringLiteral("ch1_V")).size());
    for (int c = 0; c < 2; ++c) {
        const std::vector<double> expected =
            csv.columns.value(c == 0 ? QStringLiteral("ch1_V") : QStringLiteral("ch2_V"));
        // One sample unit: the least step of the trace.
        const double lsb = *readVoltsPerDivision(c == 0 ? ch1Scale : ch2Scale) / 25;
        // A flat trace would agree with anything shifted or reordered.
        const auto [low, high] = std::minmax_element(expected.begin(), expected.end());
        QVERIFY2(!moving || *high - *low > 4 * lsb,
                 qPrintable(
                     QStringLiteral("%1 is flat in the CSV: nothing to compare").arg(order.at(c))));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            bool number = false;
            const double read = rows[i].value(c).toDouble(&number);
            QVERIFY2(number && std::abs(read - expected[i]) < lsb,
                     qPrintable(QStringLiteral("%1 sample %2: sigrok reads \"%3\", the CSV has %4 "
                                               "(one step is %5 V)")
                                    .arg(order.at(c))
                                    .arg(i)
                                    .arg(rows[i].value(c))
                                    .arg(expected[i])
                                    .arg(lsb)));
        }
    }
}

QTEST_GUILESS_MAIN(SigrokSessionTest)
#include "tst_sigroksession.moc"
