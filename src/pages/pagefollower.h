// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The settings pages follow the instrument: on every good refresh, each field whose value the
// instrument reports takes that value, unless the user has changed the field since its
// page's last APPLY. Such a field keeps the user's value and is shown as a pending change: a
// marker beside it, and the APPLY button says how many changes wait ("APPLY (2)"). APPLY
// itself stays what it was (the window's handler sends the page); afterwards the page's
// fields follow the instrument again.
//
// A field the instrument does not report keeps its value and says so in its tooltip, and so
// does a reported field whose value no item or position can hold. These notes are added below
// the tooltip the form gives the field, never instead of it.

#include "instrument/cyclesnapshot.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;

class PageFollower : public QObject
{
    Q_OBJECT

public:
    // What a refresh says about one field: the instrument's text for it and where that value
    // belongs (a list index or a slider position). No text: the refresh does not report it.
    struct Report
    {
        QString text;
        std::optional<int> target;
        bool rounded = false; // the value lies between two slider steps; target is the nearer
    };
    using Reader = std::function<Report(const CycleSnapshot &)>;

    explicit PageFollower(QObject *parent = nullptr);
    ~PageFollower() override;

    // A list or slider sent by `apply` whose value each refresh reports.
    void follow(QPushButton *apply, QWidget *field, Reader reader);
    // A field sent by `apply` that no refresh reports: it keeps its value.
    void keep(QPushButton *apply, QWidget *field);

    // Readers for the usual fields.
    static Reader word(const QComboBox *field, QString ScreenHeader::*text);
    static Reader perDivision(const QComboBox *field, QString ScreenHeader::*text, bool seconds);
    // A level in volts ("1.20V") on a slider of `stepsPerVolt` steps.
    static Reader volts(const QSlider *field, QString ScreenHeader::*text, double stepsPerVolt);
    // The horizontal offset answer on a slider that shows it negated, `stepsPerDivision` a
    // division.
    static Reader negatedOffset(const QSlider *field, double stepsPerDivision);

    // Every field of every page takes what this refresh reports (see above).
    void showInstrument(const CycleSnapshot &snapshot);

    int pendingCount(const QPushButton *apply) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field;

    Field &add(QPushButton *apply, QWidget *field);
    void userChanged(Field &field);
    void applied(QPushButton *apply);
    void setNote(Field &field, const QString &note);
    void showPending(QPushButton *apply);
    static void placeMarker(const Field &field);

    std::vector<std::unique_ptr<Field>> m_fields;
    bool m_following = false; // set while this class itself moves a field
};
