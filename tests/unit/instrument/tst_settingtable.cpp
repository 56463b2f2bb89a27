// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The settings table against the instrument: each row's command is taken by the emulated
// instrument's own parser, its query reads back what was set, and the screen-header field or
// offset answer the row names reports it. A typed command, in any form the instrument takes,
// is matched to its row. The expected APPLY sequences the window tests use are held against
// what the table makes of them.

#include "expectedcommands.h"
#include "instrument/divisionscale.h"
#include "instrument/screenheader.h"
#include "instrument/settingtable.h"
#include "instrumentmodel.h"
#include "pages/pagemapping.h"
#include "refresh/refreshcycle.h"
#include "state/instrumentsettings.h"

#include <QTest>

#include <cmath>

using SettingTable::ArgumentKind;
using SettingTable::Id;
using SettingTable::Page;
using SettingTable::Row;
using SettingTable::Source;

Q_DECLARE_METATYPE(SettingTable::Id)

namespace {

// A value each setting can take away from the instrument's power-on state, as the page would
// send it.
QString exampleArgument(Id id)
{
    const Row &row = SettingTable::row(id);
    switch (id) {
    case Id::Ch1Display:
    case Id::Ch2Display:
    case Id::GeneratorOutput:
        return QStringLiteral("OFF");
    case Id::Ch1Coupling:
    case Id::Ch2Coupling:
    case Id::TriggerCoupling:
        return QStringLiteral("AC");
    case Id::Ch1Probe:
    case Id::Ch2Probe:
        return QStringLiteral("10X");
    case Id::Ch1Scale:
    case Id::Ch2Scale:
        return QStringLiteral("2.0V");
    case Id::Ch1Offset:
    case Id::Ch2Offset:
        return SettingTable::sliderText(row, 15);
    case Id::Ch1Inverse:
    case Id::Ch2Inverse:
        return QStringLiteral("ON");
    case Id::HorizontalScale:
        return QStringLiteral("2.0ms");
    case Id::HorizontalOffset:
        return SettingTable::sliderText(row, 40);
    case Id::TriggerSource:
        return QStringLiteral("CH2");
    case Id::TriggerSlope:
        return QStringLiteral("FALL");
    case Id::TriggerSweep:
        return QStringLiteral("NORM");
    case Id::TriggerLevel:
        return SettingTable::sliderText(row, 1200);
    case Id::GeneratorFunction:
        return QStringLiteral("SQUARE");
    case Id::GeneratorAmplitude:
        return SettingTable::numberText(row, 1.5);
    case Id::GeneratorFrequency:
        return SettingTable::numberText(row, 2500);
    case Id::GeneratorOffset:
        return SettingTable::numberText(row, 0.5);
    case Id::GeneratorWidth:
        return SettingTable::numberText(row, 0.0002);
    }
    return {};
}

// Whether the instrument's text says the same as the argument sent: words in any letter
// case, per-division steps and numbers by value.
bool sameValue(const Row &row, const QString &reported, const QString &sent)
{
    switch (row.argument.kind) {
    case ArgumentKind::Word:
        return reported.trimmed().compare(sent, Qt::CaseInsensitive) == 0;
    case ArgumentKind::VoltsPerDivision: {
        const auto a = readVoltsPerDivision(reported), b = readVoltsPerDivision(sent);
        return a && b && std::abs(*a - *b) <= 1e-6 * std::abs(*b);
    }
    case ArgumentKind::SecondsPerDivision: {
        const auto a = readSecondsPerDivision(reported), b = readSecondsPerDivision(sent);
        return a && b && std::abs(*a - *b) <= 1e-6 * std::abs(*b);
    }
    case ArgumentKind::Number:
        break;
    }
    // Plain numbers, or volts with their unit ("1.20V" in the screen header).
    const auto number = [](const QString &text) {
        const std::optional<double> plain = PageMapping::readNumber(text);
        return plain ? plain : readVolts(text.trimmed());
    };
    const auto a = number(reported);
    const auto b = number(sent);
    return a && b && std::abs(*a - *b) <= 1e-9 + 1e-6 * std::abs(*b);
}

QString answerOf(emu::InstrumentModel &model, const QByteArray &command)
{
    return QString::fromLatin1(model.handleCommand(command).data);
}

} // namespace

class SettingTableTest : public QObject
{
    Q_OBJECT

private slots:
    void everySettingHasOneRowInIdOrder()
    {
        QCOMPARE(SettingTable::rows().size(), 25);
        for (qsizetype i = 0; i < SettingTable::rows().size(); ++i) {
            const Row &row = SettingTable::rows().at(i);
            QVERIFY2(int(row.id) == i, row.header);
            QVERIFY2(row.widget && *row.widget, row.header);
            QVERIFY2((row.source == Source::ScreenHeader) == (row.headerField != nullptr),
                     row.header);
            // A slider number brings its read-out and centre button; nothing else does.
            const bool slider = row.argument.stepsPerUnit > 0;
            QVERIFY2(slider == (row.readout != nullptr) && slider == (row.centre != nullptr),
                     row.header);
            if (slider)
                QCOMPARE(std::pow(10.0, row.argument.decimals), row.argument.stepsPerUnit);
        }
        // Each page's places are 0, 1, 2, ... once each, and its rows come out in that order.
        for (Page page : {Page::Ch1, Page::Ch2, Page::Horizontal, Page::Trigger, Page::Generator}) {
            const QList<Row> rows = SettingTable::pageRows(page);
            QVERIFY(!rows.isEmpty());
            for (qsizetype i = 0; i < rows.size(); ++i)
                QVERIFY2(rows.at(i).applyOrder == i, rows.at(i).header);
        }
    }

    void rowsAgreeWithTheInstrument_data()
    {
        QTest::addColumn<Id>("id");
        for (const Row &row : SettingTable::rows())
            QTest::newRow(row.header) << row.id;
    }

    void rowsAgreeWithTheInstrument()
    {
        QFETCH(Id, id);
        const Row &row = SettingTable::row(id);
        const QString argument = exampleArgument(id);
        const QByteArray command = SettingTable::command(row, argument);
        emu::InstrumentModel model;

        // The instrument takes the command: an empty acknowledgement, and the value changed.
        const QString before = answerOf(model, SettingTable::query(row));
        QVERIFY2(!sameValue(row, before, argument),
                 qPrintable(QStringLiteral("the example %1 is the power-on value").arg(argument)));
        const emu::Reply reply = model.handleCommand(command);
        QVERIFY2(reply.kind == emu::Reply::Kind::Answer && reply.data.isEmpty(),
                 command.constData());
        const QString after = answerOf(model, SettingTable::query(row));
        QVERIFY2(sameValue(row, after, argument),
                 qPrintable(QStringLiteral("%1 then %2 answers \"%3\"")
                                .arg(QString::fromLatin1(command),
                                     QString::fromLatin1(SettingTable::query(row)), after)));

        // Where the row says a refresh reports it, the refresh does.
        if (row.source == Source::ScreenHeader) {
            const ScreenHeader header =
                readScreenHeader(model.handleCommand(RefreshCycle::commands().at(0)).data);
            QVERIFY2(sameValue(row, header.*(row.headerField), argument),
                     qPrintable(header.*(row.headerField)));
        } else if (row.source == Source::OffsetAnswer) {
            const auto offset =
                reportedHorizontalOffset(model.handleCommand(RefreshCycle::commands().at(1)).data);
            QVERIFY(offset);
            QVERIFY2(sameValue(row, QString::number(*offset), argument),
                     qPrintable(QString::number(*offset)));
        } else {
            QVERIFY(SettingTable::readBackQueries().contains(SettingTable::query(row)));
            QCOMPARE(SettingTable::rowOfQuery(SettingTable::query(row)), std::optional(id));
        }
        // Read back only what no refresh reports.
        QCOMPARE(SettingTable::readBackQueries().contains(SettingTable::query(row)),
                 row.source == Source::ReadBack);

        // A typed command in any form the instrument takes is this row's.
        const QByteArray header = QByteArray(row.header);
        QByteArray shortForm;
        for (const QByteArray &keyword :
             QByteArray(row.longForm ? QByteArray(":") + row.longForm : header).split(':')) {
            QByteArray letters;
            for (const char c : keyword)
                if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
                    letters += c;
            shortForm += letters.isEmpty() ? QByteArray() : ':' + letters;
        }
        for (const QByteArray &typed :
             {command, header.mid(1) + ' ' + argument.toLatin1(), command.toLower(),
              shortForm + ' ' + argument.toLatin1(), shortForm.toLower().mid(1) + " 1"}) {
            QVERIFY2(model.handleCommand(typed).kind == emu::Reply::Kind::Answer,
                     typed.constData()); // the instrument knows it too
            QCOMPARE(SettingTable::settingOfCommand(typed), std::optional(id));
        }
        QCOMPARE(SettingTable::settingOfCommand(SettingTable::query(row)), std::nullopt);
    }

    void otherCommandsAreNoSetting_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("identity") << QByteArray("*IDN?");
        QTest::newRow("refresh") << QByteArray(":DATa:WAVe:SCReen:HEAD?");
        QTest::newRow("longer keyword") << QByteArray(":FUNCTIONAL 1");
        QTest::newRow("too few keywords") << QByteArray(":CH1 ON");
        QTest::newRow("too many keywords") << QByteArray(":CH1:PROBe:X 10X");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("colon only") << QByteArray(": 1");
    }

    void otherCommandsAreNoSetting()
    {
        QFETCH(QByteArray, command);
        QCOMPARE(SettingTable::settingOfCommand(command), std::nullopt);
    }

    // The sequences the window tests expect, held against the table's pages.
    void expectedSequencesAreThePages()
    {
        InstrumentSettings settings([](const QList<QByteArray> &) {});
        for (const Row &row : SettingTable::rows())
            settings.report(row.id, exampleArgument(row.id), InstrumentSettings::Origin::ReadBack);
        const auto texts = [&settings](Page page) {
            QStringList commands;
            for (const QByteArray &command : settings.pageCommands(page))
                commands << QString::fromLatin1(command);
            return commands;
        };
        QCOMPARE(texts(Page::Ch1), vertical("CH1", "OFF", "AC", "10X", "2.0V", "1.5", "ON"));
        QCOMPARE(texts(Page::Ch2), vertical("CH2", "OFF", "AC", "10X", "2.0V", "1.5", "ON"));
        QCOMPARE(texts(Page::Horizontal), horizontal("2.0ms", "-4"));
        QCOMPARE(texts(Page::Trigger), trigger("CH2", "AC", "FALL", "NORM", "1.2V"));
        QCOMPARE(texts(Page::Generator),
                 generator("SQUARE", "1.5", "2500", "0.5", "0.0002", "OFF"));
    }

    // Numbers as the pages send them: the general format, a unit, the slider's sign.
    void numberTexts_data()
    {
        QTest::addColumn<Id>("id");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("centred offset is 0, not -0") << Id::HorizontalOffset << 0 << "0";
        QTest::newRow("offset shown negated") << Id::HorizontalOffset << -25 << "2.5";
        QTest::newRow("channel offset in tenths") << Id::Ch1Offset << -37 << "-3.7";
        QTest::newRow("level in volts") << Id::TriggerLevel << -1500 << "-1.5V";
        QTest::newRow("level at zero") << Id::TriggerLevel << 0 << "0V";
    }

    void numberTexts()
    {
        QFETCH(Id, id);
        QFETCH(int, position);
        QFETCH(QString, text);
        QCOMPARE(SettingTable::sliderText(SettingTable::row(id), position), text);
    }
};

QTEST_GUILESS_MAIN(SettingTableTest)
#include "tst_settingtable.moc"
