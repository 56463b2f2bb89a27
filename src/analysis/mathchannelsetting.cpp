// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/mathchannelsetting.h"

#include "settings/settings.h"

#include <cmath>

namespace {
namespace Kept = Settings::Keys::MathChannel;
} // namespace

MathChannelSetting::MathChannelSetting(QObject *parent) : QObject(parent) {}

void MathChannelSetting::setOperation(Analysis::MathOperation operation)
{
    if (operation == m_operation)
        return;
    m_operation = operation;
    Settings::setValue(Kept::operation(), Analysis::mathKey(operation));
    emit changed();
}

void MathChannelSetting::setPerDivision(double perDivision)
{
    const double value = perDivision > 0 && std::isfinite(perDivision) ? perDivision : 0.0;
    if (value == m_perDivision)
        return;
    m_perDivision = value;
    Settings::setValue(Kept::perDivision(), value);
    emit changed();
}

void MathChannelSetting::restore()
{
    const QVariant operation = Settings::value(Kept::operation());
    Analysis::MathOperation kept;
    if (operation.typeId() == QMetaType::QString &&
        Analysis::mathFromKey(operation.toString(), &kept))
        m_operation = kept;
    bool ok = false;
    const double perDivision = Settings::value(Kept::perDivision()).toDouble(&ok);
    if (ok && perDivision > 0 && std::isfinite(perDivision))
        m_perDivision = perDivision;
    emit changed();
}
