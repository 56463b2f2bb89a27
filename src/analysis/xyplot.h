// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>

#include <deque>
#include <vector>

// CH1 across, CH2 up, on a square graticule of 8 x 8 divisions: the last N refreshes, the
// newest brightest and each older one fainter. A mark over it says when the picture is not
// live (stale or paused).
class XyPlot : public QWidget
{
    Q_OBJECT

public:
    explicit XyPlot(QWidget *parent = nullptr);

    // One refresh's pairs in volts, at each axis's volts per division.
    void addRefresh(const std::vector<double> &x, const std::vector<double> &y, double xPerDivision,
                    double yPerDivision);
    void setPersistence(int refreshes); // 1 .. 32
    int persistence() const { return m_persistence; }
    int refreshesShown() const { return int(m_refreshes.size()); }
    void clear(const QString &message);
    // The mark over the plot ("Paused", "Not live - ..."); empty: live.
    void setMark(const QString &mark);
    QString mark() const { return m_mark; }
    QString message() const { return m_message; }
    // The square the graticule fills, in this widget's pixels.
    QRectF square() const;

    QSize sizeHint() const override { return {520, 520}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Refresh
    {
        std::vector<double> x, y;
        double xPerDivision = 1, yPerDivision = 1;
    };
    std::deque<Refresh> m_refreshes;
    int m_persistence = 1;
    QString m_mark;
    QString m_message;
};
