// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "instrument/screenheader.h"

#include <QMap>
#include <QTest>

#include <utility>

namespace {

using Fields = QMap<QString, QString>;

// Every value of ScreenHeader by a short name, so a table row need only list the values it
// expects to be non-empty; all the others must come out empty.
const std::pair<const char *, QString ScreenHeader::*> kFields[] = {
    {"scale", &ScreenHeader::scale},
    {"rate", &ScreenHeader::rate},
    {"ch1Disp", &ScreenHeader::ch1Disp},
    {"ch2Disp", &ScreenHeader::ch2Disp},
    {"ch1Scale", &ScreenHeader::ch1Scale},
    {"ch2Scale", &ScreenHeader::ch2Scale},
    {"ch1Coupling", &ScreenHeader::ch1Coupling},
    {"ch2Coupling", &ScreenHeader::ch2Coupling},
    {"runStatus", &ScreenHeader::runStatus},
    {"triggerChannel", &ScreenHeader::triggerChannel},
    {"triggerCoupling", &ScreenHeader::triggerCoupling},
    {"triggerEdge", &ScreenHeader::triggerEdge},
    {"triggerLevel", &ScreenHeader::triggerLevel},
};

// The instrument puts four bytes before the JSON text; their content is never looked at.
QByteArray headerAnswer(const QByteArray &json)
{
    return QByteArrayLiteral("\x05\x02\x00\x00") + json;
}

// A header shaped like the instrument's, with members the live view ignores around the read
// ones.
const QByteArray kCh2Json =
    R"({"NAME": "CH2", "DISPLAY": "OFF", "COUPLING": "AC", "SCALE": "200mV", "OFFSET": -15})";
const QByteArray kFullJson = R"({
  "TIMEBASE": {"SCANMODE": "NORMAL", "SCALE": "500us", "HOFFSET": 12},
  "SAMPLE": {"FULLSCREEN": 600, "SAMPLERATE": "125MSa/s", "TYPE": "SAMPle"},
  "CHANNEL": [
    {"NAME": "CH1", "DISPLAY": "ON", "COUPLING": "DC", "SCALE": "1V", "OFFSET": 20},
    )" + kCh2Json + R"(
  ],
  "RUNSTATUS": "STOP",
  "Trig": {"Mode": "EDGE", "Type": "SINGle",
           "Items": {"Channel": "CH1", "Coupling": "HF", "Edge": "RISE", "Level": "1.20V"}}
})";

const Fields kFullFields = {
    {"scale", "500us"},        {"rate", "125MSa/s"},      {"ch1Disp", "ON"},
    {"ch2Disp", "OFF"},        {"ch1Scale", "1V"},        {"ch2Scale", "200mV"},
    {"ch1Coupling", "DC"},     {"ch2Coupling", "AC"},     {"runStatus", "STOP"},
    {"triggerChannel", "CH1"}, {"triggerCoupling", "HF"}, {"triggerEdge", "RISE"},
    {"triggerLevel", "1.20V"},
};

// kFullFields with some values replaced.
Fields fullFieldsWith(const Fields &changes)
{
    Fields fields = kFullFields;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        fields[it.key()] = it.value();
    return fields;
}

using Replacements = QList<std::pair<QByteArray, QByteArray>>;

// kFullJson with pieces of text replaced, in order; fails loudly if a piece is not there, so
// a row never silently tests the unchanged header.
QByteArray fullJsonWith(const Replacements &replacements)
{
    QByteArray json = kFullJson;
    for (const auto &[from, to] : replacements) {
        if (!json.contains(from))
            qFatal("fixture text not found: %s", from.constData());
        json.replace(from, to);
    }
    return json;
}

} // namespace

class TestScreenHeader : public QObject
{
    Q_OBJECT

private slots:
    void readsHeaderValues_data();
    void readsHeaderValues();
    void readsHorizontalOffset_data();
    void readsHorizontalOffset();
};

void TestScreenHeader::readsHeaderValues_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Fields>("expected");

    const Fields noTrigger = fullFieldsWith({{"triggerChannel", ""},
                                             {"triggerCoupling", ""},
                                             {"triggerEdge", ""},
                                             {"triggerLevel", ""}});
    const Fields noChannels = fullFieldsWith({{"ch1Disp", ""},
                                              {"ch2Disp", ""},
                                              {"ch1Scale", ""},
                                              {"ch2Scale", ""},
                                              {"ch1Coupling", ""},
                                              {"ch2Coupling", ""}});

    // Framing: the four prefix bytes and one whole JSON document.
    QTest::newRow("full header") << headerAnswer(kFullJson) << kFullFields;
    QTest::newRow("prefix that looks like JSON is still dropped")
        << QByteArray("{}{}" + kFullJson) << kFullFields;
    QTest::newRow("JSON without a prefix loses its first four bytes") << kFullJson << Fields();
    QTest::newRow("empty answer") << QByteArray() << Fields();
    QTest::newRow("three bytes") << QByteArray("\x05\x02\x00", 3) << Fields();
    QTest::newRow("four bytes") << headerAnswer(QByteArray()) << Fields();
    QTest::newRow("not JSON") << headerAnswer("TIMEBASE SCALE 500us") << Fields();
    QTest::newRow("JSON followed by trailing text") << headerAnswer(kFullJson + "\nOK") << Fields();
    QTest::newRow("two JSON documents") << headerAnswer(kFullJson + kFullJson) << Fields();
    QTest::newRow("root is an array") << headerAnswer("[" + kFullJson + "]") << Fields();
    QTest::newRow("trailing white space") << headerAnswer(kFullJson + " \r\n") << kFullFields;
    QTest::newRow("non-ASCII text is UTF-8")
        << headerAnswer(fullJsonWith({{"\"500us\"", "\"500\xc2\xb5s\""}}))
        << fullFieldsWith({{"scale", QStringLiteral("500\u00b5s")}});

    // Types: only a JSON string is text, only an object or array leads further.
    QTest::newRow("number, null, boolean, object and array where strings belong")
        << headerAnswer(fullJsonWith({{"\"SCALE\": \"500us\"", "\"SCALE\": 0.0005"},
                                      {"\"125MSa/s\"", "null"},
                                      {"\"STOP\"", "true"},
                                      {"\"RISE\"", "{\"Value\": \"RISE\"}"},
                                      {"\"1.20V\"", "[\"1.20V\"]"}}))
        << fullFieldsWith({{"scale", ""},
                           {"rate", ""},
                           {"runStatus", ""},
                           {"triggerEdge", ""},
                           {"triggerLevel", ""}});
    QTest::newRow("TIMEBASE is a string")
        << headerAnswer(fullJsonWith(
               {{R"({"SCANMODE": "NORMAL", "SCALE": "500us", "HOFFSET": 12})", R"("500us")"}}))
        << fullFieldsWith({{"scale", ""}});
    QTest::newRow("Trig / Items is null")
        << headerAnswer(fullJsonWith({{"\"Items\": {", "\"Items\": null, \"X\": {"}})) << noTrigger;

    // CHANNEL: an array of at least two objects.
    QTest::newRow("one-element CHANNEL")
        << headerAnswer(fullJsonWith({{",\n    " + kCh2Json, ""}}))
        << fullFieldsWith({{"ch2Disp", ""}, {"ch2Scale", ""}, {"ch2Coupling", ""}});
    QTest::newRow("empty CHANNEL")
        << headerAnswer(fullJsonWith({{"\"CHANNEL\": [", "\"CHANNEL\": [], \"X\": ["}}))
        << noChannels;
    QTest::newRow("CHANNEL is an object")
        << headerAnswer(fullJsonWith({{"\"CHANNEL\": [", "\"CHANNEL\": {\"0\": "},
                                      {kCh2Json, "\"1\": " + kCh2Json},
                                      {"\n  ],", "\n  },"}}))
        << noChannels;
    QTest::newRow("CHANNEL elements are strings")
        << headerAnswer(
               fullJsonWith({{"\"CHANNEL\": [", "\"CHANNEL\": [\"ON\", \"ON\"], \"X\": ["}}))
        << noChannels;
    QTest::newRow("three-element CHANNEL")
        << headerAnswer(
               fullJsonWith({{"\n  ],", ",\n    {\"DISPLAY\": \"ON\", \"SCALE\": \"5V\"}\n  ],"}}))
        << kFullFields;

    // Texts as they stand and names matched exactly, case included.
    QTest::newRow("DISPLAY and SCALE texts are not trimmed or case-folded")
        << headerAnswer(fullJsonWith({{"\"DISPLAY\": \"ON\"", "\"DISPLAY\": \"on\""},
                                      {"\"DISPLAY\": \"OFF\"", "\"DISPLAY\": \" ON \""},
                                      {"\"1V\"", "\" 1V\\t\""}}))
        << fullFieldsWith({{"ch1Disp", "on"}, {"ch2Disp", " ON "}, {"ch1Scale", " 1V\t"}});
    QTest::newRow("trig instead of Trig")
        << headerAnswer(fullJsonWith({{"\"Trig\"", "\"trig\""}})) << noTrigger;
    QTest::newRow("items instead of Items")
        << headerAnswer(fullJsonWith({{"\"Items\"", "\"items\""}})) << noTrigger;
    QTest::newRow("channel and LEVEL instead of Channel and Level")
        << headerAnswer(fullJsonWith({{"\"Channel\"", "\"channel\""}, {"\"Level\"", "\"LEVEL\""}}))
        << fullFieldsWith({{"triggerChannel", ""}, {"triggerLevel", ""}});
    QTest::newRow("Channel instead of CHANNEL")
        << headerAnswer(fullJsonWith({{"\"CHANNEL\"", "\"Channel\""}})) << noChannels;
    QTest::newRow("display instead of DISPLAY in CH1")
        << headerAnswer(fullJsonWith({{"\"DISPLAY\": \"ON\"", "\"display\": \"ON\""}}))
        << fullFieldsWith({{"ch1Disp", ""}});
}

void TestScreenHeader::readsHeaderValues()
{
    QFETCH(QByteArray, answer);
    QFETCH(Fields, expected);

    const ScreenHeader header = readScreenHeader(answer);
    for (const auto &[name, member] : kFields) {
        const QString actual = header.*member;
        const QString wanted = expected.value(QLatin1StringView(name));
        if (actual != wanted)
            QFAIL(qPrintable(QStringLiteral("%1: got \"%2\", expected \"%3\"")
                                 .arg(QLatin1StringView(name), actual, wanted)));
    }
}

void TestScreenHeader::readsHorizontalOffset_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<float>("expected");

    QTest::newRow("plain number") << QByteArray("2.5") << 2.5f;
    QTest::newRow("white space around it") << QByteArray(" 2.5 ") << 2.5f;
    QTest::newRow("line ends around it") << QByteArray("\n1.25\r\n") << 1.25f;
    QTest::newRow("exponent") << QByteArray("1e-3") << 0.001f;
    QTest::newRow("signs and exponent") << QByteArray("-2.5E+2") << -250.0f;
    QTest::newRow("plus sign") << QByteArray("+3") << 3.0f;
    QTest::newRow("negative zero") << QByteArray("-0") << 0.0f;
    QTest::newRow("single precision") << QByteArray("123.456789") << 123.456789f;
    QTest::newRow("empty") << QByteArray() << 0.0f;
    QTest::newRow("white space only") << QByteArray(" \n") << 0.0f;
    QTest::newRow("unit after the number") << QByteArray("2.5V") << 0.0f;
    QTest::newRow("letters") << QByteArray("abc") << 0.0f;
    QTest::newRow("decimal comma") << QByteArray("2,5") << 0.0f;
    QTest::newRow("two numbers") << QByteArray("1 2") << 0.0f;
    QTest::newRow("NUL after the number") << QByteArray("2.5\0", 4) << 0.0f;
    QTest::newRow("infinity text") << QByteArray("inf") << 0.0f;
    QTest::newRow("NaN text") << QByteArray("nan") << 0.0f;
    QTest::newRow("beyond the float range") << QByteArray("1e40") << 0.0f;
}

void TestScreenHeader::readsHorizontalOffset()
{
    QFETCH(QByteArray, answer);
    QFETCH(float, expected);

    QCOMPARE(readHorizontalOffset(answer), expected);
}

QTEST_GUILESS_MAIN(TestScreenHeader)
#include "tst_screenheader.moc"
