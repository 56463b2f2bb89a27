// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// The settings pages follow the instrument: on every good refresh, each field whose value the
// instrument reports takes that value, unless the user has changed the field since its
// page's last APPLY. Such a field keeps the user's value and is shown as a pending change: a
// marker beside it, and the APPLY button says how many changes wait ("APPLY (2)"; its
// accessible name "CH1 APPLY (2 pending)"). APPLY
// itself stays what it was (the window's handler sends the page); afterwards the page's
// fields follow the instrument again.
//
// A field the screen header does not report is read back from the instrument by a query of
// its own (see SettingsReadBack). Until an answer or the user sets it, it is unknown and shows
// so: a list has no current item, a spin box shows "?", a slider's read-out shows "?". APPLY
// leaves an unknown field out.
//
// A field whose value no item or position can hold keeps its value, or stays unknown, and says
// so in its tooltip. These notes are added below the tooltip the form gives the field, never
// instead of it.

#include "instrument/cyclesnapshot.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QDoubleSpinBox;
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
        double value = 0.0;   // for a spin box: the value it takes (target is then 0)
    };
    using Reader = std::function<Report(const CycleSnapshot &)>;
    // The same for the instrument's answer to a field's own read-back query.
    using AnswerReader = std::function<Report(const QString &answer)>;
    // Shows a slider's read-out: its value, or "?" when the field is unknown.
    using Readout = std::function<void(bool known)>;

    explicit PageFollower(QObject *parent = nullptr);
    ~PageFollower() override;

    // A list or slider sent by `apply` whose value each refresh reports.
    void follow(QPushButton *apply, QWidget *field, Reader reader);
    // A field sent by `apply` that no refresh reports, read back by a query of its own: unknown
    // until the answer comes or the user sets it. A slider brings its read-out and the button
    // that centres it (a press counts as the user's choice even when the slider stays put).
    void readBack(QPushButton *apply, QWidget *field, AnswerReader reader);
    void readBack(QPushButton *apply, QAbstractSlider *field, AnswerReader reader, Readout readout,
                  QAbstractButton *centre);

    // Readers for the usual fields.
    static Reader word(const QComboBox *field, QString ScreenHeader::*text);
    static Reader perDivision(const QComboBox *field, QString ScreenHeader::*text, bool seconds);
    // A level in volts ("1.20V") on a slider of `stepsPerVolt` steps.
    static Reader volts(const QSlider *field, QString ScreenHeader::*text, double stepsPerVolt);
    // The horizontal offset answer on a slider that shows it negated, `stepsPerDivision` a
    // division.
    static Reader negatedOffset(const QSlider *field, double stepsPerDivision);

    // Readers of read-back answers: a word of a list, a number of a spin box, a number on a
    // slider of `stepsPerUnit` steps.
    static AnswerReader wordAnswer(const QComboBox *field);
    static AnswerReader numberAnswer(const QDoubleSpinBox *field);
    static AnswerReader sliderAnswer(const QAbstractSlider *field, double stepsPerUnit);

    // Every field of every page takes what this refresh reports (see above).
    void showInstrument(const CycleSnapshot &snapshot);
    // A read-back field takes the instrument's answer, unless the user changed it.
    void showAnswer(QWidget *field, const QString &answer);
    // A read-back field the instrument did not report: unknown, unless the user has set it.
    void markUnknown(QWidget *field);

    // False only for a read-back field that neither the instrument nor the user has set.
    bool isKnown(const QWidget *field) const;
    // The field shows what the instrument has: known, and not changed by the user since its
    // page's last APPLY (a pending change is not on the instrument yet).
    bool showsInstrument(const QWidget *field) const;

    int pendingCount(const QPushButton *apply) const;
    int pendingCount() const;
    // Every page's changes are dropped: the fields follow the instrument again.
    void dropPending();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field;

    Field &add(QPushButton *apply, QWidget *field);
    Field *find(const QWidget *widget) const;
    void userChanged(Field &field);
    void setKnown(Field &field, bool known);
    void applied(QPushButton *apply);
    void setNote(Field &field, const QString &note);
    void showPending(QPushButton *apply);
    static void placeMarker(const Field &field);
    static QString unknownNote();

    std::vector<std::unique_ptr<Field>> m_fields;
    bool m_following = false; // set while this class itself moves a field
};
