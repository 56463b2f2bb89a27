// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "response/frequencysweep.h"

#include "analysis/trace.h"
#include "instrument/cyclesnapshot.h"
#include "instrument/divisionscale.h"
#include "instrument/instrumentfacts.h"
#include "instrument/scalesteps.h"
#include "link/instrumentlink.h"
#include "pages/pagemapping.h"
#include "refresh/refreshfeed.h"
#include "refresh/refreshscheduler.h"
#include "response/autorange.h"
#include "response/responseanalysis.h"
#include "response/sinefit.h"

#include <QMetaObject>

#include <cmath>

using Id = SettingTable::Id;

namespace {

const QList<Id> kGeneratorSettings = {Id::GeneratorFunction,  Id::GeneratorAmplitude,
                                      Id::GeneratorFrequency, Id::GeneratorOffset,
                                      Id::GeneratorWidth,     Id::GeneratorOutput};

Id scaleOf(int channel)
{
    return channel == 1 ? Id::Ch1Scale : Id::Ch2Scale;
}

bool sameValue(double a, double b)
{
    return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b));
}

QString numberText(Id id, double value)
{
    return SettingTable::numberText(SettingTable::row(id), value);
}

} // namespace

FrequencySweep::FrequencySweep(const Instrument &instrument, QObject *parent)
    : QObject(parent), m_instrument(instrument)
{
    m_pointTimer.setSingleShot(true);
    connect(&m_pointTimer, &QTimer::timeout, this, &FrequencySweep::pointTimedOut);
    connect(m_instrument.feed, &RefreshFeed::refreshed, this, &FrequencySweep::refreshed);
    connect(m_instrument.feed, &RefreshFeed::linkLost, this, &FrequencySweep::linkLost);
    connect(m_instrument.feed, &RefreshFeed::linkRestored, this, &FrequencySweep::linkRestored);
}

// The link may be gone before the sweep (both are the main window's): whoever ends the program
// cancels a sweep first (FrequencyResponseTools::finishBeforeClose).
FrequencySweep::~FrequencySweep() = default;

QList<Id> FrequencySweep::touchedSettings(const SweepPlan::Settings &settings)
{
    QList<Id> ids = kGeneratorSettings;
    ids << Id::HorizontalScale;
    if (settings.autoRange)
        ids << scaleOf(settings.inputChannel) << scaleOf(settings.outputChannel);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

FrequencySweep::Consent FrequencySweep::consent(const SweepPlan::Settings &settings) const
{
    Consent consent;
    const QList<double> frequencies = SweepPlan::frequencies(settings);
    if (!frequencies.isEmpty()) {
        std::map<Id, QString> first{
            {Id::GeneratorFunction, QStringLiteral("SINE")},
            {Id::GeneratorAmplitude, numberText(Id::GeneratorAmplitude, settings.amplitudeVolts)},
            {Id::GeneratorFrequency, numberText(Id::GeneratorFrequency, frequencies.first())},
            {Id::GeneratorOffset, numberText(Id::GeneratorOffset, 0)},
            {Id::GeneratorOutput, QStringLiteral("ON")}};
        if (const auto timeBase = SweepPlan::timeBaseFor(frequencies.first()))
            first[Id::HorizontalScale] = timeBase->item;
        for (const auto &[id, text] : first)
            consent.firstCommands << SettingTable::command(SettingTable::row(id), text);
    }
    for (const Id id : touchedSettings(settings)) {
        const auto value = m_instrument.settings->instrument(id);
        consent.restored << qMakePair(id, value ? value->text : QStringLiteral("?"));
    }
    return consent;
}

bool FrequencySweep::start(const SweepPlan::Settings &settings)
{
    m_error.clear();
    if (isRunning()) {
        m_error = tr("A sweep is running.");
        return false;
    }
    if (m_state == State::WaitingToRestore) {
        m_error = tr("The settings the last sweep changed go back once the instrument is back.");
        return false;
    }
    const QString problem = SweepPlan::problem(settings);
    if (!problem.isEmpty()) {
        m_error = problem;
        return false;
    }
    if (!m_instrument.link->isConnected()) {
        m_error = tr("No instrument is connected.");
        return false;
    }
    const std::optional<CycleSnapshot> &last = m_instrument.feed->last();
    if (!last) {
        m_error = tr("No picture from the instrument yet.");
        return false;
    }
    for (const int channel : {settings.inputChannel, settings.outputChannel}) {
        const QString display = channel == 1 ? last->header.ch1Disp : last->header.ch2Disp;
        if (display != QLatin1String("ON")) {
            m_error = tr("CH%1 is off: switch it on to sweep.").arg(channel);
            return false;
        }
    }
    m_settings = settings;
    m_frequencies = SweepPlan::frequencies(settings);
    m_points.clear();
    m_before = {};
    m_index = -1;
    m_generatorSet = false;
    m_scaleSent[0].reset();
    m_scaleSent[1].reset();
    m_lastPhase.reset();
    m_restorePending = false;
    m_state = State::Preparing;
    ++m_generation;
    // What it will have to put back must be known first.
    QList<Id> unknown;
    for (const Id id : touchedSettings(settings)) {
        if (!m_instrument.settings->instrument(id))
            unknown << id;
    }
    if (unknown.isEmpty() || !m_instrument.readBack) {
        QMetaObject::invokeMethod(this, &FrequencySweep::prepared, Qt::QueuedConnection);
    } else {
        const quint64 generation = m_generation;
        m_instrument.readBack(unknown, this, [this, generation] {
            if (generation == m_generation)
                prepared();
        });
    }
    return true;
}

void FrequencySweep::prepared()
{
    if (m_state != State::Preparing)
        return;
    for (const Id id : touchedSettings(m_settings)) {
        if (!m_instrument.settings->instrument(id)) {
            m_state = State::Idle;
            const QString reason =
                QStringLiteral("the instrument did not report %1, so the sweep could not put it "
                               "back")
                    .arg(QString::fromLatin1(SettingTable::row(id).header).trimmed());
            m_error = reason;
            emit finished(false, reason);
            return;
        }
    }
    const InstrumentSettings::Snapshot now = m_instrument.settings->snapshot();
    for (const Id id : touchedSettings(m_settings))
        m_before.values.emplace(id, *now.value(id));
    m_state = State::Measuring;
    if (m_instrument.scheduler)
        m_instrument.scheduler->setHurried(true);
    m_clock.start();
    emit started(pointCount());
    nextPoint();
}

void FrequencySweep::cancel()
{
    if (m_state == State::Preparing) {
        m_state = State::Idle;
        ++m_generation;
        emit finished(false, QStringLiteral("cancelled"));
        return;
    }
    if (m_state == State::Measuring)
        stop(false, QStringLiteral("cancelled"));
}

void FrequencySweep::nextPoint()
{
    if (m_state != State::Measuring)
        return;
    ++m_index;
    if (m_index >= m_frequencies.size()) {
        stop(true, {});
        return;
    }
    const double frequency = m_frequencies.at(m_index);
    const std::optional<SweepPlan::TimeBase> timeBase = SweepPlan::timeBaseFor(frequency);
    if (!timeBase) {
        skip(QStringLiteral("no time base shows %1 periods").arg(SweepPlan::kMinPeriodsShown));
        return;
    }
    if (!timeBase->enoughSamples()) {
        skip(QStringLiteral("fewer than %1 samples a period").arg(SweepPlan::kMinSamplesPerPeriod));
        return;
    }
    m_rangeSteps = 0;
    m_confirmTries = 0;
    m_series.clear();
    QList<InstrumentSettings::Change> changes;
    if (!m_generatorSet) {
        changes << InstrumentSettings::Change{Id::GeneratorFunction, QStringLiteral("SINE")}
                << InstrumentSettings::Change{Id::GeneratorAmplitude,
                                              numberText(Id::GeneratorAmplitude,
                                                         m_settings.amplitudeVolts)}
                << InstrumentSettings::Change{Id::GeneratorOffset,
                                              numberText(Id::GeneratorOffset, 0)}
                << InstrumentSettings::Change{Id::GeneratorOutput, QStringLiteral("ON")};
        m_generatorSet = true;
    }
    changes << InstrumentSettings::Change{Id::GeneratorFrequency,
                                          numberText(Id::GeneratorFrequency, frequency)};
    const auto timeBaseNow = m_instrument.settings->instrument(Id::HorizontalScale);
    if (!timeBaseNow || timeBaseNow->text != timeBase->item)
        changes << InstrumentSettings::Change{Id::HorizontalScale, timeBase->item};
    m_secondsPerDivision = timeBase->secondsPerDivision;
    m_instrument.settings->apply(changes);
    emitProgress();
    confirm();
}

void FrequencySweep::confirm()
{
    ++m_generation;
    m_step = Step::Confirming;
    // Beyond the pace of the instrument: one screen takes 12 divisions of the time base.
    const int screenMs =
        int(std::min(600000.0, m_secondsPerDivision * ::Instrument::kDivisionsAcross * 1000.0));
    m_pointTimer.start(kPointTimeoutMs + 3 * screenMs);
    const quint64 generation = m_generation;
    const QByteArray query = SettingTable::query(SettingTable::row(Id::GeneratorFrequency));
    m_instrument.link->submitQueries(
        {query}, this, [this, generation](const InstrumentLink::Outcome &done) {
            if (generation == m_generation && m_state == State::Measuring)
                confirmed(done.answer(0));
        });
}

void FrequencySweep::confirmed(const QByteArray &answer)
{
    const double sent = m_frequencies.at(m_index);
    const std::optional<double> reported = PageMapping::readNumber(QString::fromLatin1(answer));
    // The instrument takes six significant digits, as the command writes them.
    const double written = numberText(Id::GeneratorFrequency, sent).toDouble();
    if (reported && sameValue(*reported, written)) {
        m_step = Step::Waiting;
        return;
    }
    if (++m_confirmTries < 3) {
        confirm();
        return;
    }
    if (!reported) {
        stop(false, QStringLiteral("the instrument does not answer %1")
                        .arg(QString::fromLatin1(
                            SettingTable::query(SettingTable::row(Id::GeneratorFrequency)))));
    } else {
        stop(false, QStringLiteral("the generator reports %1 Hz, not the %2 Hz sent")
                        .arg(*reported)
                        .arg(written));
    }
}

bool FrequencySweep::showsWhatWasSent(const CycleSnapshot &snapshot) const
{
    const std::optional<double> timeBase = readSecondsPerDivision(snapshot.header.scale);
    if (!timeBase || !sameValue(*timeBase, m_secondsPerDivision))
        return false;
    for (const int channel : {1, 2}) {
        const std::optional<int> &sent = m_scaleSent[channel - 1];
        if (!sent)
            continue;
        const QString &text = channel == 1 ? snapshot.header.ch1Scale : snapshot.header.ch2Scale;
        const std::optional<double> scale = readVoltsPerDivision(text);
        if (!scale || !sameValue(*scale, ScaleSteps::voltsOf(
                                             ScaleSteps::voltsPerDivision(channel).at(*sent))))
            return false;
    }
    return true;
}

FrequencySweep::Channel FrequencySweep::measure(const CycleSnapshot &snapshot, int channel) const
{
    Channel measured;
    const QByteArray &answer = channel == 1 ? snapshot.data1 : snapshot.data2;
    const ScreenHeader &header = snapshot.header;
    const Analysis::Trace trace =
        Analysis::channelTrace(answer, channel == 1 ? header.ch1Disp : header.ch2Disp,
                               channel == 1 ? header.ch1Scale : header.ch2Scale);
    if (!trace.valid()) {
        measured.problem = QStringLiteral("CH%1: %2").arg(channel).arg(trace.reason);
        return measured;
    }
    const AutoRange::Look look = AutoRange::look(answer);
    measured.clipped = look.clipped;
    measured.perDivision = trace.perDivision;
    measured.scaleIndex = ScaleSteps::indexOfVolts(channel, trace.perDivision).value_or(-1);
    const double interval = m_secondsPerDivision / ::Instrument::kSamplesPerDivision;
    const std::optional<SineFit::Result> fit =
        SineFit::fit(trace.values, interval, m_frequencies.at(m_index), look.unclipped);
    if (!fit) {
        measured.problem = QStringLiteral("CH%1: no sine to fit").arg(channel);
        return measured;
    }
    measured.amplitude = fit->amplitude;
    measured.phaseDegrees = fit->phaseDegrees;
    measured.quality = fit->quality;
    // The sine's own height, not the noise's: what the fit found.
    measured.peakToPeakDivisions = 2 * fit->amplitude / trace.perDivision;
    measured.valid = true;
    return measured;
}

bool FrequencySweep::stepRange(const Measured &measured)
{
    if (!m_settings.autoRange || m_rangeSteps >= kMaxRangeSteps)
        return false;
    QList<InstrumentSettings::Change> changes;
    for (const int channel : {m_settings.inputChannel, m_settings.outputChannel}) {
        const Channel &seen = channel == m_settings.inputChannel ? measured.input : measured.output;
        if (!seen.clipped && seen.peakToPeakDivisions >= kSmallDivisions)
            continue;
        const QStringList &steps = ScaleSteps::voltsPerDivision(channel);
        // The trace is as tall as the sine and its noise: three times the residual's RMS
        // either way keeps a noisy trace on the screen.
        const int wanted = AutoRange::stepFor(seen.amplitude * (1 + 3 * seen.quality), steps);
        if (wanted == seen.scaleIndex || wanted < 0)
            continue;
        // Small but measurable: only a finer step that holds it is worth a new refresh.
        if (!seen.clipped && seen.peakToPeakDivisions >= AutoRange::kMinDivisions &&
            wanted > seen.scaleIndex)
            continue;
        changes << InstrumentSettings::Change{scaleOf(channel), steps.at(wanted)};
        m_scaleSent[channel - 1] = wanted;
    }
    if (changes.isEmpty())
        return false;
    ++m_rangeSteps;
    m_series.clear();
    m_instrument.settings->apply(changes);
    confirm();
    return true;
}

void FrequencySweep::refreshed(const CycleSnapshot &snapshot)
{
    if (m_state == State::WaitingToRestore && m_restorePending &&
        m_instrument.link->isConnected()) {
        // Back, and its screen header has been read: what it does not report is asked again,
        // then what the sweep changed goes back.
        m_restorePending = false;
        const quint64 generation = ++m_generation;
        auto putBack = [this, generation] {
            if (generation != m_generation || m_state != State::WaitingToRestore)
                return;
            m_state = State::Idle;
            restore();
        };
        if (m_instrument.readBack)
            m_instrument.readBack(kGeneratorSettings, this, putBack);
        else
            putBack();
        return;
    }
    if (m_state != State::Measuring || m_step == Step::Confirming)
        return;
    if (!showsWhatWasSent(snapshot))
        return;
    if (m_step == Step::Waiting) {
        m_step = Step::Settling;
        m_settlingLeft = std::max(0, m_settings.settlingRefreshes);
        m_seen = 0;
        m_series.clear();
    }
    if (m_settlingLeft > 0) {
        --m_settlingLeft;
        return;
    }
    const Measured measured{measure(snapshot, m_settings.inputChannel),
                            measure(snapshot, m_settings.outputChannel)};
    for (const Channel *channel : {&measured.input, &measured.output}) {
        if (!channel->valid) {
            stop(false, channel->problem);
            return;
        }
    }
    if (stepRange(measured))
        return;
    collect(measured);
}

namespace {

// The spread one refresh's gain (dB) and phase (degrees) have from the noise its fits saw:
// the phase of a fitted sine spreads by quality·√(2/N) radians, its relative amplitude alike.
struct Spread
{
    double db;
    double degrees;
};

template <typename Measured> Spread spreadOf(const Measured &measured)
{
    const double relative = std::hypot(measured.input.quality, measured.output.quality) *
                            std::sqrt(2.0 / ::Instrument::kSamplesPerTrace);
    return {20 / std::log(10.0) * relative, relative * 180 / M_PI};
}

template <typename Measured> double gainOf(const Measured &measured)
{
    return ResponseAnalysis::gainDb(measured.input.amplitude, measured.output.amplitude)
        .value_or(0);
}

template <typename Measured> double phaseOf(const Measured &measured)
{
    return measured.output.phaseDegrees - measured.input.phaseDegrees;
}

} // namespace

void FrequencySweep::collect(const Measured &measured)
{
    const Spread spread = spreadOf(measured);
    const bool automatic = m_settings.settlingRefreshes == SweepPlan::kAutomaticSettling;
    ++m_seen;
    if (automatic && !m_series.isEmpty()) {
        // Still moving: what came before is no part of the settled value.
        const Measured &last = m_series.constLast();
        const bool agree =
            std::abs(gainOf(last) - gainOf(measured)) <=
                std::max(kAgreeDb, 4 * M_SQRT2 * spread.db) &&
            std::abs(ResponseAnalysis::wrapDegrees(phaseOf(last) - phaseOf(measured))) <=
                std::max(kAgreeDegrees, 4 * M_SQRT2 * spread.degrees);
        if (!agree)
            m_series.clear();
    }
    m_series << measured;
    // As many as the noise asks for; automatic settling needs two that agree.
    const double needed =
        std::max(std::pow(spread.db / kTargetDb, 2), std::pow(spread.degrees / kTargetDegrees, 2));
    const int count = std::clamp(int(std::ceil(needed)), automatic ? 2 : 1, kMaxAveraged);
    if (m_series.size() >= count) {
        take(m_series, 0);
        return;
    }
    if (automatic && m_seen >= kMaxAutomatic)
        take(m_series, m_series.size() < 2 ? int(ResponsePoint::Flag::NotSettled) : 0);
}

void FrequencySweep::take(const QList<Measured> &series, int flags)
{
    m_pointTimer.stop();
    ++m_generation;
    using Flag = ResponsePoint::Flag;
    ResponsePoint point;
    point.frequencyHz = m_frequencies.at(m_index);
    // Amplitudes averaged; the phase difference as a vector, so that noise around ±180° does
    // not average to 0.
    double re = 0, im = 0;
    for (const Measured &measured : series) {
        point.inputAmplitude += measured.input.amplitude / series.size();
        point.outputAmplitude += measured.output.amplitude / series.size();
        point.fitQuality =
            std::max(point.fitQuality, std::max(measured.input.quality, measured.output.quality));
        re += std::cos(phaseOf(measured) * M_PI / 180);
        im += std::sin(phaseOf(measured) * M_PI / 180);
        if (measured.input.clipped)
            flags |= int(Flag::InputClipped);
        if (measured.output.clipped)
            flags |= int(Flag::OutputClipped);
    }
    const Measured &last = series.constLast();
    if (point.fitQuality > ResponsePoint::kPoorFit)
        flags |= int(Flag::PoorFit);
    if (2 * point.inputAmplitude / last.input.perDivision < AutoRange::kMinDivisions)
        flags |= int(Flag::InputSmall);
    if (2 * point.outputAmplitude / last.output.perDivision < AutoRange::kMinDivisions)
        flags |= int(Flag::OutputSmall);
    const std::optional<double> gain =
        ResponseAnalysis::gainDb(point.inputAmplitude, point.outputAmplitude);
    if (!gain) {
        flags |= int(Flag::Skipped);
    } else {
        point.gainDb = *gain;
        const double wrapped = ResponseAnalysis::wrapDegrees(std::atan2(im, re) * 180 / M_PI);
        point.phaseDegrees = ResponseAnalysis::unwrapDegrees(wrapped, m_lastPhase);
        m_lastPhase = point.phaseDegrees;
    }
    point.flags = flags;
    point.note = ResponseAnalysis::noteOf(flags);
    m_points << point;
    emit pointMeasured(point);
    emitProgress();
    QMetaObject::invokeMethod(this, &FrequencySweep::nextPoint, Qt::QueuedConnection);
}

void FrequencySweep::skip(const QString &note)
{
    ResponsePoint point;
    point.frequencyHz = m_frequencies.at(m_index);
    point.flags = int(ResponsePoint::Flag::Skipped);
    point.note = note;
    m_points << point;
    emit pointMeasured(point);
    emitProgress();
    QMetaObject::invokeMethod(this, &FrequencySweep::nextPoint, Qt::QueuedConnection);
}

void FrequencySweep::stop(bool complete, const QString &reason)
{
    m_pointTimer.stop();
    ++m_generation;
    m_state = State::Idle;
    restore();
    emit finished(complete, reason);
}

void FrequencySweep::restore()
{
    if (m_instrument.scheduler)
        m_instrument.scheduler->setHurried(false);
    if (m_before.values.empty())
        return;
    QList<QByteArray> sent;
    const QMetaObject::Connection capture =
        connect(m_instrument.settings, &InstrumentSettings::sent, this,
                [&sent](const QList<QByteArray> &commands) { sent = commands; });
    m_instrument.settings->restore(m_before);
    disconnect(capture);
    m_before = {};
    emit restoreSent(sent);
}

void FrequencySweep::linkLost()
{
    if (m_state == State::Preparing) {
        m_state = State::Idle;
        ++m_generation;
        emit finished(false, QStringLiteral("the instrument was unplugged"));
        return;
    }
    if (m_state != State::Measuring)
        return;
    m_pointTimer.stop();
    ++m_generation;
    if (m_instrument.scheduler)
        m_instrument.scheduler->setHurried(false);
    m_state = State::WaitingToRestore;
    m_restorePending = false;
    emit finished(false, QStringLiteral("the instrument was unplugged"));
}

void FrequencySweep::linkRestored()
{
    // The next good refresh reads its header; the restore follows it.
    if (m_state == State::WaitingToRestore)
        m_restorePending = true;
}

void FrequencySweep::pointTimedOut()
{
    if (m_state != State::Measuring)
        return;
    // Paused by the user: the sweep waits for the live view to go on.
    if (m_instrument.scheduler && m_instrument.scheduler->isPaused()) {
        m_pointTimer.start();
        return;
    }
    stop(false, QStringLiteral("the instrument showed no refresh with the settings sent at %1")
                    .arg(frequencyText(m_frequencies.at(m_index))));
}

void FrequencySweep::emitProgress()
{
    const int done = int(m_points.size());
    const qint64 elapsed = m_clock.isValid() ? m_clock.elapsed() : 0;
    const qint64 left = done > 0 ? elapsed * (pointCount() - done) / done : -1;
    const double frequency =
        m_index >= 0 && m_index < m_frequencies.size() ? m_frequencies.at(m_index) : 0;
    emit progress(done, pointCount(), frequency, left);
}

QString FrequencySweep::frequencyText(double hz)
{
    return QStringLiteral("%1 Hz").arg(hz, 0, 'g', 6);
}
