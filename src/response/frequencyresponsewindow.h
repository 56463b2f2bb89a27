// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The Frequency Response window: the sweep's choices, what Start will send and put back,
// Start and Cancel with the progress, the Bode plot, the table of points, the −3 dB
// frequencies and a reading at any frequency, and the CSV and PNG exports. The sweep itself
// (FrequencySweep) lives beside the main window, so that what it changed still goes back when
// this window closes mid-sweep or the instrument comes back after an unplug.

#include "response/responseanalysis.h"
#include "response/sweepplan.h"

#include <QDateTime>
#include <QWidget>

class FrequencySweep;
class ResponseTableModel;
class ScreenExport;
struct ResponsePoint;

namespace Ui {
class FrequencyResponseWindow;
}

class FrequencyResponseWindow : public QWidget
{
    Q_OBJECT

public:
    // identity: the instrument's "*IDN?" answer, for the CSV's head.
    FrequencyResponseWindow(FrequencySweep *sweep, std::function<QString()> identity,
                            QWidget *parent = nullptr);
    ~FrequencyResponseWindow() override;

    // Shows the window, raised.
    void open();
    // The sweep's choices as the fields hold them, and put into the fields.
    SweepPlan::Settings sweepSettings() const;
    void setSweepSettings(const SweepPlan::Settings &settings);
    // Starts a sweep with the fields' choices (what Start does); false when it cannot start,
    // with the reason shown.
    bool startSweep();
    ResponseAnalysis::Reference cutoffReference() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showConsent();
    void started(int count);
    void progress(int done, int count, double frequencyHz, qint64 msLeft);
    void pointMeasured(const ResponsePoint &point);
    void finished(bool complete, const QString &reason);
    void showMarkers();
    void showRunning(bool running);
    void keepChoices() const;
    void restoreChoices();
    void exportCsv();
    void showProblem(const QString &text);
    static QString frequencyText(double hz, const QLocale &locale);

    Ui::FrequencyResponseWindow *ui;
    FrequencySweep *m_sweep;
    std::function<QString()> m_identity;
    ResponseTableModel *m_model;
    ScreenExport *m_export;
    QDateTime m_startedAt;
    QString m_incomplete;
    bool m_restoring = false; // the fields are being filled from the kept choices
};
