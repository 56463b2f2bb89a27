// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The choices before a recording starts: the file (a name with the time in the last folder
// used for recordings, or one chosen with "Browse..."), new acquisitions only, re-arm after
// each capture, and a largest size or longest time. OK starts only with a file name and a
// limit that reads; a file that exists is replaced only once the user has said so.

#include "recorder/recordinglimit.h"

#include <QDialog>

namespace Ui {
class RecordDialog;
}

class RecordDialog : public QDialog
{
    Q_OBJECT

public:
    struct Choices
    {
        QString path;
        bool newAcquisitionsOnly = false;
        bool rearm = false;
        RecordingLimit::Limit limit;
        bool overwrite = false;
    };

    RecordDialog(const Choices &proposed, QWidget *parent = nullptr);
    ~RecordDialog() override;

    Choices choices() const;

    // The name a recording is proposed under: larkvane-YYYYMMDD-HHMMSS.lvrec.
    static QString proposedFileName(const QDateTime &now);

public slots:
    void accept() override;

private:
    void browse();

    Ui::RecordDialog *ui;
    bool m_overwrite = false;
};
