// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// How a network client's bytes become commands, how answers go back, and which clients are
// admitted.

#include "remote/scpiallowlist.h"
#include "remote/scpianswer.h"
#include "remote/scpilinesplitter.h"

#include <QTest>

class ScpiProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    void splitsLines_data();
    void splitsLines();
    void lineLimit_data();
    void lineLimit();
    void framesAnswers_data();
    void framesAnswers();
    void queries_data();
    void queries();
    void admitsNetworks_data();
    void admitsNetworks();
};

using Chunks = QList<QByteArray>;
using Lines = QList<QByteArray>;

void ScpiProtocolTest::splitsLines_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<qsizetype>("pending");

    QTest::newRow("one line") << Chunks{"*IDN?\n"} << Lines{"*IDN?"} << qsizetype(0);
    QTest::newRow("CR before LF dropped") << Chunks{"*IDN?\r\n"} << Lines{"*IDN?"} << qsizetype(0);
    QTest::newRow("CR elsewhere kept") << Chunks{"A\rB\n"} << Lines{"A\rB"} << qsizetype(0);
    QTest::newRow("two CRs: only the last dropped")
        << Chunks{"A\r\r\n"} << Lines{"A\r"} << qsizetype(0);
    QTest::newRow("empty lines dropped")
        << Chunks{"\n\r\n:A 1\n\n"} << Lines{":A 1"} << qsizetype(0);
    QTest::newRow("no LF yet") << Chunks{"*IDN"} << Lines{} << qsizetype(4);
    QTest::newRow("split across chunks")
        << Chunks{"*ID", "N?\r", "\n:B 2\n:C"} << Lines{"*IDN?", ":B 2"} << qsizetype(2);
    QTest::newRow("CR and LF in separate chunks")
        << Chunks{"X?\r", "\n"} << Lines{"X?"} << qsizetype(0);
    QTest::newRow("NUL and binary bytes pass")
        << Chunks{QByteArray("A\0B\xff\xfe?\n", 7)} << Lines{QByteArray("A\0B\xff\xfe?", 6)}
        << qsizetype(0);
    QTest::newRow("many lines in one chunk")
        << Chunks{"a\nb\nc\n"} << Lines{"a", "b", "c"} << qsizetype(0);
}

void ScpiProtocolTest::splitsLines()
{
    QFETCH(Chunks, chunks);
    QFETCH(Lines, lines);
    QFETCH(qsizetype, pending);
    ScpiLineSplitter splitter;
    Lines got;
    for (const QByteArray &chunk : chunks)
        got += splitter.feed(chunk);
    QCOMPARE(got, lines);
    QCOMPARE(splitter.pendingBytes(), pending);
    QVERIFY2(!splitter.overLimit(), "a short line was taken as over the limit");
}

void ScpiProtocolTest::lineLimit_data()
{
    constexpr qsizetype max = ScpiLineSplitter::kMaxLineBytes;
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<bool>("over");
    QTest::addColumn<int>("lines");

    const QByteArray full(max, 'x');
    QTest::newRow("exactly the limit") << Chunks{full + '\n'} << false << 1;
    QTest::newRow("the limit with CR LF") << Chunks{full + "\r\n"} << false << 1;
    QTest::newRow("one byte over, ended") << Chunks{full + "y\n"} << true << 0;
    QTest::newRow("one byte over the limit plus CR") << Chunks{full + "yz"} << true << 0;
    QTest::newRow("limit plus CR, not yet ended") << Chunks{full + "\r"} << false << 0;
    QTest::newRow("over in small chunks, never ended")
        << Chunks(int(max / 1024 + 2), QByteArray(1024, 'x')) << true << 0;
    QTest::newRow("a good line before the long one")
        << Chunks{"*IDN?\n" + full + "yy"} << true << 1;
}

void ScpiProtocolTest::lineLimit()
{
    QFETCH(Chunks, chunks);
    QFETCH(bool, over);
    QFETCH(int, lines);
    ScpiLineSplitter splitter;
    int got = 0;
    for (const QByteArray &chunk : chunks)
        got += int(splitter.feed(chunk).size());
    QCOMPARE(splitter.overLimit(), over);
    QCOMPARE(got, lines);
    if (over) {
        QVERIFY2(splitter.pendingBytes() == 0, "the splitter kept bytes after the fault");
        QVERIFY2(splitter.feed("*IDN?\n").isEmpty(), "commands taken after the fault");
    }
}

void ScpiProtocolTest::framesAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<QByteArray>("framed");

    QTest::newRow("text without LF")
        << QByteArray("Tormesk,TOS") << false << QByteArray("Tormesk,TOS\n");
    QTest::newRow("text with LF") << QByteArray("1.0ms\n") << false << QByteArray("1.0ms\n");
    QTest::newRow("text with CR LF") << QByteArray("1.0ms\r\n") << false << QByteArray("1.0ms\r\n");
    QTest::newRow("tab is text") << QByteArray("a\tb") << false << QByteArray("a\tb\n");
    QTest::newRow("empty answer") << QByteArray() << false << QByteArray("\n");
    QTest::newRow("UTF-8 is text") << QByteArray("\xc2\xb5s") << false << QByteArray("\xc2\xb5s\n");
    const QByteArray waveform = QByteArray("\x58\x02\x00\x00", 4) + QByteArray(600, 'A');
    QTest::newRow("waveform prefix is binary") << waveform << true << waveform + '\n';
    const QByteArray endsLf = QByteArray("\x01\x02\n", 3);
    QTest::newRow("binary ending in LF gets one more") << endsLf << true << endsLf + '\n';
    QTest::newRow("ESC is binary") << QByteArray("\x1b[0m") << true << QByteArray("\x1b[0m\n");
    QTest::newRow("DEL is binary") << QByteArray("a\x7f") << true << QByteArray("a\x7f\n");
}

void ScpiProtocolTest::framesAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, binary);
    QFETCH(QByteArray, framed);
    QCOMPARE(ScpiAnswer::isBinary(answer), binary);
    QCOMPARE(ScpiAnswer::framed(answer), framed);
}

void ScpiProtocolTest::queries_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("query");
    QTest::newRow("*IDN?") << QByteArray("*IDN?") << true;
    QTest::newRow("setting") << QByteArray(":HORIzontal:SCALe 2.0ms") << false;
    QTest::newRow("query with argument") << QByteArray(":DATA:WAVE:SCREen:CH1?") << true;
    QTest::newRow("? in the middle") << QByteArray("A?B") << true;
}

void ScpiProtocolTest::queries()
{
    QFETCH(QByteArray, command);
    QFETCH(bool, query);
    QCOMPARE(ScpiAnswer::isQuery(command), query);
}

void ScpiProtocolTest::admitsNetworks_data()
{
    QTest::addColumn<QStringList>("networks");
    QTest::addColumn<QString>("client");
    QTest::addColumn<bool>("admitted");

    QTest::newRow("loopback v4, no list") << QStringList{} << "127.0.0.1" << true;
    QTest::newRow("loopback 127.x") << QStringList{} << "127.3.2.1" << true;
    QTest::newRow("loopback v6") << QStringList{} << "::1" << true;
    QTest::newRow("loopback v4-mapped") << QStringList{} << "::ffff:127.0.0.1" << true;
    QTest::newRow("LAN, no list") << QStringList{} << "192.168.1.7" << false;
    QTest::newRow("LAN in /24") << QStringList{"192.168.1.0/24"} << "192.168.1.7" << true;
    QTest::newRow("LAN v4-mapped in /24")
        << QStringList{"192.168.1.0/24"} << "::ffff:192.168.1.7" << true;
    QTest::newRow("outside /24") << QStringList{"192.168.1.0/24"} << "192.168.2.7" << false;
    QTest::newRow("second network")
        << QStringList{"10.0.0.0/8", "192.168.1.0/24"} << "192.168.1.200" << true;
    QTest::newRow("single address") << QStringList{"10.1.2.3"} << "10.1.2.3" << true;
    QTest::newRow("single address, neighbour") << QStringList{"10.1.2.3"} << "10.1.2.4" << false;
    QTest::newRow("v6 prefix") << QStringList{"fd00::/8"} << "fd12::5" << true;
    QTest::newRow("v6 outside") << QStringList{"fd00::/8"} << "fe80::1" << false;
}

void ScpiProtocolTest::admitsNetworks()
{
    QFETCH(QStringList, networks);
    QFETCH(QString, client);
    QFETCH(bool, admitted);
    ScpiAllowList allowed;
    for (const QString &network : std::as_const(networks))
        QVERIFY2(allowed.add(network), qPrintable(network + " was not taken as a network"));
    QCOMPARE(allowed.admits(QHostAddress(client)), admitted);
}

QTEST_GUILESS_MAIN(ScpiProtocolTest)
#include "tst_scpiprotocol.moc"
