// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "link/instrumentlink.h"

#include "instrument/instrumentfacts.h"
#include "link/answerdrain.h"
#include "link/connectionwatcher.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include <libusb.h>

namespace {

using Instrument::BULK_EP_IN;
using Instrument::BULK_EP_OUT;
using Instrument::kReadBufferSize;
using Instrument::kReadTimeoutMs;
using Instrument::kWriteTimeoutMs;

// A bulk write of the command, then a bulk read of its answer into buffer.
InstrumentLink::Exchange exchangeOn(libusb_device_handle *handle, QByteArray command,
                                    QByteArray &buffer)
{
    if (buffer.size() != kReadBufferSize)
        buffer.resize(kReadBufferSize);
    int written = 0;
    libusb_bulk_transfer(handle, BULK_EP_OUT, reinterpret_cast<unsigned char *>(command.data()),
                         int(command.size()), &written, kWriteTimeoutMs);

    // libusb leaves the count untouched when a transfer cannot even be submitted.
    int received = 0;
    const int readResult =
        libusb_bulk_transfer(handle, BULK_EP_IN, reinterpret_cast<unsigned char *>(buffer.data()),
                             kReadBufferSize, &received, kReadTimeoutMs);
    received = qBound(0, received, kReadBufferSize);
    // Only the bytes this read delivered: never a stale tail of an earlier, longer answer.
    return {QByteArray(buffer.constData(), received), readResult};
}

const QByteArray kIdentityQuery = QByteArrayLiteral("*IDN?");

} // namespace

struct InstrumentLink::Job
{
    enum class Kind {
        Commands,
        // Open the instrument again after a replug, then identify it as at start.
        Reopen,
    };
    Kind kind = Kind::Commands;
    QList<QByteArray> commands;
    // A refresh or a reopen: ahead of every ordinary job still waiting.
    bool urgent = false;
    bool drainFirst = false;
    bool dropRepeats = false;
    // Queries: the job ends at the first one left unanswered (its read timed out).
    bool endAtSilence = false;
    QPointer<QObject> context;
    Done done;
    // Set for a submitCommands() job: its settings are told by commandSent().
    std::optional<Sender> sender;
};

// Lives in the link's thread and runs one job at a time; the link never hands it a second
// job before the first has come back.
class InstrumentLink::Worker : public QObject
{
public:
    explicit Worker(InstrumentLink *link) : m_link(link) {}

    void run(Job *job)
    {
        Outcome outcome;
        QElapsedTimer clock;
        clock.start();
        {
            const QMutexLocker lock(&m_link->m_exchangeLock);
            libusb_device_handle *handle = m_link->m_handle;
            if (job->drainFirst) {
                m_drain.arm();
                outcome.drained = m_drain.drainIfArmed(handle);
            }
            for (const QByteArray &command : std::as_const(job->commands)) {
                if (m_link->m_closing)
                    break;
                outcome.exchanges.append(exchangeOn(handle, command, m_buffer));
                if (job->endAtSilence &&
                    outcome.exchanges.constLast().readResult == LIBUSB_ERROR_TIMEOUT)
                    break;
            }
        }
        outcome.elapsedMs = clock.elapsed();
        InstrumentLink *link = m_link;
        QMetaObject::invokeMethod(
            link, [link, job, outcome] { link->finished(job, outcome); }, Qt::QueuedConnection);
    }

private:
    InstrumentLink *m_link;
    AnswerDrain m_drain;
    QByteArray m_buffer; // one answer's room
};

InstrumentLink::InstrumentLink(QObject *parent) : QObject(parent) {}

InstrumentLink::~InstrumentLink()
{
    m_closing = true;
    m_queue.clear();
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
        delete m_worker;
    }
    // The watcher leaves libusb's callbacks before the device and the context go.
    delete m_watcher;
    if (m_handle)
        libusb_close(m_handle);
    if (m_context)
        libusb_exit(m_context);
}

bool InstrumentLink::open(Noticing noticing)
{
    if (libusb_init(&m_context) != LIBUSB_SUCCESS) {
        m_context = nullptr;
        return false;
    }
    libusb_set_option(m_context, LIBUSB_OPTION_LOG_LEVEL, LIBUSB_LOG_LEVEL_NONE);
    m_handle =
        libusb_open_device_with_vid_pid(m_context, Instrument::kVendorId, Instrument::kProductId);
    if (!m_handle) {
        libusb_exit(m_context);
        m_context = nullptr;
        return false;
    }

    m_watcher = new ConnectionWatcher(m_context,
                                      noticing == Noticing::Automatic
                                          ? ConnectionWatcher::Noticing::Automatic
                                          : ConnectionWatcher::Noticing::TransferErrorsOnly,
                                      this);
    m_watcher->watch(m_handle);
    connect(m_watcher, &ConnectionWatcher::lost, this, &InstrumentLink::lost);
    connect(m_watcher, &ConnectionWatcher::arrived, this, &InstrumentLink::reopen);

    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("instrument link"));
    m_worker = new Worker(this);
    m_worker->moveToThread(m_thread);
    m_thread->start();
    return true;
}

bool InstrumentLink::isConnected() const
{
    return m_watcher && m_watcher->isConnected();
}

InstrumentLink::Exchange InstrumentLink::exchangeNow(const QByteArray &command)
{
    Exchange exchange;
    {
        const QMutexLocker lock(&m_exchangeLock);
        exchange = exchangeOn(m_handle, command, m_nowBuffer);
    }
    // A vanished device fails at once; the watcher takes note (the answer stays as it is).
    if (m_watcher)
        m_watcher->noteTransferResult(exchange.readResult);
    return exchange;
}

QString InstrumentLink::identify()
{
    const QByteArray first = exchangeNow(kIdentityQuery).answer;
    return identityOf(first, exchangeNow(kIdentityQuery).answer);
}

QString InstrumentLink::identityOf(const QByteArray &firstAnswer, const QByteArray &secondAnswer)
{
    qDebug() << QString::fromLatin1(firstAnswer);
    return QString::fromLatin1(secondAnswer);
}

void InstrumentLink::submit(const QList<QByteArray> &commands, QObject *context, Done done,
                            Repeat repeat)
{
    queueCommands(commands, std::nullopt, context, std::move(done), repeat);
}

void InstrumentLink::submitCommands(const QList<QByteArray> &commands, Sender sender,
                                    QObject *context, Done done, Repeat repeat)
{
    queueCommands(commands, sender, context, std::move(done), repeat);
}

void InstrumentLink::queueCommands(const QList<QByteArray> &commands, std::optional<Sender> sender,
                                   QObject *context, Done done, Repeat repeat)
{
    // Settings the same as the last job still waiting to go out go out once: the queue never
    // grows with repeats. Only the last one: a change in between must not be undone.
    if (repeat == Repeat::Drop && !m_queue.empty()) {
        const Job &last = *m_queue.back();
        if (last.dropRepeats && last.kind == Job::Kind::Commands && last.context == context &&
            last.commands == commands && last.sender == sender)
            return;
    }
    auto job = std::make_unique<Job>();
    job->commands = commands;
    job->context = context;
    job->done = std::move(done);
    job->dropRepeats = repeat == Repeat::Drop;
    job->sender = sender;
    enqueue(std::move(job), false);
}

void InstrumentLink::submitQueries(const QList<QByteArray> &queries, QObject *context, Done done)
{
    auto job = std::make_unique<Job>();
    job->commands = queries;
    job->context = context;
    job->done = std::move(done);
    job->endAtSilence = true;
    enqueue(std::move(job), false);
}

void InstrumentLink::submitRefresh(const QList<QByteArray> &commands, QObject *context, Done done)
{
    auto job = std::make_unique<Job>();
    job->commands = commands;
    job->context = context;
    job->done = std::move(done);
    enqueue(std::move(job), true);
}

void InstrumentLink::reopen()
{
    if (m_reopenQueued || isConnected())
        return;
    m_reopenQueued = true;
    auto job = std::make_unique<Job>();
    job->kind = Job::Kind::Reopen;
    job->urgent = true;
    job->commands = {kIdentityQuery, kIdentityQuery};
    enqueue(std::move(job), true);
}

void InstrumentLink::enqueue(std::unique_ptr<Job> job, bool urgent)
{
    if (m_closing || !m_thread)
        return;
    if (urgent) {
        // Behind other urgent jobs already waiting, ahead of everything else.
        auto place = m_queue.begin();
        while (place != m_queue.end() && (*place)->urgent)
            ++place;
        job->urgent = true;
        m_queue.insert(place, std::move(job));
    } else {
        m_queue.push_back(std::move(job));
    }
    startNext();
}

void InstrumentLink::startNext()
{
    while (!m_inFlight && !m_queue.empty() && !m_closing) {
        std::unique_ptr<Job> job = std::move(m_queue.front());
        m_queue.pop_front();
        if (job->kind == Job::Kind::Reopen) {
            m_reopenQueued = false;
            if (isConnected())
                continue;
            // Open the new handle first, then let the dead one go, so there is always a
            // handle; the worker is idle, so nothing uses the old one any more.
            libusb_device_handle *handle = libusb_open_device_with_vid_pid(
                m_context, Instrument::kVendorId, Instrument::kProductId);
            if (!handle)
                continue; // gone again, or not ready yet: the next arrival or look tries again
            {
                const QMutexLocker lock(&m_exchangeLock);
                libusb_close(m_handle);
                m_handle = handle;
            }
            m_watcher->watch(m_handle);
            // A replugged instrument has no answers waiting.
            m_drainArmed = false;
        } else if ((job->urgent || m_drainAfterTimeout) && m_drainArmed) {
            // Only a refresh is urgent besides a reopen; with the drain after a time-out on,
            // every job drains first.
            job->drainFirst = true;
            m_drainArmed = false;
        }
        m_inFlight = std::move(job);
        Job *running = m_inFlight.get();
        Worker *worker = m_worker;
        QMetaObject::invokeMethod(
            m_worker, [worker, running] { worker->run(running); }, Qt::QueuedConnection);
    }
}

void InstrumentLink::finished(Job *job, const Outcome &outcome)
{
    if (m_inFlight.get() != job)
        return; // the link is closing
    const std::unique_ptr<Job> done = std::move(m_inFlight);

    if (outcome.drained > 0)
        emit lateAnswersDrained(outcome.drained);
    for (const Exchange &exchange : outcome.exchanges) {
        m_watcher->noteTransferResult(exchange.readResult);
        if (m_drainAfterTimeout && exchange.readResult == LIBUSB_ERROR_TIMEOUT)
            m_drainArmed = true;
    }

    if (done->kind == Job::Kind::Reopen) {
        if (isConnected())
            emit restored(identityOf(outcome.answer(0), outcome.answer(1)));
        startNext();
        return;
    }
    if (done->sender) {
        for (qsizetype i = 0; i < outcome.exchanges.size(); ++i) {
            const QByteArray &command = done->commands.at(i);
            if (!command.contains('?'))
                emit commandSent(command, *done->sender);
        }
    }
    if (done->context && done->done) {
        done->done(outcome);
    }
    startNext();
}
