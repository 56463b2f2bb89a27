// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The measurement log through a real window, its refresh feed and the emulated instrument:
// rows read back cell by cell, the lines around a replug, a write that fails, and a program
// killed while it records.

#include "filesizelimit.h"
#include "measurelog/measurementlogcontroller.h"
#include "measurelog/measurementlogformat.h"
#include "refresh/refreshfeed.h"
#include "scratchfolder.h"
#include "settings/settings.h"
#include "windowharness.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <clocale>
#include <cmath>
#include <csignal>
#include <memory>

namespace {

using Measure::Quantity;

const int kColumns = MeasurementLogFormat::columnNames().size();

QByteArray headerAnswer(const QString &ch1Scale)
{
    const QJsonObject header{
        {"TIMEBASE", QJsonObject{{"SCALE", "500us"}, {"HOFFSET", 0}}},
        {"SAMPLE", QJsonObject{{"SAMPLERATE", "1.00MSa/s"}}},
        {"CHANNEL", QJsonArray{QJsonObject{{"DISPLAY", "ON"}, {"SCALE", ch1Scale}},
                               QJsonObject{{"DISPLAY", "ON"}, {"SCALE", "500mV"}}}},
        {"RUNSTATUS", "TRIG'D"},
    };
    return QByteArrayLiteral("\x10\x01\x00\x00") +
           QJsonDocument(header).toJson(QJsonDocument::Compact);
}

// A square wave between raw -50 and 50, 100 samples a period.
QByteArray squareAnswer()
{
    QByteArray answer = QByteArrayLiteral("\x58\x02\x00\x00");
    for (int i = 0; i < 600; ++i)
        answer += char(qint8(i % 100 < 50 ? 50 : -50));
    return answer;
}

// Every following refresh answers this header and a square wave on both channels.
void scriptRefreshes(emu::InstrumentModel &model, const QString &ch1Scale)
{
    model.replaceScripts(":DATa:WAVe:SCReen:HEAD?", emu::Reply::answer(headerAnswer(ch1Scale)), -1);
    model.scriptReply(":DATA:WAVE:SCREen:CH1?", emu::Reply::answer(squareAnswer()), -1);
    model.scriptReply(":DATA:WAVE:SCREen:CH2?", emu::Reply::answer(squareAnswer()), -1);
}

// A window with a button and the controller on it, as the Measurements window wires it; it
// keeps every snapshot the log was handed, in order.
struct Recorder
{
    WindowHarness harness;
    QPushButton button;
    MeasurementLogController *controller = nullptr;
    QList<CycleSnapshot> logged;

    Recorder()
    {
        RefreshFeed *feed = harness.window().findChild<RefreshFeed *>();
        controller = new MeasurementLogController(&button, harness.window().statusBar(), feed,
                                                  &harness.window());
        // After the controller's own connection: a snapshot that went into the log.
        QObject::connect(feed, &RefreshFeed::refreshed, controller,
                         [this](const CycleSnapshot &snapshot) {
                             if (controller->isRecording())
                                 logged << snapshot;
                         });
    }

    QLabel *indicator()
    {
        return harness.window().statusBar()->findChild<QLabel *>(
            QStringLiteral("recordingIndicator"));
    }

    QFileDialog *dialog()
    {
        QFileDialog *found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                found = harness.window().findChild<QFileDialog *>(
                    QStringLiteral("measurementLogFileDialog"));
                return found && found->isVisible();
            },
            3000);
        return found && found->isVisible() ? found : nullptr;
    }

    // Presses "Record...", types the path into the dialog and accepts it.
    bool record(const QString &path)
    {
        if (!QTest::qWaitFor([&] { return button.isEnabled(); }, 5000))
            return false;
        button.click();
        QFileDialog *chooser = dialog();
        if (!chooser)
            return false;
        chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        static_cast<QDialog *>(chooser)->accept();
        return controller->isRecording();
    }

    bool waitForRows(int rows)
    {
        return QTest::qWaitFor([&] { return controller->rowCount() >= rows; }, 4000 + rows * 2000);
    }

    QMessageBox *failureWarning()
    {
        auto *box =
            harness.window().findChild<QMessageBox *>(QStringLiteral("measurementLogFailure"));
        return box && box->isVisible() ? box : nullptr;
    }
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a log after its header row; QVERIFY-style checks that every line is whole.
struct LogFile
{
    QStringList head;   // comment lines and the header row
    QStringList body;   // data rows and comment lines after the header row
    QStringList rows;   // the data rows alone
    bool whole = false; // ends with LF, every data row has every cell
};

LogFile parse(const QByteArray &bytes)
{
    LogFile log;
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    const bool endsWithLf = lines.last().isEmpty();
    lines.removeLast();
    const QString headerRow = MeasurementLogFormat::columnNames().join(QLatin1Char(','));
    const int header = int(lines.indexOf(headerRow));
    if (header < 0)
        return log;
    log.head = lines.mid(0, header + 1);
    log.body = lines.mid(header + 1);
    log.whole = endsWithLf && !bytes.contains('\r');
    for (const QString &line : std::as_const(log.body)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        log.rows << line;
        log.whole = log.whole && line.split(QLatin1Char(',')).size() == kColumns;
    }
    return log;
}

QDateTime timeIn(const QString &line, const QString &after)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::escape(after) +
                           QStringLiteral("(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]"
                                          "\\d\\d:\\d\\d)"))
            .match(line);
    return match.hasMatch() ? QDateTime::fromString(match.captured(1), Qt::ISODateWithMs)
                            : QDateTime();
}

} // namespace

class MeasurementLogTest : public QObject
{
    Q_OBJECT

private:
    ScratchFolder m_scratch;

private slots:
    void init()
    {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
    }

    void rowsHoldTheRefreshesCellByCell_data();
    void rowsHoldTheRefreshesCellByCell();
    void dialogProposesADatedNameAndRemembersTheFolder();
    void replugWritesCommentLinesAndNoRowsBetween();
    void failedWriteStopsTheLogAndLeavesWholeRows_data();
    void failedWriteStopsTheLogAndLeavesWholeRows();
    void killedWhileRecordingLeavesWholeRows();
};

void MeasurementLogTest::rowsHoldTheRefreshesCellByCell_data()
{
    QTest::addColumn<QString>("ch1Scale"); // empty: the emulated instrument's own signals
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("ch1Unit");
    QTest::addColumn<double>("ch1Max"); // NaN: not checked

    const double any = std::nan("");
    QTest::newRow("live signals") << QString() << "C"
                                  << "V" << any;
    QTest::newRow("German locale") << QString() << "de_DE"
                                   << "V" << any;
    QTest::newRow("square at 1 V per division") << "1.00V"
                                                << "C"
                                                << "V" << 2.0;
    QTest::newRow("scale not readable: divisions") << "?"
                                                   << "C"
                                                   << "div" << 2.0;
}

void MeasurementLogTest::rowsHoldTheRefreshesCellByCell()
{
    QFETCH(QString, ch1Scale);
    QFETCH(QString, locale);
    QFETCH(QString, ch1Unit);
    QFETCH(double, ch1Max);
    QLocale::setDefault(QLocale(locale));
    std::setlocale(LC_ALL, locale == QStringLiteral("C") ? "C" : "de_DE.UTF-8");

    Recorder recorder;
    if (!ch1Scale.isEmpty())
        scriptRefreshes(recorder.harness.model(), ch1Scale);
    QCOMPARE(recorder.button.text(), QStringLiteral("Record..."));
    QVERIFY(recorder.indicator()->isHidden());

    const QString path = m_scratch.freshFolder(QStringLiteral("rows")) + QStringLiteral("/log");
    QVERIFY(recorder.record(path));
    QCOMPARE(recorder.button.text(), QStringLiteral("Stop"));
    QVERIFY(recorder.waitForRows(3));
    QVERIFY(!recorder.indicator()->isHidden());
    QCOMPARE(recorder.indicator()->text(),
             QStringLiteral("Recording: %1 rows").arg(recorder.controller->rowCount()));
    QVERIFY(recorder.indicator()->toolTip().contains(path + QStringLiteral(".csv")));
    recorder.button.click();
    QCOMPARE(recorder.button.text(), QStringLiteral("Record..."));
    QVERIFY(recorder.indicator()->isHidden());
    QVERIFY(!recorder.controller->isRecording());

    // The dialog added the extension.
    const LogFile log = parse(readFile(path + QStringLiteral(".csv")));
    QVERIFY(log.whole);
    const QString identity = QString::fromLatin1(recorder.harness.model().identity());
    QCOMPARE(log.head.value(0), QStringLiteral("# Larkvane v0.1 measurement log"));
    QCOMPARE(log.head.value(1), QStringLiteral("# instrument: \"%1\"").arg(identity));
    const QDateTime started = timeIn(log.head.value(2), QStringLiteral("# started: "));
    QVERIFY2(started.isValid(), qPrintable(log.head.value(2)));

    QCOMPARE(log.rows.size(), recorder.logged.size());
    QCOMPARE(log.rows.size(), recorder.controller->rowCount());
    QCOMPARE(log.body.size(), log.rows.size() + 1);
    QVERIFY2(
        QRegularExpression(QStringLiteral("^# stopped at \\S+ after %1 rows$").arg(log.rows.size()))
            .match(log.body.last())
            .hasMatch(),
        qPrintable(log.body.last()));

    const QStringList names = MeasurementLogFormat::columnNames();
    for (int i = 0; i < log.rows.size(); ++i) {
        const QStringList cells = log.rows.at(i).split(QLatin1Char(','));
        const CycleSnapshot &snapshot = recorder.logged.at(i);
        const auto measurements = Measure::measureSnapshot(snapshot);
        const QString where = QStringLiteral("row %1: %2").arg(i).arg(log.rows.at(i));
        QVERIFY2(cells.at(0) == MeasurementLogFormat::timeText(snapshot.receivedAt),
                 qPrintable(where));
        QVERIFY2(std::fabs(cells.at(1).toDouble() - started.msecsTo(snapshot.receivedAt) / 1000.0) <
                     0.0011,
                 qPrintable(where));
        QVERIFY2(cells.at(2) == QStringLiteral("s"), qPrintable(where));
        QVERIFY2(cells.at(names.indexOf(QStringLiteral("ch1_vertical_unit"))) == ch1Unit,
                 qPrintable(where));
        int measured = 0;
        for (int channel = 0; channel < 2; ++channel) {
            for (int q = 0; q < Measure::kQuantityCount; ++q) {
                const Measure::Measurement &m = measurements[channel].values[q];
                const QString name =
                    QStringLiteral("ch%1_").arg(channel + 1) + Measure::quantityKey(Quantity(q));
                const QString cell = cells.at(names.indexOf(name));
                const QString expected =
                    (m.upperBound ? QStringLiteral("<") : QString()) + Measure::formatForFile(m);
                QVERIFY2(cell == expected,
                         qPrintable(where + QStringLiteral("\n") + name + QStringLiteral(": ") +
                                    cell + QStringLiteral(" != ") + expected));
                measured += !cell.isEmpty();
            }
        }
        QVERIFY2(measured > 10, qPrintable(where));
        if (!std::isnan(ch1Max))
            QCOMPARE(cells.at(names.indexOf(QStringLiteral("ch1_max"))).toDouble(), ch1Max);
    }
}

void MeasurementLogTest::dialogProposesADatedNameAndRemembersTheFolder()
{
    Recorder recorder;
    // No log before the first refresh: its head names the instrument that sent it.
    QVERIFY(!recorder.button.isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(recorder.button.isEnabled(), 5000);

    recorder.button.click();
    QFileDialog *dialog = recorder.dialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("csv"));
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    const QString proposed = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^larkvane-log-\\d{8}-\\d{6}\\.csv$"))
                 .match(proposed)
                 .hasMatch(),
             qPrintable(proposed));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(QDir(dialog->directory()).canonicalPath(),
             QDir(QFileInfo(documents).isDir() ? documents : QDir::homePath()).canonicalPath());
    // A second press while the dialog is open opens no second dialog.
    recorder.button.click();
    QCOMPARE(recorder.harness.window().findChildren<QFileDialog *>().size(), 1);
    dialog->reject();
    QTRY_VERIFY(!recorder.harness.window().findChild<QFileDialog *>());
    QVERIFY(!recorder.controller->isRecording());
    QCOMPARE(recorder.button.text(), QStringLiteral("Record..."));

    // A log over an existing file replaces it (the dialog has asked); the next dialog opens
    // in that folder.
    const QString folder = m_scratch.freshFolder(QStringLiteral("remembered"));
    const QString path = folder + QStringLiteral("/old.csv");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    recorder.controller->startLog(path);
    QVERIFY(recorder.waitForRows(1));
    recorder.button.click();
    const QByteArray bytes = readFile(path);
    QVERIFY(bytes.startsWith("# Larkvane"));
    QVERIFY(!bytes.contains("xxx"));
    QVERIFY(parse(bytes).whole);
    QCOMPARE(recorder.controller->startFolder(), folder);
    recorder.button.click();
    dialog = recorder.dialog();
    QVERIFY(dialog);
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
    dialog->reject();
    // Kept for the next run too: a controller of its own starts there.
    QCOMPARE(Settings::lastFolder(QStringLiteral("logs")), folder);
    QPushButton nextButton;
    MeasurementLogController nextRun(&nextButton, recorder.harness.window().statusBar(),
                                     recorder.harness.window().findChild<RefreshFeed *>(),
                                     &recorder.harness.window());
    QCOMPARE(nextRun.startFolder(), folder);
}

void MeasurementLogTest::replugWritesCommentLinesAndNoRowsBetween()
{
    Recorder recorder;
    const QString path =
        m_scratch.freshFolder(QStringLiteral("replug")) + QStringLiteral("/log.csv");
    QVERIFY(recorder.record(path));
    QVERIFY(recorder.waitForRows(2));

    auto *disconnected =
        recorder.harness.window().statusBar()->findChild<QLabel *>("connectionIndicator");
    recorder.harness.instrument().unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!disconnected->isHidden(), 2000);
    const int before = recorder.controller->rowCount();
    // Three refresh periods without the instrument: no row.
    QTest::qWait(3000);
    QCOMPARE(recorder.controller->rowCount(), before);
    QVERIFY(recorder.controller->isRecording());
    recorder.harness.instrument().plug();
    QTRY_VERIFY_WITH_TIMEOUT(disconnected->isHidden(), 3000);
    QVERIFY(recorder.waitForRows(before + 2));
    recorder.button.click();

    const LogFile log = parse(readFile(path));
    QVERIFY(log.whole);
    const QStringList comments = log.body.filter(QRegularExpression(QStringLiteral("^#")));
    QCOMPARE(comments.size(), 3);
    const int lost = int(log.body.indexOf(comments.at(0)));
    QCOMPARE(lost, before); // right after the rows written before the cable was pulled
    QCOMPARE(log.body.at(lost + 1), comments.at(1)); // no row between
    QVERIFY2(comments.at(0).startsWith(QStringLiteral("# disconnected at ")),
             qPrintable(comments.at(0)));
    const QString identity = QString::fromLatin1(recorder.harness.model().identity());
    QVERIFY2(comments.at(1).endsWith(QStringLiteral(", instrument \"%1\"").arg(identity)),
             qPrintable(comments.at(1)));
    QVERIFY(comments.at(2).startsWith(QStringLiteral("# stopped at ")));

    const QDateTime lostAt = timeIn(comments.at(0), QStringLiteral("# disconnected at "));
    const QDateTime backAt = timeIn(comments.at(1), QStringLiteral("# reconnected at "));
    QVERIFY(lostAt.isValid() && backAt.isValid());
    QVERIFY(lostAt.msecsTo(backAt) >= 2900);
    QVERIFY(recorder.logged.at(before - 1).receivedAt <= lostAt);
    QVERIFY(recorder.logged.at(before).receivedAt >= backAt);
    QCOMPARE(log.rows.size(), recorder.logged.size());
}

void MeasurementLogTest::failedWriteStopsTheLogAndLeavesWholeRows_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");

    QTest::newRow("disk full: file-size limit") << "full"
                                                << "too large";
    QTest::newRow("folder removed") << "removed"
                                    << "removed";
}

void MeasurementLogTest::failedWriteStopsTheLogAndLeavesWholeRows()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);

    Recorder recorder;
    const QString folder =
        m_scratch.freshFolder(QStringLiteral("failures")) + QStringLiteral("/sub");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/log.csv");
    QVERIFY(recorder.record(path));
    QVERIFY(recorder.waitForRows(2));

    std::unique_ptr<FileSizeLimit> limit;
    const int rows = recorder.controller->rowCount();
    const qint64 size = QFileInfo(path).size();
    if (fault == QStringLiteral("full"))
        // Room for part of the next row: the write that fails leaves a piece of it behind.
        limit = std::make_unique<FileSizeLimit>(size + 40);
    else
        QVERIFY(QDir(folder).removeRecursively());

    QMessageBox *warning = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((warning = recorder.failureWarning()), 4000);
    limit.reset();
    QVERIFY2(warning->text().contains(path), qPrintable(warning->text()));
    QVERIFY2(warning->text().contains(reason), qPrintable(warning->text()));
    QVERIFY2(warning->text().contains(QStringLiteral("%1 rows").arg(rows)),
             qPrintable(warning->text()));
    QVERIFY(!recorder.controller->isRecording());
    QCOMPARE(recorder.controller->rowCount(), rows);
    QCOMPARE(recorder.button.text(), QStringLiteral("Record..."));
    QVERIFY(recorder.indicator()->isHidden());
    warning->close();

    if (fault == QStringLiteral("full")) {
        // The piece of the failed row went again: the rows before it, whole.
        QCOMPARE(QFileInfo(path).size(), size);
        const LogFile log = parse(readFile(path));
        QVERIFY(log.whole);
        QCOMPARE(log.rows.size(), rows);
        // And nothing more comes.
        QTest::qWait(1500);
        QCOMPARE(QFileInfo(path).size(), size);
    }
}

void MeasurementLogTest::killedWhileRecordingLeavesWholeRows()
{
    // A program of its own records through the controller against an emulated instrument of
    // its own, until it is killed.
    const QString path =
        m_scratch.freshFolder(QStringLiteral("killed")) + QStringLiteral("/log.csv");
    QProcess recorder;
    recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    recorder.start(QStandardPaths::findExecutable(QStringLiteral("umockdev-wrapper")),
                   {QStringLiteral(LARKVANE_LOG_RECORDER), path});
    QVERIFY(recorder.waitForStarted(5000));
    // Four rows on the disk, then the kill, as soon as possible after the last one.
    QVERIFY(QTest::qWaitFor([&] { return parse(readFile(path)).rows.size() >= 4; }, 30000));
    QCOMPARE(recorder.state(), QProcess::Running);
    ::kill(pid_t(recorder.processId()), SIGKILL);
    QVERIFY(recorder.waitForFinished(5000));
    QCOMPARE(recorder.exitStatus(), QProcess::CrashExit);

    const LogFile log = parse(readFile(path));
    QVERIFY(log.whole);
    QVERIFY(log.rows.size() >= 4);
    QVERIFY(!log.body.last().startsWith(QStringLiteral("# stopped")));
}

QTEST_MAIN(MeasurementLogTest)
#include "tst_measurementlog.moc"
