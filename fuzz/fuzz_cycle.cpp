// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// libFuzzer target for the application side of one acquisition cycle: the four answers of a
// refresh go through the window's own reading and size check (refresh/refreshcycle) and the
// same drawing as the window. Only the USB exchanges (and the cycle's debug lines) are left out.
//
// Input framing, chosen so that mutations keep an input meaningful: four records, in the
// order the window asks (screen header, horizontal offset, CH1 waveform, CH2 waveform). Each
// record is a 16-bit little-endian length followed by that many bytes. A length that runs past
// the end of the input takes what is left (a short answer); records missing at the end are
// empty answers (a silent instrument). Bytes after the fourth record are ignored.
//
// The header's time base and channel scale texts also go through the readers of per-division
// texts, and a cycle that passes the size check through the CSV export, as a save does (with
// the offset answer's bytes as the instrument's identity), and through the measurements of
// both channels with their number texts. Each waveform answer is also measured with the raw
// offset answer as scale and time-base text, so any text meets any samples.
#include "files/csvtext.h"
#include "files/waveformcsv.h"
#include "instrument/divisionscale.h"
#include "instrument/screenheader.h"
#include "measure/measurements.h"
#include "measure/measurementstatistics.h"
#include "refresh/refreshcycle.h"
#include "screen/screenimage.h"
#include "spreadsheetcsv.h"

#include <QLocale>

#include <QByteArray>
#include <QDateTime>
#include <QGuiApplication>
#include <QPixmap>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The background picture is 960 x 720; every screen image is a copy of it.
constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 720;

// Splits the fuzzer's input into the answers of one cycle.
class AnswerReader
{
public:
    AnswerReader(const uint8_t *data, size_t size) : m_data(data), m_left(size) {}

    // The next answer as its own heap block of exactly its size, as send() returns it, so the
    // address sanitizer sees a read past the end of one answer instead of the next one's bytes.
    QByteArray next()
    {
        if (m_left < 2) {
            m_left = 0;
            return QByteArray();
        }
        size_t length = size_t(m_data[0]) | size_t(m_data[1]) << 8;
        m_data += 2;
        m_left -= 2;
        if (length > m_left)
            length = m_left;
        QByteArray answer(reinterpret_cast<const char *>(m_data), qsizetype(length));
        m_data += length;
        m_left -= length;
        return answer;
    }

private:
    const uint8_t *m_data;
    size_t m_left;
};

// A broken promise of the code under test: report it as a finding.
void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz_cycle: %s\n", what);
    std::abort();
}

// A reader gives nothing or a finite number above zero, never a NaN, an infinity or zero.
void requireScale(const std::optional<double> &value, const char *what)
{
    require(!value || (std::isfinite(*value) && *value > 0), what);
}

void readScaleTexts(const ScreenHeader &header, const QByteArray &rawAnswer)
{
    for (const QString *text : {&header.scale, &header.ch1Scale, &header.ch2Scale}) {
        requireScale(readSecondsPerDivision(*text), "a time base read as no time per division");
        requireScale(readVoltsPerDivision(*text), "a scale read as no volts per division");
    }
    // The raw bytes too: NULs, broken UTF-8 and lengths that JSON strings rarely reach.
    const QString raw = QString::fromUtf8(rawAnswer);
    requireScale(readSecondsPerDivision(raw), "raw text read as no time per division");
    requireScale(readVoltsPerDivision(raw), "raw text read as no volts per division");
}

// No field that a spreadsheet splits out of a line, at commas or at semicolons, starts like a
// formula, unless it is a number the program computed in a row of samples.
void checkNoFormula(const QList<QByteArray> &lines)
{
    for (const QByteArray &bytes : lines) {
        const QString line = QString::fromUtf8(bytes);
        const bool comment = line.startsWith(QLatin1Char('#'));
        for (const QChar separator : {QLatin1Char(','), QLatin1Char(';')}) {
            for (const QString &field : SpreadsheetCsv::splitLine(line, separator)) {
                if (!CsvText::startsLikeFormula(field))
                    continue;
                bool number = false;
                field.toDouble(&number);
                require(!comment && separator == QLatin1Char(',') && number,
                        "a field of the CSV starts like a formula");
            }
        }
    }
}

// The export keeps its shape whatever the header and the identity say: comment lines, then
// the column names and 600 rows of nine cells, every line ended by LF, and nothing a
// spreadsheet would run.
void checkCsv(const CycleSnapshot &cycle, const QString &identity)
{
    static const QDateTime savedAt = QDateTime::fromSecsSinceEpoch(0);
    const QByteArray csv = waveformCsv(cycle, identity, savedAt);
    require(csv.endsWith('\n') && !csv.contains('\r'), "the CSV has other line ends than LF");
    const QList<QByteArray> lines = csv.split('\n');
    qsizetype row = 0;
    while (row < lines.size() && lines.at(row).startsWith('#'))
        ++row;
    require(lines.size() - row == 1 + 600 + 1, "the CSV has not 600 rows after its comments");
    for (; row < lines.size() - 1; ++row)
        require(lines.at(row).count(',') == 8, "a CSV row has not nine cells");
    checkNoFormula(lines);
}

// Every value is a finite number or empty with a reason, and no text shows "nan" or "inf".
void checkMeasurements(const Measure::ChannelMeasurements &channel)
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    for (const Measure::Measurement &m : channel.values) {
        if (m.value) {
            require(std::isfinite(*m.value), "a measurement is not a finite number");
            require(m.reason.isEmpty(), "a measurement has both a value and a reason");
        } else {
            require(!m.reason.isEmpty(), "an empty measurement gives no reason");
            require(!m.upperBound, "an empty measurement is an upper bound");
        }
        for (const QString &text :
             {Measure::formatForDisplay(m, QLocale::c()), Measure::formatForDisplay(m, german),
              Measure::formatForFile(m)}) {
            const QString lower = text.toLower();
            require(!lower.contains(QLatin1String("nan")) && !lower.contains(QLatin1String("inf")),
                    "a measurement's text shows nan or inf");
        }
        require(Measure::formatForFile(m).isEmpty() == !m.value,
                "a file text is empty for a value or given for none");
    }
}

void measure(const CycleSnapshot &cycle, const QByteArray &rawText)
{
    const std::array<Measure::ChannelMeasurements, 2> values = Measure::measureSnapshot(cycle);
    checkMeasurements(values[0]);
    checkMeasurements(values[1]);
    Measure::MeasurementStatistics statistics;
    statistics.add(cycle, values);
    statistics.add(cycle, values);
    for (int channel = 0; channel < 2; ++channel) {
        for (int q = 0; q < Measure::kQuantityCount; ++q) {
            const Measure::RunningStatistics &s =
                statistics.statistics(channel, Measure::Quantity(q));
            require(std::isfinite(s.mean()) && std::isfinite(s.standardDeviation()),
                    "a statistic is not a finite number");
        }
    }
    // Any text with any samples: the offset answer's raw bytes as scale and time base.
    const QString text = QString::fromUtf8(rawText);
    for (const QByteArray *answer : {&cycle.data1, &cycle.data2})
        checkMeasurements(Measure::measureChannel(*answer, QStringLiteral("ON"), text, text));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Pixmaps and fonts need a GUI application; the offscreen platform needs no display. Qt
    // gets an argument list of its own so that it never eats libFuzzer's options. The
    // application lives as long as the process.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char qtName[] = "fuzz_cycle";
    static char *qtArgv[] = {qtName, nullptr};
    static QGuiApplication *app = new QGuiApplication(qtArgc, qtArgv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AnswerReader answers(data, size);
    const QByteArray head = answers.next();
    const QByteArray offset = answers.next();
    const QByteArray data1 = answers.next();
    const QByteArray data2 = answers.next();

    const ScreenHeader header = readScreenHeader(head);
    const float hoffset = readHorizontalOffset(offset);
    require(std::isfinite(hoffset), "the horizontal offset read as a non-finite number");
    readScaleTexts(header, offset);

    // Measured whatever their size, as the snapshot's answers: another size gives no values.
    measure(CycleSnapshot{header, hoffset, data1, data2}, offset);

    // The window's own reading of a refresh: the size check and the snapshot.
    const RefreshCycle::Result cycle =
        RefreshCycle::read({head, offset, data1, data2}, QString::fromLatin1(offset), QDateTime());
    require(cycle.snapshot.has_value() == (data1.size() == Instrument::kWaveformAnswerSize &&
                                           data2.size() == Instrument::kWaveformAnswerSize),
            "the size check let a wrong size through or held a right one back");
    if (!cycle.snapshot)
        return 0;
    const CycleSnapshot &snapshot = *cycle.snapshot;

    const QPixmap pixmap =
        drawScreenImage(snapshot.header, snapshot.hoffset, snapshot.data1, snapshot.data2);
    require(pixmap.width() == kScreenWidth && pixmap.height() == kScreenHeight,
            "the screen image is not the size of the background picture");
    // Any bytes for the identity: the offset answer's, decoded as the window decodes "*IDN?".
    checkCsv(snapshot, snapshot.identity);
    return 0;
}
