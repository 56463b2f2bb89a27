// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// One frequency-response sweep against the instrument: the generator stepped through the
// plan's frequencies as a sine, the time base set so each screen holds a few periods, both
// channels fitted with a sine at the known frequency, and the gain and phase of each point
// handed on. Every setting goes through the settings model; what the sweep changed is put
// back when it ends, is cancelled, or, after an unplug, once the instrument is back and its
// settings are read again. The refresh runs as fast as the instrument answers while the sweep
// measures, and at the user's pace again after.
//
// One point:
//   1. the generator (sine, amplitude, offset 0, output on: once, at the first point) and its
//      frequency, with the time base for it, as one job of the settings model;
//   2. the frequency asked back (":FUNCtion:FREQuency?"): the instrument has taken it once it
//      answers the value sent; a refresh is used only when it came after that answer and its
//      header reports the time base (and channel scales) sent;
//   3. settling: automatically, until refreshes in a row agree (at most kMaxAutomatic); or the
//      number of refreshes the user chose dropped;
//   4. each channel fitted (SineFit): gain 20·log10(A_out / A_in), phase φ_out − φ_in; as many
//      refreshes averaged (phase as a vector) as the fits' noise asks for to reach
//      kTargetDb and kTargetDegrees, at most kMaxAveraged;
//   5. a channel clipped, under a division, or under kSmallDivisions where a finer step would
//      show it whole: its volts per division stepped for the height the fit found (the sine
//      and three times its residual's RMS either way), and the point measured again, at most
//      kMaxRangeSteps times.

#include "instrument/settingtable.h"
#include "response/responsepoint.h"
#include "response/sweepplan.h"
#include "state/instrumentsettings.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class InstrumentLink;
class RefreshFeed;
class RefreshScheduler;
struct CycleSnapshot;

class FrequencySweep : public QObject
{
    Q_OBJECT

public:
    // Reads the given settings from the instrument into the settings model, then calls done
    // (also when some were not answered: they stay unknown).
    using ReadBack = std::function<void(const QList<SettingTable::Id> &ids, QObject *context,
                                        std::function<void()> done)>;

    struct Instrument
    {
        InstrumentLink *link = nullptr;
        RefreshFeed *feed = nullptr; // the instrument's own refreshes, never a past one
        InstrumentSettings *settings = nullptr;
        RefreshScheduler *scheduler = nullptr; // hurried while measuring; null: left alone
        ReadBack readBack;
    };

    // Measuring again after a channel's scale was stepped, at most this many times a point.
    static constexpr int kMaxRangeSteps = 3;
    // Automatic settling: refreshes measured for one point before taking what it has.
    static constexpr int kMaxAutomatic = 24;
    // Two refreshes agree within these, or within four times their expected spread from noise.
    static constexpr double kAgreeDb = 0.1;
    static constexpr double kAgreeDegrees = 1.0;
    // The spread of a point's mean the averaging aims at, and the most refreshes averaged.
    static constexpr double kTargetDb = 0.05;
    static constexpr double kTargetDegrees = 0.5;
    static constexpr int kMaxAveraged = 16;
    // A trace under this many divisions peak to peak is shown larger when a finer step holds it.
    static constexpr double kSmallDivisions = 2.5;
    // A point with no usable refresh for this long (beyond the time one screen takes) ends the
    // sweep: the instrument does not follow.
    static constexpr int kPointTimeoutMs = 15000;

    enum class State {
        Idle,
        Preparing, // reading back what it would have to put back
        Measuring,
        WaitingToRestore, // unplugged: the settings go back once the instrument is back
    };

    FrequencySweep(const Instrument &instrument, QObject *parent = nullptr);
    ~FrequencySweep() override;

    // What a sweep with these settings sends at its first point, and the settings it puts back
    // after (the generator's six, the time base, the channels' scales it may step), each with
    // the value it has now ("?" where unknown: read back before the first point).
    struct Consent
    {
        QList<QByteArray> firstCommands;
        QList<QPair<SettingTable::Id, QString>> restored;
    };
    Consent consent(const SweepPlan::Settings &settings) const;

    // Starts a sweep; false, with errorString(), when one runs or the settings cannot be swept.
    bool start(const SweepPlan::Settings &settings);
    // Stops measuring and puts everything back; finished(false, "cancelled").
    void cancel();

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Preparing || m_state == State::Measuring; }
    QString errorString() const { return m_error; }
    const SweepPlan::Settings &settings() const { return m_settings; }
    const QList<ResponsePoint> &points() const { return m_points; }
    int pointCount() const { return int(m_frequencies.size()); }

    // The settings the sweep changed and puts back, in the model's ids (for tests and notes).
    static QList<SettingTable::Id> touchedSettings(const SweepPlan::Settings &settings);

signals:
    void started(int pointCount);
    // What the sweep does now ("measuring 1 kHz, CH2 range 500mV"), and how far it is.
    void progress(int done, int count, double frequencyHz, qint64 msLeft);
    void pointMeasured(const ResponsePoint &point);
    // The sweep ended: complete, or why not (in English: "cancelled", "the instrument was
    // unplugged", ...). The settings are put back, or will be once the instrument is back.
    void finished(bool complete, const QString &reason);
    // The settings the sweep changed went back to the instrument.
    void restoreSent(const QList<QByteArray> &commands);

private:
    enum class Step {
        Confirming, // the frequency asked back
        Waiting,    // for a refresh after the answer, with the settings sent
        Settling,
    };
    struct Channel
    {
        double amplitude = 0;
        double phaseDegrees = 0;
        double quality = 0;
        double perDivision = 0; // volts
        bool clipped = false;
        double peakToPeakDivisions = 0;
        int scaleIndex = -1;
        bool valid = false;
        QString problem;
    };
    struct Measured
    {
        Channel input, output;
    };

    void prepared();
    void nextPoint();
    void sendPoint(bool firstPoint);
    void confirm();
    void confirmed(const QByteArray &answer);
    void refreshed(const CycleSnapshot &snapshot);
    bool showsWhatWasSent(const CycleSnapshot &snapshot) const;
    Channel measure(const CycleSnapshot &snapshot, int channel) const;
    bool stepRange(const Measured &measured);
    void collect(const Measured &measured);
    void take(const QList<Measured> &series, int flags);
    void skip(const QString &note);
    void stop(bool complete, const QString &reason);
    void restore();
    void linkLost();
    void linkRestored();
    void pointTimedOut();
    void emitProgress();
    static QString frequencyText(double hz);

    Instrument m_instrument;
    SweepPlan::Settings m_settings;
    QList<double> m_frequencies;
    QList<ResponsePoint> m_points;
    State m_state = State::Idle;
    QString m_error;
    InstrumentSettings::Snapshot m_before; // what goes back: only the settings touched
    int m_index = -1;
    Step m_step = Step::Confirming;
    // What the refresh must show before it is used: the time base sent (per division).
    double m_secondsPerDivision = 0;
    std::optional<int> m_scaleSent[2]; // per channel, the step last sent
    bool m_generatorSet = false;
    int m_rangeSteps = 0;
    int m_confirmTries = 0;
    int m_settlingLeft = 0;
    int m_seen = 0;           // refreshes measured for this point since the last change
    QList<Measured> m_series; // refreshes in a row that agree
    std::optional<double> m_lastPhase;
    quint64 m_generation = 0; // answers of an older step are dropped
    QTimer m_pointTimer;
    QElapsedTimer m_clock;
    bool m_restorePending = false;
};
