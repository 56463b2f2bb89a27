// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Refreshes held in memory as a recording holds them: per refresh its four answers exactly as
// they came (in the order of RefreshCycle::commands()), the identity, the time and the
// settings in force. Each is read again through RefreshCycle::read when asked for, so what
// fails the size check live fails it here too. A refresh's answers share their blocks with
// whatever they were taken from (QByteArray's implicit sharing); the settings list is shared
// while it stays the same. Pure: Qt Core.

#include "viewer/recordedframes.h"

#include <QByteArray>
#include <QList>

#include <vector>

class MemoryFrames : public RecordedFrames
{
public:
    explicit MemoryFrames(const QString &fileName = QString());

    // One refresh: its four answers as they came (missing ones count as empty), who sent them
    // and when. Times must not go back; a pause longer than kLongPauseMs before it is a gap.
    void append(const QList<QByteArray> &answers, const QString &identity, const QDateTime &time,
                const QList<Setting> &settings = {});
    // A refresh that passed the size check live, kept with its raw answers and its time; the
    // settings are those its screen header and offset answer reported (reportedSettings).
    void append(const CycleSnapshot &snapshot);
    // A stretch the link was lost (from the last refresh before it until it was back).
    void addGap(const QDateTime &from, const QDateTime &to);

    // The settings a refresh reports itself: every setting of the settings table read off the
    // screen header, and the horizontal offset's answer, in the table's order.
    static QList<Setting> reportedSettings(const CycleSnapshot &snapshot);

    QString fileName() const override { return m_fileName; }
    int count() const override { return int(m_frames.size()); }
    QDateTime time(int index) const override;
    std::optional<CycleSnapshot> frame(int index, QString *whyNot = nullptr) const override;
    QList<Setting> settings(int index) const override;
    QList<Gap> gaps() const override;

private:
    struct Stored
    {
        QList<QByteArray> answers;
        QString identity;
        qint64 msecs = 0;
        QList<Setting> settings;
    };

    QString m_fileName;
    std::vector<Stored> m_frames;
    QList<Gap> m_linkGaps;
    QList<Gap> m_pauses;
};
