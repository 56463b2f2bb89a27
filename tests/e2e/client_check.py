#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Drives docs/examples/larkvane_client.py against the headless SCPI server on the emulated
# instrument, for e2e_client.sh. Each check prints why it fails and exits 1.
#   client_check.py PORT volts WORK CSVFROMANSWERS IDENTITY
#   client_check.py PORT unplugged IDENTITY
import csv
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "docs", "examples"))
import numpy as np  # noqa: E402
import pyvisa  # noqa: E402
from larkvane_client import InstrumentGone, LarkvaneClient  # noqa: E402

DEADLINE_S = 20.0


def fail(why):
    print("FAIL: " + why, file=sys.stderr)
    sys.exit(1)


def ok(what):
    print("ok: " + what)


def close_enough(got, expected):
    # The CSV writes 12 significant digits: anything further apart is another computation.
    return abs(got - expected) <= 1e-12 * abs(expected)


def export_rows(helper, work, header, ch1, ch2):
    """The CSV export's rows for these answers, through the program's own code."""
    paths = []
    for name, data in (("header.bin", header), ("ch1.bin", ch1), ("ch2.bin", ch2)):
        path = os.path.join(work, name)
        with open(path, "wb") as file:
            file.write(data)
        paths.append(path)
    done = subprocess.run([helper] + paths, capture_output=True, timeout=60)
    if done.returncode != 0:
        fail("csvfromanswers ended with %d: %s" % (done.returncode, done.stderr.decode()))
    text = done.stdout.decode("utf-8")
    with open(os.path.join(work, "export.csv"), "w") as file:
        file.write(text)
    lines = [line for line in text.splitlines() if not line.startswith("#")]
    rows = list(csv.DictReader(lines))
    if len(rows) != 600:
        fail("the export has %d rows, not 600" % len(rows))
    return rows


def volts(port, work, helper, identity):
    scope = LarkvaneClient("127.0.0.1", port, timeout_ms=int(DEADLINE_S * 1000))
    got = scope.identity()
    if got != identity:
        fail("identity() gave %r, the emulated instrument is %r" % (got, identity))
    ok("identity() is the instrument's")

    # Scales of both forms, and a channel offset: volts with the offset taken out would differ
    # from the export's by exactly that offset.
    for command in (":HORIzontal:SCALe 1.0ms", ":CH1:SCALe 500mV", ":CH2:SCALe 1.00V",
                    ":CH1:OFFSet 1.2", ":CH2:OFFSet -0.6"):
        scope.write(command)
    header = scope.header()
    print("header:", header)
    if header.seconds_per_division != 1e-3:
        fail("time base %r read as %r s, not 0.001" % (header.time_base,
                                                       header.seconds_per_division))
    expected = {1: (0.5, 1.2), 2: (1.0, -0.6)}
    for channel, (vpd, offset) in expected.items():
        got = header.channel(channel)
        if got.volts_per_division != vpd:
            fail("CH%d scale %r read as %r V, not %r" % (channel, got.scale,
                                                         got.volts_per_division, vpd))
        if got.offset is None or abs(got.offset - offset) > 1e-9:
            fail("CH%d offset read as %r divisions, not %r" % (channel, got.offset, offset))
    ok("the header's time base, scales and offsets as numbers")

    # Both channels against the same header, as one refresh of the window reads them.
    ch1 = scope.waveform(1, header)
    ch2 = scope.waveform(2, header)
    rows = export_rows(helper, work, header.answer, ch1.answer, ch2.answer)
    for wave, name in ((ch1, "ch1"), (ch2, "ch2")):
        if wave.volts is None or np.ptp(wave.samples) < 10:
            fail("%s: no trace to compare (samples %d to %d)" % (name, wave.samples.min(),
                                                                 wave.samples.max()))
        for index, row in enumerate(rows):
            if int(row[name + "_raw"]) != wave.samples[index]:
                fail("%s sample %d: client %d, export %s" % (name, index, wave.samples[index],
                                                            row[name + "_raw"]))
            if not close_enough(wave.volts[index], float(row[name + "_V"])):
                fail("%s sample %d: client %r V, export %s V" % (name, index, wave.volts[index],
                                                                row[name + "_V"]))
            if not close_enough(wave.time[index], float(row["time_s"])):
                fail("%s sample %d: client at %r s, export at %s s" % (name, index,
                                                                      wave.time[index],
                                                                      row["time_s"]))
    ok("both channels' volts and time axis are the export's, sample for sample (offset kept)")
    if ch1.time[300] != 0 or abs(ch1.sample_interval - 20e-6) > 1e-18:
        fail("sample 300 at %r s, interval %r s; expected 0 and 20 us" % (ch1.time[300],
                                                                         ch1.sample_interval))
    ok("the time axis is centred on sample 300, 20 us apart at 1 ms a division")

    # The generator, with the Generator page's commands; read back from the instrument.
    scope.set_generator(function="SQUARE", frequency=2500, amplitude=1.5, offset=0.25,
                        output=False)
    for query, expected in ((":FUNC?", "SQUARE"), (":FUNCtion:FREQuency?", 2500.0),
                            (":FUNCtion:AMPLitude?", 1.5), (":FUNCtion:OFFSet?", 0.25),
                            (":CHAN?", "OFF")):
        got = scope.query(query)
        if (float(got) if isinstance(expected, float) else got) != expected:
            fail("after set_generator, %s answered %r, not %r" % (query, got, expected))
    scope.set_generator(function="SINE", frequency=1000, output=True)
    if scope.query(":FUNC?") != "SINE" or scope.query(":CHAN?") != "ON":
        fail("set_generator(function='SINE', output=True) did not take")
    ok("set_generator: function, frequency, amplitude, offset and output read back")

    # PyVISA's own binary form on a picture that stands still (SING, stopped after its
    # trigger), so its samples can be held against the client's.
    scope.write(":TRIGger:SINGle:SWEep SING")
    end = time.monotonic() + DEADLINE_S
    before = scope.read_waveform_answer(1)
    while True:
        now = scope.read_waveform_answer(1)
        if now == before:
            break
        if time.monotonic() > end:
            fail("the picture did not stand still within %.0f s of SING" % DEADLINE_S)
        before = now
    visa = pyvisa.ResourceManager("@py").open_resource(
        "TCPIP::127.0.0.1::%d::SOCKET" % port, read_termination="\n",
        write_termination="\n", timeout=int(DEADLINE_S * 1000))
    values = visa.query_binary_values(":DATA:WAVE:SCREen:CH1?", datatype="b",
                                      header_fmt="empty", data_points=604)
    if len(values) != 604:
        fail("query_binary_values gave %d values, not 604" % len(values))
    if list(values[:4]) != list(np.frombuffer(now[:4], dtype=np.int8)):
        fail("query_binary_values' first 4 values %r are not the prefix %r" % (values[:4],
                                                                             now[:4]))
    if list(values[4:]) != list(np.frombuffer(now[4:], dtype=np.int8)):
        fail("query_binary_values' values[4:] are not the client's samples")
    print("query_binary_values: first values %r; a sample 10 (an LF byte) among them: %s"
          % (list(values[:6]), 10 in values[4:]))
    got = visa.query("*IDN?")
    if got != identity:
        fail("after query_binary_values, *IDN? answered %r: the waveform's LF was left" % got)
    ok("query_binary_values(..., data_points=604): the prefix and the samples, the LF taken")
    # With expect_termination=False PyVISA stops 604 bytes in when a sample is an LF byte,
    # leaving the last LF as the next answer: shown on a picture that holds one.
    if 10 in values[4:]:
        visa.query_binary_values(":DATA:WAVE:SCREen:CH1?", datatype="b", header_fmt="empty",
                                 data_points=604, expect_termination=False)
        got = visa.query("*IDN?")
        if got != "":
            fail("expect_termination=False left no LF behind: *IDN? answered %r" % got)
        if visa.read() != identity:
            fail("the identity did not follow the LF left behind")
        ok("expect_termination=False leaves the LF as the next answer")
    else:
        print("not shown: expect_termination=False, as no sample of this picture is 10")
    visa.close()
    scope.close()


def unplugged(port, identity):
    """One client through an unplug and a replug: served, InstrumentGone from every kind of
    query while the instrument is gone, served again with whole answers."""
    scope = LarkvaneClient("127.0.0.1", port, timeout_ms=int(DEADLINE_S * 1000))
    states = []
    gone = set()
    calls = (("identity", scope.identity), ("header", scope.header),
             ("waveform", lambda: scope.waveform(1)))
    end = time.monotonic() + 40
    while time.monotonic() < end:
        for name, call in calls:
            try:
                got = call()
                state = "served"
                if name == "identity" and got != identity:
                    fail("identity() gave %r" % got)
                if name == "waveform" and (len(got.samples) != 600 or got.volts is None):
                    fail("a waveform of %d samples" % len(got.samples))
            except InstrumentGone:
                state = "gone"
                gone.add(name)
            except Exception as error:
                fail("%s() while the states were %r: %s: %s"
                     % (name, states, type(error).__name__, error))
            if not states or states[-1] != state:
                states.append(state)
        if states == ["served", "gone", "served"] and len(gone) == 3:
            ok("served, InstrumentGone from identity(), header() and waveform() while "
               "unplugged, served again after the replug")
            scope.close()
            return
        if len(states) > 3:
            break
        time.sleep(0.05)  # the pace of the polling; the deadline above bounds it
    fail("the client saw %r (InstrumentGone from %r), not served, gone from all three, served"
         % (states, sorted(gone)))


def main():
    port = int(sys.argv[1])
    what = sys.argv[2]
    if what == "volts":
        volts(port, sys.argv[3], sys.argv[4], sys.argv[5])
    elif what == "unplugged":
        unplugged(port, sys.argv[3])
    else:
        fail("unknown check " + what)


if __name__ == "__main__":
    main()
