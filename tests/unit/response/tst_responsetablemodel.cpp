// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The table's model: a row per point in the order appended, the headings with their units,
// numbers in the user's locale, dashes and the note for a skipped point, and the model's
// contract kept throughout (QAbstractItemModelTester).

#include "response/responsetablemodel.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QTest>

namespace {

ResponsePoint point(double f, double in, double out, double gain, double phase, double quality,
                    int flags = 0)
{
    ResponsePoint p;
    p.frequencyHz = f;
    p.inputAmplitude = in;
    p.outputAmplitude = out;
    p.gainDb = gain;
    p.phaseDegrees = phase;
    p.fitQuality = quality;
    p.flags = flags;
    return p;
}

ResponsePoint skippedAt(double f)
{
    ResponsePoint p;
    p.frequencyHz = f;
    p.flags = int(ResponsePoint::Flag::Skipped);
    return p;
}

} // namespace

class TestResponseTableModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void headings()
    {
        ResponseTableModel model;
        const QStringList expected = {QStringLiteral("Frequency (Hz)"),
                                      QStringLiteral("Input (V peak)"),
                                      QStringLiteral("Output (V peak)"),
                                      QStringLiteral("Gain (dB)"),
                                      QStringLiteral("Phase (°)"),
                                      QStringLiteral("Fit quality"),
                                      QStringLiteral("Note")};
        QCOMPARE(model.columnCount(), int(expected.size()));
        for (int c = 0; c < model.columnCount(); ++c)
            QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), expected.at(c));
    }

    void rows_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("measured"); // the first point's cells
        QTest::addColumn<QString>("frequencyOfSecond");
        QTest::addRow("English") << QStringLiteral("en_GB")
                                 << QStringList{QStringLiteral("12.59"),
                                                QStringLiteral("1.001"),
                                                QStringLiteral("0.7070"),
                                                QStringLiteral("-3.01"),
                                                QStringLiteral("-45.1"),
                                                QStringLiteral("0.0031"),
                                                QString()}
                                 << QStringLiteral("125893");
        QTest::addRow("German") << QStringLiteral("de_DE")
                                << QStringList{QStringLiteral("12,59"),
                                               QStringLiteral("1,001"),
                                               QStringLiteral("0,7070"),
                                               QStringLiteral("-3,01"),
                                               QStringLiteral("-45,1"),
                                               QStringLiteral("0,0031"),
                                               QString()}
                                << QStringLiteral("125893");
    }
    void rows()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, measured);
        QFETCH(QString, frequencyOfSecond);
        QLocale::setDefault(QLocale(locale));
        ResponseTableModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.append(point(12.58925412, 1.0012345, 0.70703, -3.0103, -45.12, 0.00312));
        model.append(skippedAt(125892.5412));
        model.append(
            point(1000, 1, 0.0123, -38.2, -181.25, 0.0712,
                  int(ResponsePoint::Flag::PoorFit) | int(ResponsePoint::Flag::OutputSmall)));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.points().size(), 3);
        for (int c = 0; c < ResponseTableModel::kColumnCount; ++c)
            QCOMPARE(model.data(model.index(0, c)).toString(), measured.at(c));

        // The skipped point: its frequency, dashes, and why.
        QCOMPARE(model.data(model.index(1, ResponseTableModel::Frequency)).toString(),
                 frequencyOfSecond);
        for (int c = ResponseTableModel::InputAmplitude; c <= ResponseTableModel::FitQuality; ++c)
            QCOMPARE(model.data(model.index(1, c)).toString(), QStringLiteral("\u2013"));
        QCOMPARE(model.data(model.index(1, ResponseTableModel::Note)).toString(),
                 QStringLiteral("skipped: too few samples per period"));
        QCOMPARE(model.data(model.index(1, ResponseTableModel::Gain), Qt::ToolTipRole).toString(),
                 QStringLiteral("skipped: too few samples per period"));

        // A hollow point's note, and its tooltip on every cell.
        QCOMPARE(model.data(model.index(2, ResponseTableModel::Note)).toString(),
                 QStringLiteral("poor fit; output small"));
        QCOMPARE(model.data(model.index(2, ResponseTableModel::Phase), Qt::ToolTipRole).toString(),
                 QStringLiteral("poor fit; output small"));
        QVERIFY2(!model.data(model.index(0, ResponseTableModel::Gain), Qt::ToolTipRole).isValid(),
                 "a good point has a tooltip");

        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.points().isEmpty());
        QVERIFY(!model.data(model.index(0, 0)).isValid());
    }

    void appendTellsTheView()
    {
        ResponseTableModel model;
        int inserted = 0;
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int first, int last) {
                    QCOMPARE(first, inserted);
                    QCOMPARE(last, inserted);
                    ++inserted;
                });
        for (int i = 0; i < 4; ++i)
            model.append(point(10 * (i + 1), 1, 1, 0, 0, 0.001));
        QCOMPARE(inserted, 4);
    }

    void noteText_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("text");
        using Flag = ResponsePoint::Flag;
        QTest::addRow("none") << 0 << QString();
        QTest::addRow("clipped both") << (int(Flag::InputClipped) | int(Flag::OutputClipped))
                                      << QStringLiteral("input clipped; output clipped");
        QTest::addRow("small input, not settled") << (int(Flag::InputSmall) | int(Flag::NotSettled))
                                                  << QStringLiteral("input small; not settled");
    }
    void noteText()
    {
        QFETCH(int, flags);
        QFETCH(QString, text);
        QCOMPARE(ResponseTableModel::noteText(flags), text);
    }
};

QTEST_GUILESS_MAIN(TestResponseTableModel)
#include "tst_responsetablemodel.moc"
