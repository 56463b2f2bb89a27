// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "acquisition.h"

#include "channelsignal.h"
#include "glitchspike.h"
#include "inputsignal.h"
#include "timebase.h"
#include "triggercrossing.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace emu {
namespace {

constexpr double kFrameSeconds = 0.020;
// How long the instrument waits for the trigger edge before it reports none: one screen,
// and never less than this.
constexpr double kMinTriggerWaitSeconds = 0.100;

} // namespace

QByteArray runStatusText(RunStatus status)
{
    switch (status) {
    case RunStatus::Triggered:
        return QByteArrayLiteral("TRIG'D");
    case RunStatus::Auto:
        return QByteArrayLiteral("AUTO");
    case RunStatus::Wait:
        return QByteArrayLiteral("WAIT");
    case RunStatus::Stop:
        return QByteArrayLiteral("STOP");
    }
    return {};
}

Acquisition::Acquisition(unsigned noiseSeed) : m_random(noiseSeed) {}

const Screen &Acquisition::screen(const InstrumentSettings &settings, double nowSeconds,
                                  DueGlitch *glitch)
{
    if (m_stale || !m_captured || nowSeconds - m_acquiredAt >= kFrameSeconds)
        acquire(settings, nowSeconds, glitch);
    return m_screen;
}

void Acquisition::rearm()
{
    m_singleDone = false;
    m_stale = true;
}

void Acquisition::acquire(const InstrumentSettings &settings, double nowSeconds, DueGlitch *glitch)
{
    m_stale = false;
    m_acquiredAt = nowSeconds;

    const TriggerSettings &trigger = settings.trigger;
    ChannelSignal source(inputSignal(settings, trigger.source), settings.channels[trigger.source]);
    if (trigger.coupling == TriggerCoupling::AC)
        source = source.withoutMean();
    const double wait = std::max(kScreenDivisions * timebaseSeconds(settings.timebase.scaleStep),
                                 kMinTriggerWaitSeconds);
    std::optional<double> edge =
        nextCrossing(source, trigger.levelVolts, trigger.slope, nowSeconds);
    if (edge && *edge - nowSeconds > wait)
        edge.reset();

    // NORM or SING waiting on CH1 for an edge the plain signal does not give: the due glitch
    // goes by now, and triggers the acquisition when it crosses the level the slope's way.
    bool onGlitch = false;
    const bool waiting =
        trigger.sweep == Sweep::Normal || (trigger.sweep == Sweep::Single && !m_singleDone);
    if (glitch && waiting && !edge && trigger.source == 0) {
        onGlitch = glitchCrossesLevel(source, settings.channels[0], glitch->number,
                                      trigger.levelVolts, trigger.slope);
        glitch->fate = onGlitch ? DueGlitch::Fate::Caught : DueGlitch::Fate::Missed;
    }
    const bool triggered = edge || onGlitch;

    switch (trigger.sweep) {
    case Sweep::Auto:
        capture(settings, edge.value_or(nowSeconds));
        m_screen.status = edge ? RunStatus::Triggered : RunStatus::Auto;
        break;
    case Sweep::Normal:
        if (triggered || !m_captured)
            capture(settings, edge.value_or(nowSeconds));
        m_screen.status = triggered ? RunStatus::Triggered : RunStatus::Wait;
        break;
    case Sweep::Single:
        if (m_singleDone) {
            m_screen.status = RunStatus::Stop;
        } else if (triggered) {
            capture(settings, edge.value_or(nowSeconds));
            m_singleDone = true;
            m_screen.status = RunStatus::Stop;
        } else {
            if (!m_captured)
                capture(settings, nowSeconds);
            m_screen.status = RunStatus::Wait;
        }
        break;
    }
    // Triggered on the glitch, the picture just captured holds it, in every answer drawn from it.
    if (onGlitch)
        drawGlitch(m_screen.traces[0], glitch->number);
}

void Acquisition::capture(const InstrumentSettings &settings, double triggerSeconds)
{
    m_captured = true;
    ++m_screen.pictureNumber;
    for (int index = 0; index < 2; ++index) {
        const ChannelSettings &channel = settings.channels[index];
        // A channel that is switched off is not acquired; its samples stay at 0.
        if (!channel.display) {
            m_screen.traces[index].fill(0);
            continue;
        }
        const ChannelSignal signal(inputSignal(settings, index), channel);
        const double noiseRms = settings.wiring.noiseRmsVolts;
        std::function<double()> analogNoise;
        if (noiseRms > 0) {
            analogNoise = [this, noiseRms] {
                return std::normal_distribution<double>(0.0, noiseRms)(m_random);
            };
        }
        m_screen.traces[index] = drawTrace(
            signal, channel, settings.timebase, triggerSeconds, [this] { return noise(); },
            analogNoise);
    }
}

int Acquisition::noise()
{
    // The sum of two values from -1 to 1: mostly 0 or 1 unit, now and then 2.
    std::uniform_int_distribution<int> unit(-1, 1);
    return unit(m_random) + unit(m_random);
}

} // namespace emu
