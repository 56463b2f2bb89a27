// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The one owner of the link to the instrument: the libusb context, the open device, every
// exchange (a bulk write of the command, then a bulk read of its answer), the watch for an
// unplug and a replug, the reopening and re-identification after a replug, and the answer
// drain after a failed refresh.
//
// Exchanges run in a thread of the link's own, so the window never waits on the instrument.
// Callers hand in jobs: a list of commands that runs as a whole, one exchange after another,
// never split by another job's exchange. Jobs run one at a time from a queue, in the order
// they came, except that a refresh goes ahead of every job still waiting (never ahead of the
// one in flight). A job's answers come back on the caller's thread, to a function bound to a
// context object; a context destroyed in the meantime drops them.
//
// exchangeNow() makes one exchange on the calling thread and waits for it: only for the
// start-up identification (identify()), before the window shows, and for tests.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

struct libusb_context;
struct libusb_device_handle;
class ConnectionWatcher;
class QThread;

class InstrumentLink : public QObject
{
    Q_OBJECT

public:
    // One command and its answer: only the bytes the read delivered, and libusb's result code
    // of the read.
    struct Exchange
    {
        QByteArray answer;
        int readResult = 0;
    };
    // What a job gives back: one exchange per command, in order; fewer when the link was
    // closed in the middle of the job.
    struct Outcome
    {
        QList<Exchange> exchanges;
        // Answers read and dropped before a refresh's first command (see drainBeforeRefresh).
        int drained = 0;
        // How long the job's exchanges took, drain included.
        qint64 elapsedMs = 0;
        QByteArray answer(qsizetype i) const
        {
            return i < exchanges.size() ? exchanges.at(i).answer : QByteArray();
        }
    };
    using Done = std::function<void(const Outcome &)>;

    enum class Noticing {
        Automatic,          // hot-plug events where libusb has them, else transfer errors
        TransferErrorsOnly, // as on a libusb without hot-plug support
    };

    explicit InstrumentLink(QObject *parent = nullptr);
    ~InstrumentLink() override;

    // Starts libusb and opens the first instrument of the model. False when libusb cannot
    // start or no instrument can be opened (none attached, or no right to open it); the link
    // then holds nothing.
    bool open(Noticing noticing = Noticing::Automatic);

    // One exchange on the calling thread, waiting for it (never while a job runs).
    Exchange exchangeNow(const QByteArray &command);

    // Asks the instrument who it is, on the calling thread, as at start and after a replug:
    // "*IDN?" twice; the first answer (it may be one left over) goes to the debug output, the
    // second is the identity.
    QString identify();

    // What becomes of a job that repeats the last one still waiting (the same commands for the
    // same context): with Drop it is dropped, as it would change nothing (settings pressed again
    // while the instrument is slow), and only the waiting one's done runs.
    enum class Repeat { Keep, Drop };

    // Queues a job of commands; done(outcome) runs on context's thread once it has run.
    void submit(const QList<QByteArray> &commands, QObject *context, Done done,
                Repeat repeat = Repeat::Keep);
    // Queues a job of queries that ends at the first one the instrument leaves unanswered (its
    // read timed out): the rest are not asked, and the outcome holds fewer exchanges.
    void submitQueries(const QList<QByteArray> &queries, QObject *context, Done done);

    // Who sent a job of commands that may change the instrument's settings.
    enum class Sender { Pages, Console, Network };
    Q_ENUM(Sender)
    // The same as submit(), and once the job has run, before done runs, commandSent() for
    // each of its commands that is no query (no '?'), in order.
    void submitCommands(const QList<QByteArray> &commands, Sender sender, QObject *context,
                        Done done, Repeat repeat = Repeat::Keep);
    // Queues a refresh: ahead of every job still waiting. When the drain is armed, what the
    // instrument still has to say is read and dropped first, in the same job.
    void submitRefresh(const QList<QByteArray> &commands, QObject *context, Done done);
    // A job in flight or waiting.
    bool isBusy() const { return m_inFlight || !m_queue.empty(); }
    int waitingJobs() const { return int(m_queue.size()); }

    // After a failed refresh, answers still on their way belong to the commands before: the
    // next refresh first reads them and drops them. A replugged instrument has none.
    void armDrain() { m_drainArmed = true; }
    void disarmDrain() { m_drainArmed = false; }
    bool isDrainArmed() const { return m_drainArmed; }
    // While on (the network server runs), a read that timed out arms the drain, and the next
    // job of any kind - not only a refresh - first reads and drops what the instrument still
    // has to say, so a late answer never reaches another command's caller. Off by default.
    void setDrainAfterTimeout(bool on) { m_drainAfterTimeout = on; }
    bool drainsAfterTimeout() const { return m_drainAfterTimeout; }

    ConnectionWatcher *watcher() const { return m_watcher; }
    bool isConnected() const;

signals:
    // The instrument was unplugged (or switched off).
    void lost();
    // It is back and open again, identified as at start (identify()).
    void restored(const QString &identity);
    // A command of a submitCommands() job that is no query has gone to the instrument.
    void commandSent(const QByteArray &command, InstrumentLink::Sender sender);
    // Answers read and dropped before a refresh.
    void lateAnswersDrained(int count);

private:
    struct Job;
    class Worker;

    void queueCommands(const QList<QByteArray> &commands, std::optional<Sender> sender,
                       QObject *context, Done done, Repeat repeat);
    void enqueue(std::unique_ptr<Job> job, bool urgent);
    static QString identityOf(const QByteArray &firstAnswer, const QByteArray &secondAnswer);
    void startNext();
    void finished(Job *job, const Outcome &outcome);
    void reopen();

    libusb_context *m_context = nullptr;
    // Replaced only by a reopen job, under m_exchangeLock; read by the worker under it too.
    libusb_device_handle *m_handle = nullptr;
    ConnectionWatcher *m_watcher = nullptr;
    QThread *m_thread = nullptr;
    Worker *m_worker = nullptr;
    // Held for each job as a whole and for exchangeNow(): exchanges never overlap.
    QMutex m_exchangeLock;
    QByteArray m_nowBuffer; // exchangeNow()'s room for one answer
    std::atomic_bool m_closing{false};
    std::deque<std::unique_ptr<Job>> m_queue;
    std::unique_ptr<Job> m_inFlight;
    bool m_drainArmed = false;
    bool m_drainAfterTimeout = false;
    bool m_reopenQueued = false;
};
