// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The instrument behind the USB endpoints: its settings, its SCPI command handling, the
// screen header and waveforms it synthesises, switches that make it misbehave for tests,
// and a log of every command it received. Pure Qt Core; knows nothing of USB.
//
// All public members are thread-safe: handleCommand() runs on the USB emulation's worker
// thread while tests read the log and flip fault switches from theirs.

#include "network.h"
#include "reply.h"

#include <QByteArray>
#include <QList>

#include <chrono>
#include <memory>

namespace emu {

struct LoggedCommand
{
    QByteArray command;
    qint64 receivedMs = 0; // monotonic milliseconds since the model was created
};

class InstrumentModel
{
public:
    InstrumentModel();
    ~InstrumentModel();
    InstrumentModel(const InstrumentModel &) = delete;
    InstrumentModel &operator=(const InstrumentModel &) = delete;

    // One command as the host wrote it (no terminator); logs it and decides the reply.
    Reply handleCommand(const QByteArray &command);

    // A setting made on the instrument itself (its front panel): the command is carried out as
    // if it had come over USB, but it is not logged and nothing is answered. False when the
    // instrument does not know the setting or cannot take its argument.
    bool setFromFrontPanel(const QByteArray &command);

    // The answer to "*IDN?".
    QByteArray identity() const;
    // Another unit of the same model answers "*IDN?" with its own serial number.
    void setSerialNumber(const QByteArray &serialNumber);

    QList<LoggedCommand> commandLog() const;
    QList<QByteArray> commands() const; // the log without times
    void clearLog();
    qint64 elapsedMs() const; // on the same clock as LoggedCommand::receivedMs

    // --- the cabling, for tests and the demo ---
    // CH2 on the calibrator (as at power-on), on a copy of the generator's output lagging it
    // by `degrees`, or on the generator's waveform at `order` times its frequency.
    void cableCh2ToCalibrator();
    void cableCh2ToShiftedGenerator(double degrees);
    void cableCh2ToGeneratorHarmonic(int order);
    // CH2 on the generator's output through `network` (network.h), CH1 still on the output
    // itself. False, and the cabling left as it was, when the network is not valid.
    bool cableCh2ThroughNetwork(const Network &network);
    // Gaussian noise of this RMS (volts at the connector) on both inputs; 0 switches it off.
    void setAddedNoise(double voltsRms);
    // A rare glitch on CH1, once in every `period` on the model's clock (elapsedMs()): the first
    // CH1 waveform answer drawn from a picture captured at or after a whole multiple of
    // `period` shows a spike four samples wide, two divisions beyond the trace, above it and
    // below it by turns (above first); every other answer shows the plain signal, so at most
    // one answer in each period carries a glitch. The trigger sees it too: when NORM or SING
    // waits on CH1 for an edge the plain signal does not give, a due glitch that crosses the
    // level the slope's way triggers a picture that holds it (one the other way goes by unseen).
    // 0 switches it off.
    void setGlitchEvery(std::chrono::milliseconds period);

    // --- switches for tests and the demo's fault scenarios ---
    // Answer nothing at all, to any command.
    void setSilent(bool silent);
    // Do not acknowledge setting commands (they are still applied); the host's read times out.
    void setSilentSettings(bool silent);
    // Answer no query of a setting (":CH1:PROBe?", ":FUNC?" and the like), as a model that
    // cannot be asked its settings; the horizontal offset, which every refresh asks, is still
    // answered, and so are "*IDN?", the screen header and the waveforms.
    void setSilentSettingQueries(bool silent);
    // Every answer becomes ready only this long after its command arrived.
    void setAnswerDelay(std::chrono::milliseconds delay);
    // The next `count` answers (to any command) become ready only `delay` after their command
    // arrived; later ones are on time again (or as late as setAnswerDelay says).
    void delayNextAnswers(int count, std::chrono::milliseconds delay);
    // Cut every answer to at most this many bytes; negative switches it off.
    void setAnswerLimit(int bytes);
    // Answer every other screen-header query with text that is not a JSON document.
    void setMalformedHeaderEveryOther(bool on);
    // Answer the exact command `command` with `reply` instead of the normal answer, the next
    // `times` times (negative: until cleared). Later scripts for one command queue up.
    void scriptReply(const QByteArray &command, const Reply &reply, int times = 1);
    void clearScripts();
    // clearScripts() and scriptReply() in one step: no command in between gets the normal answer
    // (the host's exchanges run on a thread of their own).
    void replaceScripts(const QByteArray &command, const Reply &reply, int times = 1);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace emu
