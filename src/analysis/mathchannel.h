// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include "analysis/trace.h"

#include <QString>

namespace Analysis {

// The one math channel: what it computes from the two channels, sample by sample.
enum class MathOperation { Off, Sum, Difference, Product, NegateCh1, NegateCh2 };
inline constexpr int kMathOperationCount = 6;

// "Off", "CH1+CH2", "CH1−CH2", "CH1×CH2", "−CH1", "−CH2".
QString mathName(MathOperation operation);
// The same name as the user's language writes it, for the screen (files keep mathName()).
QString mathDisplayName(MathOperation operation);
// The settings key ("off", "sum", "difference", ...) and back.
QString mathKey(MathOperation operation);
bool mathFromKey(const QString &key, MathOperation *operation);

// The math channel of two channel traces (each in volts at its own scale). The result is in
// V, or in V² for the product; its scale per division is `perDivision` when above zero,
// otherwise CH1's. A source that has no values turns the math channel off, with the reason
// ("CH2: channel off"); so does "Off" ("math channel off").
Trace mathTrace(MathOperation operation, const Trace &ch1, const Trace &ch2,
                double perDivision = 0);

} // namespace Analysis
