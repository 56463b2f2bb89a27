// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "faultscenario.h"

#include "demooptions.h"
#include "instrumentmodel.h"

#include <chrono>

namespace demo {

namespace {

// `size` bytes for an oversized answer: a four-byte prefix, then a sawtooth of samples.
QByteArray oversizedAnswer(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i < 4 ? '#' : (i - 4) % 200 - 100);
    return bytes;
}

} // namespace

void applyFaultScenario(const DemoOptions &options, emu::InstrumentModel &model)
{
    model.setSilent(options.silent);
    model.setSilentSettings(options.silentSettings);
    model.setSilentSettingQueries(options.noSettingQueries);
    model.setMalformedHeaderEveryOther(options.malformedHeader);
    if (options.answerDelayMs)
        model.setAnswerDelay(std::chrono::milliseconds(*options.answerDelayMs));
    if (options.answerLimit)
        model.setAnswerLimit(*options.answerLimit);
    if (options.oversize) {
        const emu::Reply reply = emu::Reply::answer(oversizedAnswer(*options.oversize));
        for (const char *query :
             {":DATa:WAVe:SCReen:HEAD?", ":DATA:WAVE:SCREen:CH1?", ":DATA:WAVE:SCREen:CH2?"})
            model.scriptReply(query, reply, -1);
    }
}

void endFaultScenario(emu::InstrumentModel &model)
{
    model.setSilent(false);
    model.setSilentSettings(false);
    model.setMalformedHeaderEveryOther(false);
    model.setAnswerDelay(std::chrono::milliseconds(0));
    model.setAnswerLimit(-1);
    model.clearScripts();
}

bool applyStartSettings(const DemoOptions &options, emu::InstrumentModel &model, QString *rejected)
{
    for (const QString &setting : options.settings) {
        if (!model.setFromFrontPanel(setting.toLatin1())) {
            *rejected = setting;
            return false;
        }
    }
    switch (options.ch2) {
    case DemoOptions::Ch2::Calibrator:
        break;
    case DemoOptions::Ch2::Shifted:
        model.cableCh2ToShiftedGenerator(options.ch2PhaseDegrees);
        break;
    case DemoOptions::Ch2::Harmonic:
        model.cableCh2ToGeneratorHarmonic(options.ch2Harmonic);
        break;
    case DemoOptions::Ch2::Network:
        // The parser let through only networks the model takes.
        model.cableCh2ThroughNetwork(options.ch2Network);
        break;
    }
    model.setAddedNoise(options.noiseRmsVolts);
    // A property of the signal, like the noise: --faults-end-after leaves it.
    model.setGlitchEvery(std::chrono::milliseconds(options.glitchEveryMs));
    return true;
}

} // namespace demo
