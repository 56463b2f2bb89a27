# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
"""A small client for Larkvane's SCPI server, for lab scripts.

Start the server (``larkvane --headless --scpi 5025``, or ``--scpi 5025`` beside the window),
then::

    from larkvane_client import LarkvaneClient, InstrumentGone

    with LarkvaneClient("127.0.0.1", 5025) as scope:
        print(scope.identity())
        header = scope.header()
        print(header.seconds_per_division, header.channel(1).volts_per_division)
        wave = scope.waveform(1)            # CH1 of the screen, in volts
        print(wave.time[0], wave.volts.max())
        scope.set_generator(function="SINE", frequency=1000, amplitude=2.0,
                            offset=0.0, output=True)

Needs Python 3, numpy and PyVISA with its pure-Python backend (Debian: python3-numpy,
python3-pyvisa, python3-pyvisa-py).

The volts are those of Larkvane's CSV export, computed the same way: a sample (-128 to 127,
25 units a division) times the channel's volts per division over 25, from the screen's
centre line, with the channel's offset *not* taken out (``Waveform.offset_volts`` has it, to
take out yourself). The time axis is the export's too: 50 samples a division, centred on
sample 300, so sample i is at (i - 300) * seconds per division / 50.

While the instrument is unplugged (or silent), the server answers every query with a bare
LF: every query of this class then raises ``InstrumentGone``; a setting sent then is lost
without a word (settings get no reply). The same client is served again after the replug.

PyVISA users often try first::

    scope = rm.open_resource("TCPIP::127.0.0.1::5025::SOCKET",
                             read_termination="\\n", write_termination="\\n")
    values = scope.query_binary_values(":DATA:WAVE:SCREen:CH1?", datatype="b",
                                       header_fmt="empty", data_points=604)

It works with the read termination set to "\\n" and ``expect_termination`` left True (the
default): PyVISA then reads 604 + 1 bytes and drops the LF. It returns 604 values, the 4 prefix
bytes first (88, 2, 0, 0), so the samples are ``values[4:]``. With ``expect_termination=False``
the final LF stays behind and becomes the next query's answer, and while the instrument is
unplugged the form waits for bytes that never come until the timeout; this class reads by the
server's framing instead.
"""

import json
import math
import re

import numpy as np
import pyvisa

__all__ = ["LarkvaneClient", "InstrumentGone", "ScreenHeader", "ChannelHeader", "Waveform",
           "read_seconds_per_division", "read_volts_per_division"]

# The instrument's geometry, as the program has it (src/instrument/instrumentfacts.h).
PREFIX_SIZE = 4
SAMPLES = 600
WAVEFORM_SIZE = PREFIX_SIZE + SAMPLES
SAMPLES_PER_DIVISION = 50
CENTRE_SAMPLE = SAMPLES // 2
UNITS_PER_DIVISION = 25

# The generator's functions as the instrument names them (the Generator page's list).
FUNCTIONS = ("SINE", "SQUARE", "RAMP", "PULSE", "AmpALT", "AttALT", "StairDn", "StairUD",
             "StairUp", "Besselj", "Bessely", "Sinc")

_HEADER_QUERY = ":DATa:WAVe:SCReen:HEAD?"
# A header far larger than any the instrument writes is a framing fault, not a header.
_LONGEST_HEADER = 1 << 20


class InstrumentGone(RuntimeError):
    """The server answered with a bare LF: the instrument is unplugged, or did not answer."""


class ProtocolError(RuntimeError):
    """An answer that is not framed as the server frames it."""


# The per-division texts of the screen header, read as src/instrument/divisionscale.cpp reads
# them: a C number, optional spaces, an optional SI prefix (n, u, micro sign, mu, m, k; case
# matters) and the unit. Anything else, and a value that is not finite and above zero, is None.
_PREFIX_FACTORS = {"n": 1e-9, "u": 1e-6, "\u00b5": 1e-6, "\u03bc": 1e-6, "m": 1e-3, "k": 1e3}
_C_NUMBER = re.compile(r"[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?")


def _read_quantity(text, unit, positive=True):
    if not isinstance(text, str) or len(text) > 32:
        return None
    rest = text.rstrip(" ")
    if not rest.endswith(unit):
        return None
    rest = rest[:-1]
    factor = 1.0
    if rest and rest[-1] in _PREFIX_FACTORS:
        factor = _PREFIX_FACTORS[rest[-1]]
        rest = rest[:-1]
    rest = rest.strip(" ")
    if not _C_NUMBER.fullmatch(rest):
        return None
    value = float(rest) * factor
    if not math.isfinite(value) or (positive and not value > 0):
        return None
    return value + 0.0


def read_seconds_per_division(text):
    """"500us" -> 0.0005, "1.0ms" -> 0.001; None when the text does not read as a time."""
    return _read_quantity(text, "s")


def read_volts_per_division(text):
    """"500mV" -> 0.5, "1.00V" -> 1.0; None when the text does not read as volts."""
    return _read_quantity(text, "V")


def _number(value):
    """An offset as the header gives it (a number, or a text of one); None otherwise."""
    if isinstance(value, bool):
        return None
    if isinstance(value, (int, float)):
        return float(value)
    if isinstance(value, str):
        try:
            number = float(value)
        except ValueError:
            return None
        return number if math.isfinite(number) else None
    return None


class ChannelHeader:
    """One channel of the screen header.

    display, coupling, scale: the header's texts ("ON", "DC", "500mV"; "" when missing).
    volts_per_division: the scale as a number, None when it does not read as volts.
    offset: the channel's offset in divisions, None when the header has none.
    offset_volts: that offset in volts (offset * volts_per_division), or None.
    """

    def __init__(self, fields):
        fields = fields if isinstance(fields, dict) else {}
        text = lambda name: fields.get(name) if isinstance(fields.get(name), str) else ""
        self.display = text("DISPLAY")
        self.coupling = text("COUPLING")
        self.scale = text("SCALE")
        self.volts_per_division = read_volts_per_division(self.scale)
        self.offset = _number(fields.get("OFFSET"))
        self.offset_volts = (self.offset * self.volts_per_division
                             if self.offset is not None and self.volts_per_division else None)

    def __repr__(self):
        return ("ChannelHeader(display=%r, scale=%r, volts_per_division=%r, offset=%r)"
                % (self.display, self.scale, self.volts_per_division, self.offset))


class ScreenHeader:
    """The answer to ``:DATa:WAVe:SCReen:HEAD?``: 4 prefix bytes, then a JSON object.

    time_base: the header's text ("500us"); seconds_per_division: it as a number, or None.
    horizontal_offset: the time base's offset in divisions, or None.
    json: the whole JSON object, as a dict; answer: the answer's bytes, prefix included.
    channel(1) and channel(2): a ChannelHeader each.
    """

    def __init__(self, answer):
        self.answer = bytes(answer)
        self.json = json.loads(self.answer[PREFIX_SIZE:].decode("utf-8"))
        if not isinstance(self.json, dict):
            raise ProtocolError("the screen header is not a JSON object")
        timebase = self.json.get("TIMEBASE")
        timebase = timebase if isinstance(timebase, dict) else {}
        scale = timebase.get("SCALE")
        self.time_base = scale if isinstance(scale, str) else ""
        self.seconds_per_division = read_seconds_per_division(self.time_base)
        self.horizontal_offset = _number(timebase.get("HOFFSET"))
        channels = self.json.get("CHANNEL")
        channels = channels if isinstance(channels, list) else []
        self._channels = [ChannelHeader(channels[i] if i < len(channels) else {})
                          for i in range(2)]

    def channel(self, number):
        """CH1 or CH2 (number 1 or 2)."""
        if number not in (1, 2):
            raise ValueError("the instrument has channels 1 and 2, not %r" % (number,))
        return self._channels[number - 1]

    def __repr__(self):
        return ("ScreenHeader(time_base=%r, seconds_per_division=%r, horizontal_offset=%r, "
                "ch1=%r, ch2=%r)" % (self.time_base, self.seconds_per_division,
                                     self.horizontal_offset, self._channels[0],
                                     self._channels[1]))


class Waveform:
    """One channel's screen waveform.

    samples: 600 signed samples as the instrument sent them (numpy int8), left to right.
    divisions: samples / 25, divisions above the screen's centre line.
    volts: samples * volts per division / 25 (numpy float64), the offset not taken out;
        None when the scale does not read as volts (the CSV export leaves those cells empty).
    time: (index - 300) * seconds per division / 50 in seconds, 0 at the screen's centre;
        None when the time base does not read as a time.
    volts_per_division, seconds_per_division, offset_volts: the numbers used (or None).
    header: the ScreenHeader read just before; answer: the waveform answer's 604 bytes.
    """

    def __init__(self, channel, answer, header):
        if len(answer) != WAVEFORM_SIZE:
            raise ProtocolError("CH%d waveform: %d bytes, not %d" % (channel, len(answer),
                                                                     WAVEFORM_SIZE))
        self.channel = channel
        self.answer = bytes(answer)
        self.header = header
        self.samples = np.frombuffer(self.answer, dtype=np.int8, offset=PREFIX_SIZE).copy()
        self.divisions = self.samples / UNITS_PER_DIVISION
        channel_header = header.channel(channel)
        self.volts_per_division = channel_header.volts_per_division
        self.offset_volts = channel_header.offset_volts
        self.seconds_per_division = header.seconds_per_division
        # The operations in the export's order (sample times scale, then over 25), so each value
        # is the very double the CSV prints.
        self.volts = (self.samples.astype(np.float64) * self.volts_per_division
                      / UNITS_PER_DIVISION if self.volts_per_division else None)
        from_centre = np.arange(SAMPLES, dtype=np.float64) - CENTRE_SAMPLE
        self.time = (from_centre * self.seconds_per_division / SAMPLES_PER_DIVISION
                     if self.seconds_per_division else None)

    @property
    def sample_interval(self):
        """Seconds between two samples (time base / 50), or None."""
        spd = self.seconds_per_division
        return spd / SAMPLES_PER_DIVISION if spd else None


class LarkvaneClient:
    """A connection to Larkvane's SCPI server.

    host, port: where the server listens (``larkvane --scpi PORT``).
    timeout_ms: how long one answer may take.
    grace_ms: how long to wait, after an answer's first byte is an LF, for the rest of it (a
        prefix may start with byte 10); only that case waits, and only a bare LF takes it whole.
    resource_manager: a pyvisa.ResourceManager; by default one of the pure-Python backend.

    Every query raises InstrumentGone while the instrument is unplugged or silent.
    """

    def __init__(self, host="127.0.0.1", port=5025, timeout_ms=5000, grace_ms=500,
                 resource_manager=None):
        self._manager = resource_manager or pyvisa.ResourceManager("@py")
        self._timeout_ms = timeout_ms
        self._grace_ms = grace_ms
        self.visa = self._manager.open_resource(
            "TCPIP::%s::%d::SOCKET" % (host, port), read_termination="\n",
            write_termination="\n", timeout=timeout_ms)

    def close(self):
        self.visa.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # Plain commands.

    def write(self, command):
        """Sends a command; a setting gets no reply."""
        self.visa.write(command)

    def query(self, command):
        """A text query's answer, without its LF; InstrumentGone for a bare LF."""
        answer = self.visa.query(command)
        if answer == "":
            raise InstrumentGone("no answer to %s: the instrument is unplugged or silent"
                                 % command)
        return answer

    def identity(self):
        """The answer to ``*IDN?``: "maker,model,serial,firmware"."""
        return self.query("*IDN?")

    # Binary answers: the server sends them byte for byte plus one LF.

    def _first_byte(self, command):
        self.visa.write(command)
        first = self.visa.read_bytes(1)
        if first != b"\n":
            return first
        # An LF first is a bare LF unless more of the same answer follows at once: the server
        # writes an answer in one piece, so its rest is never far behind.
        self.visa.timeout = self._grace_ms
        try:
            return first + self.visa.read_bytes(1)
        except pyvisa.errors.VisaIOError as error:
            if error.error_code != pyvisa.constants.StatusCode.error_timeout:
                raise
            raise InstrumentGone("no answer to %s: the instrument is unplugged or silent"
                                 % command) from None
        finally:
            self.visa.timeout = self._timeout_ms

    def read_header_answer(self):
        """The screen header's answer as bytes: the 4 prefix bytes and the JSON object."""
        start = self._first_byte(_HEADER_QUERY)
        answer = start + self.visa.read_bytes(PREFIX_SIZE - len(start))
        # Up to the LF that ends a whole JSON object: the prefix is not relied on for the
        # length, and an LF inside the object (a header written over several lines) is kept.
        while True:
            answer += self.visa.read_raw()
            if answer.endswith(b"\n"):
                try:
                    json.loads(answer[PREFIX_SIZE:-1].decode("utf-8"))
                    return answer[:-1]
                except ValueError:
                    pass
            if len(answer) > _LONGEST_HEADER:
                raise ProtocolError("no whole JSON object in %d bytes of the screen header"
                                    % len(answer))

    def header(self):
        """The screen header as a ScreenHeader (scales, time base, offsets as numbers)."""
        return ScreenHeader(self.read_header_answer())

    def read_waveform_answer(self, channel):
        """CHn's waveform answer as bytes: 604 of them, the 4 prefix bytes first."""
        if channel not in (1, 2):
            raise ValueError("the instrument has channels 1 and 2, not %r" % (channel,))
        start = self._first_byte(":DATA:WAVE:SCREen:CH%d?" % channel)
        answer = start + self.visa.read_bytes(WAVEFORM_SIZE + 1 - len(start))
        if answer[-1:] != b"\n":
            raise ProtocolError("CH%d waveform: byte %d is %r, not the LF that ends it"
                                % (channel, WAVEFORM_SIZE, answer[-1:]))
        return answer[:-1]

    def waveform(self, channel, header=None):
        """CHn of the screen in volts, with its time axis (a Waveform).

        The header is read first unless given; pass the one read for another channel to
        convert both with the same scales.
        """
        if header is None:
            header = self.header()
        return Waveform(channel, self.read_waveform_answer(channel), header)

    # The generator, with the commands the Generator page sends, in its order.

    def set_generator(self, function=None, frequency=None, amplitude=None, offset=None,
                      output=None):
        """Sets what is given, leaves the rest.

        function: a name of FUNCTIONS ("SINE", "SQUARE", "RAMP", ...).
        frequency: hertz; amplitude: volts peak to peak; offset: volts.
        output: True or False (or "ON", "OFF").
        Settings get no reply: read one back (``query(":FUNCtion:FREQuency?")``) to check it.
        """
        if function is not None:
            self.write(":FUNC %s" % function)
        if amplitude is not None:
            self.write(":FUNCtion:AMPLitude %s" % _argument(amplitude))
        if frequency is not None:
            self.write(":FUNCtion:FREQuency %s" % _argument(frequency))
        if offset is not None:
            self.write(":FUNCtion:OFFSet %s" % _argument(offset))
        if output is not None:
            if isinstance(output, str):
                word = output.upper()
                if word not in ("ON", "OFF"):
                    raise ValueError("output is ON or OFF, not %r" % output)
            else:
                word = "ON" if output else "OFF"
            self.write(":CHAN %s" % word)


def _argument(value):
    """A number as the program writes one: six significant digits, C form ("1000", "0.5")."""
    value = float(value)
    if not math.isfinite(value):
        raise ValueError("not a finite number: %r" % value)
    return "%.6g" % (value + 0.0)
