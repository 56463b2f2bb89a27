// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "pages/instrumentpages.h"

#include "pages/pagefollower.h"

#include <QAbstractButton>
#include <QLCDNumber>
#include <QPushButton>
#include <QWidget>

namespace {

using SettingTable::Page;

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

const char *applyButtonName(Page page)
{
    switch (page) {
    case Page::Ch1:
        return "btnApplyVertCh1";
    case Page::Ch2:
        return "btnApplyVertCh2";
    case Page::Horizontal:
        return "btnApplyHoriz";
    case Page::Trigger:
        return "btnTriggerApply";
    case Page::Generator:
        break;
    }
    return "btnGenApply";
}

void bindInstrumentPages(PageFollower &pages, const QWidget &form)
{
    for (const SettingTable::Row &row : SettingTable::rows()) {
        pages.bind(row, formWidget<QWidget>(form, row.widget),
                   row.readout ? formWidget<QLCDNumber>(form, row.readout) : nullptr,
                   row.centre ? formWidget<QAbstractButton>(form, row.centre) : nullptr);
    }
    // Each APPLY as a screen reader names it: the page (or channel) it sends; the follower
    // adds the count of changes waiting.
    const auto apply = [&form](Page page) {
        return formWidget<QPushButton>(form, applyButtonName(page));
    };
    pages.bindApply(Page::Ch1, apply(Page::Ch1), PageFollower::tr("CH1 APPLY"));
    pages.bindApply(Page::Ch2, apply(Page::Ch2), PageFollower::tr("CH2 APPLY"));
    pages.bindApply(Page::Horizontal, apply(Page::Horizontal),
                    PageFollower::tr("Horizontal APPLY"));
    pages.bindApply(Page::Trigger, apply(Page::Trigger), PageFollower::tr("Trigger APPLY"));
    pages.bindApply(Page::Generator, apply(Page::Generator), PageFollower::tr("Generator APPLY"));
}
