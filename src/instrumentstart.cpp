// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "instrumentstart.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace InstrumentStart {

std::unique_ptr<InstrumentLink> openOrSayNoScope()
{
    auto link = std::make_unique<InstrumentLink>();
    if (link->open())
        return link;
    // The texts keep the window's translation context: the box was the window's first.
    QMessageBox::warning(nullptr, QCoreApplication::translate("MainWindow", "No Scope"),
                         QCoreApplication::translate("MainWindow",
                                                     "No Scope connected\n"
                                                     "Connect Scope and configure as HID-Device\n"
                                                     "run install.sh as root if you're on Linux\n"
                                                     "Install Driver if you're on Windows"),
                         QMessageBox::Ok);
    return nullptr;
}

} // namespace InstrumentStart
