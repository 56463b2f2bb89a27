// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "pages/instrumentpages.h"
#include "ui_mainwindow.h"

#include "instrument/screenheader.h"
#include "instrument/settingqueries.h"
#include "pages/pagefollower.h"
#include "pages/settingsreadback.h"
#include "pages/slidersteps.h"

using SliderSteps::kChannelOffsetSteps;
using SliderSteps::kHorizontalOffsetSteps;
using SliderSteps::kTriggerLevelSteps;

namespace {

// The order of SettingQueries::all().
enum ReadBackQuery {
    Ch1Probe,
    Ch1Offset,
    Ch1Inverse,
    Ch2Probe,
    Ch2Offset,
    Ch2Inverse,
    TriggerSweep,
    GeneratorFunction,
    GeneratorAmplitude,
    GeneratorFrequency,
    GeneratorOffset,
    GeneratorWidth,
    GeneratorOutput,
};

const QByteArray &query(ReadBackQuery which)
{
    return SettingQueries::all().at(which);
}

} // namespace

void bindInstrumentPages(PageFollower &pages, SettingsReadBack &readBack, const Ui::MainWindow &ui)
{
    using F = PageFollower;
    const auto readList = [&](QPushButton *apply, QComboBox *field, ReadBackQuery which) {
        pages.readBack(apply, field, F::wordAnswer(field));
        readBack.bind(query(which), field);
    };
    const auto readNumber = [&](QPushButton *apply, QDoubleSpinBox *field, ReadBackQuery which) {
        pages.readBack(apply, field, F::numberAnswer(field));
        readBack.bind(query(which), field);
    };
    // The channel offset is in divisions. While it is unknown its seven-segment read-out,
    // which has no "?" to draw, shows the dashes of a missing reading, and its tooltip says why.
    const auto readOffset = [&](QPushButton *apply, QSlider *field, QLCDNumber *readout,
                                QPushButton *centre, ReadBackQuery which) {
        const QString formTip = readout->toolTip();
        const auto show = [field, readout, formTip](bool known) {
            if (known) {
                readout->display(field->value() / kChannelOffsetSteps);
                readout->setToolTip(formTip);
            } else {
                readout->display(QStringLiteral("--"));
                readout->setToolTip(formTip + QLatin1Char('\n') +
                                    PageFollower::tr("? - the instrument has not reported this "
                                                     "offset."));
            }
        };
        pages.readBack(apply, field, F::sliderAnswer(field, kChannelOffsetSteps), show, centre);
        readBack.bind(query(which), field);
    };

    const auto channel = [&](QPushButton *apply, QComboBox *display, QComboBox *coupling,
                             QComboBox *probe, QComboBox *scale, QSlider *offset,
                             QLCDNumber *offsetReadout, QPushButton *offsetCentre,
                             QComboBox *inverse, QString ScreenHeader::*displayText,
                             QString ScreenHeader::*couplingText, QString ScreenHeader::*scaleText,
                             ReadBackQuery first) {
        pages.follow(apply, display, F::word(display, displayText));
        pages.follow(apply, coupling, F::word(coupling, couplingText));
        readList(apply, probe, first);
        pages.follow(apply, scale, F::perDivision(scale, scaleText, false));
        readOffset(apply, offset, offsetReadout, offsetCentre, ReadBackQuery(first + 1));
        readList(apply, inverse, ReadBackQuery(first + 2));
    };
    channel(ui.btnApplyVertCh1, ui.cbCh1On, ui.cbCh1Coupling, ui.cbCH1Probe, ui.cbCh1Scale,
            ui.sldCh1Offset, ui.lcdCh1Offset, ui.btnCh1OffsetZero, ui.cbCh1Inverse,
            &ScreenHeader::ch1Disp, &ScreenHeader::ch1Coupling, &ScreenHeader::ch1Scale, Ch1Probe);
    channel(ui.btnApplyVertCh2, ui.cbCh2On, ui.cbCh2Coupling, ui.cbCH2Probe, ui.cbCh2Scale,
            ui.sldCh2Offset, ui.lcdCh2Offset, ui.btnCh2OffsetZero, ui.cbCh2Inverse,
            &ScreenHeader::ch2Disp, &ScreenHeader::ch2Coupling, &ScreenHeader::ch2Scale, Ch2Probe);

    pages.follow(ui.btnApplyHoriz, ui.cbHorScale,
                 F::perDivision(ui.cbHorScale, &ScreenHeader::scale, true));
    pages.follow(ui.btnApplyHoriz, ui.sldHorOffset,
                 F::negatedOffset(ui.sldHorOffset, kHorizontalOffsetSteps));

    pages.follow(ui.btnTriggerApply, ui.cbTrigSource,
                 F::word(ui.cbTrigSource, &ScreenHeader::triggerChannel));
    pages.follow(ui.btnTriggerApply, ui.cbTrigCoupling,
                 F::word(ui.cbTrigCoupling, &ScreenHeader::triggerCoupling));
    readList(ui.btnTriggerApply, ui.cbTrigMode, TriggerSweep);
    pages.follow(ui.btnTriggerApply, ui.cbTrigSlope,
                 F::word(ui.cbTrigSlope, &ScreenHeader::triggerEdge));
    pages.follow(ui.btnTriggerApply, ui.slTriggerLevel,
                 F::volts(ui.slTriggerLevel, &ScreenHeader::triggerLevel, kTriggerLevelSteps));

    // In the order the generator's APPLY sends them; the output last, as it goes out.
    readList(ui.btnGenApply, ui.cbGenFunction, GeneratorFunction);
    readNumber(ui.btnGenApply, ui.sbAmplitude, GeneratorAmplitude);
    readNumber(ui.btnGenApply, ui.sbGenFreq, GeneratorFrequency);
    readNumber(ui.btnGenApply, ui.sbGenOffset, GeneratorOffset);
    readNumber(ui.btnGenApply, ui.sbGenPWidth, GeneratorWidth);
    readList(ui.btnGenApply, ui.cbGenActive, GeneratorOutput);
}
