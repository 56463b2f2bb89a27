// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// Every setting of the instrument the panel sets, one row each: the command it is set with,
// how the panel learns its value (the screen header, the refresh's offset answer, or a query
// of its own), the rule of its argument, and the widgets of the form it lives in. The pages'
// APPLY sequences, the read-back and its order, the fields a refresh moves and the matching
// of a typed command to its setting are all read off these rows.
// Pure: no device, no widgets.

#include "instrument/screenheader.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace SettingTable {

// Stable: a recording keeps settings by these numbers. New settings go at the end.
enum class Id {
    Ch1Display,
    Ch1Coupling,
    Ch1Probe,
    Ch1Scale,
    Ch1Offset,
    Ch1Inverse,
    Ch2Display,
    Ch2Coupling,
    Ch2Probe,
    Ch2Scale,
    Ch2Offset,
    Ch2Inverse,
    HorizontalScale,
    HorizontalOffset,
    TriggerSource,
    TriggerCoupling,
    TriggerSlope,
    TriggerSweep,
    TriggerLevel,
    GeneratorFunction,
    GeneratorAmplitude,
    GeneratorFrequency,
    GeneratorOffset,
    GeneratorWidth,
    GeneratorOutput,
};

// The pages' APPLY buttons: each sends the rows of its page.
enum class Page { Ch1, Ch2, Horizontal, Trigger, Generator };

// How the panel learns what the instrument has.
enum class Source {
    ScreenHeader, // a field of every refresh's screen header
    OffsetAnswer, // every refresh's horizontal offset answer
    ReadBack,     // a query of its own, between two refreshes
};

enum class ArgumentKind {
    Word,               // a list item, sent as it stands ("ON", "DC", "StairUD")
    VoltsPerDivision,   // a list item of volts per division ("1.0V", "500mV")
    SecondsPerDivision, // a list item of seconds per division ("500us")
    Number,             // a number in the general format ("1e+06", "-2.5"), then the unit
};

struct Argument
{
    ArgumentKind kind = ArgumentKind::Word;
    // Numbers: the places a spin box holds; on a slider, the steps per unit (10: tenths).
    int decimals = 0;
    int stepsPerUnit = 0; // 0: a spin box holds the number itself
    // The slider shows the value negated: the instrument counts the other way round.
    bool negated = false;
    const char *unit = ""; // written right after the number ("V")
};

struct Row
{
    Id id;
    Page page;
    int applyOrder; // its place in the page's APPLY: rows go out by it, lowest first
    // As sent, letter for letter, before one blank and the argument.
    const char *header;
    // The instrument's long form of its keywords where the header is sent otherwise (":FUNC"
    // is FUNCtion; ":HORIzontal:OFFset" is HORIzontal:OFFSet, short OFFS); nullptr when the
    // header is the long form.
    const char *longForm;
    Source source;
    QString ScreenHeader::*headerField; // for Source::ScreenHeader
    Argument argument;
    // The form's widgets: the field; a slider's seven-segment read-out and its centre button.
    const char *widget;
    const char *readout = nullptr;
    const char *centre = nullptr;
};

const QList<Row> &rows();
const Row &row(Id id);
// The rows a page's APPLY sends, in their APPLY order.
QList<Row> pageRows(Page page);

// The command a row's value is set with: the header, one blank, the argument.
QByteArray command(const Row &row, const QString &argument);
// The query that reads a row's value ("header?").
QByteArray query(const Row &row);
// The queries of the settings a refresh does not report, in the order they are asked.
const QList<QByteArray> &readBackQueries();
// The row a read-back query belongs to.
std::optional<Id> rowOfQuery(const QByteArray &query);

// A number as a row sends it: in the general format, then its unit.
QString numberText(const Row &row, double value);
// A slider position of a number row as its command argument: steps per unit and the sign
// applied ("-4" for a horizontal offset slider at 40).
QString sliderText(const Row &row, int position);

// Whether a command text is a query (it holds a '?').
bool isQuery(const QByteArray &command);
// The setting a command sets, matched as the instrument matches its keywords (the long form
// or the short form of upper-case letters, in any letter case, with or without the leading
// colon): ":ch1:prob 10X" is Ch1Probe. Empty for a query and for anything else.
std::optional<Id> settingOfCommand(const QByteArray &command);

} // namespace SettingTable
