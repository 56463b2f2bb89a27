// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The names of the settings file, from their one home: each key is where users' files have
// always kept it (a renamed key or group forgets what a user kept under it, and every window's
// own round trip would still pass), and no two keys of the program share a place in the file
// (a window's choice named "geometry" would overwrite its place and size).

#include "settings/settingskeys.h"

#include <QSet>
#include <QTest>

#include <algorithm>

class TestSettingsKeys : public QObject
{
    Q_OBJECT

private slots:
    void everyKeyKeepsItsPlaceInTheFile()
    {
        // What the settings files of earlier runs hold, written out as the file has them.
        QStringList expected = {
            QStringLiteral("MainWindow/geometry"),
            QStringLiteral("displayWindow/geometry"),
            QStringLiteral("measurementsWindow/geometry"),
            QStringLiteral("spectrumWindow/geometry"),
            QStringLiteral("xyWindow/geometry"),
            QStringLiteral("display/refreshInterval"),
            QStringLiteral("display/fullScreen"),
            QStringLiteral("display/detached"),
            QStringLiteral("display/refreshesKept"),
            QStringLiteral("folders/images"),
            QStringLiteral("folders/csv"),
            QStringLiteral("folders/logs"),
            QStringLiteral("measurementsWindow/trendQuantity"),
            QStringLiteral("measurementsWindow/trendChannel"),
            QStringLiteral("measurementsWindow/timeCursors"),
            QStringLiteral("measurementsWindow/levelCursors"),
            QStringLiteral("measurementsWindow/cursorChannel"),
            QStringLiteral("spectrumWindow/window"),
            QStringLiteral("spectrumWindow/units"),
            QStringLiteral("spectrumWindow/averaging"),
            QStringLiteral("spectrumWindow/maxHold"),
            QStringLiteral("spectrumWindow/showCh1"),
            QStringLiteral("spectrumWindow/showCh2"),
            QStringLiteral("spectrumWindow/showMath"),
            QStringLiteral("xyWindow/persistence"),
            QStringLiteral("mathChannel/operation"),
            QStringLiteral("mathChannel/perDivision"),
            QStringLiteral("scpiServer/port"),
            QStringLiteral("scpiServer/on"),
            QStringLiteral("printing/inkSaving"),
            QStringLiteral("folders/recordings"),
            QStringLiteral("recorder/rearm"),
            QStringLiteral("recorder/limit"),
            QStringLiteral("frequencyResponseWindow/geometry"),
            QStringLiteral("frequencyResponseWindow/startHz"),
            QStringLiteral("frequencyResponseWindow/stopHz"),
            QStringLiteral("frequencyResponseWindow/pointsPerDecade"),
            QStringLiteral("frequencyResponseWindow/generatorAmplitude"),
            QStringLiteral("frequencyResponseWindow/inputChannel"),
            QStringLiteral("frequencyResponseWindow/outputChannel"),
            QStringLiteral("frequencyResponseWindow/settling"),
            QStringLiteral("frequencyResponseWindow/autoRange"),
            QStringLiteral("frequencyResponseWindow/cutoffReference"),
            QStringLiteral("frequencyResponseWindow/markerHz"),
        };
        QStringList kept;
        for (const Settings::Key &key : Settings::Keys::all())
            kept << key.path();
        std::sort(expected.begin(), expected.end());
        std::sort(kept.begin(), kept.end());
        QCOMPARE(kept, expected);
    }

    void noTwoKeysShareAPlace()
    {
        QSet<QString> seen;
        for (const Settings::Key &key : Settings::Keys::all()) {
            QVERIFY2(!seen.contains(key.path()),
                     qPrintable(QStringLiteral("%1 is named twice").arg(key.path())));
            seen.insert(key.path());
        }
    }
};

QTEST_APPLESS_MAIN(TestSettingsKeys)
#include "tst_settingskeys.moc"
