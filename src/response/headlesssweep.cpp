// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "response/headlesssweep.h"

#include "instrument/divisionscale.h"
#include "instrument/instrumentfacts.h"
#include "instrument/scalesteps.h"
#include "link/connectionwatcher.h"
#include "link/instrumentlink.h"
#include "live/liverefresh.h"
#include "pages/pagemapping.h"
#include "process/exitstatus.h"
#include "process/terminationsignals.h"
#include "refresh/refreshfeed.h"
#include "refresh/refreshscheduler.h"
#include "response/frequencysweep.h"
#include "response/responsecsv.h"
#include "response/responsecsvfile.h"
#include "state/instrumentsettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <cstdio>

namespace HeadlessSweep {

namespace {

using Id = SettingTable::Id;

// How long the restore may take to go out once the sweep has ended; how long an unplugged
// instrument is waited for, to put its settings back, before giving up.
constexpr int kRestoreWaitMs = 3000;
constexpr int kReplugWaitMs = 30000;

void printLine(const QString &line)
{
    std::fputs((QStringLiteral("larkvane: ") + line + QLatin1Char('\n')).toLocal8Bit().constData(),
               stderr);
    std::fflush(stderr);
}

// The screen header's time base and channel scales into the model, as the steps the commands
// send: what the sweep would put back.
void reportHeader(InstrumentSettings &settings, const CycleSnapshot &snapshot)
{
    if (const auto seconds = readSecondsPerDivision(snapshot.header.scale)) {
        if (const auto index = ScaleSteps::indexOfSeconds(*seconds))
            settings.report(Id::HorizontalScale, ScaleSteps::secondsPerDivision().at(*index),
                            InstrumentSettings::Origin::Reported);
    }
    for (const int channel : {1, 2}) {
        const QString &text = channel == 1 ? snapshot.header.ch1Scale : snapshot.header.ch2Scale;
        if (const auto volts = readVoltsPerDivision(text)) {
            if (const auto index = ScaleSteps::indexOfVolts(channel, *volts))
                settings.report(channel == 1 ? Id::Ch1Scale : Id::Ch2Scale,
                                ScaleSteps::voltsPerDivision(channel).at(*index),
                                InstrumentSettings::Origin::Reported);
        }
    }
}

// An answer to a setting's query as the command sends it back: numbers in the command's own
// form, words as the instrument wrote them; empty when it does not read.
std::optional<QString> argumentOf(Id id, const QByteArray &answer)
{
    const QString text = QString::fromLatin1(answer).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const SettingTable::Row &row = SettingTable::row(id);
    if (row.argument.kind == SettingTable::ArgumentKind::Number) {
        const std::optional<double> value = PageMapping::readNumber(text);
        if (!value)
            return std::nullopt;
        return SettingTable::numberText(row, *value);
    }
    // A word goes back as the instrument wrote it, if it is one word of letters.
    for (const QChar c : text) {
        if (!c.isLetterOrNumber())
            return std::nullopt;
    }
    return text;
}

} // namespace

int run(const SweepPlan::Settings &plan, const QString &csvPath)
{
    QCoreApplication *app = QCoreApplication::instance();
    InstrumentLink link;
    if (!link.open()) {
        printLine(QStringLiteral("no instrument (USB %1:%2) can be opened")
                      .arg(Instrument::kVendorId, 4, 16, QLatin1Char('0'))
                      .arg(Instrument::kProductId, 4, 16, QLatin1Char('0')));
        return ExitStatus::kNoInstrument;
    }
    QString identity = link.identify().trimmed();
    printLine(QStringLiteral("sweeping %1").arg(identity));

    RefreshFeed feed;
    QObject::connect(&link, &InstrumentLink::lost, &feed, &RefreshFeed::publishLinkLost);
    QObject::connect(&link, &InstrumentLink::restored, &feed,
                     [&feed, &identity](const QString &who) {
                         identity = who.trimmed();
                         feed.publishLinkRestored(who);
                     });
    QObject::connect(&feed, &RefreshFeed::refreshFailed, &link, &InstrumentLink::armDrain);
    QTimer drive;
    RefreshScheduler scheduler(&drive);
    scheduler.setInterval(RefreshScheduler::kAsFast);
    LiveRefresh refresh(&link, &feed, &scheduler, [&identity] { return identity; });
    QObject::connect(&scheduler, &RefreshScheduler::refreshDue, &refresh, &LiveRefresh::start);
    // While the instrument is gone, look for it on every tick.
    QObject::connect(&drive, &QTimer::timeout, link.watcher(), &ConnectionWatcher::lookWhileLost);

    InstrumentSettings settings([&link](const QList<QByteArray> &commands) {
        link.submitCommands(commands, InstrumentLink::Sender::Pages, &link,
                            [](const InstrumentLink::Outcome &) {});
    });
    QObject::connect(&feed, &RefreshFeed::refreshed, [&settings](const CycleSnapshot &snapshot) {
        reportHeader(settings, snapshot);
    });

    FrequencySweep::Instrument instrument;
    instrument.link = &link;
    instrument.feed = &feed;
    instrument.settings = &settings;
    instrument.readBack = [&link, &settings](const QList<Id> &ids, QObject *context,
                                             std::function<void()> done) {
        QList<QByteArray> queries;
        for (const Id id : ids)
            queries << SettingTable::query(SettingTable::row(id));
        link.submitQueries(
            queries, context, [&settings, ids, done](const InstrumentLink::Outcome &outcome) {
                for (qsizetype i = 0; i < ids.size(); ++i) {
                    if (const auto text = argumentOf(ids.at(i), outcome.answer(i)))
                        settings.report(ids.at(i), *text, InstrumentSettings::Origin::ReadBack);
                    else
                        settings.forget(ids.at(i));
                }
                done();
            });
    };
    FrequencySweep sweep(instrument);

    int status = 0;
    QString reasonMissing;
    const QDateTime startedAt = QDateTime::currentDateTime();
    bool ended = false;
    const auto quitOnceSent = [&] {
        // An empty job after the restore says when everything before it has gone out.
        link.submit({}, app, [app](const InstrumentLink::Outcome &) { app->quit(); });
        QTimer::singleShot(kRestoreWaitMs, app, &QCoreApplication::quit);
    };
    QObject::connect(&sweep, &FrequencySweep::progress,
                     [](int done, int count, double frequencyHz, qint64 msLeft) {
                         if (done >= count)
                             return;
                         QString line = QStringLiteral("point %1 of %2: %3 Hz")
                                            .arg(done + 1)
                                            .arg(count)
                                            .arg(frequencyHz, 0, 'g', 6);
                         if (msLeft >= 0)
                             line += QStringLiteral(", about %1 s left").arg((msLeft + 999) / 1000);
                         printLine(line);
                     });
    QObject::connect(&sweep, &FrequencySweep::pointMeasured, [](const ResponsePoint &point) {
        if (point.skipped()) {
            printLine(QStringLiteral("  %1 Hz skipped: %2")
                          .arg(point.frequencyHz, 0, 'g', 6)
                          .arg(point.note));
            return;
        }
        printLine(QStringLiteral("  %1 Hz: %2 dB, %3 deg%4")
                      .arg(point.frequencyHz, 0, 'g', 6)
                      .arg(point.gainDb, 0, 'f', 2)
                      .arg(point.phaseDegrees, 0, 'f', 1)
                      .arg(point.note.isEmpty()
                               ? QString()
                               : QStringLiteral(" (") + point.note + QLatin1Char(')')));
    });
    QObject::connect(&sweep, &FrequencySweep::finished, [&](bool complete, const QString &reason) {
        ended = true;
        ResponseCsv::Head head;
        head.identity = identity;
        head.startedAt = startedAt;
        head.settings = plan;
        head.incomplete = complete ? QString() : reason;
        QString error;
        const bool written =
            ResponseCsvFile::save(csvPath, ResponseCsv::write(head, sweep.points()), &error);
        if (!written)
            printLine(error);
        if (!complete)
            printLine(QStringLiteral("the sweep could not complete: %1").arg(reason));
        else
            printLine(QStringLiteral("sweep complete: %1 points written to %2")
                          .arg(sweep.points().size())
                          .arg(csvPath));
        status = complete && written ? 0 : ExitStatus::kSweepIncomplete;
        if (sweep.state() == FrequencySweep::State::WaitingToRestore) {
            printLine(QStringLiteral("waiting up to %1 s for the instrument to put its settings "
                                     "back")
                          .arg(kReplugWaitMs / 1000));
            QTimer::singleShot(kReplugWaitMs, app, [app] {
                printLine(QStringLiteral("the instrument did not come back; its settings were not "
                                         "put back"));
                app->quit();
            });
            return;
        }
        quitOnceSent();
    });
    QObject::connect(&sweep, &FrequencySweep::restoreSent, [&](const QList<QByteArray> &commands) {
        printLine(QStringLiteral("settings put back: %1 command(s)").arg(commands.size()));
        if (ended)
            quitOnceSent();
    });
    TerminationSignals::handle(app, [&sweep, app] {
        if (sweep.isRunning())
            sweep.cancel();
        else
            app->quit();
    });

    // The sweep starts on the first picture, once the instrument has shown its channels.
    QObject::connect(
        &feed, &RefreshFeed::refreshed, &sweep,
        [&] {
            if (!sweep.start(plan)) {
                printLine(QStringLiteral("the sweep cannot start: %1").arg(sweep.errorString()));
                status = ExitStatus::kSweepIncomplete;
                app->quit();
            }
        },
        Qt::SingleShotConnection);
    QTimer noPicture;
    noPicture.setSingleShot(true);
    QObject::connect(&noPicture, &QTimer::timeout, app, [&] {
        if (feed.last())
            return;
        printLine(QStringLiteral("no picture from the instrument in %1 s")
                      .arg(FrequencySweep::kPointTimeoutMs / 1000));
        status = ExitStatus::kSweepIncomplete;
        app->quit();
    });
    noPicture.start(FrequencySweep::kPointTimeoutMs);
    scheduler.start();
    QCoreApplication::exec();
    return status;
}

} // namespace HeadlessSweep
