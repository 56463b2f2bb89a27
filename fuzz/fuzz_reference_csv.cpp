// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// libFuzzer target: a file from outside read as a reference, as "Load Reference..." does,
// for either channel.
// Input: byte 0 picks the channel (even CH1, odd CH2); the rest is the file.
// Findings besides the sanitizers': a reference read that breaks what the reader promises
// (two to 100000 finite samples, a scale and interval above zero, a valid time), or a plot of
// it with a point off the screen's eight divisions or not finite.

#include "analysis/referencecsv.h"
#include "analysis/referencetrace.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int channel = (data[0] & 1) ? 2 : 1;
    const QByteArray csv(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QString why;
    const std::optional<Analysis::ReferenceTrace> reference =
        ReferenceCsv::read(csv, channel, QStringLiteral("A"), &why);
    if (!reference) {
        if (why.isEmpty())
            std::abort(); // refused without a reason
        return 0;
    }
    if (!reference->valid() || reference->volts.size() > std::size_t(ReferenceCsv::kMaxRows) ||
        !reference->takenAt.isValid() || !std::isfinite(reference->firstSampleTime))
        std::abort();
    for (double volts : reference->volts)
        if (!std::isfinite(volts))
            std::abort();
    for (const double secondsPerDivision : {0.0, 1e-6, 1e-3, 1.0}) {
        const Analysis::ReferencePlot plot =
            Analysis::plotReference(*reference, secondsPerDivision, 0.5);
        for (const auto &point : plot.points)
            if (point && (!std::isfinite(point->x()) || point->y() < 60 - 1e-6 ||
                          point->y() > 660 + 1e-6))
                std::abort();
    }
    return 0;
}
