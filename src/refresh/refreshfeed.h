// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "instrument/cyclesnapshot.h"

#include <QObject>
#include <QPair>
#include <QString>

#include <optional>

// What the live view hands on after each refresh: the window publishes, and everything that
// follows the instrument (the export, the pages, measurements, a log) listens. Nothing that
// listens re-reads the instrument's answers on its own.
class RefreshFeed : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The last refresh that passed the size check: what the picture on screen was drawn from.
    const std::optional<CycleSnapshot> &last() const { return m_last; }

    // A refresh whose two waveform answers passed the size check.
    void publish(const CycleSnapshot &snapshot)
    {
        m_last = snapshot;
        m_past = false;
        emit refreshed(*m_last);
    }
    // A refresh from before, shown again (the history, a recording): what follows it shows that
    // refresh, but adds nothing to what it gathers over time (statistics, trends, averages).
    void publishPast(const CycleSnapshot &snapshot)
    {
        m_last = snapshot;
        m_past = true;
        emit refreshed(*m_last);
    }
    // Whether last() is a refresh from before rather than the instrument's latest.
    bool showsPast() const { return m_past; }
    // A refresh that drew nothing: the picture on screen is the one before.
    void publishFailure() { publishFailure(-1, -1); }
    // The same, with the sizes of the two waveform answers that failed the size check.
    void publishFailure(qsizetype ch1Size, qsizetype ch2Size)
    {
        m_failedSizes = {ch1Size, ch2Size};
        emit refreshFailed();
    }
    // The waveform answer sizes of the last failed refresh (-1 where unknown).
    QPair<qsizetype, qsizetype> lastFailedSizes() const { return m_failedSizes; }
    // The link to the instrument went (cable pulled, instrument off) or came back; identity is
    // the "*IDN?" answer of the instrument that is now attached.
    void publishLinkLost() { emit linkLost(); }
    void publishLinkRestored(const QString &identity) { emit linkRestored(identity); }
    // Settings went to the instrument (a page's APPLY, a console command that is no query):
    // what is measured from here on may differ from what came before.
    void publishSettingsSent() { emit settingsSent(); }

signals:
    void refreshed(const CycleSnapshot &snapshot);
    void refreshFailed();
    void linkLost();
    void linkRestored(const QString &identity);
    void settingsSent();

private:
    std::optional<CycleSnapshot> m_last;
    bool m_past = false;
    QPair<qsizetype, qsizetype> m_failedSizes{-1, -1};
};
