// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/windowfunction.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace Analysis {
namespace {

// Supplies the weights that shape a trace before its spectrum is taken, and the bin widths and
// noise bandwidth needed to read power from the result. cosineTerms() holds the shape of each
// window and windowCoefficients() evaluates it. The names and keys are plain lookups:
// windowDisplayName() translates what windowName() returns, and windowFromKey() searches the
// output of windowKey(). A new WindowKind needs a case in each switch here and a higher
// kWindowKindCount.
constexpr double kPi = 3.14159265358979323846;

// Each window is a0 - a1 cos(x) + a2 cos(2x) - a3 cos(3x) + a4 cos(4x), x = 2 pi n / N.
std::array<double, 5> cosineTerms(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Rectangular:
        return {1.0, 0.0, 0.0, 0.0, 0.0};
    case WindowKind::Hann:
        return {0.5, 0.5, 0.0, 0.0, 0.0};
    case WindowKind::Hamming:
        return {0.54, 0.46, 0.0, 0.0, 0.0};
    case WindowKind::BlackmanHarris: // 4 terms, -92 dB side lobes
        return {0.35875, 0.48829, 0.14128, 0.01168, 0.0};
    case WindowKind::FlatTop: // 5 terms, scalloping under 0.01 dB
        return {0.21557895, 0.41663158, 0.277263158, 0.083578947, 0.006947368};
    }
    // Reached only by a value outside the enumerators, which is then weighted like the rectangular
    // window.
    return {1.0, 0.0, 0.0, 0.0, 0.0};
}

} // namespace

QString windowName(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Rectangular:
        // Only the two descriptive names are marked for translation; the others are proper names
        // and stay as they are.
        return QString::fromLatin1(QT_TRANSLATE_NOOP("WindowFunction", "Rectangular"));
    case WindowKind::Hann:
        return QStringLiteral("Hann");
    case WindowKind::Hamming:
        return QStringLiteral("Hamming");
    case WindowKind::BlackmanHarris:
        return QStringLiteral("Blackman-Harris");
    case WindowKind::FlatTop:
        return QString::fromLatin1(QT_TRANSLATE_NOOP("WindowFunction", "Flat top"));
    }
    return {};
}

QString windowKey(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Rectangular:
        return QStringLiteral("rectangular");
    case WindowKind::Hann:
        return QStringLiteral("hann");
    case WindowKind::Hamming:
        return QStringLiteral("hamming");
    case WindowKind::BlackmanHarris:
        return QStringLiteral("blackman-harris");
    case WindowKind::FlatTop:
        return QStringLiteral("flat-top");
    }
    return {};
}

bool windowFromKey(const QString &key, WindowKind *kind)
{
    // Searching through windowKey() keeps both directions in agreement. The cast relies on the
    // enumerators running from 0 without gaps. On an unknown key `*kind` is left untouched, so a
    // default set by the caller survives.
    for (int i = 0; i < kWindowKindCount; ++i) {
        if (windowKey(WindowKind(i)) == key) {
            *kind = WindowKind(i);
            return true;
        }
    }
    return false;
}

std::vector<double> windowCoefficients(WindowKind kind, int size)
{
    const std::array<double, 5> a = cosineTerms(kind);
    // A size of zero or less gives an empty vector, and the loop with its division by `size` never
    // runs.
    std::vector<double> w(std::size_t(std::max(size, 0)));
    for (int n = 0; n < size; ++n) {
        // Dividing by `size`, not `size - 1`, makes the window periodic: Hann with 4 points gives
        // 0, 0.5, 1, 0.5, and the next 0 belongs to the following period.
        const double x = 2 * kPi * n / size;
        w[std::size_t(n)] = a[0] - a[1] * std::cos(x) + a[2] * std::cos(2 * x) -
                            a[3] * std::cos(3 * x) + a[4] * std::cos(4 * x);
    }
    return w;
}

int mainLobeHalfWidth(WindowKind kind)
{
    // The width equals the number of non-zero terms in cosineTerms(), as each cosine widens the
    // main lobe by one bin on either side.
    switch (kind) {
    case WindowKind::Rectangular:
        return 1;
    case WindowKind::Hann:
    case WindowKind::Hamming:
        return 2;
    case WindowKind::BlackmanHarris:
        return 4;
    case WindowKind::FlatTop:
        return 5;
    }
    return 1;
}

int toneHalfWidth(WindowKind kind)
{
    // No entry may be smaller than mainLobeHalfWidth() gives, or part of the main lobe would be
    // lost. A half width of 5 covers 11 bins, the centre included.
    switch (kind) {
    case WindowKind::Rectangular:
        return 1;
    case WindowKind::Hamming:
        return 2;
    case WindowKind::Hann:
    case WindowKind::BlackmanHarris:
        return 5;
    case WindowKind::FlatTop:
        return 6;
    }
    return 1;
}

double equivalentNoiseBandwidth(const std::vector<double> &coefficients)
{
    double sum = 0;
    double squares = 0;
    for (double w : coefficients) {
        sum += w;
        squares += w * w;
    }
    // For the 4-point Hann window the sum is 2 and the squares add up to 1.5, so the result is 4 *
    // 1.5 / 4 = 1.5 bins. A zero sum, as from an empty vector, gives 0 instead of a division by
    // zero.
    return sum == 0 ? 0 : double(coefficients.size()) * squares / (sum * sum);
}

QString windowDisplayName(WindowKind kind)
{
    return QCoreApplication::translate("WindowFunction", windowName(kind).toUtf8().constData());
}

} // namespace Analysis
