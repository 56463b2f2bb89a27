// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A recording file's refreshes as the recording window reads them: the file's reader
// (recording/recordingreader) behind RecordedFrames. The file is untrusted: times that go back
// in a damaged file are read as the time before, so the window's order holds.

#include "recording/recordingreader.h"
#include "viewer/recordedframes.h"

#include <memory>
#include <vector>

class RecordingFileFrames : public RecordedFrames
{
public:
    // An open reader.
    explicit RecordingFileFrames(std::unique_ptr<RecordingReader> reader);

    QString fileName() const override;
    int count() const override;
    QDateTime time(int index) const override;
    std::optional<CycleSnapshot> frame(int index, QString *whyNot = nullptr) const override;
    QList<Setting> settings(int index) const override;
    QList<Gap> gaps() const override;

    const RecordingReader &reader() const { return *m_reader; }

private:
    std::unique_ptr<RecordingReader> m_reader;
    std::vector<qint64> m_times; // UTC ms, never going back
};
