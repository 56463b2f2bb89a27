// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The rare glitch on CH1 (setGlitchEvery): one CH1 answer in each period, the first from a
// new picture, holds a spike four samples wide two divisions beyond the trace, above and below
// by turns; every other answer, and every CH2 answer, is the plain 604-byte waveform. A
// picture kept (a SING picture after STOP) and an input that cannot see the glitch (switched
// off, grounded) hold it back until a new picture is taken through a live input. With the
// trigger level beyond the plain trace on CH1, NORM and SING wait for a glitch that crosses it
// the slope's way and trigger on it; that picture holds the glitch for as long as it is kept.

#include "modelprobe.h"

#include <QtTest>

#include <chrono>

using namespace std::chrono_literals;
using emu::InstrumentModel;
using modelprobe::applySettings;
using modelprobe::runStatus;

namespace {

const QByteArray kCh1Query = ":DATA:WAVE:SCREen:CH1?";
const QByteArray kCh2Query = ":DATA:WAVE:SCREen:CH2?";
constexpr int kAnswerSize = 604;

// The instrument draws a glitch this wide and this far beyond the trace's extreme.
constexpr int kGlitchWidth = 4;
constexpr int kGlitchHeight = 50;
// Samples carry up to two units of noise, and rounding may add one.
constexpr int kNoise = 3;
// A sample further than this beyond the plain trace's reach belongs to a glitch.
constexpr int kGlitchThreshold = kGlitchHeight / 2;
// A glitch keeps two divisions clear of either edge of the screen.
constexpr int kGlitchMargin = 100;
// The instrument captures a new picture when the last one is 20 ms old; a waveform asked this
// long after the last one is always from a new picture.
constexpr qint64 kNewPictureGapMs = 25;

// The samples of a waveform answer beyond the reach of the plain trace, which runs from
// `lowest` to `highest` (give or take the noise).
struct GlitchSeen
{
    int runs = 0;       // separate runs of such samples: 1 for a glitch
    int first = -1;     // where the first run starts
    int width = 0;      // and how many samples it holds
    int direction = 0;  // +1 above the trace, -1 below
    int outliers = 0;   // samples off the plain trace, but not far enough to be a glitch
    bool valid = false; // the answer is a 604-byte waveform
};

GlitchSeen glitchIn(const QByteArray &answer, int lowest, int highest)
{
    GlitchSeen seen;
    if (answer.size() != kAnswerSize)
        return seen;
    seen.valid = true;
    bool inRun = false;
    for (int i = 0; i < kAnswerSize - 4; ++i) {
        const int sample = qint8(answer[4 + i]);
        const int direction = sample > highest + kGlitchThreshold  ? 1
                              : sample < lowest - kGlitchThreshold ? -1
                                                                   : 0;
        if (direction == 0 && (sample > highest + kNoise || sample < lowest - kNoise))
            ++seen.outliers;
        if (direction != 0 && !inRun) {
            ++seen.runs;
            if (seen.runs == 1) {
                seen.first = i;
                seen.direction = direction;
            }
        }
        if (direction != 0 && seen.runs == 1)
            ++seen.width;
        inRun = direction != 0;
    }
    return seen;
}

QString describe(const GlitchSeen &seen)
{
    return QStringLiteral("%1 run(s) beyond the trace, the first at sample %2, %3 wide, "
                          "direction %4; %5 sample(s) off the plain trace")
        .arg(seen.runs)
        .arg(seen.first)
        .arg(seen.width)
        .arg(seen.direction)
        .arg(seen.outliers);
}

// A CH1 answer as the test saw it, with the time the instrument logged for its query.
struct Ch1Answer
{
    qint64 receivedMs = 0;
    QByteArray data;
};

// Asks CH1 and then CH2, but only once the last waveform is old enough for a new picture;
// keeps every answer with its time on the model's clock.
class WaveformPoller
{
public:
    explicit WaveformPoller(InstrumentModel &model) : m_model(model) {}

    // One round if it is time for one; false while nothing was asked.
    bool poll()
    {
        if (m_asked && m_model.elapsedMs() - m_lastAskedMs < kNewPictureGapMs)
            return false;
        const QByteArray ch1 = m_model.handleCommand(kCh1Query).data;
        const qint64 ch1Ms = m_model.commandLog().constLast().receivedMs;
        m_ch1.append({ch1Ms, ch1});
        m_ch2.append(m_model.handleCommand(kCh2Query).data);
        m_lastAskedMs = m_model.commandLog().constLast().receivedMs;
        m_asked = true;
        return true;
    }

    // One round if it is time for one; true once a round has been asked at `ms` or later on
    // the model's clock (and from then on: QTRY asks once more after the wait).
    bool pollUntil(qint64 ms)
    {
        poll();
        return m_asked && m_lastAskedMs >= ms;
    }

    const QList<Ch1Answer> &ch1() const { return m_ch1; }
    const QList<QByteArray> &ch2() const { return m_ch2; }

private:
    InstrumentModel &m_model;
    QList<Ch1Answer> m_ch1;
    QList<QByteArray> m_ch2;
    qint64 m_lastAskedMs = 0;
    bool m_asked = false;
};

// CH2 on the calibrator (0 V to 2 V at 1 V per division) never holds a glitch.
bool ch2AnswersArePlain(const QList<QByteArray> &answers, QString *why)
{
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const GlitchSeen seen = glitchIn(answers[i], 0, 50);
        if (!seen.valid || seen.runs != 0 || seen.outliers != 0) {
            *why = QStringLiteral("CH2 answer %1 (%2 bytes): %3")
                       .arg(i)
                       .arg(answers[i].size())
                       .arg(describe(seen));
            return false;
        }
    }
    return true;
}

// One look at the instrument as the host takes it: the screen header's run status, then CH1,
// each with the time the instrument logged for its query.
struct Round
{
    qint64 headerMs = 0;
    QString status;
    qint64 ch1Ms = 0;
    QByteArray ch1;

    // The header's acquisition is the one CH1 was drawn from: the two came within a frame.
    bool oneFrame() const { return ch1Ms - headerMs < 19; }
    QString text(int lowest, int highest) const
    {
        return QStringLiteral("header at %1 ms (%2), CH1 at %3 ms: %4")
            .arg(headerMs)
            .arg(status)
            .arg(ch1Ms)
            .arg(describe(glitchIn(ch1, lowest, highest)));
    }
};

// Takes a round only once the last one is old enough for a new picture.
class RoundPoller
{
public:
    explicit RoundPoller(InstrumentModel &model) : m_model(model) {}

    bool poll()
    {
        if (!m_rounds.isEmpty() &&
            m_model.elapsedMs() - m_rounds.constLast().ch1Ms < kNewPictureGapMs)
            return false;
        Round round;
        round.status = runStatus(m_model);
        round.headerMs = m_model.commandLog().constLast().receivedMs;
        round.ch1 = m_model.handleCommand(kCh1Query).data;
        round.ch1Ms = m_model.commandLog().constLast().receivedMs;
        m_rounds.append(round);
        return true;
    }

    const QList<Round> &rounds() const { return m_rounds; }
    const Round &last() const { return m_rounds.constLast(); }

private:
    InstrumentModel &m_model;
    QList<Round> m_rounds;
};

} // namespace

class TestGlitch : public QObject
{
    Q_OBJECT

private slots:
    void oneCh1AnswerInEachPeriodHoldsTheGlitch_data();
    void oneCh1AnswerInEachPeriodHoldsTheGlitch();
    void singleSweepGlitchWaitsForANewPicture();
    void glitchWaitsForAnInputThatSeesIt_data();
    void glitchWaitsForAnInputThatSeesIt();
    void zeroPeriodSwitchesGlitchesOff();
    void triggerWaitsForAGlitchBeyondTheTrace_data();
    void triggerWaitsForAGlitchBeyondTheTrace();
};

void TestGlitch::oneCh1AnswerInEachPeriodHoldsTheGlitch_data()
{
    QTest::addColumn<int>("periodMs");
    QTest::addColumn<QByteArrayList>("settings");
    QTest::addColumn<int>("lowest"); // the plain CH1 trace's reach, in units
    QTest::addColumn<int>("highest");

    // Power-on: the generator's 2 Vpp sine at 1 V per division, 25 units each way.
    QTest::newRow("every 150 ms") << 150 << QByteArrayList{} << -25 << 25;
    QTest::newRow("every 250 ms") << 250 << QByteArrayList{} << -25 << 25;
    QTest::newRow("normal sweep") << 200 << QByteArrayList{":TRIGger:SINGle:SWEep NORM"} << -25
                                  << 25;
    QTest::newRow("trace moved down and enlarged")
        << 200 << QByteArrayList{":CH1:SCALe 500mV", ":CH1:OFFSet -1"} << -75 << 25;
    QTest::newRow("inverted square")
        << 200 << QByteArrayList{":FUNCtion SQUARE", ":CH1:INVErse ON"} << -25 << 25;
    // The plain signal crosses the level: every picture is triggered on it, as without glitches.
    QTest::newRow("normal sweep, level near the top")
        << 200 << QByteArrayList{":TRIGger:SINGle:SWEep NORM", ":TRIGger:SINGle:EDGE:LEVel 0.9V"}
        << -25 << 25;
    QTest::newRow("normal sweep, falling slope")
        << 200 << QByteArrayList{":TRIGger:SINGle:SWEep NORM", ":TRIGger:SINGle:EDGe FALL"} << -25
        << 25;
    // AUTO runs free past a level nothing crosses, and the glitch is only drawn in.
    QTest::newRow("auto sweep, level beyond the glitch")
        << 200 << QByteArrayList{":TRIGger:SINGle:EDGE:LEVel 5V"} << -25 << 25;
    QTest::newRow("auto sweep, level the glitch crosses")
        << 200 << QByteArrayList{":TRIGger:SINGle:EDGE:LEVel 2V"} << -25 << 25;
}

void TestGlitch::oneCh1AnswerInEachPeriodHoldsTheGlitch()
{
    QFETCH(int, periodMs);
    QFETCH(QByteArrayList, settings);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    InstrumentModel model;
    QVERIFY2(applySettings(model, settings), "the instrument takes the row's settings");
    const qint64 setBeforeMs = model.elapsedMs();
    model.setGlitchEvery(std::chrono::milliseconds(periodMs));
    const qint64 setAfterMs = model.elapsedMs();

    // Ask for waveforms until three glitches have come.
    constexpr int kGlitchesWanted = 3;
    WaveformPoller poller(model);
    int glitchesSeen = 0;
    const auto pollForGlitches = [&] {
        if (poller.poll() && glitchIn(poller.ch1().constLast().data, lowest, highest).runs > 0)
            ++glitchesSeen;
        return glitchesSeen >= kGlitchesWanted;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(pollForGlitches(),
                              qPrintable(QStringLiteral("%1 glitches in %2 CH1 answers")
                                             .arg(glitchesSeen)
                                             .arg(poller.ch1().size())),
                              (kGlitchesWanted + 1) * periodMs + 10000);

    // Every CH1 answer was from a new picture: the first in each period after the setting
    // holds the glitch, no other does. The period the setting fell in holds none; when the
    // setting straddled two periods, the later one may hold one or none.
    const qint64 firstSurePeriod = setAfterMs / periodMs + 1;
    const qint64 lastQuietPeriod = setBeforeMs / periodMs;
    qint64 lastPeriod = -1;
    int glitchNumber = 0;
    for (qsizetype i = 0; i < poller.ch1().size(); ++i) {
        const Ch1Answer &answer = poller.ch1()[i];
        const qint64 period = answer.receivedMs / periodMs;
        const bool firstInPeriod = period != lastPeriod;
        lastPeriod = period;
        const GlitchSeen seen = glitchIn(answer.data, lowest, highest);
        const QString where = QStringLiteral("CH1 answer %1 at %2 ms (period %3; the setting at "
                                             "%4..%5 ms): %6")
                                  .arg(i)
                                  .arg(answer.receivedMs)
                                  .arg(period)
                                  .arg(setBeforeMs)
                                  .arg(setAfterMs)
                                  .arg(describe(seen));
        QVERIFY2(seen.valid, qPrintable(QStringLiteral("CH1 answer %1 is %2 bytes, not 604")
                                            .arg(i)
                                            .arg(answer.data.size())));
        QVERIFY2(seen.outliers == 0, qPrintable(where));
        if (period <= lastQuietPeriod)
            QVERIFY2(seen.runs == 0, qPrintable(where));
        else if (period >= firstSurePeriod)
            QVERIFY2(seen.runs == (firstInPeriod ? 1 : 0), qPrintable(where));
        else
            QVERIFY2(seen.runs == 0 || firstInPeriod, qPrintable(where));
        if (seen.runs == 0)
            continue;
        QVERIFY2(seen.width == kGlitchWidth, qPrintable(where));
        QVERIFY2(seen.direction == (glitchNumber % 2 == 0 ? 1 : -1), qPrintable(where));
        QVERIFY2(seen.first >= kGlitchMargin && seen.first + seen.width <= 600 - kGlitchMargin,
                 qPrintable(where));
        ++glitchNumber;
    }
    QCOMPARE(glitchNumber, glitchesSeen);

    QString why;
    QVERIFY2(ch2AnswersArePlain(poller.ch2(), &why), qPrintable(why));
}

void TestGlitch::singleSweepGlitchWaitsForANewPicture()
{
    constexpr int kPeriodMs = 150;
    InstrumentModel model;
    QVERIFY2(applySettings(model, {":TRIGger:SINGle:SWEep SING"}), "SING is taken");
    QCOMPARE(runStatus(model), QStringLiteral("STOP"));
    const QByteArray frozen = model.handleCommand(kCh1Query).data;
    QCOMPARE(frozen.size(), kAnswerSize);

    // Past two due times, the frozen picture is answered unchanged.
    model.setGlitchEvery(std::chrono::milliseconds(kPeriodMs));
    const qint64 pastTwoDueTimesMs = (model.elapsedMs() / kPeriodMs + 3) * kPeriodMs;
    WaveformPoller poller(model);
    QTRY_VERIFY2_WITH_TIMEOUT(poller.pollUntil(pastTwoDueTimesMs),
                              "the model's clock passes two due times", 10000);
    for (qsizetype i = 0; i < poller.ch1().size(); ++i)
        QVERIFY2(poller.ch1()[i].data == frozen,
                 qPrintable(QStringLiteral("CH1 answer %1 at %2 ms differs from the frozen one: "
                                           "%3")
                                .arg(i)
                                .arg(poller.ch1()[i].receivedMs)
                                .arg(describe(glitchIn(poller.ch1()[i].data, -25, 25)))));
    QCOMPARE(runStatus(model), QStringLiteral("STOP"));

    // Arming the sweep again takes a new picture, which carries the glitch that was due.
    QVERIFY2(applySettings(model, {":TRIGger:SINGle:SWEep SING"}), "SING is taken again");
    const QByteArray rearmed = model.handleCommand(kCh1Query).data;
    const GlitchSeen seen = glitchIn(rearmed, -25, 25);
    QVERIFY2(seen.runs == 1 && seen.width == kGlitchWidth && seen.direction == 1,
             qPrintable(describe(seen)));
    QCOMPARE(runStatus(model), QStringLiteral("STOP"));

    // The same picture asked again is the plain one: it differs from the glitched answer in
    // the glitch's samples only.
    const QByteArray again = model.handleCommand(kCh1Query).data;
    QCOMPARE(again.size(), kAnswerSize);
    QList<int> differing;
    for (int i = 0; i < kAnswerSize - 4; ++i) {
        if (again[4 + i] != rearmed[4 + i])
            differing.append(i);
    }
    QList<int> glitchSamples;
    for (int i = 0; i < kGlitchWidth; ++i)
        glitchSamples.append(seen.first + i);
    QCOMPARE(differing, glitchSamples);
    QVERIFY2(glitchIn(again, -25, 25).runs == 0, qPrintable(describe(glitchIn(again, -25, 25))));
}

void TestGlitch::glitchWaitsForAnInputThatSeesIt_data()
{
    QTest::addColumn<QByteArray>("blind");
    QTest::addColumn<QByteArray>("seeing");
    QTest::addColumn<int>("blindLevel"); // every sample of the blind input's trace

    QTest::newRow("switched off") << QByteArray(":CH1:DISPlay OFF") << QByteArray(":CH1:DISPlay ON")
                                  << 0;
    QTest::newRow("grounded") << QByteArray(":CH1:COUPling GND") << QByteArray(":CH1:COUPling DC")
                              << 0;
    QTest::newRow("grounded, moved up a division")
        << QByteArray(":CH1:COUPling GND") << QByteArray(":CH1:COUPling DC") << 25;
}

void TestGlitch::glitchWaitsForAnInputThatSeesIt()
{
    QFETCH(QByteArray, blind);
    QFETCH(QByteArray, seeing);
    QFETCH(int, blindLevel);

    constexpr int kPeriodMs = 150;
    InstrumentModel model;
    QVERIFY2(applySettings(model, {blind, ":CH1:OFFSet " + QByteArray::number(blindLevel / 25)}),
             "the instrument takes the blinding setting");
    model.setGlitchEvery(std::chrono::milliseconds(kPeriodMs));
    const qint64 pastTwoDueTimesMs = (model.elapsedMs() / kPeriodMs + 3) * kPeriodMs;
    WaveformPoller poller(model);
    QTRY_VERIFY2_WITH_TIMEOUT(poller.pollUntil(pastTwoDueTimesMs),
                              "the model's clock passes two due times", 10000);
    const QByteArray flat =
        QByteArray("\x58\x02\x00\x00", 4) + QByteArray(600, char(qint8(blindLevel)));
    for (qsizetype i = 0; i < poller.ch1().size(); ++i)
        QVERIFY2(
            poller.ch1()[i].data == flat,
            qPrintable(QStringLiteral("CH1 answer %1 at %2 ms is not a flat line at %3: %4")
                           .arg(i)
                           .arg(poller.ch1()[i].receivedMs)
                           .arg(blindLevel)
                           .arg(describe(glitchIn(poller.ch1()[i].data, blindLevel, blindLevel)))));

    // The input sees again: the next picture carries the glitch that waited.
    QVERIFY2(applySettings(model, {seeing, ":CH1:OFFSet 0"}), "the input is given back");
    const GlitchSeen seen = glitchIn(model.handleCommand(kCh1Query).data, -25, 25);
    QVERIFY2(seen.runs == 1 && seen.width == kGlitchWidth && seen.direction == 1,
             qPrintable(describe(seen)));
}

void TestGlitch::zeroPeriodSwitchesGlitchesOff()
{
    constexpr int kPeriodMs = 100;
    InstrumentModel model;
    model.setGlitchEvery(std::chrono::milliseconds(kPeriodMs));
    model.setGlitchEvery(0ms);
    const qint64 pastThreeDueTimesMs = (model.elapsedMs() / kPeriodMs + 4) * kPeriodMs;
    WaveformPoller poller(model);
    QTRY_VERIFY2_WITH_TIMEOUT(poller.pollUntil(pastThreeDueTimesMs),
                              "the model's clock passes three would-be due times", 10000);
    QVERIFY2(poller.ch1().size() >= 2, "waveforms were asked for over the whole time");
    for (qsizetype i = 0; i < poller.ch1().size(); ++i) {
        const GlitchSeen seen = glitchIn(poller.ch1()[i].data, -25, 25);
        QVERIFY2(seen.valid && seen.runs == 0 && seen.outliers == 0,
                 qPrintable(QStringLiteral("CH1 answer %1 at %2 ms: %3")
                                .arg(i)
                                .arg(poller.ch1()[i].receivedMs)
                                .arg(describe(seen))));
    }
}

void TestGlitch::triggerWaitsForAGlitchBeyondTheTrace_data()
{
    QTest::addColumn<QByteArray>("sweep");
    QTest::addColumn<QByteArrayList>("settings");
    QTest::addColumn<int>("lowest"); // the plain CH1 trace's reach, in units
    QTest::addColumn<int>("highest");
    // The number of the first glitch the trigger catches (0 stands above the trace, 1 below
    // it, and so on by turns); -1 for none.
    QTest::addColumn<int>("firstCaught");

    // The power-on sine runs from -1 V to 1 V, 25 units each way; a glitch reaches 2 V beyond.
    const QByteArrayList risingAbove{":TRIGger:SINGle:EDGe RISE", ":TRIGger:SINGle:EDGE:LEVel 2V"};
    const QByteArrayList fallingBelow{":TRIGger:SINGle:EDGe FALL",
                                      ":TRIGger:SINGle:EDGE:LEVel -2V"};
    for (const QByteArray sweep : {QByteArray("NORM"), QByteArray("SING")}) {
        const auto row = [&sweep](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", sweep.constData(), name) << sweep;
        };
        // The glitch below the trace passes a rising level above it by; the next one crosses.
        row("rising, above the trace") << risingAbove << -25 << 25 << 0;
        row("falling, below the trace") << fallingBelow << -25 << 25 << 1;
        // Inverted, the glitch drawn below the trace points up at the probe tip.
        row("inverted, rising, above the trace")
            << (QByteArrayList{":CH1:INVErse ON"} + risingAbove) << -25 << 25 << 1;
        row("inverted, falling, below the trace")
            << (QByteArrayList{":CH1:INVErse ON"} + fallingBelow) << -25 << 25 << 0;
        // The trigger's AC coupling takes the 1 V offset away: the plain signal stays below
        // 1.5 V, a glitch above it reaches 3 V.
        row("AC trigger coupling")
            << QByteArrayList{":FUNCtion:OFFSet 1", ":TRIGger:SINGle:COUPling AC",
                              ":TRIGger:SINGle:EDGE:LEVel 1.5V"}
            << 0 << 50 << 0;
        // Out of every glitch's reach.
        row("level beyond the glitch")
            << QByteArrayList{":TRIGger:SINGle:EDGE:LEVel 3.5V"} << -25 << 25 << -1;
        // The glitch above the trace crosses a falling level only on its way back down, which
        // the trigger does not look at; the one below never comes near it.
        row("falling, above the trace")
            << QByteArrayList{":TRIGger:SINGle:EDGe FALL", ":TRIGger:SINGle:EDGE:LEVel 2V"} << -25
            << 25 << -1;
        // The trigger looks at CH2, which never sees a glitch.
        row("on CH2") << QByteArrayList{":TRIGger:SINGle:SOURce CH2",
                                        ":TRIGger:SINGle:EDGE:LEVel 5V"}
                      << -25 << 25 << -1;
    }
}

void TestGlitch::triggerWaitsForAGlitchBeyondTheTrace()
{
    QFETCH(QByteArray, sweep);
    QFETCH(QByteArrayList, settings);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(int, firstCaught);

    constexpr int kPeriodMs = 150;
    const bool single = sweep == "SING";
    const QString triggered = single ? QStringLiteral("STOP") : QStringLiteral("TRIG'D");
    const QString waitStatus = QStringLiteral("WAIT");

    InstrumentModel model;
    QVERIFY2(applySettings(model, settings + QByteArrayList{":TRIGger:SINGle:SWEep " + sweep}),
             "the instrument takes the row's settings");
    RoundPoller poller(model);
    QVERIFY2(poller.poll(), "the first round is taken");
    const QByteArray waiting = poller.last().ch1;
    QVERIFY2(poller.last().status == waitStatus && glitchIn(waiting, lowest, highest).runs == 0,
             qPrintable(poller.last().text(lowest, highest)));

    const qint64 setBeforeMs = model.elapsedMs();
    model.setGlitchEvery(std::chrono::milliseconds(kPeriodMs));
    const qint64 setAfterMs = model.elapsedMs();
    const qint64 firstDueEarliestMs = (setBeforeMs / kPeriodMs + 1) * kPeriodMs;
    const qint64 firstDueLatestMs = (setAfterMs / kPeriodMs + 1) * kPeriodMs;

    // Rounds until the picture changes; with nothing to catch, until four glitches are past.
    const qint64 neverUntilMs = firstDueLatestMs + 4 * kPeriodMs;
    const auto changedFrom = [&](const QByteArray &kept, qint64 untilMs) {
        return [&poller, &kept, untilMs] {
            poller.poll();
            return poller.last().ch1 != kept || poller.last().headerMs >= untilMs;
        };
    };
    const int timeoutMs = 8 * kPeriodMs + 10000;
    QTRY_VERIFY2_WITH_TIMEOUT(changedFrom(waiting, firstCaught < 0 ? neverUntilMs : LLONG_MAX)(),
                              "the picture changes, or the clock passes four due times", timeoutMs);

    // While the trigger waits, every round reports WAIT and keeps the picture.
    const auto waitedWith = [&](const QByteArray &kept, qsizetype from, qsizetype to,
                                QString *why) {
        for (qsizetype i = from; i < to; ++i) {
            const Round &round = poller.rounds()[i];
            if (round.status != waitStatus || round.ch1 != kept) {
                *why = QStringLiteral("round %1 while waiting: %2")
                           .arg(i)
                           .arg(round.text(lowest, highest));
                return false;
            }
        }
        return true;
    };
    QString why;
    if (firstCaught < 0) {
        QVERIFY2(waitedWith(waiting, 0, poller.rounds().size(), &why), qPrintable(why));
        return;
    }
    const qsizetype caughtAt = poller.rounds().size() - 1;
    QVERIFY2(waitedWith(waiting, 0, caughtAt, &why), qPrintable(why));

    // The caught picture holds the glitch the schedule handed out, on its due time or later,
    // and the first that crosses the level, not one after it: a glitch due before a round
    // would have been met by it.
    const auto checkCaught = [&](const Round &round, int number, qint64 dueEarliestMs,
                                 QString *why) {
        const GlitchSeen seen = glitchIn(round.ch1, lowest, highest);
        *why = QStringLiteral("glitch %1, due at %2 ms or later: %3")
                   .arg(number)
                   .arg(dueEarliestMs)
                   .arg(round.text(lowest, highest));
        if (seen.runs != 1 || seen.width != kGlitchWidth || seen.outliers != 0 ||
            seen.direction != (number % 2 == 0 ? 1 : -1) || round.ch1Ms < dueEarliestMs)
            return false;
        // When the header's acquisition made the picture, it said so.
        return !round.oneFrame() || round.status == triggered;
    };
    const Round caught = poller.rounds()[caughtAt];
    QVERIFY2(checkCaught(caught, firstCaught, firstDueEarliestMs + firstCaught * kPeriodMs, &why),
             qPrintable(why));
    // Glitch 0 is met by the first round at or after its due time; when it passes by, the next
    // falls due at the multiple after the round that met it.
    qint64 dueLatestMs = firstDueLatestMs;
    if (firstCaught == 1) {
        for (const Round &round : poller.rounds()) {
            if (round.ch1Ms >= firstDueLatestMs) {
                dueLatestMs = (round.ch1Ms / kPeriodMs + 1) * kPeriodMs;
                break;
            }
        }
    }
    for (qsizetype i = 0; i < caughtAt; ++i)
        QVERIFY2(poller.rounds()[i].headerMs < dueLatestMs,
                 qPrintable(QStringLiteral("round %1 came after glitch %2 was due (%3 ms at the "
                                           "latest) and did not trigger: %4")
                                .arg(i)
                                .arg(firstCaught)
                                .arg(dueLatestMs)
                                .arg(poller.rounds()[i].text(lowest, highest))));

    if (single) {
        // Stopped on the glitch, the picture stays as it is past the next due time, then the
        // sweep is armed again.
        const qint64 pastNextDueMs = (caught.ch1Ms / kPeriodMs + 2) * kPeriodMs;
        const qsizetype stoppedFrom = poller.rounds().size();
        QTRY_VERIFY2_WITH_TIMEOUT((poller.poll(), poller.last().headerMs >= pastNextDueMs),
                                  "the clock passes the next due time", timeoutMs);
        for (qsizetype i = stoppedFrom; i < poller.rounds().size(); ++i) {
            const Round &round = poller.rounds()[i];
            QVERIFY2(round.status == triggered && round.ch1 == caught.ch1,
                     qPrintable(QStringLiteral("round %1 after the stop: %2")
                                    .arg(i)
                                    .arg(round.text(lowest, highest))));
        }
        QVERIFY2(applySettings(model, {":TRIGger:SINGle:SWEep SING"}), "SING is taken again");
    }

    // The next glitch goes the other way and passes; the one after it is caught, at least two
    // periods after the first, at a place of its own. Meanwhile the caught picture is kept.
    const qsizetype keptFrom = poller.rounds().size();
    QTRY_VERIFY2_WITH_TIMEOUT(changedFrom(caught.ch1, LLONG_MAX)(), "a second glitch is caught",
                              timeoutMs);
    const qsizetype caughtAgainAt = poller.rounds().size() - 1;
    QVERIFY2(waitedWith(caught.ch1, keptFrom, caughtAgainAt, &why), qPrintable(why));
    const Round caughtAgain = poller.rounds()[caughtAgainAt];
    QVERIFY2(checkCaught(caughtAgain, firstCaught + 2,
                         (caught.headerMs / kPeriodMs + 2) * kPeriodMs, &why),
             qPrintable(why));
    QVERIFY2(glitchIn(caughtAgain.ch1, lowest, highest).first !=
                 glitchIn(caught.ch1, lowest, highest).first,
             qPrintable(QStringLiteral("the second glitch stands where the first did: %1")
                            .arg(caughtAgain.text(lowest, highest))));
}

QTEST_GUILESS_MAIN(TestGlitch)
#include "tst_emu_glitch.moc"
