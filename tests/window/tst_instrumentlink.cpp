// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The link's queue against the emulated instrument: jobs run whole and one at a time, a
// refresh goes ahead of waiting jobs but never splits the one in flight, answers reach only a
// context that still lives, repeats of waiting settings go out once, and closing the link
// while the instrument is silent does not wait for every command of a job. A job of commands
// tells each of its settings (not its queries), in order and with its sender, before its done.

#include "emulatedinstrument.h"
#include "link/instrumentlink.h"
#include "refresh/refreshcycle.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

QStringList texts(const QList<QByteArray> &commands)
{
    QStringList list;
    for (const QByteArray &command : commands)
        list << QString::fromLatin1(command);
    return list;
}

} // namespace

class InstrumentLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void jobsRunWholeInOrderAndARefreshGoesAheadOfWaitingOnes()
    {
        emu::EmulatedInstrument instrument;
        instrument.model().setAnswerDelay(30ms); // every job takes a while
        InstrumentLink link;
        QVERIFY(link.open(InstrumentLink::Noticing::TransferErrorsOnly));

        QStringList done;
        QObject context;
        const auto note = [&done](const QString &name) {
            return [&done, name](const InstrumentLink::Outcome &) { done << name; };
        };
        link.submit({":CH1:SCALe?", ":CH2:SCALe?"}, &context, note("first"));
        link.submit({":HORIzontal:SCALe?"}, &context, note("second"));
        link.submitRefresh(RefreshCycle::commands(), &context, note("refresh"));
        QVERIFY(link.isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(!link.isBusy(), 5000);

        QCOMPARE(done, QStringList({"first", "refresh", "second"}));
        QStringList expected = {":CH1:SCALe?", ":CH2:SCALe?"};
        expected << texts(RefreshCycle::commands()) << ":HORIzontal:SCALe?";
        QCOMPARE(texts(instrument.model().commands()), expected);
    }

    void answersComeBackInOrderAndOnlyToALivingContext()
    {
        emu::EmulatedInstrument instrument;
        InstrumentLink link;
        QVERIFY(link.open(InstrumentLink::Noticing::TransferErrorsOnly));

        InstrumentLink::Outcome outcome;
        QObject context;
        link.submit({"*IDN?", ":CH1:SCALe?"}, &context,
                    [&outcome](const InstrumentLink::Outcome &o) { outcome = o; });
        bool reachedGone = false;
        auto gone = std::make_unique<QObject>();
        link.submit({"*IDN?"}, gone.get(),
                    [&reachedGone](const InstrumentLink::Outcome &) { reachedGone = true; });
        gone.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!link.isBusy(), 5000);

        QCOMPARE(outcome.exchanges.size(), 2);
        QCOMPARE(outcome.answer(0), instrument.model().identity());
        QCOMPARE(outcome.answer(1), QByteArray("1.00V"));
        QVERIFY2(!reachedGone, "an answer reached a context that was gone");
        // The exchange itself still ran: the instrument got every command.
        QCOMPARE(instrument.model().commands().size(), 3);
    }

    void repeatedSettingsWaitingToGoOutGoOnce()
    {
        emu::EmulatedInstrument instrument;
        instrument.model().setAnswerDelay(50ms);
        InstrumentLink link;
        QVERIFY(link.open(InstrumentLink::Noticing::TransferErrorsOnly));
        QObject window;
        const QList<QByteArray> apply = {":CH1:DISPlay ON", ":CH1:COUPling DC"};
        const auto drop = InstrumentLink::Repeat::Drop;
        for (int i = 0; i < 20; ++i)
            link.submit(apply, &window, {}, drop);
        link.submit({":CH1:DISPlay OFF"}, &window, {}, drop);
        link.submit(apply, &window, {}, drop); // after another change: goes out again
        link.submit(apply, &window, {});       // kept: a repeat the caller wants
        QTRY_VERIFY_WITH_TIMEOUT(!link.isBusy(), 5000);
        // The first is in flight at once, the second waits and takes in the 18 repeats.
        const QStringList expected = {":CH1:DISPlay ON",  ":CH1:COUPling DC", ":CH1:DISPlay ON",
                                      ":CH1:COUPling DC", ":CH1:DISPlay OFF", ":CH1:DISPlay ON",
                                      ":CH1:COUPling DC", ":CH1:DISPlay ON",  ":CH1:COUPling DC"};
        QCOMPARE(texts(instrument.model().commands()), expected);
    }

    void commandsJobTellsItsSettingsInOrderWithItsSenderBeforeDone()
    {
        emu::EmulatedInstrument instrument;
        InstrumentLink link;
        QVERIFY(link.open(InstrumentLink::Noticing::TransferErrorsOnly));

        // What happened, in order: each command told, then the job's done.
        QStringList events;
        connect(&link, &InstrumentLink::commandSent, this,
                [&events](const QByteArray &command, InstrumentLink::Sender sender) {
                    events << QStringLiteral("sent %1 by %2")
                                  .arg(QString::fromLatin1(command))
                                  .arg(int(sender));
                });
        QObject context;
        const auto done = [&events](const QString &name) {
            return [&events, name](const InstrumentLink::Outcome &outcome) {
                events << QStringLiteral("done %1 (%2 answers)")
                              .arg(name)
                              .arg(outcome.exchanges.size());
            };
        };
        link.submitCommands({":CH1:SCALe 2V", "*IDN?", ":CH1:COUPling AC", ":CH1:SCALe?"},
                            InstrumentLink::Sender::Console, &context, done("console"));
        link.submitCommands({":HORIzontal:SCALe 1ms"}, InstrumentLink::Sender::Network, &context,
                            done("network"));
        link.submitCommands({":CH2:OFFSet 1"}, InstrumentLink::Sender::Pages, &context,
                            done("pages"));
        // An ordinary job and a refresh tell nothing.
        link.submit({":CH2:SCALe 1V"}, &context, done("plain"));
        link.submitRefresh(RefreshCycle::commands(), &context, done("refresh"));
        QTRY_VERIFY_WITH_TIMEOUT(!link.isBusy(), 5000);

        const int console = int(InstrumentLink::Sender::Console);
        const int network = int(InstrumentLink::Sender::Network);
        const int pages = int(InstrumentLink::Sender::Pages);
        const QStringList expected = {
            QStringLiteral("sent :CH1:SCALe 2V by %1").arg(console),
            QStringLiteral("sent :CH1:COUPling AC by %1").arg(console),
            QStringLiteral("done console (4 answers)"),
            QStringLiteral("done refresh (4 answers)"),
            QStringLiteral("sent :HORIzontal:SCALe 1ms by %1").arg(network),
            QStringLiteral("done network (1 answers)"),
            QStringLiteral("sent :CH2:OFFSet 1 by %1").arg(pages),
            QStringLiteral("done pages (1 answers)"),
            QStringLiteral("done plain (1 answers)"),
        };
        QVERIFY2(events == expected, qPrintable(QStringLiteral("events:\n  %1\nexpected:\n  %2")
                                                    .arg(events.join(QStringLiteral("\n  ")),
                                                         expected.join(QStringLiteral("\n  ")))));
    }

    void aCommandsJobForAContextGoneStillTellsItsSettings()
    {
        emu::EmulatedInstrument instrument;
        InstrumentLink link;
        QVERIFY(link.open(InstrumentLink::Noticing::TransferErrorsOnly));
        QSignalSpy sent(&link, &InstrumentLink::commandSent);
        QVERIFY(sent.isValid());
        bool reachedGone = false;
        auto gone = std::make_unique<QObject>();
        link.submitCommands(
            {":CH1:SCALe 2V"}, InstrumentLink::Sender::Network, gone.get(),
            [&reachedGone](const InstrumentLink::Outcome &) { reachedGone = true; });
        gone.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!link.isBusy(), 5000);
        // The setting reached the instrument, so it is told; the answer reaches nobody.
        QCOMPARE(texts(instrument.model().commands()), QStringList({":CH1:SCALe 2V"}));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).at(0).toByteArray(), QByteArray(":CH1:SCALe 2V"));
        QCOMPARE(sent.at(0).at(1).value<InstrumentLink::Sender>(), InstrumentLink::Sender::Network);
        QVERIFY2(!reachedGone, "an answer reached a context that was gone");
    }

    void closingDuringASilentJobDoesNotWaitForEveryCommand()
    {
        emu::EmulatedInstrument instrument;
        instrument.model().setSilent(true); // every read runs into its time-out
        auto link = std::make_unique<InstrumentLink>();
        QVERIFY(link->open(InstrumentLink::Noticing::TransferErrorsOnly));
        QObject context;
        QList<QByteArray> many;
        for (int i = 0; i < 10; ++i)
            many << ":CH1:SCALe?";
        link->submit(many, &context, {});
        QTRY_VERIFY(!instrument.model().commands().isEmpty());
        QElapsedTimer clock;
        clock.start();
        link.reset();
        // At most the exchange in flight (a write and a read time-out) is waited for, not ten.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(instrument.model().commands().size() < 10);
    }
};

QTEST_MAIN(InstrumentLinkTest)
#include "tst_instrumentlink.moc"
