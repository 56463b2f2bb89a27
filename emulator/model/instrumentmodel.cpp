// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "instrumentmodel.h"

#include "internal/acquisition.h"
#include "internal/blockanswer.h"
#include "internal/glitchschedule.h"
#include "internal/glitchspike.h"
#include "internal/headerjson.h"
#include "internal/instrumentsettings.h"
#include "internal/replyscripts.h"
#include "internal/scpimessage.h"
#include "internal/settingcommands.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <random>

namespace emu {
namespace {

using Clock = std::chrono::steady_clock;

const QByteArray kIdentityMaker = QByteArrayLiteral("Tormesk,TOS-2102,");
const QByteArray kIdentityFirmware = QByteArrayLiteral(",V1.3.2");
const QByteArray kFactorySerialNumber = QByteArrayLiteral("TOS2102A2304117");

// One reading of the instrument's clock, in both forms a command needs: whole milliseconds
// for the log and the glitches' schedule, seconds for the signals.
struct Moment
{
    qint64 ms = 0;
    double seconds = 0;
};

} // namespace

struct InstrumentModel::Private
{
    mutable std::mutex mutex;
    const Clock::time_point start = Clock::now();

    InstrumentSettings settings;
    Acquisition acquisition{std::random_device{}()};
    QList<LoggedCommand> log;

    bool silent = false;
    bool silentSettings = false;
    bool silentSettingQueries = false;
    std::chrono::milliseconds answerDelay{0};
    int lateAnswers = 0; // how many of the next answers come late by lateAnswerDelay
    std::chrono::milliseconds lateAnswerDelay{0};
    int answerLimit = -1;
    bool malformedHeaderEveryOther = false;
    int headerAnswers = 0; // header queries answered since that switch was turned on
    ReplyScripts scripts;
    QByteArray serialNumber = kFactorySerialNumber;
    GlitchSchedule glitches;
    qint64 seenPictureNumber = 0;
    qint64 pictureCapturedMs = 0; // when the acquisition's current picture was captured

    QByteArray identity() const { return kIdentityMaker + serialNumber + kIdentityFirmware; }

    qint64 elapsedMs() const { return now().ms; }
    Moment now() const
    {
        const Clock::duration since = Clock::now() - start;
        return {std::chrono::duration_cast<std::chrono::milliseconds>(since).count(),
                std::chrono::duration<double>(since).count()};
    }

    // Carries out one command arriving at `now` and returns the instrument's own answer to it.
    Reply execute(const QByteArray &command, const Moment &now, bool &isSetting);
    const Screen &screen(const Moment &now);
    QByteArray screenHeaderAnswer(const Moment &now);
    Trace channelTrace(int channel, const Moment &now);
};

Reply InstrumentModel::Private::execute(const QByteArray &command, const Moment &now,
                                        bool &isSetting)
{
    const std::optional<ScpiMessage> message = parseScpiMessage(command);
    if (!message)
        return Reply::nothing();
    const QList<QByteArray> &keywords = message->keywords;

    if (message->query) {
        if (headerMatches(keywords, "*IDN"))
            return Reply::answer(identity());
        if (headerMatches(keywords, "DATa:WAVe:SCReen:HEAD"))
            return Reply::answer(screenHeaderAnswer(now));
        for (int channel = 0; channel < 2; ++channel) {
            if (headerMatches(keywords, "DATa:WAVe:SCReen:CH" + QByteArray::number(channel + 1)))
                return Reply::answer(waveformAnswer(channelTrace(channel, now)));
        }
    }

    const SettingCommand *setting = findSettingCommand(keywords);
    if (!setting)
        return Reply::nothing();
    if (message->query) {
        if (silentSettingQueries && setting->path != QByteArrayView("HORIzontal:OFFSet"))
            return Reply::nothing();
        return Reply::answer(setting->text(settings));
    }

    // Like a real instrument, a setting with an argument it cannot take changes nothing and
    // is acknowledged all the same.
    isSetting = true;
    if (setting->apply(settings, message->argument)) {
        acquisition.invalidate();
        if (setting->rearmsTrigger)
            acquisition.rearm();
    }
    return Reply::answer({});
}

const Screen &InstrumentModel::Private::screen(const Moment &now)
{
    // The due glitch goes by the trigger too, when CH1 can see it; caught into a picture or
    // gone by unseen, it is spent, and no answer draws it again.
    std::optional<DueGlitch> due;
    if (seesGlitches(settings.channels[0]) && glitches.isDue(now.ms))
        due = DueGlitch{glitches.spent()};
    const Screen &current = acquisition.screen(settings, now.seconds, due ? &*due : nullptr);
    if (due && due->fate != DueGlitch::Fate::Pending)
        glitches.spend(now.ms);
    if (current.pictureNumber != seenPictureNumber) {
        seenPictureNumber = current.pictureNumber;
        pictureCapturedMs = now.ms;
    }
    return current;
}

QByteArray InstrumentModel::Private::screenHeaderAnswer(const Moment &now)
{
    const QByteArray json = screenHeaderJson(settings, screen(now).status);
    if (malformedHeaderEveryOther && ++headerAnswers % 2 == 1) {
        // Half a document, as a short read would leave it.
        return blockAnswer(json).left(4 + json.size() / 2);
    }
    return blockAnswer(json);
}

Trace InstrumentModel::Private::channelTrace(int channel, const Moment &now)
{
    Trace trace = screen(now).traces[channel];
    // An input that is switched off or grounded sees no glitch; the due one waits for it.
    if (channel == 0 && seesGlitches(settings.channels[0]) &&
        glitches.take(pictureCapturedMs, now.ms))
        drawGlitch(trace, glitches.spent() - 1);
    return trace;
}

InstrumentModel::InstrumentModel() : d(std::make_unique<Private>()) {}

InstrumentModel::~InstrumentModel() = default;

Reply InstrumentModel::handleCommand(const QByteArray &command)
{
    const std::lock_guard lock(d->mutex);
    // One reading of the clock for the whole command, so that the log's time is the time the
    // command was carried out at.
    const Moment now = d->now();
    d->log.append(LoggedCommand{command, now.ms});

    // A silent instrument still carries out what it is told; only its answers are lost.
    bool isSetting = false;
    Reply reply = d->execute(command, now, isSetting);
    if (d->silent)
        return Reply::nothing();
    if (const std::optional<Reply> scripted = d->scripts.take(command))
        reply = *scripted;
    else if (isSetting && d->silentSettings)
        reply = Reply::nothing();

    if (reply.kind == Reply::Kind::Answer) {
        if (d->answerLimit >= 0 && reply.data.size() > d->answerLimit)
            reply.data.truncate(d->answerLimit);
        reply.delay = std::max(reply.delay, d->answerDelay);
        if (d->lateAnswers > 0) {
            --d->lateAnswers;
            reply.delay = std::max(reply.delay, d->lateAnswerDelay);
        }
    }
    return reply;
}

bool InstrumentModel::setFromFrontPanel(const QByteArray &command)
{
    const std::lock_guard lock(d->mutex);
    const std::optional<ScpiMessage> message = parseScpiMessage(command);
    if (!message || message->query)
        return false;
    const SettingCommand *setting = findSettingCommand(message->keywords);
    if (!setting || !setting->apply(d->settings, message->argument))
        return false;
    d->acquisition.invalidate();
    if (setting->rearmsTrigger)
        d->acquisition.rearm();
    return true;
}

void InstrumentModel::cableCh2ToCalibrator()
{
    const std::lock_guard lock(d->mutex);
    d->settings.wiring.ch2 = Ch2Source::Calibrator;
    d->acquisition.invalidate();
}

void InstrumentModel::cableCh2ToShiftedGenerator(double degrees)
{
    const std::lock_guard lock(d->mutex);
    d->settings.wiring.ch2 = Ch2Source::ShiftedGenerator;
    d->settings.wiring.phaseDegrees = degrees;
    d->acquisition.invalidate();
}

void InstrumentModel::cableCh2ToGeneratorHarmonic(int order)
{
    const std::lock_guard lock(d->mutex);
    d->settings.wiring.ch2 = Ch2Source::GeneratorHarmonic;
    d->settings.wiring.harmonic = std::max(1, order);
    d->acquisition.invalidate();
}

bool InstrumentModel::cableCh2ThroughNetwork(const Network &network)
{
    if (!network.isValid())
        return false;
    const std::lock_guard lock(d->mutex);
    d->settings.wiring.ch2 = Ch2Source::GeneratorThroughNetwork;
    d->settings.wiring.network = network;
    d->acquisition.invalidate();
    return true;
}

void InstrumentModel::setAddedNoise(double voltsRms)
{
    const std::lock_guard lock(d->mutex);
    d->settings.wiring.noiseRmsVolts = std::isfinite(voltsRms) ? std::max(0.0, voltsRms) : 0.0;
    d->acquisition.invalidate();
}

void InstrumentModel::setGlitchEvery(std::chrono::milliseconds period)
{
    const std::lock_guard lock(d->mutex);
    d->glitches.setPeriod(period.count(), d->elapsedMs());
}

void InstrumentModel::delayNextAnswers(int count, std::chrono::milliseconds delay)
{
    const std::lock_guard lock(d->mutex);
    d->lateAnswers = std::max(count, 0);
    d->lateAnswerDelay = delay;
}

QByteArray InstrumentModel::identity() const
{
    const std::lock_guard lock(d->mutex);
    return d->identity();
}

void InstrumentModel::setSerialNumber(const QByteArray &serialNumber)
{
    const std::lock_guard lock(d->mutex);
    d->serialNumber = serialNumber;
}

QList<LoggedCommand> InstrumentModel::commandLog() const
{
    const std::lock_guard lock(d->mutex);
    return d->log;
}

QList<QByteArray> InstrumentModel::commands() const
{
    const std::lock_guard lock(d->mutex);
    QList<QByteArray> commands;
    commands.reserve(d->log.size());
    for (const LoggedCommand &logged : std::as_const(d->log))
        commands.append(logged.command);
    return commands;
}

void InstrumentModel::clearLog()
{
    const std::lock_guard lock(d->mutex);
    d->log.clear();
}

qint64 InstrumentModel::elapsedMs() const
{
    return d->elapsedMs();
}

void InstrumentModel::setSilent(bool silent)
{
    const std::lock_guard lock(d->mutex);
    d->silent = silent;
}

void InstrumentModel::setSilentSettings(bool silent)
{
    const std::lock_guard lock(d->mutex);
    d->silentSettings = silent;
}

void InstrumentModel::setSilentSettingQueries(bool silent)
{
    const std::lock_guard lock(d->mutex);
    d->silentSettingQueries = silent;
}

void InstrumentModel::setAnswerDelay(std::chrono::milliseconds delay)
{
    const std::lock_guard lock(d->mutex);
    d->answerDelay = delay;
}

void InstrumentModel::setAnswerLimit(int bytes)
{
    const std::lock_guard lock(d->mutex);
    d->answerLimit = bytes;
}

void InstrumentModel::setMalformedHeaderEveryOther(bool on)
{
    const std::lock_guard lock(d->mutex);
    d->malformedHeaderEveryOther = on;
    d->headerAnswers = 0;
}

void InstrumentModel::scriptReply(const QByteArray &command, const Reply &reply, int times)
{
    const std::lock_guard lock(d->mutex);
    d->scripts.add(command, reply, times);
}

void InstrumentModel::clearScripts()
{
    const std::lock_guard lock(d->mutex);
    d->scripts.clear();
}

void InstrumentModel::replaceScripts(const QByteArray &command, const Reply &reply, int times)
{
    const std::lock_guard lock(d->mutex);
    d->scripts.clear();
    d->scripts.add(command, reply, times);
}

} // namespace emu
