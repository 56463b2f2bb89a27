// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The frequency-response analyser in the real program against the emulated instrument, whose
// CH2 sees the generator through a network with a known response: the points against the
// closed forms, a band-pass's peak and Q, everything put back after a sweep that ends, is
// cancelled, loses its window or loses the instrument, the refresh pace given back, and the
// form's lists of steps against the ones the sweep picks from.
//
// Tolerances: first-order RC, |H| = 1/√(1+(f/fc)²) and φ = −atan(f/fc) for the low-pass;
// (f/fc)/√(1+(f/fc)²) and 90° − atan(f/fc) for the high-pass. Every point's gain within 0.3 dB
// and its phase within 3° wherever the output shows at least a division peak to peak (0.5 dB
// and 5° with 20 mV of noise); the −3 dB frequency within 2 %. The band-pass (f0 1 kHz, Q 5):
// peak within 2 %, Q within 10 %.

#include "instrument/scalesteps.h"
#include "refresh/refreshscheduler.h"
#include "response/bodeplot.h"
#include "response/frequencyresponsewindow.h"
#include "response/frequencysweep.h"
#include "response/responseanalysis.h"
#include "windowharness.h"
#include "windowopeners.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <cmath>

namespace {

using Network = emu::Network;

const OpenerControls kOpeners{
    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), QStringLiteral("Frequency Response..."),
    QStringLiteral("btnFrequencyResponse"), QStringLiteral("Frequency Response...")};

// What a sweep may change, asked of the emulated instrument itself.
const QByteArrayList kTouchedQueries = {":FUNC?",
                                        ":FUNCtion:AMPLitude?",
                                        ":FUNCtion:FREQuency?",
                                        ":FUNCtion:OFFSet?",
                                        ":FUNCtion:WIDTh?",
                                        ":CHAN?",
                                        ":HORIzontal:SCALe?",
                                        ":CH1:SCALe?",
                                        ":CH2:SCALe?"};

QStringList instrumentSettings(emu::InstrumentModel &model)
{
    QStringList settings;
    for (const QByteArray &query : kTouchedQueries)
        settings << QString::fromLatin1(query + ' ' + model.handleCommand(query).data.trimmed());
    return settings;
}

FrequencyResponseWindow *responseWindow(WindowHarness &harness)
{
    return harness.window().findChild<FrequencyResponseWindow *>(
        QStringLiteral("frequencyResponseWindow"));
}

FrequencySweep *sweepOf(WindowHarness &harness)
{
    return harness.window().findChild<FrequencySweep *>();
}

void openResponse(WindowHarness &harness)
{
    harness.window().findChild<QAction *>(QStringLiteral("actionFrequencyResponse"))->trigger();
}

struct Finished
{
    bool complete = false;
    QString reason;
};

// Starts a sweep with `settings` from the window's Start button and waits for its end.
std::optional<Finished> sweep(WindowHarness &harness, const SweepPlan::Settings &settings,
                              int timeoutMs, QString *why)
{
    openResponse(harness);
    FrequencyResponseWindow *window = responseWindow(harness);
    FrequencySweep *sweep = sweepOf(harness);
    if (!window || !sweep) {
        *why = QStringLiteral("no Frequency Response window or sweep");
        return std::nullopt;
    }
    window->setSweepSettings(settings);
    QSignalSpy finished(sweep, &FrequencySweep::finished);
    window->findChild<QPushButton *>(QStringLiteral("btnStartSweep"))->click();
    if (!QTest::qWaitFor([&] { return !finished.isEmpty(); }, timeoutMs)) {
        *why = QStringLiteral("the sweep did not end within %1 s; %2 of %3 points measured")
                   .arg(timeoutMs / 1000)
                   .arg(sweep->points().size())
                   .arg(sweep->pointCount());
        return std::nullopt;
    }
    return Finished{finished.first().at(0).toBool(), finished.first().at(1).toString()};
}

struct Expected
{
    double gainDb;
    double phaseDegrees;
};

Expected closedForm(const Network &network, double f)
{
    switch (network.kind) {
    case Network::Kind::LowPass: {
        const double x = f / network.frequencyHz;
        return {-10 * std::log10(1 + x * x), -std::atan(x) * 180 / M_PI};
    }
    case Network::Kind::HighPass: {
        const double x = f / network.frequencyHz;
        return {20 * std::log10(x / std::sqrt(1 + x * x)), 90 - std::atan(x) * 180 / M_PI};
    }
    case Network::Kind::BandPass: {
        const double x = f / network.frequencyHz;
        const double re = 1 - x * x, im = x / network.q;
        return {20 * std::log10(im / std::hypot(re, im)), 90 - std::atan2(im, re) * 180 / M_PI};
    }
    }
    return {};
}

SweepPlan::Settings plan(double start, double stop, int perDecade)
{
    SweepPlan::Settings settings;
    settings.startHz = start;
    settings.stopHz = stop;
    settings.pointsPerDecade = perDecade;
    return settings;
}

} // namespace

Q_DECLARE_METATYPE(emu::Network)

class FrequencyResponseTest : public QObject
{
    Q_OBJECT

private slots:
    void opensThreeWays_data() { addOpenerRows(kOpeners); }

    // Ctrl+Shift+B, the display's menu and the MISC page's button open the window; opening it
    // sends nothing.
    void opensThreeWays()
    {
        QFETCH(Opener, opener);
        WindowHarness harness;
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowActive(&harness.window()));
        QVERIFY(harness.waitForReadBack());
        harness.clearCommands();
        QString why;
        QVERIFY2(openBy(harness, opener, kOpeners, &why), qPrintable(why));
        FrequencyResponseWindow *window = responseWindow(harness);
        QVERIFY2(window && QTest::qWaitForWindowExposed(window), "the window did not open");
        QVERIFY(harness.waitForLinkIdle());
        QVERIFY2(harness.sentCommands().isEmpty(),
                 qPrintable(QStringLiteral("opening sent: ") +
                            harness.sentCommands().join(QStringLiteral(", "))));
        QVERIFY(window->findChild<QTableView *>(QStringLiteral("frequencyResponseTable")));
    }

    // The steps the sweep picks are the ones the pages offer.
    void theFormsListsAreTheStepsTheSweepSends()
    {
        WindowHarness harness;
        const auto items = [&](const char *name) {
            QStringList texts;
            auto *list = harness.widget<QComboBox>(QLatin1String(name));
            for (int i = 0; list && i < list->count(); ++i)
                texts << list->itemText(i);
            return texts;
        };
        QCOMPARE(items("cbHorScale"), ScaleSteps::secondsPerDivision());
        QCOMPARE(items("cbCh1Scale"), ScaleSteps::voltsPerDivision(1));
        QCOMPARE(items("cbCh2Scale"), ScaleSteps::voltsPerDivision(2));
    }

    // What Start will send and put back is listed before it is pressed; the window's choices
    // are there again in the next run.
    void consentListsWhatGoesOutAndChoicesAreKept()
    {
        SweepPlan::Settings chosen = plan(20, 20000, 20);
        chosen.amplitudeVolts = 0.5;
        chosen.settlingRefreshes = 3;
        chosen.autoRange = false;
        {
            WindowHarness harness;
            QVERIFY(harness.waitForReadBack());
            harness.clearCommands();
            openResponse(harness);
            FrequencyResponseWindow *window = responseWindow(harness);
            window->setSweepSettings(chosen);
            const QString consent =
                window->findChild<QPlainTextEdit *>(QStringLiteral("sweepConsent"))->toPlainText();
            // The first point's settings, then the instrument's own values to go back to.
            for (const char *line :
                 {":FUNC SINE", ":FUNCtion:AMPLitude 0.5", ":FUNCtion:FREQuency 20", ":CHAN ON",
                  ":HORIzontal:SCALe 10ms", ":FUNCtion:FREQuency 1000", ":HORIzontal:SCALe 500us"})
                QVERIFY2(consent.contains(QLatin1String(line)),
                         qPrintable(QStringLiteral("\"%1\" not in:\n%2").arg(line, consent)));
            // Auto-ranging off: the channels' scales are not touched, so not listed.
            QVERIFY2(!consent.contains(QLatin1String(":CH2:SCALe")), qPrintable(consent));
            QVERIFY(harness.waitForLinkIdle());
            QVERIFY2(harness.sentCommands().isEmpty(),
                     qPrintable(harness.sentCommands().join(QStringLiteral(", "))));
        }
        WindowHarness again(WindowHarness::Log::ClearAfterStartup, {}, WindowHarness::Kept::File);
        openResponse(again);
        const SweepPlan::Settings kept = responseWindow(again)->sweepSettings();
        QVERIFY2(kept == chosen,
                 qPrintable(QStringLiteral("kept %1 to %2 Hz, %3 a decade, %4 V, settling %5, "
                                           "auto-ranging %6")
                                .arg(kept.startHz)
                                .arg(kept.stopHz)
                                .arg(kept.pointsPerDecade)
                                .arg(kept.amplitudeVolts)
                                .arg(kept.settlingRefreshes)
                                .arg(kept.autoRange)));
    }

    void pointsMatchTheClosedForm_data()
    {
        QTest::addColumn<Network>("network");
        QTest::addColumn<double>("noise");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<double>("gainTolerance");
        QTest::addColumn<double>("phaseTolerance");
        const Network lowPass = Network::lowPass(1000);
        const Network highPass = Network::highPass(1000);
        QTest::newRow("low-pass 1 kHz") << lowPass << 0.0 << 10.0 << 100000.0 << 0.3 << 3.0;
        QTest::newRow("low-pass 1 kHz, 20 mV noise")
            << lowPass << 0.02 << 10.0 << 100000.0 << 0.5 << 5.0;
        QTest::newRow("high-pass 1 kHz") << highPass << 0.0 << 10.0 << 100000.0 << 0.3 << 3.0;
    }

    // Every point against the closed form, and the −3 dB frequency; the refresh pace the user
    // chose is kept, and the instrument ends as it was.
    void pointsMatchTheClosedForm()
    {
        QFETCH(Network, network);
        QFETCH(double, noise);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(double, gainTolerance);
        QFETCH(double, phaseTolerance);
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup,
                              [&](emu::InstrumentModel &model) {
                                  QVERIFY(model.cableCh2ThroughNetwork(network));
                                  model.setAddedNoise(noise);
                              });
        QVERIFY(harness.waitForReadBack());
        auto *scheduler = harness.window().findChild<RefreshScheduler *>();
        const int interval = scheduler->interval();
        const QStringList before = instrumentSettings(harness.model());

        QString why;
        const auto ended = sweep(harness, plan(start, stop, 10), 240000, &why);
        QVERIFY2(ended, qPrintable(why));
        QVERIFY2(ended->complete, qPrintable(ended->reason));
        const QList<ResponsePoint> points = sweepOf(harness)->points();
        QCOMPARE(points.size(), 41);

        int compared = 0;
        QStringList misses;
        for (const ResponsePoint &point : points) {
            if (point.skipped() || point.has(ResponsePoint::Flag::OutputSmall) ||
                point.has(ResponsePoint::Flag::OutputClipped))
                continue;
            ++compared;
            const Expected expected = closedForm(network, point.frequencyHz);
            if (std::abs(point.gainDb - expected.gainDb) > gainTolerance ||
                std::abs(point.phaseDegrees - expected.phaseDegrees) > phaseTolerance)
                misses << QStringLiteral("%1 Hz: %2 dB %3° (expected %4 dB %5°; %6)")
                              .arg(point.frequencyHz)
                              .arg(point.gainDb)
                              .arg(point.phaseDegrees)
                              .arg(expected.gainDb)
                              .arg(expected.phaseDegrees)
                              .arg(point.note);
        }
        QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral("\n"))));
        QVERIFY2(compared >= 25, qPrintable(QStringLiteral("only %1 points showed a division "
                                                           "or more")
                                                .arg(compared)));
        const QList<double> cutoffs = ResponseAnalysis::cutoffFrequencies(
            points, network.kind == Network::Kind::HighPass
                        ? ResponseAnalysis::Reference::Peak
                        : ResponseAnalysis::Reference::LowestFrequency);
        QStringList cutoffTexts;
        for (const double cutoff : cutoffs)
            cutoffTexts << QString::number(cutoff);
        QVERIFY2(cutoffs.size() == 1 && std::abs(cutoffs.first() / network.frequencyHz - 1) < 0.02,
                 qPrintable(QStringLiteral("−3 dB at: ") + cutoffTexts.join(QStringLiteral(", "))));

        // The plot and the table show every measured point.
        auto *plot = responseWindow(harness)->findChild<BodePlot *>();
        QCOMPARE(plot->gainPoints().size(), points.size());

        QVERIFY(harness.waitForLinkIdle());
        QCOMPARE(instrumentSettings(harness.model()), before);
        QCOMPARE(scheduler->interval(), interval);
        QVERIFY2(!scheduler->isHurried(), "the refresh still runs as fast as it can");
    }

    // A band-pass (f0 1 kHz, Q 5) through 50 points a decade around its peak: at 10 a decade
    // its band is narrower than one step.
    void bandPassPeakAndQ()
    {
        const Network bandPass = Network::bandPass(1000, 5);
        WindowHarness harness(
            WindowHarness::Log::ClearAfterStartup,
            [&](emu::InstrumentModel &model) { QVERIFY(model.cableCh2ThroughNetwork(bandPass)); });
        QVERIFY(harness.waitForReadBack());
        QString why;
        const auto ended = sweep(harness, plan(500, 2000, 50), 240000, &why);
        QVERIFY2(ended && ended->complete, qPrintable(ended ? ended->reason : why));
        const auto peak = ResponseAnalysis::peak(sweepOf(harness)->points());
        QVERIFY2(peak, "no peak found");
        QVERIFY2(std::abs(peak->frequencyHz / 1000 - 1) < 0.02,
                 qPrintable(QStringLiteral("peak at %1 Hz").arg(peak->frequencyHz)));
        QVERIFY2(std::abs(peak->q / 5 - 1) < 0.10, qPrintable(QStringLiteral("Q %1").arg(peak->q)));
    }

    void everythingGoesBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("generatorOn");
        for (const bool on : {false, true}) {
            const QString state = on ? QStringLiteral(", generator on") : QStringLiteral(", off");
            QTest::newRow(qPrintable(QStringLiteral("cancel") + state)) << "cancel" << on;
            QTest::newRow(qPrintable(QStringLiteral("window closed") + state)) << "close" << on;
            QTest::newRow(qPrintable(QStringLiteral("unplugged") + state)) << "unplug" << on;
        }
    }

    // Mid-sweep, cancelled, its window closed or the instrument unplugged (and back): what the
    // sweep changed goes back, and the generator's output is off again if it was off.
    void everythingGoesBack()
    {
        QFETCH(QString, how);
        QFETCH(bool, generatorOn);
        WindowHarness harness(WindowHarness::Log::ClearAfterStartup,
                              [&](emu::InstrumentModel &model) {
                                  model.cableCh2ThroughNetwork(Network::lowPass(1000));
                                  model.setFromFrontPanel(generatorOn ? ":CHAN ON" : ":CHAN OFF");
                                  model.setFromFrontPanel(":FUNC SQUARE");
                                  model.setFromFrontPanel(":FUNCtion:FREQuency 2500");
                                  model.setFromFrontPanel(":HORIzontal:SCALe 200us");
                              });
        QVERIFY(harness.waitForReadBack());
        const QStringList before = instrumentSettings(harness.model());
        openResponse(harness);
        FrequencySweep *sweep = sweepOf(harness);
        FrequencyResponseWindow *window = responseWindow(harness);
        window->setSweepSettings(plan(10, 100000, 10));
        QSignalSpy measured(sweep, &FrequencySweep::pointMeasured);
        QSignalSpy finished(sweep, &FrequencySweep::finished);
        QSignalSpy restored(sweep, &FrequencySweep::restoreSent);
        QVERIFY(window->startSweep());
        QVERIFY2(QTest::qWaitFor([&] { return measured.size() >= 3; }, 60000),
                 "three points were not measured within 60 s");
        QVERIFY2(instrumentSettings(harness.model()) != before, "the sweep changed nothing");
        if (how == QLatin1String("cancel")) {
            window->findChild<QPushButton *>(QStringLiteral("btnCancelSweep"))->click();
        } else if (how == QLatin1String("close")) {
            window->close();
        } else {
            harness.instrument().unplug();
            QVERIFY2(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10000),
                     "the sweep went on without its instrument");
            QVERIFY2(restored.isEmpty(), "a restore was sent to an unplugged instrument");
            harness.instrument().plug();
        }
        QVERIFY2(QTest::qWaitFor([&] { return !finished.isEmpty() && !restored.isEmpty(); }, 30000),
                 qPrintable(QStringLiteral("finished %1 times, restored %2 times")
                                .arg(finished.size())
                                .arg(restored.size())));
        QCOMPARE(finished.first().at(0).toBool(), false);
        QVERIFY(harness.waitForLinkIdle());
        QCOMPARE(instrumentSettings(harness.model()), before);
        QVERIFY2(!harness.window().findChild<RefreshScheduler *>()->isHurried(),
                 "the refresh still runs as fast as it can");
    }
};

QTEST_MAIN(FrequencyResponseTest)
#include "tst_frequencyresponse.moc"
