// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The raw SCPI socket server: TCP clients send one command per line and get each query's
// answer back on their own connection, in their own order. Every command goes through the
// link's queue as a job of its own, in arrival order, so the refresh keeps going ahead of
// them and nothing comes between a refresh's exchanges.
//
// Safe against what clients send: at most kMaxClients at once (one more is closed at once),
// only admitted networks, a line over the splitter's limit closes its client, and a client
// that sends faster than the instrument answers, or does not read its answers, is simply
// no longer read from until it catches up (bounded memory per client). Each refusal is one
// line on stderr naming the client's address.

#include "remote/scpiallowlist.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

class InstrumentLink;
class QTcpServer;

class ScpiServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxClients = 16;
    // Commands of one client waiting in the link's queue or in flight.
    static constexpr int kMaxCommandsInQueue = 8;
    // Answers not yet taken by a client beyond which its further commands wait.
    static constexpr qint64 kMaxUnreadAnswerBytes = 1024 * 1024;

    explicit ScpiServer(InstrumentLink *link, QObject *parent = nullptr);
    ~ScpiServer() override;

    void setAllowList(const ScpiAllowList &allowed) { m_allowed = allowed; }

    // Listens on address:port (0 picks a free port) and says so on stderr, with a warning for
    // an address other than loopback; false, with the reason on stderr, when it cannot.
    bool listen(const QHostAddress &address, quint16 port);
    // Stops listening and closes every client.
    void close();

    bool isListening() const;
    QHostAddress address() const;
    quint16 port() const;
    int clientCount() const { return m_clients; }
    // The reason of the last failed listen().
    QString errorString() const { return m_error; }

signals:
    void clientCountChanged(int count);
    void listeningChanged(bool listening);

private:
    class Client;
    void accept();
    void clientGone();

    InstrumentLink *m_link;
    QTcpServer *m_server;
    ScpiAllowList m_allowed;
    int m_clients = 0;
    QString m_error;
};

// "ADDRESS:PORT" as the server's lines name it ("[::1]:5025" for IPv6).
QString scpiEndpoint(const QHostAddress &address, quint16 port);
