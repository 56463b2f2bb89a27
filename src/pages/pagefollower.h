// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The binding between the settings model (InstrumentSettings) and the form's fields.
//
// A field shows its setting as the model has it: the instrument's value while known, the
// user's while pending, and "unknown" while neither is known: a list without a current item,
// a spin box showing "?", a slider whose seven-segment read-out shows dashes (it has no "?"),
// each with a tooltip line saying so. What the user sets on a field goes into the model as a
// pending choice: a marker beside the field, and the page's APPLY button says how many
// changes wait ("APPLY (2)"; its accessible name "CH1 APPLY (2 pending)"); its tooltip and
// accessible description list what it will send.
//
// A field set back to the instrument's known value (compared by value, as a report is
// matched) is no longer pending: its marker goes and the APPLY count drops.
//
// On every good refresh the settings a refresh reports are read off it (matched by value,
// never by text) and handed to the model; the answers of the read-back come the same way.
// A value no item or position can hold leaves the field as it is, and says so. These notes
// are added below the tooltip the form gives the field, never instead of it.

#include "instrument/cyclesnapshot.h"
#include "instrument/settingtable.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class InstrumentSettings;
class QAbstractButton;
class QLabel;
class QLCDNumber;
class QPushButton;
class QWidget;

class PageFollower : public QObject
{
    Q_OBJECT

public:
    using Id = SettingTable::Id;
    using Page = SettingTable::Page;

    explicit PageFollower(InstrumentSettings *settings, QObject *parent = nullptr);
    ~PageFollower() override;

    // The field of a row: a list, a slider or a spin box. A slider brings its read-out and the
    // button that centres it (a press counts as the user's choice even when the slider stays
    // put).
    void bind(const SettingTable::Row &row, QWidget *field, QLCDNumber *readout = nullptr,
              QAbstractButton *centre = nullptr);
    // The button that applies a page; name: how a screen reader names it ("CH1 APPLY").
    void bindApply(Page page, QPushButton *apply, const QString &name);

    // Every field a refresh reports takes what this refresh says.
    void showInstrument(const CycleSnapshot &snapshot);
    // A read-back setting takes the instrument's answer to its query.
    void showAnswer(Id id, const QString &answer);
    // A read-back setting the instrument did not report: unknown, unless the user set it.
    void markUnknown(Id id);

    InstrumentSettings *settings() const { return m_settings; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field;
    struct Report;

    Field *find(Id id) const;
    Report readReport(const Field &field, const QString &text) const;
    void take(Field &field, const Report &report, bool answer);
    void userChanged(Field &field);
    bool holdsInstrumentValue(const Field &field) const;
    void show(Id id);
    void showUnknown(Field &field, bool unknown);
    void setNote(Field &field, const QString &note);
    void showApply(Page page);
    static void placeMarker(const Field &field);

    InstrumentSettings *m_settings;
    std::vector<std::unique_ptr<Field>> m_fields;
    struct Apply
    {
        QPushButton *button = nullptr;
        QString text;
        QString name;
    };
    std::map<Page, Apply> m_applies;
    bool m_following = false; // set while this class itself moves a field
};
