// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Recording every refresh from the real window, through the real libusb, against the emulated
// instrument, then reading the file back as the recording window does: every refresh the
// window showed is in the file with its answers as they came; a full disk stops the recording
// with a message naming the file and leaves what was written readable; an unplug pauses it and
// the replug goes on in the same file, the gap in its timeline; re-arming sends the sweep's
// SING again only in SING, once per new acquisition.

#include "filesizelimit.h"
#include "measurewindow/measurementswindow.h"
#include "measurewindow/measurementtablemodel.h"
#include "recorder/recordingcontroller.h"
#include "recording/recordingreader.h"
#include "recording/recordingwriter.h"
#include "refresh/refreshfeed.h"
#include "scratchfolder.h"
#include "viewer/rangestatistics.h"
#include "viewer/recordingopener.h"
#include "viewer/recordingwindow.h"
#include "windowharness.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

namespace {

struct Recording
{
    explicit Recording(const std::function<void(emu::InstrumentModel &)> &prepare = {})
        : harness(WindowHarness::Log::ClearAfterStartup, prepare)
    {}
    WindowHarness harness;
    MainWindow &window = harness.window();
    RefreshFeed *live = window.findChild<RefreshFeed *>(QStringLiteral("liveFeed"));
    RecordingController *controller = window.findChild<RecordingController *>();
    QLabel *indicator = window.findChild<QLabel *>(QStringLiteral("refreshRecordingIndicator"));

    bool showRefreshing()
    {
        harness.refreshFast();
        window.show();
        return QTest::qWaitForWindowExposed(&window) &&
               QTest::qWaitFor([&] { return live->last().has_value(); }, 10000);
    }
    bool start(const QString &path, bool rearm = false, bool newOnly = false)
    {
        RecordDialog::Choices choices = controller->proposedChoices();
        choices.path = path;
        choices.rearm = rearm;
        choices.newAcquisitionsOnly = newOnly;
        return controller->start(choices);
    }
    qint64 stored() const { return controller->writer()->lastProgress().stored; }
};

} // namespace

class RecorderTest : public QObject
{
    Q_OBJECT

private slots:
    // Every refresh the window showed while recording is in the file, its answers as they
    // came; the recording window reads each back as a frame.
    void everyRefreshShownIsInTheFile()
    {
        ScratchFolder scratch;
        const QString path =
            scratch.freshFolder(QStringLiteral("all")) + QStringLiteral("/all.lvrec");
        Recording r;
        QVERIFY2(r.showRefreshing(), "no refresh within 10 s");
        QList<CycleSnapshot> shown;
        QVERIFY2(r.start(path), qPrintable(r.controller->writer()->errorString()));
        connect(r.live, &RefreshFeed::refreshed, this,
                [&shown](const CycleSnapshot &s) { shown << s; });
        QVERIFY(r.indicator->isVisible());
        QVERIFY(r.window.findChild<QAction *>(QStringLiteral("actionRecord"))->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 30, 15000);
        r.controller->stop();
        disconnect(r.live, nullptr, this, nullptr);
        QVERIFY(!r.indicator->isVisible());
        QVERIFY(!r.window.findChild<QPushButton *>(QStringLiteral("btnRecord"))->isChecked());

        RecordingReader reader;
        QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
        QCOMPARE(reader.frameCount(), shown.size());
        QCOMPARE(reader.identity(), shown.first().identity);
        for (int i = 0; i < shown.size(); ++i) {
            const RecordingReader::Frame frame = reader.frame(i);
            QVERIFY2(frame.good(), qPrintable(frame.problem));
            const CycleSnapshot &s = *frame.snapshot;
            QVERIFY2(s.data1 == shown[i].data1 && s.data2 == shown[i].data2 &&
                         s.headerAnswer == shown[i].headerAnswer &&
                         s.offsetAnswer == shown[i].offsetAnswer,
                     qPrintable(QStringLiteral("refresh %1 reads back otherwise").arg(i)));
            QCOMPARE(s.receivedAt.toMSecsSinceEpoch(), shown[i].receivedAt.toMSecsSinceEpoch());
        }
        // The settings the window knew are kept with the refreshes.
        QVERIFY(!reader.settingsAt(shown.size() - 1).isEmpty());

        QString error;
        const auto frames = RecordingOpener::open(path, &error);
        QVERIFY2(frames, qPrintable(error));
        QCOMPARE(frames->count(), shown.size());
    }

    // 200 refreshes recorded, then opened: each drawn as it was live, and the statistics over
    // the whole recording those the live Measurements window showed for the same refreshes.
    void aRecordingOpensAsItWasSeenLive()
    {
        ScratchFolder scratch;
        const QString path =
            scratch.freshFolder(QStringLiteral("roundtrip")) + QStringLiteral("/round.lvrec");
        Recording r;
        QVERIFY2(r.showRefreshing(), "no refresh within 10 s");
        auto *label = r.harness.widget<QLabel>(QStringLiteral("label"));
        auto *shownFeed = r.window.findChild<RefreshFeed *>(QStringLiteral("shownFeed"));
        QTest::keySequence(&r.window, QKeySequence(QStringLiteral("Ctrl+M")));
        MeasurementsWindow *live = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (live = r.window.findChild<MeasurementsWindow *>()) && live->isVisible(), 5000);

        // The pictures as the window drew them, by the time of their refresh.
        QHash<qint64, QImage> pictures;
        connect(shownFeed, &RefreshFeed::refreshed, this, [&](const CycleSnapshot &s) {
            pictures.insert(s.receivedAt.toMSecsSinceEpoch(), label->pixmap().toImage());
        });
        // The statistics start with the recording, in the same turn of the event loop: both
        // take the same refreshes.
        live->findChild<QPushButton *>(QStringLiteral("btnResetStatistics"))->click();
        QVERIFY2(r.start(path), qPrintable(r.controller->writer()->errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(r.controller->writer()->lastProgress().counted >= 200, 120000);
        // A refresh between the two would be in one and not the other: the stop takes the
        // refreshes queued so far, in this same turn.
        const qint64 counted = r.controller->writer()->lastProgress().counted;
        r.controller->stop();
        const QString liveTable = live->tableModel()->toTabSeparated();
        disconnect(shownFeed, nullptr, this, nullptr);
        QVERIFY2(counted >= 200, qPrintable(QString::number(counted)));

        QString error;
        std::unique_ptr<RecordedFrames> frames = RecordingOpener::open(path, &error);
        QVERIFY2(frames, qPrintable(error));
        RecordingWindow viewer(std::move(frames));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        auto *display = viewer.findChild<QLabel *>(QStringLiteral("recordingDisplay"));
        QVERIFY(display);
        const int count = viewer.frames().count();
        QVERIFY2(count >= 200, qPrintable(QString::number(count)));
        for (int i = 0; i < count; ++i) {
            viewer.showFrame(i);
            const qint64 time = viewer.frames().time(i).toMSecsSinceEpoch();
            QVERIFY2(pictures.contains(time),
                     qPrintable(QStringLiteral("refresh %1 was not drawn live").arg(i)));
            QVERIFY2(display->pixmap().toImage() == pictures.value(time),
                     qPrintable(QStringLiteral("refresh %1 is drawn otherwise than live").arg(i)));
        }

        // The live table counted every refresh recorded (its count column).
        QVERIFY2(liveTable.contains(QLatin1Char('\t') + QString::number(count) + QLatin1Char('\t')),
                 qPrintable(liveTable));
        // The whole recording measured, the last refresh shown, as the live window ended.
        viewer.showLast();
        QSignalSpy finished(viewer.rangeStatistics(), &RangeStatistics::finished);
        viewer.openMeasurements();
        QVERIFY2(finished.wait(20000) || finished.size() > 0, "the recording was not measured");
        QTRY_COMPARE_WITH_TIMEOUT(viewer.measurementsWindow()->tableModel()->toTabSeparated(),
                                  liveTable, 5000);
    }

    void aFullDiskStopsTheRecordingAndKeepsWhatWasWritten()
    {
        ScratchFolder scratch;
        const QString path =
            scratch.freshFolder(QStringLiteral("full")) + QStringLiteral("/full.lvrec");
        Recording r;
        QVERIFY2(r.showRefreshing(), "no refresh within 10 s");
        QSignalSpy stopped(r.controller, &RecordingController::stoppedWithMessage);
        {
            // Room for the file's layout and a few dozen refreshes.
            FileSizeLimit limit(96 * 1024);
            QVERIFY2(r.start(path), qPrintable(r.controller->writer()->errorString()));
            QVERIFY2(stopped.wait(30000) || stopped.size() == 1, "the recording did not stop");
        }
        const QString message = stopped.first().first().toString();
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY(!r.controller->isRecording());
        QVERIFY(!r.indicator->isVisible());
        auto *box = r.window.findChild<QMessageBox *>(QStringLiteral("recordingStopped"));
        QVERIFY2(box && box->isVisible(), "no message over the window");
        QVERIFY(box->text().contains(path));
        QVERIFY2(r.window.statusBar()->currentMessage().contains(path),
                 qPrintable(r.window.statusBar()->currentMessage()));

        RecordingReader reader;
        QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
        QVERIFY2(reader.frameCount() > 0, "nothing of the recording was kept");
        for (int i = 0; i < reader.frameCount(); ++i)
            QVERIFY2(reader.frame(i).good(), qPrintable(reader.frame(i).problem));
    }

    void anUnplugPausesAndTheReplugGoesOnInTheSameFile()
    {
        ScratchFolder scratch;
        const QString path =
            scratch.freshFolder(QStringLiteral("replug")) + QStringLiteral("/replug.lvrec");
        Recording r;
        QVERIFY2(r.showRefreshing(), "no refresh within 10 s");
        QVERIFY2(r.start(path), qPrintable(r.controller->writer()->errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(r.stored() >= 3, 10000);
        QSignalSpy lost(r.live, &RefreshFeed::linkLost);
        QSignalSpy restored(r.live, &RefreshFeed::linkRestored);
        r.harness.instrument().unplug();
        QVERIFY2(lost.wait(5000) || lost.size() == 1, "the window did not notice the unplug");
        QVERIFY(r.controller->isRecording());
        QTRY_VERIFY_WITH_TIMEOUT(r.indicator->text().contains(QStringLiteral("paused")), 3000);
        r.harness.instrument().plug();
        QVERIFY2(restored.wait(10000) || restored.size() == 1,
                 "the window did not find the instrument again");
        QTRY_VERIFY_WITH_TIMEOUT(!r.indicator->text().contains(QStringLiteral("paused")), 3000);
        const qint64 before = r.stored();
        QTRY_VERIFY_WITH_TIMEOUT(r.stored() >= before + 3, 10000);
        r.controller->stop();

        RecordingReader reader;
        QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
        QStringList kinds;
        for (const RecordingReader::Event &event : reader.events())
            kinds << event.kindText;
        QVERIFY2(kinds.indexOf(QStringLiteral("link-lost")) >= 0 &&
                     kinds.indexOf(QStringLiteral("link-restored")) >
                         kinds.indexOf(QStringLiteral("link-lost")),
                 qPrintable(kinds.join(QStringLiteral(", "))));
        bool linkGap = false;
        for (const RecordingReader::Gap &gap : reader.gaps())
            linkGap |= gap.cause == RecordingReader::Gap::Cause::LinkLost && gap.toMs > gap.fromMs;
        QVERIFY2(linkGap, "no gap for the lost link in the timeline");
    }

    // The rare event caught with the instrument's own trigger: a glitch every 2 s, the level
    // beyond the plain trace, SING, new acquisitions only and re-arm. The file holds one
    // frame per glitch caught, each with its glitch, and no frame twice.
    void rearmingCatchesEachGlitchOnce()
    {
        ScratchFolder scratch;
        const QString path =
            scratch.freshFolder(QStringLiteral("glitch")) + QStringLiteral("/glitch.lvrec");
        static constexpr qint64 kPeriodMs = 2000;
        Recording r([](emu::InstrumentModel &model) {
            model.setGlitchEvery(std::chrono::milliseconds(kPeriodMs));
            for (const QByteArray &command :
                 {QByteArray(":TRIGger:SINGle:SOURce CH1"), QByteArray(":TRIGger:SINGle:EDGe RISE"),
                  QByteArray(":TRIGger:SINGle:EDGE:LEVel 2V"),
                  QByteArray(":TRIGger:SINGle:SWEep SING")})
                model.handleCommand(command);
        });
        QVERIFY2(r.showRefreshing(), "no refresh within 10 s");
        QVERIFY2(r.harness.waitForReadBack(), "the read-back did not end");
        QVERIFY2(r.start(path, true, true), qPrintable(r.controller->writer()->errorString()));
        // Four captures: the level catches every other glitch (those that rise through it).
        QTRY_VERIFY_WITH_TIMEOUT(r.controller->writer()->lastProgress().captures >= 5, 60000);
        r.controller->stop();

        RecordingReader reader;
        QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
        QVERIFY2(reader.countedRefreshes() > reader.frameCount(),
                 "every refresh was stored: the repeats of a frozen picture were not skipped");
        QList<QByteArray> stored;
        QList<qint64> glitchTimes;
        for (int i = 0; i < reader.frameCount(); ++i) {
            const RecordingReader::Frame frame = reader.frame(i);
            QVERIFY2(frame.good(), qPrintable(frame.problem));
            const QByteArray &ch1 = frame.snapshot->data1;
            QVERIFY2(!stored.contains(ch1),
                     qPrintable(QStringLiteral("frame %1 is stored twice").arg(i)));
            stored << ch1;
            // The plain sine stays within 1 division (25 units) and the noise; a glitch goes
            // two divisions beyond it.
            int highest = -128;
            for (int k = 4; k < ch1.size(); ++k)
                highest = qMax(highest, int(qint8(ch1[k])));
            if (highest > 50)
                glitchTimes << reader.entry(i).atMs;
            else
                // Only the picture on screen when the recording started may be without one.
                QVERIFY2(i == 0, qPrintable(QStringLiteral("frame %1 holds no glitch (highest "
                                                           "sample %2)")
                                                .arg(i)
                                                .arg(highest)));
        }
        QVERIFY2(glitchTimes.size() >= 4, qPrintable(QString::number(glitchTimes.size())));
        // One frame per glitch: never two within a period.
        for (int i = 1; i < glitchTimes.size(); ++i)
            QVERIFY2(glitchTimes[i] - glitchTimes[i - 1] >= kPeriodMs / 2,
                     qPrintable(QStringLiteral("glitch frames %1 ms apart")
                                    .arg(glitchTimes[i] - glitchTimes[i - 1])));
    }

    // Re-arming repeats the user's SING, once per new acquisition, and nothing in another
    // sweep.
    void rearmingSendsSingOnlyInSingle_data()
    {
        QTest::addColumn<QByteArray>("sweep");
        QTest::addColumn<bool>("rearms");
        QTest::newRow("SING") << QByteArray("SING") << true;
        QTest::newRow("NORM") << QByteArray("NORM") << false;
        QTest::newRow("AUTO") << QByteArray("AUTO") << false;
    }
    void rearmingSendsSingOnlyInSingle()
    {
        QFETCH(QByteArray, sweep);
        QFETCH(bool, rearms);
        ScratchFolder scratch;
        const QString path =
            scratch.freshFolder(QStringLiteral("rearm")) + QStringLiteral("/rearm.lvrec");
        Recording r([&sweep](emu::InstrumentModel &model) {
            model.handleCommand(":TRIGger:SINGle:SWEep " + sweep);
        });
        QVERIFY2(r.showRefreshing(), "no refresh within 10 s");
        // The sweep is read back, not reported by the refreshes: known once the read-back ends.
        QVERIFY2(r.harness.waitForReadBack(), "the read-back did not end");
        r.harness.clearCommands();
        QVERIFY2(r.start(path, true), qPrintable(r.controller->writer()->errorString()));
        const QString single = QStringLiteral(":TRIGger:SINGle:SWEep SING");
        if (rearms) {
            // The frozen SING picture is no new acquisition; set SING from outside, the next
            // one is, and the recorder sets SING again after it.
            r.harness.model().handleCommand(":TRIGger:SINGle:SWEep SING");
            QTRY_VERIFY_WITH_TIMEOUT(r.harness.sentCommands().contains(single), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(r.indicator->text().contains(QStringLiteral("1 capture")) ||
                                         r.indicator->text().contains(QStringLiteral("captures")),
                                     3000);
        } else {
            const qint64 before = r.stored();
            QTRY_VERIFY_WITH_TIMEOUT(r.stored() >= before + 10, 10000);
            QVERIFY2(!r.harness.sentCommands().contains(single),
                     qPrintable(r.harness.sentCommands().join(QStringLiteral(", "))));
        }
        r.controller->stop();
    }
};

QTEST_MAIN(RecorderTest)
#include "tst_recorder.moc"
