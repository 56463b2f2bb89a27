// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

// The spectrum plot, drawn with QPainter: up to three spectra (and their max hold, fainter)
// from 0 Hz to the Nyquist frequency, levels in dB of the RMS value or linear, and a marker
// the mouse drags (or the arrow keys move by a bin) that reads frequency and level.
class SpectrumPlot : public QWidget
{
    Q_OBJECT

public:
    struct Series
    {
        QString name;
        QColor colour;
        std::vector<double> rms;     // per bin
        std::vector<double> maxHold; // per bin, or empty
        QString unit;                // "V" or "V²"
    };

    explicit SpectrumPlot(QWidget *parent = nullptr);

    void setSeries(const std::vector<Series> &series, double binWidth, bool decibels);
    void clear(const QString &message);

    // The marker's bin (-1: not placed) and frequency.
    int markerBin() const { return m_markerBin; }
    double markerFrequency() const { return m_markerBin < 0 ? 0 : m_markerBin * m_binWidth; }
    void setMarkerBin(int bin);
    // The x pixel of a bin's centre and the bin at a pixel (for tests and the mouse).
    double xOfBin(double bin) const;
    int binAt(double x) const;

    QSize sizeHint() const override { return {720, 360}; }

signals:
    void markerMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRectF plotArea() const;
    int binCount() const;
    double yOf(double rms) const;

    std::vector<Series> m_series;
    double m_binWidth = 0;
    bool m_decibels = true;
    double m_top = 0;    // the level at the top of the plot (dB or linear)
    double m_bottom = 0; // at the bottom
    int m_markerBin = -1;
    QString m_message;
};
