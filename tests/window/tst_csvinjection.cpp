// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// An instrument that plants formulas in its identity and header texts: the exported CSV,
// split as a spreadsheet splits it (comment lines too, at commas or at semicolons), has no
// field that starts like a formula but the numbers the program computed, and every text is
// still there to read.

#include "files/csvtext.h"
#include "spreadsheetcsv.h"
#include "windowharness.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kHostileIdentity = "Tormesk,=HYPERLINK(\"http://x\";\"click\"),SN1,@SUM(1+1)";

QByteArray hostileHeader()
{
    const QJsonObject items{
        {"Channel", "CH1"}, {"Coupling", "DC"}, {"Edge", "RISE"}, {"Level", "=3+3"}};
    const QJsonObject header{
        {"TIMEBASE", QJsonObject{{"SCALE", "=1+1"}}},
        {"SAMPLE", QJsonObject{{"SAMPLERATE", "+cmd"}}},
        {"CHANNEL",
         QJsonArray{QJsonObject{{"DISPLAY", "ON"}, {"COUPLING", "@x"}, {"SCALE", "-2+3"}},
                    QJsonObject{{"DISPLAY", "ON"}, {"COUPLING", "DC"}, {"SCALE", "1V,=2+2"}}}},
        {"RUNSTATUS", "-TRIG'D"},
        {"Trig", QJsonObject{{"Items", items}}},
    };
    return QByteArrayLiteral("\x10\x01\x00\x00") +
           QJsonDocument(header).toJson(QJsonDocument::Compact);
}

QByteArray waveformAnswer(int step)
{
    QByteArray answer = QByteArrayLiteral("\x58\x02\x00\x00");
    for (int i = 0; i < 600; ++i)
        answer += char(qint8(quint8((i * step) & 0xff)));
    return answer;
}

bool isNumber(const QString &field)
{
    bool ok = false;
    field.toDouble(&ok);
    return ok;
}

} // namespace

class CsvInjectionTest : public QObject
{
    Q_OBJECT

private slots:
    void hostileInstrumentPlantsNoFormula()
    {
        WindowHarness harness(
            WindowHarness::Log::ClearAfterStartup, [](emu::InstrumentModel &model) {
                model.scriptReply("*IDN?", emu::Reply::answer(kHostileIdentity), -1);
                model.scriptReply(":DATa:WAVe:SCReen:HEAD?", emu::Reply::answer(hostileHeader()),
                                  -1);
                model.scriptReply(":DATA:WAVE:SCREen:CH1?", emu::Reply::answer(waveformAnswer(7)),
                                  -1);
                model.scriptReply(":DATA:WAVE:SCREen:CH2?", emu::Reply::answer(waveformAnswer(-3)),
                                  -1);
            });
        auto *exportButton = harness.widget<QPushButton>(QStringLiteral("btnExportCsv"));
        QTRY_VERIFY_WITH_TIMEOUT(exportButton->isEnabled(), 5000);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("hostile.csv"));
        exportButton->click();
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = harness.window().findChild<QFileDialog *>(
                                      QStringLiteral("exportFileDialog"))) &&
                                     dialog->isVisible(),
                                 3000);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog *>(dialog)->accept();

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 600);

        int dataRows = 0;
        for (const QString &line : lines) {
            const bool comment = line.startsWith(QLatin1Char('#'));
            for (const QChar separator : {QLatin1Char(','), QLatin1Char(';')}) {
                for (const QString &field : SpreadsheetCsv::splitLine(line, separator)) {
                    if (!CsvText::startsLikeFormula(field))
                        continue;
                    // Only a number the program computed, in a row of samples, may start so.
                    QVERIFY2(!comment && separator == QLatin1Char(',') && isNumber(field),
                             qPrintable(QStringLiteral("<%1> in <%2>").arg(field, line)));
                }
            }
            dataRows += !comment && !line.isEmpty() ? 1 : 0;
        }
        QCOMPARE(dataRows, 1 + 600);

        // Every text is still there to read, with a guarding quote and nothing else added.
        const QStringList expected = {
            QStringLiteral("# instrument: \"Tormesk,'=HYPERLINK(\"\"http://x\"\";'\"\"click\"\"),"
                           "SN1,'@SUM(1+1)\""),
            QStringLiteral("# run status: \"-TRIG'D\""),
            QStringLiteral("# time base: \"=1+1\" per division"),
            QStringLiteral("# instrument sample rate: \"+cmd\" as the instrument reports it"),
            QStringLiteral("# CH1: display \"ON\", scale \"-2+3\" per division, coupling \"@x\""),
            QStringLiteral("# CH2: display \"ON\", scale \"1V,'=2+2\" per division, coupling "
                           "\"DC\""),
            QStringLiteral("# trigger: source \"CH1\", coupling \"DC\", edge \"RISE\", level "
                           "\"=3+3\""),
        };
        for (const QString &line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line));
        // Negative numbers the program computed stay numbers.
        QVERIFY(lines.contains(QStringLiteral("0,-6,,0,0,,0,0,")));
    }
};

QTEST_MAIN(CsvInjectionTest)
#include "tst_csvinjection.moc"
