// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Stepping back through the refreshes kept, in the real window against the emulated
// instrument: a refresh from before is drawn pixel for pixel as it was drawn live, the mark
// says so on every display and to a screen reader, the pages keep following the instrument,
// and an export names the refresh's own time.

#include "analysis/spectrumwindow.h"
#include "analysis/xyplot.h"
#include "history/historybrowser.h"
#include "refresh/refreshfeed.h"
#include "scratchfolder.h"
#include "screen/historyscreenoverlay.h"
#include "screen/scaledscreenview.h"
#include "windowharness.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

namespace {

const QRegularExpression
    kMark(QStringLiteral(R"(^History \d\d:\d\d:\d\d\.\d{3} - \d+ s ago - not live$)"));

// Every picture the label showed live, by the time of its refresh.
class LivePictures : public QObject
{
public:
    explicit LivePictures(WindowHarness &harness)
        : m_label(harness.widget<QLabel>(QStringLiteral("label"))),
          m_shown(harness.window().findChild<RefreshFeed *>(QStringLiteral("shownFeed")))
    {
        // After the display's own follower: the label holds the refresh's picture by then.
        connect(m_shown, &RefreshFeed::refreshed, this, [this](const CycleSnapshot &snapshot) {
            if (!m_shown->showsPast())
                m_pictures.insert(snapshot.receivedAt.toMSecsSinceEpoch(),
                                  m_label->pixmap().toImage());
        });
    }
    int count() const { return int(m_pictures.size()); }
    QImage at(const QDateTime &time) const { return m_pictures.value(time.toMSecsSinceEpoch()); }

private:
    QLabel *m_label;
    RefreshFeed *m_shown;
    QHash<qint64, QImage> m_pictures;
};

struct Window
{
    WindowHarness harness;
    MainWindow &window = harness.window();
    RefreshFeed *shown = window.findChild<RefreshFeed *>(QStringLiteral("shownFeed"));
    HistoryBrowser *history = window.findChild<HistoryBrowser *>();
    QLabel *label = harness.widget<QLabel>(QStringLiteral("label"));

    bool showRefreshing(int refreshes)
    {
        harness.refreshFast();
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        return QTest::qWaitFor([&] { return history->history().size() >= refreshes; }, 15000);
    }
    void back() { QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier); }
    QList<HistoryScreenOverlay *> marks() const
    {
        return window.findChildren<HistoryScreenOverlay *>();
    }
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class HistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void aRefreshFromBeforeIsDrawnAsItWasLive()
    {
        Window w;
        LivePictures live(w.harness);
        QVERIFY2(w.showRefreshing(8), "no eight refreshes within 15 s");
        QTRY_VERIFY_WITH_TIMEOUT(live.count() >= 8, 5000);
        QVERIFY(w.history->isLive());
        for (int step = 1; step <= 4; ++step) {
            w.back();
            QVERIFY2(w.shown->showsPast(),
                     qPrintable(QStringLiteral("step %1 not shown").arg(step)));
            const QDateTime time = w.shown->last()->receivedAt;
            const QImage wasLive = live.at(time);
            QVERIFY2(!wasLive.isNull(),
                     qPrintable(QStringLiteral("no live picture of the refresh at %1")
                                    .arg(time.toString(Qt::ISODateWithMs))));
            QVERIFY2(
                w.label->pixmap().toImage() == wasLive,
                qPrintable(
                    QStringLiteral("step %1: the picture differs from the live one").arg(step)));
        }
        // The live refreshes go on behind it and are kept; the picture stays.
        const QDateTime shownTime = w.shown->last()->receivedAt;
        const qint64 kept = w.history->history().lastSerial();
        QTRY_VERIFY_WITH_TIMEOUT(w.history->history().lastSerial() >= kept + 3, 5000);
        QCOMPARE(w.shown->last()->receivedAt, shownTime);
        QVERIFY(w.label->pixmap().toImage() == live.at(shownTime));

        // Forward one, then live: the latest refresh again.
        QTest::keyClick(&w.window, Qt::Key_Right, Qt::AltModifier);
        QVERIFY(w.shown->last()->receivedAt > shownTime);
        QTest::keyClick(&w.window, Qt::Key_End, Qt::AltModifier);
        QVERIFY(w.history->isLive());
        QVERIFY(!w.shown->showsPast());
        const qint64 livePicture = w.label->pixmap().cacheKey();
        QTRY_VERIFY_WITH_TIMEOUT(w.label->pixmap().cacheKey() != livePicture, 5000);
    }

    void theMarkIsOnEveryDisplayAndInTheDescription()
    {
        Window w;
        QVERIFY2(w.showRefreshing(3), "no three refreshes within 15 s");
        w.window.findChild<QAction *>(QStringLiteral("actionDetachDisplay"))->setChecked(true);
        auto *detached = w.window.findChild<ScaledScreenView *>(QStringLiteral("detachedDisplay"));
        QVERIFY(detached);
        QVERIFY(QTest::qWaitForWindowExposed(detached));
        QCOMPARE(w.marks().size(), 2);
        for (HistoryScreenOverlay *mark : w.marks())
            QVERIFY2(!mark->isVisible(), "a history mark over a live picture");
        QVERIFY(!w.harness.widget<QSlider>(QStringLiteral("historySlider"))->isVisible());
        QVERIFY(w.label->accessibleDescription().startsWith(QStringLiteral("Live.")));

        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.back();
        QVERIFY(!w.history->isLive());
        for (HistoryScreenOverlay *mark : w.marks()) {
            QVERIFY2(mark->isVisible(), qPrintable(mark->window()->objectName()));
            QVERIFY2(kMark.match(mark->text()).hasMatch(), qPrintable(mark->text()));
        }
        const QString text = w.marks().first()->text();
        QVERIFY2(w.label->accessibleDescription().startsWith(text + QLatin1Char('.')),
                 qPrintable(w.label->accessibleDescription()));
        auto *slider = w.harness.widget<QSlider>(QStringLiteral("historySlider"));
        QVERIFY(slider->isVisible());
        QCOMPARE(slider->value(), slider->maximum() - 1);
        auto *position = w.harness.widget<QLabel>(QStringLiteral("historyPosition"));
        QVERIFY2(position->isVisible() &&
                     position->text().startsWith(QStringLiteral("History: 1 of ")),
                 qPrintable(position->text()));

        // Full screen, opened while a refresh from before is shown, has the mark at once, and
        // takes the keys.
        QTest::keyClick(&w.window, Qt::Key_F11);
        auto *full = w.window.findChild<ScaledScreenView *>(QStringLiteral("fullScreenDisplay"));
        QVERIFY(full);
        QVERIFY(QTest::qWaitForWindowActive(full));
        QCOMPARE(w.marks().size(), 3);
        auto *fullMark = full->findChild<HistoryScreenOverlay *>();
        QVERIFY(fullMark->isVisible());
        QVERIFY2(kMark.match(fullMark->text()).hasMatch(), qPrintable(fullMark->text()));
        QTest::keyClick(full, Qt::Key_End, Qt::AltModifier);
        QVERIFY(w.history->isLive());
        for (HistoryScreenOverlay *mark : w.marks())
            QVERIFY2(!mark->isVisible(), qPrintable(mark->window()->objectName()));
        QVERIFY(!slider->isVisible());
        QVERIFY(!position->isVisible());
        QVERIFY2(w.label->accessibleDescription().startsWith(QStringLiteral("Live.")),
                 qPrintable(w.label->accessibleDescription()));
    }

    // The Measurements and XY windows show the refresh shown, and say it is not live.
    void theToolWindowsSayARefreshFromBeforeIsNotLive()
    {
        Window w;
        QVERIFY2(w.showRefreshing(3), "no three refreshes within 15 s");
        QTest::keySequence(&w.window, QKeySequence(QStringLiteral("Ctrl+M")));
        w.window.findChild<QAction *>(QStringLiteral("actionXy"))->trigger();
        QTest::keySequence(&w.window, QKeySequence(QStringLiteral("Ctrl+Shift+F")));
        SpectrumWindow *spectrum = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (spectrum = w.window.findChild<SpectrumWindow *>()) && spectrum->isVisible(), 5000);
        QLabel *tableNote = nullptr;
        XyPlot *xy = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (tableNote = w.window.findChild<QLabel *>(QStringLiteral("lblTableStale"))) != nullptr,
            5000);
        QTRY_VERIFY_WITH_TIMEOUT(
            (xy = w.window.findChild<XyPlot *>(QStringLiteral("plot"))) != nullptr, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(xy->refreshesShown() > 0, 5000);
        QVERIFY(!tableNote->isVisible());
        QVERIFY2(xy->mark().isEmpty(), qPrintable(xy->mark()));

        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.back();
        QVERIFY(!w.history->isLive());
        QVERIFY(tableNote->isVisible());
        QVERIFY2(tableNote->text().startsWith(QStringLiteral("Not live: a refresh from before")),
                 qPrintable(tableNote->text()));
        QVERIFY2(xy->mark().startsWith(QStringLiteral("History ")), qPrintable(xy->mark()));
        QVERIFY2(spectrum->message().startsWith(QStringLiteral("Not live: a refresh from before")),
                 qPrintable(spectrum->message()));
        // The refresh from before stands alone in the XY plot.
        QCOMPARE(xy->refreshesShown(), 1);

        QTest::keyClick(&w.window, Qt::Key_End, Qt::AltModifier);
        QVERIFY(!tableNote->isVisible());
        QVERIFY2(!spectrum->message().contains(QStringLiteral("Not live")),
                 qPrintable(spectrum->message()));
        QVERIFY2(xy->mark().isEmpty(), qPrintable(xy->mark()));
    }

    // Once the refresh shown is no longer kept, the oldest kept takes its place: the picture,
    // the bar's time and the mark keep naming one refresh.
    void theOldestKeptTakesThePlaceOfOneNoLongerKept()
    {
        Window w;
        w.history->history().setCapacity(RefreshHistory::kMinCapacity);
        QVERIFY2(w.showRefreshing(3), "no three refreshes within 15 s");
        auto *slider = w.harness.widget<QSlider>(QStringLiteral("historySlider"));
        w.back();
        slider->setValue(0);
        const qint64 first = w.history->shownSerial();
        QCOMPARE(first, w.history->history().firstSerial());
        QTRY_VERIFY_WITH_TIMEOUT(w.history->history().firstSerial() > first + 2, 60000);
        QVERIFY(!w.history->isLive());
        QCOMPARE(w.history->shownSerial(), w.history->history().firstSerial());
        QCOMPARE(w.shown->last()->receivedAt, w.history->history().time(w.history->shownSerial()));
        QCOMPARE(slider->value(), 0);
        QVERIFY(w.shown->showsPast());
    }

    // The pages follow the instrument, never the refresh shown.
    void thePagesFollowTheInstrumentWhileARefreshFromBeforeIsShown()
    {
        Window w;
        QVERIFY2(w.showRefreshing(3), "no three refreshes within 15 s");
        auto *scale = w.harness.widget<QComboBox>(QStringLiteral("cbCh1Scale"));
        const QString before = w.shown->last()->header.ch1Scale;
        // The page shows what the refreshes report.
        QTRY_VERIFY_WITH_TIMEOUT(!scale->currentText().isEmpty(), 5000);
        const QString pageBefore = scale->currentText();
        w.back();
        const QDateTime shownTime = w.shown->last()->receivedAt;
        const QByteArray other = before == QStringLiteral("2.00V") ? "500mV" : "2.00V";
        // The instrument's own knob turned.
        w.harness.model().handleCommand(":CH1:SCALe " + other);
        QTRY_VERIFY2_WITH_TIMEOUT(scale->currentText() != pageBefore,
                                  qPrintable(QStringLiteral("the page still shows %1 after the "
                                                            "instrument's scale went to %2")
                                                 .arg(pageBefore, QLatin1String(other))),
                                  5000);
        QCOMPARE(w.shown->last()->receivedAt, shownTime);
        QCOMPARE(w.shown->last()->header.ch1Scale, before);
        QVERIFY(!w.history->isLive());
    }

    void anExportNamesTheTimeOfTheRefreshShown()
    {
        ScratchFolder scratch;
        const QString path =
            scratch.freshFolder(QStringLiteral("export")) + QStringLiteral("/past.csv");
        Window w;
        QVERIFY2(w.showRefreshing(3), "no three refreshes within 15 s");
        w.back();
        w.back();
        const CycleSnapshot shown = *w.shown->last();
        w.harness.widget<QPushButton>(QStringLiteral("btnExportCsv"))->click();
        QFileDialog *dialog = nullptr;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         dialog =
                             w.window.findChild<QFileDialog *>(QStringLiteral("exportFileDialog"));
                         return dialog && dialog->isVisible();
                     },
                     5000),
                 "no save dialog");
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog *>(dialog)->accept();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 5000);
        const QByteArray text = readFile(path);
        const QByteArray refreshLine =
            "refresh: " +
            shown.receivedAt.toOffsetFromUtc(shown.receivedAt.offsetFromUtc())
                .toString(Qt::ISODateWithMs)
                .toLatin1() +
            ", a refresh from before, not live";
        QVERIFY2(text.contains(refreshLine), text.left(600).constData());
        QVERIFY2(text.contains("instrument: \"" + shown.identity.toLatin1() + '"'),
                 text.left(600).constData());
    }
};

QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
