// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/mathchannel.h"

#include <QObject>

// The math channel as the user has set it, shared by the display's menu, the Spectrum window
// and the trace over the display: what it computes and its own scale per division (0: CH1's).
// Kept between runs (Settings::Keys::MathChannel).
class MathChannelSetting : public QObject
{
    Q_OBJECT

public:
    explicit MathChannelSetting(QObject *parent = nullptr);

    Analysis::MathOperation operation() const { return m_operation; }
    double perDivision() const { return m_perDivision; }
    bool isOn() const { return m_operation != Analysis::MathOperation::Off; }

    void setOperation(Analysis::MathOperation operation);
    void setPerDivision(double perDivision);
    // Reads the kept values (a value of the wrong kind is ignored).
    void restore();

signals:
    void changed();

private:
    Analysis::MathOperation m_operation = Analysis::MathOperation::Off;
    double m_perDivision = 0;
};
