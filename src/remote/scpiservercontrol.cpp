// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "remote/scpiservercontrol.h"
#include "ui_scpiserverdialog.h"

#include "remote/scpiallowlist.h"
#include "remote/scpiserver.h"
#include "settings/settings.h"

#include <QAction>
#include <QDialog>
#include <QHostAddress>
#include <QLabel>
#include <QStatusBar>

namespace {

namespace Kept = Settings::Keys::ScpiServer;

int keptPort()
{
    bool number = false;
    const int port = Settings::value(Kept::port()).toInt(&number);
    return number && port >= 0 && port <= 65535 ? port : ScpiServerControl::kDefaultPort;
}

} // namespace

ScpiServerControl::ScpiServerControl(InstrumentLink *link, QStatusBar *statusBar, QAction *action,
                                     QWidget *window)
    : QObject(window), m_server(new ScpiServer(link, this)), m_indicator(new QLabel(statusBar)),
      m_window(window)
{
    m_indicator->setObjectName(QStringLiteral("scpiServerIndicator"));
    statusBar->addPermanentWidget(m_indicator);
    m_indicator->hide();
    connect(m_server, &ScpiServer::listeningChanged, this, &ScpiServerControl::showState);
    connect(m_server, &ScpiServer::clientCountChanged, this, &ScpiServerControl::showState);
    connect(action, &QAction::triggered, this, &ScpiServerControl::openDialog);
}

void ScpiServerControl::start(const ScpiOptions &commandLine)
{
    if (commandLine.isOn()) {
        ScpiAllowList allowed;
        for (const QString &network : commandLine.allow)
            allowed.add(network);
        m_server->setAllowList(allowed);
        m_server->listen(QHostAddress(commandLine.listen), quint16(commandLine.port));
        return;
    }
    // A server kept on from the last run listens on loopback only.
    if (Settings::value(Kept::on(), false).toBool())
        m_server->listen(QHostAddress::LocalHost, quint16(keptPort()));
}

void ScpiServerControl::showState()
{
    if (!m_server->isListening()) {
        m_indicator->hide();
        return;
    }
    const int clients = m_server->clientCount();
    m_indicator->setText(QStringLiteral("SCPI %1 - %2")
                             .arg(scpiEndpoint(m_server->address(), m_server->port()),
                                  clients == 1 ? tr("1 client") : tr("%1 clients").arg(clients)));
    m_indicator->show();
}

void ScpiServerControl::openDialog()
{
    QDialog dialog(m_window);
    Ui::ScpiServerDialog form;
    form.setupUi(&dialog);
    form.sbPort->setValue(m_server->isListening() ? m_server->port() : keptPort());
    const auto show = [&] {
        const bool on = m_server->isListening();
        form.lblState->setText(
            on ? tr("Serving on %1.").arg(scpiEndpoint(m_server->address(), m_server->port()))
               : (m_server->errorString().isEmpty()
                      ? tr("Off.")
                      : tr("Cannot listen: %1").arg(m_server->errorString())));
        form.btnStart->setEnabled(!on);
        form.btnStop->setEnabled(on);
        form.sbPort->setEnabled(!on);
        form.leAddress->setEnabled(!on);
    };
    connect(form.btnStart, &QPushButton::clicked, &dialog, [&] {
        const QString text = form.leAddress->text().trimmed();
        const QHostAddress address =
            text.isEmpty() ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(text);
        if (address.isNull()) {
            form.lblState->setText(tr("\"%1\" is not an IP address.").arg(text));
            return;
        }
        if (m_server->listen(address, quint16(form.sbPort->value()))) {
            Settings::setValue(Kept::port(), form.sbPort->value());
            Settings::setValue(Kept::on(), true);
        }
        show();
    });
    connect(form.btnStop, &QPushButton::clicked, &dialog, [&] {
        m_server->close();
        Settings::setValue(Kept::on(), false);
        show();
    });
    show();
    dialog.exec();
}
