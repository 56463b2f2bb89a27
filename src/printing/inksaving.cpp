// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "printing/inksaving.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A pixel with less colour than this (the largest channel minus the smallest) is grey: the
// screen, its blue-grey frame, the graticule and the white texts.
constexpr int kGreyChroma = 48;
// Greys darker than this are the screen and its frame (the frame's blue-grey is about 65).
constexpr int kDarkestMark = 76;
// Greys this light or lighter are texts, printed black.
constexpr int kTextLevel = 230;
// The graticule's grey on paper: its faintest dots this light, its brightest marks darker.
constexpr int kGraticuleLight = 170;
constexpr int kGraticuleDark = 100;

// The inks of the screen's bright colours.
struct Ink
{
    int hue; // QColor's hue of the screen colour, 0..359
    QRgb paper;
};
constexpr Ink kInks[] = {
    {60, qRgb(176, 112, 0)}, // yellow (CH1): dark amber
    {180, qRgb(0, 90, 200)}, // cyan (CH2): blue
    {120, qRgb(0, 128, 0)},  // green: dark green
    {0, qRgb(200, 0, 0)},    // red: a darker red
};

int hueDistance(int a, int b)
{
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

int mix(int paper, int ink, double share)
{
    return int(paper + (ink - paper) * share + 0.5);
}

QRgb onWhite(QRgb ink, double share)
{
    return qRgb(mix(255, qRed(ink), share), mix(255, qGreen(ink), share),
                mix(255, qBlue(ink), share));
}

} // namespace

QRgb InkSaving::paperPixel(QRgb screen)
{
    const int r = qRed(screen);
    const int g = qGreen(screen);
    const int b = qBlue(screen);
    const int high = std::max({r, g, b});
    const int chroma = high - std::min({r, g, b});

    if (chroma < kGreyChroma) {
        const int level = qGray(screen);
        if (level < kDarkestMark)
            return qRgb(255, 255, 255);
        if (level >= kTextLevel)
            return qRgb(0, 0, 0);
        const int grey = kGraticuleLight - (level - kDarkestMark) *
                                               (kGraticuleLight - kGraticuleDark) /
                                               (kTextLevel - kDarkestMark);
        return qRgb(grey, grey, grey);
    }

    // A colour: the nearest ink by hue, as much of it as the pixel has colour (an
    // anti-aliased edge over the dark screen has less).
    const int hue = QColor(screen).hsvHue();
    const Ink *nearest = &kInks[0];
    for (const Ink &ink : kInks) {
        if (hueDistance(hue, ink.hue) < hueDistance(hue, nearest->hue))
            nearest = &ink;
    }
    // Any other colour keeps its hue, darkened.
    QRgb ink = nearest->paper;
    if (hueDistance(hue, nearest->hue) > 30)
        ink = QColor::fromHsv(hue, 255, 160).rgb();
    return onWhite(ink, std::min(1.0, double(chroma) / 255.0));
}

QImage InkSaving::paperImage(const QImage &screen)
{
    QImage image = screen.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = paperPixel(line[x]);
    }
    return image;
}
