// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "analysis/referencetraces.h"

#include "analysis/referencecsv.h"
#include "analysis/referencetraceoverlay.h"
#include "refresh/refreshfeed.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QMessageBox>

#include <cstdio>

namespace {

// The slot and channel chosen in a small dialog; none when cancelled.
struct Choice
{
    ReferenceTraces::Slot slot;
    int source;
};

std::optional<Choice> choose(QWidget *parent, const QString &title, bool offerBoth)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("referenceDialog"));
    dialog.setWindowTitle(title);
    auto *form = new QFormLayout(&dialog);
    auto *slot = new QComboBox(&dialog);
    slot->setObjectName(QStringLiteral("cbReferenceSlot"));
    slot->addItems({ReferenceTraces::tr("Reference A"), ReferenceTraces::tr("Reference B")});
    auto *channel = new QComboBox(&dialog);
    channel->setObjectName(QStringLiteral("cbReferenceChannel"));
    channel->addItem(QStringLiteral("CH1"), int(ReferenceTraces::Ch1));
    channel->addItem(QStringLiteral("CH2"), int(ReferenceTraces::Ch2));
    if (offerBoth)
        channel->addItem(ReferenceTraces::tr("CH1 into A, CH2 into B"), int(ReferenceTraces::Both));
    QObject::connect(channel, &QComboBox::currentIndexChanged, slot,
                     [slot, channel] { slot->setEnabled(channel->currentIndex() < 2); });
    form->addRow(ReferenceTraces::tr("Channel:"), channel);
    form->addRow(ReferenceTraces::tr("Into:"), slot);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Choice{ReferenceTraces::Slot(slot->currentIndex()), channel->currentData().toInt()};
}

} // namespace

ReferenceTraces::ReferenceTraces(RefreshFeed *feed, QWidget *window, QWidget *display,
                                 const QString &storePath)
    : QObject(window), m_feed(feed), m_window(window), m_storePath(storePath)
{
    QString why;
    m_slots = ReferenceStore::load(m_storePath, &why);
    if (!why.isEmpty())
        std::fputs(qPrintable(QStringLiteral("larkvane: the references in %1 are ignored: %2\n")
                                  .arg(m_storePath, why)),
                   stderr);

    m_saveAction = new QAction(tr("Save as Reference..."), this);
    m_saveAction->setObjectName(QStringLiteral("actionSaveReference"));
    m_saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    window->addAction(m_saveAction); // the shortcut works anywhere in the window
    connect(m_saveAction, &QAction::triggered, this, &ReferenceTraces::askAndSave);

    m_loadAction = new QAction(tr("Load Reference..."), this);
    m_loadAction->setObjectName(QStringLiteral("actionLoadReference"));
    connect(m_loadAction, &QAction::triggered, this, &ReferenceTraces::askAndLoad);

    const QString showTexts[2] = {tr("Show Reference A"), tr("Show Reference B")};
    for (const Slot slot : {A, B}) {
        QAction *show = new QAction(showTexts[slot], this);
        show->setObjectName(slot == A ? QStringLiteral("actionShowReferenceA")
                                      : QStringLiteral("actionShowReferenceB"));
        show->setCheckable(true);
        show->setChecked(m_slots[slot].shown);
        connect(show, &QAction::toggled, this, [this, slot](bool on) { setShown(slot, on); });
        m_showActions[slot] = show;
    }
    drawOver(display);
}

QList<QAction *> ReferenceTraces::menuEntries() const
{
    return {m_saveAction, m_loadAction, m_showActions[A], m_showActions[B]};
}

void ReferenceTraces::drawOver(QWidget *screen)
{
    new ReferenceTraceOverlay(this, screen);
}

const std::optional<Analysis::ReferenceTrace> &ReferenceTraces::reference(Slot slot) const
{
    return m_slots[slot].reference;
}

bool ReferenceTraces::isShown(Slot slot) const
{
    return m_slots[slot].shown;
}

void ReferenceTraces::setShown(Slot slot, bool shown)
{
    if (m_slots[slot].shown == shown)
        return;
    m_slots[slot].shown = shown;
    m_showActions[slot]->setChecked(shown);
    keep();
    emit changed();
}

bool ReferenceTraces::saveFromShown(Slot slot, Source source, QString *why)
{
    const std::optional<CycleSnapshot> &last = m_feed->last();
    if (!last) {
        if (why)
            *why = tr("There is no refresh to save yet.");
        return false;
    }
    const QList<std::pair<Slot, int>> copies =
        source == Both ? QList<std::pair<Slot, int>>{{A, 1}, {B, 2}}
                       : QList<std::pair<Slot, int>>{{slot, int(source)}};
    // Both or neither: half a pair would leave the other slot showing something older.
    std::vector<std::pair<Slot, Analysis::ReferenceTrace>> made;
    for (const auto &[into, channel] : copies) {
        QString reason;
        std::optional<Analysis::ReferenceTrace> reference = Analysis::referenceFromSnapshot(
            *last, channel, into == A ? QStringLiteral("A") : QStringLiteral("B"), &reason);
        if (!reference) {
            if (why)
                *why = QStringLiteral("CH%1: %2").arg(channel).arg(reason);
            return false;
        }
        made.emplace_back(into, std::move(*reference));
    }
    for (auto &[into, reference] : made)
        put(into, std::move(reference));
    return true;
}

bool ReferenceTraces::loadCsv(Slot slot, int channel, const QString &path, QString *why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = file.errorString();
        return false;
    }
    if (file.size() > ReferenceCsv::kMaxFileSize) {
        if (why)
            *why = tr("The file is larger than %1 MB.").arg(ReferenceCsv::kMaxFileSize >> 20);
        return false;
    }
    std::optional<Analysis::ReferenceTrace> reference =
        ReferenceCsv::read(file.read(ReferenceCsv::kMaxFileSize + 1), channel,
                           slot == A ? QStringLiteral("A") : QStringLiteral("B"), why);
    if (!reference)
        return false;
    put(slot, std::move(*reference));
    return true;
}

void ReferenceTraces::put(Slot slot, Analysis::ReferenceTrace reference)
{
    m_slots[slot].reference = std::move(reference);
    // A reference just taken is meant to be seen.
    m_slots[slot].shown = true;
    m_showActions[slot]->setChecked(true);
    keep();
    emit changed();
}

void ReferenceTraces::keep()
{
    QString why;
    if (!ReferenceStore::save(m_storePath, m_slots, &why))
        std::fputs(qPrintable(QStringLiteral("larkvane: the references could not be kept in "
                                             "%1: %2\n")
                                  .arg(m_storePath, why)),
                   stderr);
}

void ReferenceTraces::askAndSave()
{
    const std::optional<Choice> choice = choose(m_window, tr("Save as Reference"), true);
    if (!choice)
        return;
    QString why;
    if (!saveFromShown(choice->slot, Source(choice->source), &why))
        QMessageBox::warning(m_window, tr("Save as Reference"),
                             tr("Nothing was saved: %1").arg(why));
}

void ReferenceTraces::askAndLoad()
{
    const QString path = QFileDialog::getOpenFileName(
        m_window, tr("Load Reference"), Settings::lastFolder(Settings::Keys::Folders::csv()),
        tr("Waveform CSV (*.csv)"));
    if (path.isEmpty())
        return;
    const std::optional<Choice> choice = choose(m_window, tr("Load Reference"), false);
    if (!choice)
        return;
    QString why;
    if (!loadCsv(choice->slot, choice->source, path, &why))
        QMessageBox::warning(m_window, tr("Load Reference"),
                             tr("%1 was not loaded: %2").arg(QFileInfo(path).fileName(), why));
}
