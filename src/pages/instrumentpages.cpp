// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "pages/instrumentpages.h"

#include "instrument/screenheader.h"
#include "instrument/settingqueries.h"
#include "pages/pagefollower.h"
#include "pages/settingsreadback.h"
#include "pages/slidersteps.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLCDNumber>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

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

// A widget of the window's form by its object name; a form without it is a fault of the
// program, found on its first start.
template <typename T> T *formWidget(const QWidget &form, const char *name)
{
    T *widget = form.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("the window's form has no %s named %s", T::staticMetaObject.className(), name);
    return widget;
}

} // namespace

void bindInstrumentPages(PageFollower &pages, SettingsReadBack &readBack, const QWidget &form)
{
    using F = PageFollower;
    const auto button = [&form](const char *name) { return formWidget<QPushButton>(form, name); };
    const auto list = [&form](const char *name) { return formWidget<QComboBox>(form, name); };
    const auto slider = [&form](const char *name) { return formWidget<QSlider>(form, name); };
    const auto number = [&form](const char *name) {
        return formWidget<QDoubleSpinBox>(form, name);
    };
    const auto lcd = [&form](const char *name) { return formWidget<QLCDNumber>(form, name); };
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

    // Each APPLY as a screen reader names it: the page (or channel) it sends; PageFollower adds
    // the count of changes waiting.
    button("btnApplyVertCh1")->setAccessibleName(PageFollower::tr("CH1 APPLY"));
    button("btnApplyVertCh2")->setAccessibleName(PageFollower::tr("CH2 APPLY"));
    button("btnApplyHoriz")->setAccessibleName(PageFollower::tr("Horizontal APPLY"));
    button("btnTriggerApply")->setAccessibleName(PageFollower::tr("Trigger APPLY"));
    button("btnGenApply")->setAccessibleName(PageFollower::tr("Generator APPLY"));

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
    channel(button("btnApplyVertCh1"), list("cbCh1On"), list("cbCh1Coupling"), list("cbCH1Probe"),
            list("cbCh1Scale"), slider("sldCh1Offset"), lcd("lcdCh1Offset"),
            button("btnCh1OffsetZero"), list("cbCh1Inverse"), &ScreenHeader::ch1Disp,
            &ScreenHeader::ch1Coupling, &ScreenHeader::ch1Scale, Ch1Probe);
    channel(button("btnApplyVertCh2"), list("cbCh2On"), list("cbCh2Coupling"), list("cbCH2Probe"),
            list("cbCh2Scale"), slider("sldCh2Offset"), lcd("lcdCh2Offset"),
            button("btnCh2OffsetZero"), list("cbCh2Inverse"), &ScreenHeader::ch2Disp,
            &ScreenHeader::ch2Coupling, &ScreenHeader::ch2Scale, Ch2Probe);

    pages.follow(button("btnApplyHoriz"), list("cbHorScale"),
                 F::perDivision(list("cbHorScale"), &ScreenHeader::scale, true));
    pages.follow(button("btnApplyHoriz"), slider("sldHorOffset"),
                 F::negatedOffset(slider("sldHorOffset"), kHorizontalOffsetSteps));

    pages.follow(button("btnTriggerApply"), list("cbTrigSource"),
                 F::word(list("cbTrigSource"), &ScreenHeader::triggerChannel));
    pages.follow(button("btnTriggerApply"), list("cbTrigCoupling"),
                 F::word(list("cbTrigCoupling"), &ScreenHeader::triggerCoupling));
    readList(button("btnTriggerApply"), list("cbTrigMode"), TriggerSweep);
    pages.follow(button("btnTriggerApply"), list("cbTrigSlope"),
                 F::word(list("cbTrigSlope"), &ScreenHeader::triggerEdge));
    pages.follow(
        button("btnTriggerApply"), slider("slTriggerLevel"),
        F::volts(slider("slTriggerLevel"), &ScreenHeader::triggerLevel, kTriggerLevelSteps));

    // In the order the generator's APPLY sends them; the output last, as it goes out.
    readList(button("btnGenApply"), list("cbGenFunction"), GeneratorFunction);
    readNumber(button("btnGenApply"), number("sbAmplitude"), GeneratorAmplitude);
    readNumber(button("btnGenApply"), number("sbGenFreq"), GeneratorFrequency);
    readNumber(button("btnGenApply"), number("sbGenOffset"), GeneratorOffset);
    readNumber(button("btnGenApply"), number("sbGenPWidth"), GeneratorWidth);
    readList(button("btnGenApply"), list("cbGenActive"), GeneratorOutput);
}

std::optional<double> instrumentChannelOffset(const PageFollower &pages, const QWidget &form,
                                              int channel)
{
    const QSlider *slider =
        formWidget<QSlider>(form, channel == 1 ? "sldCh1Offset" : "sldCh2Offset");
    if (!pages.showsInstrument(slider))
        return std::nullopt;
    return slider->value() / kChannelOffsetSteps;
}
