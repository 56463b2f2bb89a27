#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# A real network client of Larkvane's SCPI socket server, for the end-to-end tests: PyVISA
# with its pure-Python backend, and plain sockets where the test needs bytes PyVISA will not
# send. Each check prints why it fails and exits 1.
#   scpi_client.py PORT protocol IDENTITY
#   scpi_client.py PORT load CLIENTS QUERIES
#   scpi_client.py PORT limits IDENTITY
#   scpi_client.py PORT replug IDENTITY
#   scpi_client.py PORT ask QUERY          (prints the answer's bytes, repr)
import socket
import sys
import threading
import time

DEADLINE_S = 20.0


def fail(why):
    print("FAIL: " + why, file=sys.stderr)
    sys.exit(1)


def instrument(port):
    import pyvisa
    manager = pyvisa.ResourceManager("@py")
    resource = manager.open_resource("TCPIP::127.0.0.1::%d::SOCKET" % port,
                                     read_termination="\n", write_termination="\n",
                                     timeout=int(DEADLINE_S * 1000))
    return resource


def protocol(port, identity):
    visa = instrument(port)
    got = visa.query("*IDN?")
    if got != identity:
        fail("*IDN? answered %r, the emulated instrument is %r" % (got, identity))
    print("ok: *IDN? through PyVISA is the instrument's identity")
    visa.write(":HORIzontal:SCALe 2.0ms")
    # A setting gets no reply: the next answer is the next query's.
    got = visa.query("*IDN?")
    if got != identity:
        fail("after a setting, *IDN? answered %r (a reply to the setting?)" % got)
    print("ok: a setting gets no reply")
    for channel in ("CH1", "CH2"):
        visa.write(":DATA:WAVE:SCREen:%s?" % channel)
        data = visa.read_bytes(605)
        if len(data) != 605 or data[-1:] != b"\n":
            fail("%s waveform: %d bytes ending %r, not 604 and an LF" % (channel, len(data), data[-1:]))
        if int.from_bytes(data[:4], "little") != 600:
            fail("%s waveform prefix %r does not give 600 sample bytes" % (channel, data[:4]))
    print("ok: both waveforms come back as 604 bytes and an LF")
    visa.close()


class Lines:
    """Reads LF-ended answers from a socket, with a deadline."""

    def __init__(self, sock):
        self.sock = sock
        self.buffer = b""

    def line(self, deadline=DEADLINE_S):
        end = time.monotonic() + deadline
        while b"\n" not in self.buffer:
            left = end - time.monotonic()
            if left <= 0:
                raise TimeoutError("no answer within %.0f s" % deadline)
            self.sock.settimeout(left)
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError("the server closed the connection")
            self.buffer += chunk
        line, _, self.buffer = self.buffer.partition(b"\n")
        return line


def connect(port):
    sock = socket.create_connection(("127.0.0.1", port), timeout=DEADLINE_S)
    return sock, Lines(sock)


# Text queries whose answers differ from one another on the emulated instrument, so an
# answer that reached the wrong client, or came out of order, shows.
QUERIES = [b"*IDN?", b":CH1:PROBe?", b":FUNC?", b":CH1:OFFSet?", b":TRIGger:SINGle:SWEep?",
           b":FUNCtion:FREQuency?", b":CH1:INVErse?", b":FUNCtion:AMPLitude?"]


def load(port, clients, queries):
    sock, lines = connect(port)
    expected = {}
    for query in QUERIES:
        sock.sendall(query + b"\n")
        expected[query] = lines.line()
    if len(set(expected.values())) != len(QUERIES):
        fail("the reference answers are not all different: %r" % expected)
    sock.close()

    errors = []
    counts = [0] * clients

    def client(k):
        try:
            sock, lines = connect(port)
            # Each client its own order of queries; a few in flight at once.
            order = [QUERIES[(k + i * (k + 1)) % len(QUERIES)] for i in range(queries)]
            window = 4
            sent = 0
            for i in range(queries):
                while sent < min(queries, i + window):
                    sock.sendall(order[sent] + b"\n")
                    sent += 1
                got = lines.line()
                if got != expected[order[i]]:
                    errors.append("client %d, answer %d to %r: %r, expected %r"
                                  % (k, i, order[i], got, expected[order[i]]))
                    return
                counts[k] += 1
            sock.close()
        except Exception as error:  # a timeout or a closed connection is a finding
            errors.append("client %d after %d answers: %s" % (k, counts[k], error))

    threads = [threading.Thread(target=client, args=(k,)) for k in range(clients)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if errors:
        fail("; ".join(errors[:5]))
    if sum(counts) != clients * queries:
        fail("answers received %d, queries sent %d" % (sum(counts), clients * queries))
    print("ok: %d clients x %d queries, every answer to its own client, in order"
          % (clients, queries))


def closed_by_server(sock, deadline=DEADLINE_S):
    sock.settimeout(deadline)
    try:
        while True:
            if not sock.recv(65536):
                return True
    except ConnectionResetError:
        return True
    except socket.timeout:
        return False


def limits(port, identity):
    ident = identity.encode()
    # A table of inputs and what the client gets back: (name, bytes sent, answers expected).
    cases = [
        ("CR LF ends a line", b"*IDN?\r\n", [ident]),
        ("empty lines are dropped", b"\n\r\n\n*IDN?\n", [ident]),
        ("a setting gets no reply", b":CH1:PROBe 1X\n*IDN?\n", [ident]),
        ("an empty answer is a bare LF", b":NO:SUCH:QUERY?\n*IDN?\n", [b"", ident]),
        ("a line in pieces", [b"*ID", b"N?\r", b"\n"], [ident]),
        ("NUL and binary bytes pass", b"\x00\xff\xfe?\n*IDN?\n", [b"", ident]),
        ("invalid UTF-8 passes", b":FUNC? \xc3\x28\n*IDN?\n", None),
    ]
    for name, sent, answers in cases:
        sock, lines = connect(port)
        for piece in (sent if isinstance(sent, list) else [sent]):
            sock.sendall(piece)
        if answers is None:
            # Whatever the instrument makes of it, the next query's answer is the identity.
            lines.line()
            answers = [ident]
        try:
            got = [lines.line() for _ in answers]
        except Exception as error:
            fail("%s: %s" % (name, error))
        if got != answers:
            fail("%s: answers %r, expected %r" % (name, got, answers))
        sock.close()
        print("ok: " + name)

    # A line over 64 KiB closes that client; another client is served on.
    other, other_lines = connect(port)
    sock, _ = connect(port)
    sock.sendall(b"A" * (64 * 1024 + 1) + b"\n")
    if not closed_by_server(sock):
        fail("a line over 64 KiB did not close the connection")
    other.sendall(b"*IDN?\n")
    if other_lines.line() != ident:
        fail("another client was disturbed by the long line")
    print("ok: a line over 64 KiB closes its client, others are served")
    sock.close()

    # A line of exactly 64 KiB is a command (the instrument answers it with nothing).
    sock, lines = connect(port)
    sock.sendall(b"?" + b"B" * (64 * 1024 - 1) + b"\n*IDN?\n")
    got = [lines.line(), lines.line()]
    if got != [b"", ident]:
        fail("a line of exactly 64 KiB: %r" % got)
    print("ok: a line of exactly 64 KiB is served")
    sock.close()

    # A client that leaves while its query waits or is in flight: nobody else is disturbed.
    for _ in range(5):
        gone, _ = connect(port)
        gone.sendall(b":DATA:WAVE:SCREen:CH1?\n*IDN?\n*IDN?\n")
        gone.close()
    other.sendall(b":FUNC?\n*IDN?\n")
    got = [other_lines.line(), other_lines.line()]
    if got != [b"SINE", ident]:
        fail("after clients left mid-exchange, another client got %r" % got)
    print("ok: clients gone mid-exchange drop their answers, others get their own")

    # 16 clients at once (other is one); the 17th is closed at once.
    extra = [connect(port) for _ in range(15)]
    for sock, lines in extra:
        sock.sendall(b"*IDN?\n")
    for sock, lines in extra:
        if lines.line() != ident:
            fail("one of 16 clients was not served")
    seventeenth, _ = connect(port)
    if not closed_by_server(seventeenth):
        fail("the 17th client was not closed")
    print("ok: 16 clients served, the 17th closed at once")
    seventeenth.close()
    for sock, _ in extra:
        sock.close()
    other.close()


def replug(port, identity):
    """One client connected through an unplug and a replug: served, then an empty line for
    each query while the instrument is gone, then served again."""
    ident = identity.encode()
    sock, lines = connect(port)
    states = []
    end = time.monotonic() + 30
    while time.monotonic() < end:
        sock.sendall(b"*IDN?\n")
        try:
            got = lines.line()
        except Exception as error:
            fail("after %r: %s" % (states, error))
        state = "served" if got == ident else ("empty" if got == b"" else "other")
        if state == "other":
            fail("an answer that is not the identity: %r" % got)
        if not states or states[-1] != state:
            states.append(state)
        if states == ["served", "empty", "served"]:
            print("ok: served, empty lines while unplugged, served again after the replug")
            return
        time.sleep(0.05)  # the pace of the polling; the deadline above bounds it
    fail("within 30 s the client saw %r, not served, empty, served" % states)


def ask(port, query):
    sock, lines = connect(port)
    sock.sendall(query.encode() + b"\n")
    print(repr(lines.line()))
    sock.close()


def main():
    port = int(sys.argv[1])
    what = sys.argv[2]
    if what == "protocol":
        protocol(port, sys.argv[3])
    elif what == "load":
        load(port, int(sys.argv[3]), int(sys.argv[4]))
    elif what == "limits":
        limits(port, sys.argv[3])
    elif what == "replug":
        replug(port, sys.argv[3])
    elif what == "ask":
        ask(port, sys.argv[3])
    else:
        fail("unknown check " + what)


if __name__ == "__main__":
    main()
