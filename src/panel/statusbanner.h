// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QObject>
#include <QString>

class InstrumentLink;
class QStatusBar;
class RefreshFeed;

// The status bar's banner: the program's version, the build date, the instrument's identity
// and the web address. It comes back whenever a timed message (a saved file's notice) runs
// out, since such a message leaves the status bar empty.
class StatusBanner : public QObject
{
    Q_OBJECT

public:
    explicit StatusBanner(QStatusBar *statusBar);

    // The instrument's answer to "*IDN?", as the banner shows it and an export names it.
    QString identity() const { return m_identity; }
    void setIdentity(const QString &identity);

    // An identity that did not come at start or after a replug is asked once more, after the
    // next good refresh.
    void askAgainWhenMissing(RefreshFeed *feed, InstrumentLink *link);

private:
    void show();

    QStatusBar *m_statusBar;
    QString m_identity;
    // "*IDN?" asked again since the last start or replug.
    bool m_askedAgain = false;
};
