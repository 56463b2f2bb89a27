// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "pages/instrumentpages.h"

#include "instrument/screenheader.h"
#include "pages/pagefollower.h"
#include "pages/slidersteps.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include <initializer_list>

using SliderSteps::kHorizontalOffsetSteps;
using SliderSteps::kTriggerLevelSteps;

namespace {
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

void bindInstrumentPages(PageFollower &pages, const QWidget &form)
{
    using F = PageFollower;
    const auto button = [&form](const char *name) { return formWidget<QPushButton>(form, name); };
    const auto list = [&form](const char *name) { return formWidget<QComboBox>(form, name); };
    const auto slider = [&form](const char *name) { return formWidget<QSlider>(form, name); };
    const auto field = [&form](const char *name) { return formWidget<QWidget>(form, name); };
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
    channel(button("btnApplyVertCh1"), list("cbCh1On"), list("cbCh1Coupling"), list("cbCH1Probe"),
            list("cbCh1Scale"), slider("sldCh1Offset"), list("cbCh1Inverse"),
            &ScreenHeader::ch1Disp, &ScreenHeader::ch1Coupling, &ScreenHeader::ch1Scale);
    channel(button("btnApplyVertCh2"), list("cbCh2On"), list("cbCh2Coupling"), list("cbCH2Probe"),
            list("cbCh2Scale"), slider("sldCh2Offset"), list("cbCh2Inverse"),
            &ScreenHeader::ch2Disp, &ScreenHeader::ch2Coupling, &ScreenHeader::ch2Scale);

    pages.follow(button("btnApplyHoriz"), list("cbHorScale"),
                 F::perDivision(list("cbHorScale"), &ScreenHeader::scale, true));
    pages.follow(button("btnApplyHoriz"), slider("sldHorOffset"),
                 F::negatedOffset(slider("sldHorOffset"), kHorizontalOffsetSteps));

    pages.follow(button("btnTriggerApply"), list("cbTrigSource"),
                 F::word(list("cbTrigSource"), &ScreenHeader::triggerChannel));
    pages.follow(button("btnTriggerApply"), list("cbTrigCoupling"),
                 F::word(list("cbTrigCoupling"), &ScreenHeader::triggerCoupling));
    pages.keep(button("btnTriggerApply"), list("cbTrigMode"));
    pages.follow(button("btnTriggerApply"), list("cbTrigSlope"),
                 F::word(list("cbTrigSlope"), &ScreenHeader::triggerEdge));
    pages.follow(
        button("btnTriggerApply"), slider("slTriggerLevel"),
        F::volts(slider("slTriggerLevel"), &ScreenHeader::triggerLevel, kTriggerLevelSteps));

    for (QWidget *kept : std::initializer_list<QWidget *>{
             field("cbGenActive"), field("cbGenFunction"), field("sbAmplitude"), field("sbGenFreq"),
             field("sbGenOffset"), field("sbGenPWidth")})
        pages.keep(button("btnGenApply"), kept);
}
