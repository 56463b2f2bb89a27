// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "pages/instrumentpages.h"
#include "ui_mainwindow.h"

#include "instrument/screenheader.h"
#include "pages/pagefollower.h"
#include "pages/slidersteps.h"

#include <initializer_list>

using SliderSteps::kHorizontalOffsetSteps;
using SliderSteps::kTriggerLevelSteps;

void bindInstrumentPages(PageFollower &pages, const Ui::MainWindow &ui)
{
    using F = PageFollower;
    const auto channel = [&pages](QPushButton *apply, QComboBox *display, QComboBox *coupling,
                                  QComboBox *probe, QComboBox *scale, QSlider *offset,
                                  QComboBox *inverse, QString ScreenHeader::*displayText,
                                  QString ScreenHeader::*couplingText,
                                  QString ScreenHeader::*scaleText) {
        pages.follow(apply, display, F::word(display, displayText));
        pages.follow(apply, coupling, F::word(coupling, couplingText));
        pages.keep(apply, probe);
        pages.follow(apply, scale, F::perDivision(scale, scaleText, false));
        pages.keep(apply, offset);
        pages.keep(apply, inverse);
    };
    channel(ui.btnApplyVertCh1, ui.cbCh1On, ui.cbCh1Coupling, ui.cbCH1Probe, ui.cbCh1Scale,
            ui.sldCh1Offset, ui.cbCh1Inverse, &ScreenHeader::ch1Disp, &ScreenHeader::ch1Coupling,
            &ScreenHeader::ch1Scale);
    channel(ui.btnApplyVertCh2, ui.cbCh2On, ui.cbCh2Coupling, ui.cbCH2Probe, ui.cbCh2Scale,
            ui.sldCh2Offset, ui.cbCh2Inverse, &ScreenHeader::ch2Disp, &ScreenHeader::ch2Coupling,
            &ScreenHeader::ch2Scale);

    pages.follow(ui.btnApplyHoriz, ui.cbHorScale,
                 F::perDivision(ui.cbHorScale, &ScreenHeader::scale, true));
    pages.follow(ui.btnApplyHoriz, ui.sldHorOffset,
                 F::negatedOffset(ui.sldHorOffset, kHorizontalOffsetSteps));

    pages.follow(ui.btnTriggerApply, ui.cbTrigSource,
                 F::word(ui.cbTrigSource, &ScreenHeader::triggerChannel));
    pages.follow(ui.btnTriggerApply, ui.cbTrigCoupling,
                 F::word(ui.cbTrigCoupling, &ScreenHeader::triggerCoupling));
    pages.keep(ui.btnTriggerApply, ui.cbTrigMode);
    pages.follow(ui.btnTriggerApply, ui.cbTrigSlope,
                 F::word(ui.cbTrigSlope, &ScreenHeader::triggerEdge));
    pages.follow(ui.btnTriggerApply, ui.slTriggerLevel,
                 F::volts(ui.slTriggerLevel, &ScreenHeader::triggerLevel, kTriggerLevelSteps));

    for (QWidget *field :
         std::initializer_list<QWidget *>{ui.cbGenActive, ui.cbGenFunction, ui.sbAmplitude,
                                          ui.sbGenFreq, ui.sbGenOffset, ui.sbGenPWidth})
        pages.keep(ui.btnGenApply, field);
}
