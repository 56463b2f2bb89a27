// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// A recording in its own window, without any instrument: no umockdev, no USB. The refreshes are
// the emulated instrument's own answers held in memory as a recording holds them. Each
// refresh is drawn pixel for pixel as the live drawing code draws it; the keys, the slider and
// playing move through it (a gap is not waited through); the statistics over a range equal
// those computed directly; a range exports a block per refresh; a refresh that fails the size
// check shows a note; and no link to an instrument is ever made.

#include "instrument/instrumentfacts.h"
#include "instrument/settingtable.h"
#include "instrumentmodel.h"
#include "link/instrumentlink.h"
#include "measure/measurementstatistics.h"
#include "measurewindow/measurementswindow.h"
#include "measurewindow/measurementtablemodel.h"
#include "refresh/refreshcycle.h"
#include "refresh/refreshfeed.h"
#include "screen/screenimage.h"
#include "settings/settings.h"
#include "viewer/frameplayer.h"
#include "viewer/gaptimeline.h"
#include "viewer/memoryframes.h"
#include "viewer/rangestatistics.h"
#include "viewer/recordingopener.h"
#include "viewer/recordingwindow.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kIdentity = QStringLiteral("Maker,Model,SN0042,V1.2");
const QDateTime kStart(QDate(2026, 3, 14), QTime(14, 3, 7, 412));

// Settings changed on the instrument between refreshes, so that refreshes differ in their
// texts and traces as well as in their noise.
QByteArray setting(SettingTable::Id id, const char *argument)
{
    return SettingTable::command(SettingTable::row(id), QString::fromLatin1(argument));
}

struct Recording
{
    // The recording's refreshes; `bad` lists the refreshes whose CH1 answer is cut short.
    // A gap of gapMs follows refresh gapAfter (none for -1).
    static std::unique_ptr<MemoryFrames> make(int count, int intervalMs = 100, QList<int> bad = {},
                                              int gapAfter = -1, qint64 gapMs = 0)
    {
        emu::InstrumentModel model;
        model.setAddedNoise(0.01);
        auto frames = std::make_unique<MemoryFrames>(QStringLiteral("/data/bench-run.lvrec"));
        qint64 at = 0;
        for (int i = 0; i < count; ++i) {
            if (i == count / 3)
                model.setFromFrontPanel(setting(SettingTable::Id::Ch1Scale, "500mV"));
            if (i == 2 * count / 3)
                model.setFromFrontPanel(setting(SettingTable::Id::HorizontalScale, "200us"));
            QList<QByteArray> answers;
            for (const QByteArray &query : RefreshCycle::commands())
                answers << model.handleCommand(query).data;
            if (bad.contains(i))
                answers[2].truncate(12);
            const QDateTime time = kStart.addMSecs(at);
            const RefreshCycle::Result read = RefreshCycle::read(answers, kIdentity, time);
            frames->append(answers, kIdentity, time,
                           read.snapshot ? MemoryFrames::reportedSettings(*read.snapshot)
                                         : QList<RecordedFrames::Setting>());
            at += intervalMs;
            if (i == gapAfter) {
                frames->addGap(time, kStart.addMSecs(at + gapMs));
                at += gapMs;
            }
        }
        return frames;
    }
};

QImage livePicture(const CycleSnapshot &s)
{
    return drawScreenImage(s.header, s.hoffset, s.data1, s.data2).toImage();
}

QString describe(const RecordedFrames &frames, int index)
{
    return QStringLiteral("refresh %1 at %2")
        .arg(index)
        .arg(frames.time(index).toString(Qt::ISODateWithMs));
}

// Every link to an instrument that exists anywhere in the program.
int linksAnywhere()
{
    int links = 0;
    for (QWidget *widget : QApplication::allWidgets())
        links += int(widget->findChildren<InstrumentLink *>().size());
    links += int(qApp->findChildren<InstrumentLink *>().size());
    return links;
}

struct Window
{
    explicit Window(std::unique_ptr<MemoryFrames> recording)
        : frames(recording.get()), window(std::move(recording))
    {
        window.show();
    }
    const MemoryFrames *frames;
    RecordingWindow window;
    QLabel *display = window.findChild<QLabel *>(QStringLiteral("recordingDisplay"));
    QLabel *note = window.findChild<QLabel *>(QStringLiteral("frameNote"));
    QSlider *slider = window.findChild<QSlider *>(QStringLiteral("recordingSlider"));

    QImage shown() const { return display->pixmap().toImage(); }
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class RecordingWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Nothing of an earlier run: the math channel off, the folders unknown.
        Settings::startUp(Settings::Start::Reset);
    }

    // --- the picture ---

    void everyRefreshIsDrawnAsTheLiveCodeDrawsIt_data()
    {
        QTest::addColumn<int>("index");
        // Before and after each change of settings, and both ends.
        QTest::newRow("first") << 0;
        QTest::newRow("before the scale change") << 9;
        QTest::newRow("after the scale change") << 10;
        QTest::newRow("after the time-base change") << 21;
        QTest::newRow("last") << 29;
    }
    void everyRefreshIsDrawnAsTheLiveCodeDrawsIt()
    {
        QFETCH(int, index);
        Window w(Recording::make(30));
        QVERIFY2(w.exposed(), "the recording window never showed");
        w.window.showFrame(index);
        const std::optional<CycleSnapshot> snapshot = w.frames->frame(index);
        QVERIFY2(snapshot, qPrintable(describe(*w.frames, index) + QStringLiteral(" not read")));
        QVERIFY2(w.window.feed()->showsPast(), "a recorded refresh was handed on as a live one");
        QCOMPARE(w.window.feed()->last()->receivedAt, w.frames->time(index));
        QVERIFY2(w.shown() == livePicture(*snapshot),
                 qPrintable(describe(*w.frames, index) +
                            QStringLiteral(": the picture differs from the live drawing's")));
        QVERIFY2(w.note->isHidden(), "a note shows over a refresh that passed the size check");
    }

    void theTitleNamesTheFileAndTheSettingsAreThoseInForce()
    {
        Window w(Recording::make(30));
        QVERIFY2(w.window.windowTitle().contains(QStringLiteral("bench-run.lvrec")),
                 qPrintable(QStringLiteral("title \"%1\"").arg(w.window.windowTitle())));
        QCOMPARE(w.window.objectName(), QStringLiteral("recordingWindow"));
        auto *table = w.window.findChild<QTableView *>(QStringLiteral("settingsTable"));
        QVERIFY(table);
        for (int index : {0, 15, 25}) {
            w.window.showFrame(index);
            const QList<RecordedFrames::Setting> expected = w.frames->settings(index);
            QVERIFY2(!expected.isEmpty(), "the refresh reports no settings");
            QCOMPARE(table->model()->rowCount(), int(expected.size()));
            for (int row = 0; row < expected.size(); ++row) {
                QCOMPARE(table->model()->index(row, 0).data().toString(),
                         expected.at(row).first.trimmed());
                QCOMPARE(table->model()->index(row, 1).data().toString(), expected.at(row).second);
            }
            QVERIFY2(!(table->model()->flags(table->model()->index(0, 1)) & Qt::ItemIsEditable),
                     "a recorded setting can be edited");
        }
        // The scale changed between 0 and 15: the panel says so.
        const auto scaleOf = [&](int index) {
            for (const RecordedFrames::Setting &s : w.frames->settings(index)) {
                if (s.first == QLatin1String(SettingTable::row(SettingTable::Id::Ch1Scale).header))
                    return s.second;
            }
            return QString();
        };
        QVERIFY2(scaleOf(0) != scaleOf(15),
                 qPrintable(QStringLiteral("CH1's scale reads %1 at both").arg(scaleOf(0))));
    }

    // --- moving through it ---

    void keysAndSliderMove_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        const int none = int(Qt::NoModifier);
        const int alt = int(Qt::AltModifier);
        QTest::newRow("Left") << 10 << int(Qt::Key_Left) << none << 9;
        QTest::newRow("Right") << 10 << int(Qt::Key_Right) << none << 11;
        QTest::newRow("Alt+Left") << 10 << int(Qt::Key_Left) << alt << 9;
        QTest::newRow("Alt+Right") << 10 << int(Qt::Key_Right) << alt << 11;
        QTest::newRow("Home") << 10 << int(Qt::Key_Home) << none << 0;
        QTest::newRow("End") << 10 << int(Qt::Key_End) << none << 249;
        QTest::newRow("Left at the first stays") << 0 << int(Qt::Key_Left) << none << 0;
        QTest::newRow("Right at the last stays") << 249 << int(Qt::Key_Right) << none << 249;
        QTest::newRow("PageDown") << 10 << int(Qt::Key_PageDown) << none << 110;
        QTest::newRow("PageUp near the start") << 10 << int(Qt::Key_PageUp) << none << 0;
    }
    void keysAndSliderMove()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        Window w(Recording::make(250, 100));
        QVERIFY2(w.exposed(), "the recording window never showed");
        w.window.activateWindow();
        QVERIFY2(QTest::qWaitForWindowActive(&w.window), "the recording window is not active");
        w.window.showFrame(from);
        QTest::keyClick(&w.window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.window.index(), expected);
        QCOMPARE(w.slider->value(), expected);
        QCOMPARE(w.window.feed()->last()->receivedAt, w.frames->time(expected));
        QVERIFY2(w.shown() == livePicture(*w.frames->frame(expected)),
                 qPrintable(describe(*w.frames, expected) + QStringLiteral(": wrong picture")));
    }

    void theSliderShowsTheRefreshItIsMovedTo()
    {
        Window w(Recording::make(40));
        w.slider->setValue(33);
        QCOMPARE(w.window.index(), 33);
        QCOMPARE(w.window.feed()->last()->receivedAt, w.frames->time(33));
        QVERIFY(w.shown() == livePicture(*w.frames->frame(33)));
        auto *timeText = w.window.findChild<QLabel *>(QStringLiteral("frameTime"));
        QVERIFY2(
            timeText->text().contains(w.frames->time(33).toString(QStringLiteral("HH:mm:ss.zzz"))),
            qPrintable(QStringLiteral("the time reads \"%1\"").arg(timeText->text())));
    }

    void playingAdvancesAndStopsAtTheEnd_data()
    {
        QTest::addColumn<double>("speed");
        QTest::newRow("10x") << 10.0;
        QTest::newRow("5x") << 5.0;
    }
    void playingAdvancesAndStopsAtTheEnd()
    {
        QFETCH(double, speed);
        // 20 refreshes 100 ms apart: 0.2 s at 10x, 0.4 s at 5x.
        Window w(Recording::make(20, 100));
        w.window.setSpeed(speed);
        QSignalSpy shown(w.window.player(), &FramePlayer::frameDue);
        auto *play = w.window.findChild<QAction *>(QStringLiteral("actionPlay"));
        play->trigger();
        QVERIFY2(w.window.player()->isPlaying(), "nothing plays after Play");
        QVERIFY2(shown.wait(2000), "no refresh shown within 2 s of Play");
        QVERIFY2(shown.constFirst().constFirst().toInt() >= 1, "playing did not move on");
        QTRY_VERIFY2_WITH_TIMEOUT(!w.window.player()->isPlaying(), "still playing after 5 s", 5000);
        QCOMPARE(w.window.index(), 19);
        QVERIFY2(!play->isChecked(), "Play still looks pressed at the end");
        // Refreshes are shown in order, never one twice.
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY2(shown.at(i).constFirst().toInt() > shown.at(i - 1).constFirst().toInt(),
                     qPrintable(QStringLiteral("shown %1 after %2")
                                    .arg(shown.at(i).constFirst().toInt())
                                    .arg(shown.at(i - 1).constFirst().toInt())));
    }

    void aGapIsNotWaitedThroughInFull()
    {
        // A minute's gap after refresh 4: at 10x still 6 s, cut to FramePlayer::kLongestWaitMs.
        Window w(Recording::make(10, 100, {}, 4, 60000));
        auto *timeline = w.window.findChild<GapTimeline *>(QStringLiteral("recordingTimeline"));
        QVERIFY(timeline);
        QCOMPARE(timeline->gaps().size(), 1);
        QCOMPARE(timeline->gaps().constFirst().first, w.frames->time(4));
        w.window.setSpeed(10.0);
        w.window.setPlaying(true);
        QTRY_VERIFY2_WITH_TIMEOUT(w.window.index() == 9,
                                  "playing did not pass the gap within 3 s (of its 6 s at 10x)",
                                  3000);
    }

    void steppingStopsPlaying()
    {
        Window w(Recording::make(200, 100));
        w.window.setPlaying(true);
        QVERIFY(w.window.player()->isPlaying());
        w.window.stepBack();
        QVERIFY2(!w.window.player()->isPlaying(), "still playing after a step back");
    }

    // --- the measurements over a range ---

    void theStatisticsOverARangeAreThoseComputedDirectly_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("whole") << 0 << 29;
        QTest::newRow("within one scale") << 2 << 8;
        QTest::newRow("across the scale change") << 5 << 15;
    }
    void theStatisticsOverARangeAreThoseComputedDirectly()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        Window w(Recording::make(30, 100, {7}));
        w.window.showFrame(first);
        QSignalSpy finished(w.window.rangeStatistics(), &RangeStatistics::finished);
        w.window.openMeasurements();
        QVERIFY2(finished.wait(5000) || finished.size() > 0, "the whole recording not measured");
        finished.clear();
        w.window.chooseRange(first, last);
        QVERIFY2(finished.wait(5000), "the range not measured within 5 s");

        // Directly: every refresh of the range that passes the size check, as the live window
        // adds them.
        Measure::MeasurementStatistics direct;
        for (int i = first; i <= last; ++i) {
            if (const std::optional<CycleSnapshot> s = w.frames->frame(i))
                direct.add(*s, Measure::measureSnapshot(*s));
        }
        MeasurementTableModel expected(&direct);
        expected.setLocale(w.window.measurementsWindow()->locale());
        expected.setMeasurements(Measure::measureSnapshot(*w.frames->frame(first)));
        const QString shown = w.window.measurementsWindow()->tableModel()->toTabSeparated();
        QVERIFY2(direct.refreshCount() > 0, "nothing to compare");
        QVERIFY2(shown == expected.toTabSeparated(),
                 qPrintable(QStringLiteral("the window shows\n%1\nnot\n%2")
                                .arg(shown, expected.toTabSeparated())));
        const RangeStatistics::Result &r = w.window.rangeStatistics()->result();
        QCOMPARE(r.statistics.refreshCount(), direct.refreshCount());
        QCOMPARE(r.skipped, (first <= 7 && 7 <= last) ? 1 : 0);
        // A refresh shown adds nothing to them.
        w.window.stepForward();
        QCOMPARE(w.window.measurementsWindow()->tableModel()->data(
                     w.window.measurementsWindow()->tableModel()->index(
                         int(Measure::Quantity::Frequency),
                         MeasurementTableModel::column(0, MeasurementTableModel::Count))),
                 expected.data(expected.index(
                     int(Measure::Quantity::Frequency),
                     MeasurementTableModel::column(0, MeasurementTableModel::Count))));
    }

    // --- the export of a range ---

    void aRangeExportsOneBlockPerRefresh()
    {
        Window w(Recording::make(30, 100, {5}));
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        w.window.chooseRange(3, 8);
        const QString path = scratch.filePath(QStringLiteral("range.csv"));
        QVERIFY2(w.window.exportRangeTo(path), "the range not written");
        const QList<QByteArray> lines = readFile(path).split('\n');
        int blocks = 0;
        int headerRows = 0;
        int notExported = 0;
        for (const QByteArray &line : lines) {
            blocks += line.startsWith("# refresh ") ? 1 : 0;
            headerRows += line.startsWith("index,time_div,") ? 1 : 0;
            notExported += line.startsWith("# not exported: ") ? 1 : 0;
        }
        QCOMPARE(blocks, 6);
        QCOMPARE(headerRows, 5); // refresh 5 fails the size check
        QCOMPARE(notExported, 1);
        // Each block names its refresh's own time.
        const QByteArray text = readFile(path);
        for (int i = 3; i <= 8; ++i)
            QVERIFY2(text.contains(w.frames->time(i).toString(Qt::ISODateWithMs).toUtf8()),
                     qPrintable(describe(*w.frames, i) + QStringLiteral(" not named")));

        // A file per refresh in a folder, none for the refresh that cannot be shown.
        const QString folder = scratch.filePath(QStringLiteral("each"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY2(w.window.exportRangeIntoFolder(folder), "the folder not written");
        const QStringList files =
            QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 5);
        QVERIFY2(files.constFirst().startsWith(QStringLiteral("larkvane-000004-")),
                 qPrintable(files.constFirst()));
    }

    // A sigrok session or a WAV file per refresh, beside the name chosen and numbered by the
    // refresh's place in the recording; none for the refresh that cannot be shown.
    void aRangeExportsAFilePerRefreshForOtherTools_data()
    {
        QTest::addColumn<int>("formatNumber");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("sigrok session") << int(WaveformFormat::SigrokSession)
                                        << QStringLiteral("run.sr") << QByteArray("PK\x03\x04");
        QTest::newRow("WAV") << int(WaveformFormat::Wav) << QStringLiteral("run.wav")
                             << QByteArray("RIFF");
    }

    void aRangeExportsAFilePerRefreshForOtherTools()
    {
        QFETCH(int, formatNumber);
        const auto format = WaveformFormat(formatNumber);
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        Window w(Recording::make(30, 100, {5}));
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        w.window.chooseRange(3, 8);
        QCOMPARE(w.window.exportRangeAs(format, scratch.filePath(name)), 5);
        const QString suffix = QFileInfo(name).suffix();
        const QStringList files = QDir(scratch.path()).entryList(QDir::Files, QDir::Name);
        QStringList expected;
        for (int number : {4, 5, 7, 8, 9}) // refresh 6 (index 5) fails the size check
            expected
                << QStringLiteral("run-%1.%2").arg(number, 4, 10, QLatin1Char('0')).arg(suffix);
        QCOMPARE(files, expected);
        for (const QString &file : files) {
            const QByteArray bytes = readFile(scratch.filePath(file));
            QVERIFY2(bytes.startsWith(magic),
                     qPrintable(file + QStringLiteral(" is not of its format")));
            // Each file holds its own refresh: the same bytes as that refresh's file made alone.
            const int index = file.mid(4, 4).toInt() - 1;
            const std::optional<CycleSnapshot> refresh = w.frames->frame(index);
            QVERIFY(refresh);
            QVERIFY2(bytes == WaveformFormats::refreshFile(format, *refresh),
                     qPrintable(file + QStringLiteral(" holds another refresh")));
        }
    }

    // --- a refresh that cannot be shown ---

    void aRefreshThatFailsTheSizeCheckShowsANote()
    {
        Window w(Recording::make(12, 100, {6}));
        QVERIFY2(w.exposed(), "the recording window never showed");
        w.window.showFrame(5);
        const QImage before = w.shown();
        w.window.stepForward();
        QCOMPARE(w.window.index(), 6);
        QVERIFY2(w.note->isVisible(), "no note over a refresh that fails the size check");
        QVERIFY2(w.note->text().contains(QStringLiteral("12 (CH1)")) &&
                     w.note->text().contains(QString::number(Instrument::kWaveformAnswerSize)),
                 qPrintable(QStringLiteral("the note reads \"%1\"").arg(w.note->text())));
        QVERIFY2(w.shown() == before, "the picture before did not stay");
        w.window.stepForward();
        QVERIFY2(w.note->isHidden(), "the note stays over a good refresh");
        QVERIFY(w.shown() == livePicture(*w.frames->frame(7)));
    }

    // --- no instrument ---

    void noLinkIsEverMade()
    {
        QCOMPARE(linksAnywhere(), 0);
        Window w(Recording::make(20));
        w.window.openMeasurements();
        w.window.setPlaying(true);
        QTRY_VERIFY_WITH_TIMEOUT(!w.window.player()->isPlaying(), 5000);
        QCOMPARE(linksAnywhere(), 0);
    }

    void aFileThatCannotBeOpenedSaysWhy()
    {
        QString error;
        const QString path = QStringLiteral("/nonexistent/nothing.lvrec");
        QVERIFY(!RecordingOpener::open(path, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
    }
};

QTEST_MAIN(RecordingWindowTest)
#include "tst_recordingwindow.moc"
