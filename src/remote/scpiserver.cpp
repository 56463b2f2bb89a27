// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "remote/scpiserver.h"

#include "link/instrumentlink.h"
#include "remote/scpianswer.h"
#include "remote/scpilinesplitter.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <deque>

namespace {

// Bytes taken from a client's socket at a time, and what the socket may hold unread: a
// client that sends more waits in TCP's own flow control.
constexpr qint64 kReadChunkBytes = 16 * 1024;
constexpr qint64 kSocketReadBufferBytes = 64 * 1024;

void say(const QString &line)
{
    std::fputs(("larkvane: " + line + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

QString peerName(const QTcpSocket *socket)
{
    return scpiEndpoint(socket->peerAddress(), socket->peerPort());
}

bool isLoopbackAddress(const QHostAddress &address)
{
    return address.isLoopback() || address == QHostAddress::LocalHost ||
           address == QHostAddress::LocalHostIPv6;
}

} // namespace

QString scpiEndpoint(const QHostAddress &address, quint16 port)
{
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    const QHostAddress shown = mapped ? QHostAddress(ipv4) : address;
    const QString text = shown.toString();
    if (shown.protocol() == QAbstractSocket::IPv6Protocol)
        return QLatin1Char('[') + text + QStringLiteral("]:") + QString::number(port);
    return text + QLatin1Char(':') + QString::number(port);
}

// One connected client: its bytes become commands, its commands become jobs of the link, and
// its answers come back to it alone. Jobs hold the client as their context: a client gone
// drops the answers still on their way.
class ScpiServer::Client : public QObject
{
public:
    Client(ScpiServer *server, QTcpSocket *socket) : QObject(server), m_server(server)
    {
        m_socket = socket;
        m_socket->setParent(this);
        m_socket->setReadBufferSize(kSocketReadBufferBytes);
        // An answer leaves at once, not held back waiting for the client's acknowledgement.
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_name = peerName(socket);
        connect(m_socket, &QTcpSocket::readyRead, this, &Client::serve);
        connect(m_socket, &QTcpSocket::bytesWritten, this, &Client::serve);
        connect(m_socket, &QTcpSocket::disconnected, this, &Client::leave);
    }

    void serve()
    {
        if (m_leaving)
            return;
        while (m_inQueue < kMaxCommandsInQueue &&
               m_socket->bytesToWrite() <= kMaxUnreadAnswerBytes) {
            if (m_lines.empty()) {
                if (m_socket->bytesAvailable() <= 0)
                    return;
                const QList<QByteArray> lines = m_splitter.feed(m_socket->read(kReadChunkBytes));
                if (m_splitter.overLimit()) {
                    say(QStringLiteral("SCPI client %1 closed: a line longer than %2 bytes")
                            .arg(m_name)
                            .arg(ScpiLineSplitter::kMaxLineBytes));
                    m_socket->abort();
                    leave();
                    return;
                }
                m_lines.insert(m_lines.end(), lines.cbegin(), lines.cend());
                continue;
            }
            const QByteArray command = m_lines.front();
            m_lines.pop_front();
            send(command);
        }
    }

private:
    void send(const QByteArray &command)
    {
        const bool query = ScpiAnswer::isQuery(command);
        InstrumentLink *link = m_server->m_link;
        if (!link->isConnected()) {
            // No instrument: a query gets an empty line at once, a setting goes nowhere.
            if (query)
                m_socket->write(ScpiAnswer::framed({}));
            return;
        }
        ++m_inQueue;
        // A setting is told by the link's commandSent, as one from the window's console.
        link->submitCommands({command}, InstrumentLink::Sender::Network, this,
                             [this, query](const InstrumentLink::Outcome &done) {
                                 --m_inQueue;
                                 if (m_leaving)
                                     return;
                                 if (query)
                                     m_socket->write(ScpiAnswer::framed(done.answer(0)));
                                 serve();
                             });
    }

    void leave()
    {
        if (m_leaving)
            return;
        m_leaving = true;
        m_server->clientGone();
        deleteLater();
    }

    ScpiServer *m_server;
    QTcpSocket *m_socket = nullptr;
    QString m_name;
    ScpiLineSplitter m_splitter;
    std::deque<QByteArray> m_lines; // split, not yet handed to the link
    int m_inQueue = 0;
    bool m_leaving = false;
};

ScpiServer::ScpiServer(InstrumentLink *link, QObject *parent)
    : QObject(parent), m_link(link), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &ScpiServer::accept);
}

ScpiServer::~ScpiServer() = default;

bool ScpiServer::listen(const QHostAddress &address, quint16 port)
{
    close();
    if (!m_server->listen(address, port)) {
        m_error = m_server->errorString();
        say(QStringLiteral("cannot listen on %1: %2").arg(scpiEndpoint(address, port), m_error));
        return false;
    }
    m_error.clear();
    // A late answer must never reach another client: drain after any read that timed out.
    m_link->setDrainAfterTimeout(true);
    say(QStringLiteral("SCPI server on %1").arg(scpiEndpoint(address, m_server->serverPort())));
    if (!isLoopbackAddress(address)) {
        say(QStringLiteral("warning: the SCPI server is reachable from the network: anyone who "
                           "can reach port %1 can change the instrument's settings and its "
                           "generator's output")
                .arg(m_server->serverPort()));
    }
    emit listeningChanged(true);
    return true;
}

void ScpiServer::close()
{
    if (!m_server->isListening())
        return;
    m_server->close();
    const QList<Client *> clients = findChildren<Client *>(Qt::FindDirectChildrenOnly);
    for (Client *client : clients) {
        if (auto *socket = client->findChild<QTcpSocket *>())
            socket->abort();
    }
    m_link->setDrainAfterTimeout(false);
    emit listeningChanged(false);
}

bool ScpiServer::isListening() const
{
    return m_server->isListening();
}

QHostAddress ScpiServer::address() const
{
    return m_server->serverAddress();
}

quint16 ScpiServer::port() const
{
    return m_server->serverPort();
}

void ScpiServer::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        const QString name = peerName(socket);
        QString refusal;
        if (!m_allowed.admits(socket->peerAddress()))
            refusal = QStringLiteral("not in an admitted network");
        else if (m_clients >= kMaxClients)
            refusal = QStringLiteral("%1 clients already connected").arg(kMaxClients);
        if (!refusal.isEmpty()) {
            say(QStringLiteral("SCPI client %1 refused: %2").arg(name, refusal));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_clients;
        auto *client = new Client(this, socket);
        emit clientCountChanged(m_clients);
        // Bytes that came with the connection.
        client->serve();
    }
}

void ScpiServer::clientGone()
{
    --m_clients;
    emit clientCountChanged(m_clients);
}
