// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/mathchannel.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace Analysis {

QString mathName(MathOperation operation)
{
    switch (operation) {
    case MathOperation::Off:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("MathChannel", "Off"));
    case MathOperation::Sum:
        return QStringLiteral("CH1+CH2");
    case MathOperation::Difference:
        return QStringLiteral("CH1\u2212CH2");
    case MathOperation::Product:
        return QStringLiteral("CH1\u00d7CH2");
    case MathOperation::NegateCh1:
        return QStringLiteral("\u2212CH1");
    case MathOperation::NegateCh2:
        return QStringLiteral("\u2212CH2");
    }
    return {};
}

QString mathKey(MathOperation operation)
{
    switch (operation) {
    case MathOperation::Off:
        return QStringLiteral("off");
    case MathOperation::Sum:
        return QStringLiteral("sum");
    case MathOperation::Difference:
        return QStringLiteral("difference");
    case MathOperation::Product:
        return QStringLiteral("product");
    case MathOperation::NegateCh1:
        return QStringLiteral("negate-ch1");
    case MathOperation::NegateCh2:
        return QStringLiteral("negate-ch2");
    }
    return {};
}

bool mathFromKey(const QString &key, MathOperation *operation)
{
    for (int i = 0; i < kMathOperationCount; ++i) {
        if (mathKey(MathOperation(i)) == key) {
            *operation = MathOperation(i);
            return true;
        }
    }
    return false;
}

Trace mathTrace(MathOperation operation, const Trace &ch1, const Trace &ch2, double perDivision)
{
    Trace math;
    math.unit =
        operation == MathOperation::Product ? QStringLiteral("V\u00b2") : QStringLiteral("V");
    if (operation == MathOperation::Off) {
        math.reason = QString::fromLatin1(QT_TRANSLATE_NOOP("Analysis", "math channel off"));
        return math;
    }
    const bool usesCh1 = operation != MathOperation::NegateCh2;
    const bool usesCh2 = operation != MathOperation::NegateCh1;
    // Each source's own reason, named: "CH2: channel off", "CH1: scale "?" does not read ...".
    if (usesCh1 && !ch1.valid()) {
        math.reason = QStringLiteral("CH1: ") +
                      (ch1.reason.isEmpty() ? QStringLiteral("no waveform") : ch1.reason);
        return math;
    }
    if (usesCh2 && !ch2.valid()) {
        math.reason = QStringLiteral("CH2: ") +
                      (ch2.reason.isEmpty() ? QStringLiteral("no waveform") : ch2.reason);
        return math;
    }
    const std::size_t n = usesCh1 && usesCh2 ? std::min(ch1.values.size(), ch2.values.size())
                                             : (usesCh1 ? ch1.values.size() : ch2.values.size());
    math.values.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        switch (operation) {
        case MathOperation::Sum:
            math.values[i] = ch1.values[i] + ch2.values[i];
            break;
        case MathOperation::Difference:
            math.values[i] = ch1.values[i] - ch2.values[i];
            break;
        case MathOperation::Product:
            math.values[i] = ch1.values[i] * ch2.values[i];
            break;
        case MathOperation::NegateCh1:
            math.values[i] = -ch1.values[i];
            break;
        case MathOperation::NegateCh2:
            math.values[i] = -ch2.values[i];
            break;
        case MathOperation::Off:
            break;
        }
    }
    math.clipped = (usesCh1 && ch1.clipped) || (usesCh2 && ch2.clipped);
    math.positionIncluded = (usesCh1 && ch1.positionIncluded) || (usesCh2 && ch2.positionIncluded);
    if (operation == MathOperation::Product)
        math.resolution = ch1.resolution * ch2.resolution;
    else if (usesCh1 && usesCh2)
        math.resolution = std::max(ch1.resolution, ch2.resolution);
    else
        math.resolution = usesCh1 ? ch1.resolution : ch2.resolution;
    const double ch1PerDivision = usesCh1 ? ch1.perDivision : ch2.perDivision;
    math.perDivision = perDivision > 0 && std::isfinite(perDivision) ? perDivision : ch1PerDivision;
    return math;
}

QString mathDisplayName(MathOperation operation)
{
    return QCoreApplication::translate("MathChannel", mathName(operation).toUtf8().constData());
}

} // namespace Analysis
