// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The application-side work of one refresh, without the USB exchanges: reading the screen
// header and the offset answer, and drawing the screen image with both traces.
#include "instrument/screenheader.h"
#include "screen/screencanvas.h"
#include "screen/screenimage.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A header the size and shape of the instrument's (about 1.5 KB): many members the live view
// ignores around the thirteen it reads.
QByteArray headerAnswer()
{
    const QByteArray json = R"({
  "TIMEBASE": {"SCANMODE": "NORMAL", "SCALE": "500us", "HOFFSET": 12},
  "SAMPLE": {"FULLSCREEN": 600, "SLOWMOVE": -1, "DATALEN": 600, "SAMPLERATE": "125MSa/s",
             "TYPE": "SAMPle", "DEPMEM": "4K"},
  "CHANNEL": [
    {"NAME": "CH1", "DISPLAY": "ON", "COUPLING": "DC", "PROBE": "10X", "SCALE": "1V",
     "OFFSET": 20, "FREQUENCE": 1000.0031, "INVERSE": "OFF", "BANDLIMIT": "OFF",
     "Current_Rate": 125000000.0, "Current_Ratio": 0.04},
    {"NAME": "CH2", "DISPLAY": "ON", "COUPLING": "AC", "PROBE": "1X", "SCALE": "200mV",
     "OFFSET": -15, "FREQUENCE": 2000.0118, "INVERSE": "OFF", "BANDLIMIT": "OFF",
     "Current_Rate": 125000000.0, "Current_Ratio": 0.04}
  ],
  "DATATYPE": "SCREEN",
  "RUNSTATUS": "TRIG'D",
  "IDN": "Tormesk,LV-2C,0000001,1.0.0",
  "MODEL": "LV-2C",
  "Trig": {"Mode": "EDGE", "Type": "SINGle", "Sweep": "AUTO", "Holdoff": "100ns",
           "Items": {"Channel": "CH1", "Coupling": "DC", "Edge": "RISE", "Level": "1.20V"}},
  "MEASURE": {"CH1": {"VPP": "3.96V", "VMAX": "2.00V", "VMIN": "-1.96V", "FREQ": "1.000kHz",
                      "PERIOD": "1.000ms", "RISE": "120.0us", "FALL": "118.0us"},
              "CH2": {"VPP": "792mV", "VMAX": "400mV", "VMIN": "-392mV", "FREQ": "2.000kHz",
                      "PERIOD": "500.0us", "RISE": "60.0us", "FALL": "59.0us"}},
  "GEN": {"Type": "SINE", "Freq": "1000.00Hz", "Amp": "2.000V", "Offset": "0.000V",
          "Output": "ON"},
  "DISPLAY": {"Brightness": 80, "Grid": "FULL", "Persist": "OFF", "Format": "YT"}
})";
    return QByteArrayLiteral("\x00\x06\x00\x00") + json;
}

// A waveform answer of two periods of a sine of the given amplitude and phase.
QByteArray waveformAnswer(double amplitude, double phase)
{
    QByteArray answer(Instrument::kWaveformAnswerSize, '\0');
    for (int n = 4; n < Instrument::kWaveformAnswerSize; ++n)
        answer[n] = char(qRound(amplitude * std::sin(phase + (n - 4) * 4 * M_PI / 600)));
    return answer;
}

const QByteArray kOffsetAnswer = QByteArrayLiteral("2.5\n");

void BM_ReadScreenHeader(benchmark::State &state)
{
    const QByteArray answer = headerAnswer();
    state.SetLabel(std::to_string(answer.size()) + " bytes");
    for (auto _ : state)
        benchmark::DoNotOptimize(readScreenHeader(answer));
}
BENCHMARK(BM_ReadScreenHeader);

void BM_ReadHorizontalOffset(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readHorizontalOffset(kOffsetAnswer));
}
BENCHMARK(BM_ReadHorizontalOffset);

void BM_DrawScreenImage(benchmark::State &state)
{
    const ScreenHeader header = readScreenHeader(headerAnswer());
    const QByteArray data1 = waveformAnswer(90, 0);
    const QByteArray data2 = waveformAnswer(40, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(drawScreenImage(header, 2.5f, data1, data2));
}
BENCHMARK(BM_DrawScreenImage)->Unit(benchmark::kMicrosecond);

// The live display's drawing: the last picture drawn on again in place, with only what its
// last drawing touched put back from the background. Two refreshes in turn, so each one
// has something to put back.
void BM_CanvasDraw(benchmark::State &state)
{
    const ScreenHeader header = readScreenHeader(headerAnswer());
    const QByteArray data[2][2] = {{waveformAnswer(90, 0), waveformAnswer(40, 1)},
                                   {waveformAnswer(120, 2), waveformAnswer(10, 3)}};
    ScreenCanvas canvas;
    int turn = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas.draw(header, 2.5f, data[turn][0], data[turn][1]));
        turn = 1 - turn;
    }
}
BENCHMARK(BM_CanvasDraw)->Unit(benchmark::kMicrosecond);

// Decoding the background picture without QPixmapCache. QPixmap serves repeated loads of
// the same file from that cache, so a refresh pays this only when the cache has lost it.
void BM_DecodeBackground(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QImage(QStringLiteral(":/img/back.png")));
}
BENCHMARK(BM_DecodeBackground)->Unit(benchmark::kMicrosecond);

// Everything one successful refresh does after its four exchanges.
void BM_HeaderOffsetAndDrawing(benchmark::State &state)
{
    const QByteArray answer = headerAnswer();
    const QByteArray data1 = waveformAnswer(90, 0);
    const QByteArray data2 = waveformAnswer(40, 1);
    for (auto _ : state) {
        const ScreenHeader header = readScreenHeader(answer);
        const float hoffset = readHorizontalOffset(kOffsetAnswer);
        benchmark::DoNotOptimize(drawScreenImage(header, hoffset, data1, data2));
    }
}
BENCHMARK(BM_HeaderOffsetAndDrawing)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Pixmaps need a GUI application; no display is needed to draw into one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
