// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/analysistools.h"

#include "access/accessiblenames.h"

#include "analysis/mathchannelsetting.h"
#include "analysis/mathtraceoverlay.h"
#include "analysis/spectrumwindow.h"
#include "analysis/xywindow.h"
#include "refresh/livenesswatch.h"
#include "refresh/refreshscheduler.h"
#include "settings/settings.h"
#include "settings/windowgeometrykeeper.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPushButton>

using namespace Analysis;

AnalysisTools::AnalysisTools(RefreshFeed *feed, QWidget *window, QWidget *display,
                             QPushButton *spectrumButton)
    : QObject(window), m_feed(feed), m_window(window)
{
    m_math = new MathChannelSetting(this);
    m_math->restore();
    new MathTraceOverlay(m_feed, m_math, display);

    m_spectrumAction = new QAction(tr("Spectrum..."), this);
    m_spectrumAction->setObjectName(QStringLiteral("actionSpectrum"));
    m_spectrumAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    window->addAction(m_spectrumAction); // the shortcut works anywhere in the window
    connect(m_spectrumAction, &QAction::triggered, this, &AnalysisTools::openSpectrum);
    if (spectrumButton)
        connect(spectrumButton, &QPushButton::clicked, this, &AnalysisTools::openSpectrum);

    m_xyAction = new QAction(tr("XY..."), this);
    m_xyAction->setObjectName(QStringLiteral("actionXy"));
    m_xyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X));
    window->addAction(m_xyAction);
    connect(m_xyAction, &QAction::triggered, this, &AnalysisTools::openXy);

    // The math channel: one of its operations, or off.
    auto *menu = new QMenu(tr("Math Channel"), window);
    auto *group = new QActionGroup(menu);
    for (int m = 0; m < kMathOperationCount; ++m) {
        QAction *choice = menu->addAction(mathDisplayName(MathOperation(m)));
        choice->setCheckable(true);
        choice->setChecked(MathOperation(m) == m_math->operation());
        group->addAction(choice);
        connect(choice, &QAction::triggered, this,
                [this, m] { m_math->setOperation(MathOperation(m)); });
    }
    connect(m_math, &MathChannelSetting::changed, menu,
            [this, group] { group->actions().at(int(m_math->operation()))->setChecked(true); });
    m_mathMenuAction = menu->menuAction();
}

void AnalysisTools::drawMathOver(QWidget *screen)
{
    new MathTraceOverlay(m_feed, m_math, screen);
}

QList<QAction *> AnalysisTools::menuEntries() const
{
    return {m_spectrumAction, m_xyAction, m_mathMenuAction};
}

void AnalysisTools::openSpectrum()
{
    if (!m_spectrum) {
        m_spectrum = new SpectrumWindow(m_feed, m_math, m_window);
        m_spectrum->setOffsetSource(m_offsets);
        new WindowGeometryKeeper(m_spectrum, Settings::spectrumWindowGroup());
        AccessibleNames::nameControls(m_spectrum);
    }
    m_spectrum->open();
}

void AnalysisTools::setOffsetSource(std::function<std::optional<double>(int channel)> source)
{
    m_offsets = std::move(source);
    if (m_spectrum)
        m_spectrum->setOffsetSource(m_offsets);
}

void AnalysisTools::openXy()
{
    if (!m_xy) {
        // The main window's liveness watch and refresh pace mark a picture that is not live.
        m_xy = new XyWindow(m_feed, m_window->findChild<LivenessWatch *>(),
                            m_window->findChild<RefreshScheduler *>(), m_window);
        new WindowGeometryKeeper(m_xy, Settings::xyWindowGroup());
        AccessibleNames::nameControls(m_xy);
    }
    m_xy->open();
}

std::vector<ExtraCsvColumn> AnalysisTools::csvColumns(const CycleSnapshot &snapshot) const
{
    if (!m_math->isOn())
        return {};
    const ScreenHeader &h = snapshot.header;
    const Trace math =
        mathTrace(m_math->operation(), channelTrace(snapshot.data1, h.ch1Disp, h.ch1Scale),
                  channelTrace(snapshot.data2, h.ch2Disp, h.ch2Scale), m_math->perDivision());
    ExtraCsvColumn column;
    const bool squared = math.unit != QLatin1String("V");
    column.name = squared ? QStringLiteral("math_V2") : QStringLiteral("math_V");
    const QString what = mathName(m_math->operation());
    if (!math.valid()) {
        column.comment =
            QStringLiteral("empty: the math channel %1 is off (%2)").arg(what, math.reason);
        return {column};
    }
    column.comment =
        QStringLiteral("%1 in %2, sample by sample from ch1_V and ch2_V%3")
            .arg(what, squared ? QStringLiteral("V^2") : QStringLiteral("V"),
                 math.positionIncluded ? QStringLiteral(" (the channels' positions included)")
                                       : QString());
    column.values.assign(math.values.begin(), math.values.end());
    return {column};
}

std::optional<Measure::NamedMeasurements>
AnalysisTools::mathMeasurements(const CycleSnapshot &snapshot) const
{
    if (!m_math->isOn())
        return std::nullopt;
    const ScreenHeader &h = snapshot.header;
    // As CH1's and CH2's own measurements: with the channels' positions in the values.
    const Trace math =
        mathTrace(m_math->operation(), channelTrace(snapshot.data1, h.ch1Disp, h.ch1Scale),
                  channelTrace(snapshot.data2, h.ch2Disp, h.ch2Scale), m_math->perDivision());
    const bool squared = math.unit != QLatin1String("V");
    const Measure::Unit unit = squared ? Measure::Unit::VoltSquared : Measure::Unit::Volt;
    Measure::NamedMeasurements named;
    named.name = tr("Math %1").arg(mathDisplayName(m_math->operation()));
    named.basis = mathKey(m_math->operation()) + QLatin1Char(' ') +
                  QString::number(math.perDivision, 'g', 17);
    if (!math.valid()) {
        // Off with the reason ("CH2: channel off"), in every cell.
        named.values = Measure::measureValues({}, 1.0, unit, false, h.scale);
        named.values.displayed = false;
        for (Measure::Measurement &m : named.values.values)
            m.reason = reasonDisplayText(math.reason);
        return named;
    }
    named.values =
        Measure::measureValues(math.values, math.perDivision, unit, math.clipped, h.scale);
    return named;
}

std::optional<CursorTrace> AnalysisTools::mathCursorTrace(const CycleSnapshot &snapshot) const
{
    if (!m_math->isOn())
        return std::nullopt;
    const ScreenHeader &h = snapshot.header;
    // With the channels' positions in the values, as the channels' own readout.
    const Trace math =
        mathTrace(m_math->operation(), channelTrace(snapshot.data1, h.ch1Disp, h.ch1Scale),
                  channelTrace(snapshot.data2, h.ch2Disp, h.ch2Scale), m_math->perDivision());
    CursorTrace trace;
    trace.name = tr("Math %1").arg(mathDisplayName(m_math->operation()));
    trace.unit = math.unit != QLatin1String("V") ? Measure::Unit::VoltSquared : Measure::Unit::Volt;
    if (!math.valid())
        trace.reason = reasonDisplayText(math.reason);
    else
        trace.values = math.values;
    return trace;
}
