// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "instrument/settingtable.h"

#include "instrument/commandtext.h"

#include <QByteArrayList>

#include <algorithm>

namespace SettingTable {

namespace {

constexpr Argument kWord{ArgumentKind::Word};
constexpr Argument kVolts{ArgumentKind::VoltsPerDivision};
constexpr Argument kSeconds{ArgumentKind::SecondsPerDivision};
// Offsets in divisions on a slider of tenths; the horizontal one shown negated.
constexpr Argument kChannelOffset{ArgumentKind::Number, 1, 10};
constexpr Argument kHorizontalOffset{ArgumentKind::Number, 1, 10, true};
// The trigger level in volts on a slider of millivolts.
constexpr Argument kLevel{ArgumentKind::Number, 3, 1000, false, "V"};
// Numbers of spin boxes with 2, 3 and 5 places.
constexpr Argument kNumber2{ArgumentKind::Number, 2};
constexpr Argument kNumber3{ArgumentKind::Number, 3};
constexpr Argument kNumber5{ArgumentKind::Number, 5};

constexpr auto kHeader = Source::ScreenHeader;
constexpr auto kOffsetAnswer = Source::OffsetAnswer;
constexpr auto kReadBack = Source::ReadBack;

// In the order of the ids. Columns: id, page, place in the page's APPLY, header as sent, the
// instrument's long form where it differs, how the value is learnt, the screen-header field,
// the argument's rule, the widget (a slider's read-out and centre button).
// clang-format off
const QList<Row> kRows = {
    // CH1 and CH2: the page sends display, coupling, probe, scale, offset, inversion.
    {Id::Ch1Display,  Page::Ch1, 0, ":CH1:DISPlay",  nullptr, kHeader, &ScreenHeader::ch1Disp, kWord, "cbCh1On"},
    {Id::Ch1Coupling, Page::Ch1, 1, ":CH1:COUPling", nullptr, kHeader, &ScreenHeader::ch1Coupling, kWord, "cbCh1Coupling"},
    {Id::Ch1Probe,    Page::Ch1, 2, ":CH1:PROBe",    nullptr, kReadBack, nullptr, kWord, "cbCH1Probe"},
    {Id::Ch1Scale,    Page::Ch1, 3, ":CH1:SCALe",    nullptr, kHeader, &ScreenHeader::ch1Scale, kVolts, "cbCh1Scale"},
    {Id::Ch1Offset,   Page::Ch1, 4, ":CH1:OFFSet",   nullptr, kReadBack, nullptr, kChannelOffset, "sldCh1Offset", "lcdCh1Offset", "btnCh1OffsetZero"},
    {Id::Ch1Inverse,  Page::Ch1, 5, ":CH1:INVErse",  nullptr, kReadBack, nullptr, kWord, "cbCh1Inverse"},
    {Id::Ch2Display,  Page::Ch2, 0, ":CH2:DISPlay",  nullptr, kHeader, &ScreenHeader::ch2Disp, kWord, "cbCh2On"},
    {Id::Ch2Coupling, Page::Ch2, 1, ":CH2:COUPling", nullptr, kHeader, &ScreenHeader::ch2Coupling, kWord, "cbCh2Coupling"},
    {Id::Ch2Probe,    Page::Ch2, 2, ":CH2:PROBe",    nullptr, kReadBack, nullptr, kWord, "cbCH2Probe"},
    {Id::Ch2Scale,    Page::Ch2, 3, ":CH2:SCALe",    nullptr, kHeader, &ScreenHeader::ch2Scale, kVolts, "cbCh2Scale"},
    {Id::Ch2Offset,   Page::Ch2, 4, ":CH2:OFFSet",   nullptr, kReadBack, nullptr, kChannelOffset, "sldCh2Offset", "lcdCh2Offset", "btnCh2OffsetZero"},
    {Id::Ch2Inverse,  Page::Ch2, 5, ":CH2:INVErse",  nullptr, kReadBack, nullptr, kWord, "cbCh2Inverse"},
    // The time base and the horizontal offset (in divisions, ":HORIzontal:OFFset?" of every
    // refresh reports it; the instrument's keyword is OFFSet, short OFFS).
    {Id::HorizontalScale,  Page::Horizontal, 0, ":HORIzontal:SCALe",  nullptr, kHeader, &ScreenHeader::scale, kSeconds, "cbHorScale"},
    {Id::HorizontalOffset, Page::Horizontal, 1, ":HORIzontal:OFFset", "HORIzontal:OFFSet", kOffsetAnswer, nullptr, kHorizontalOffset, "sldHorOffset", "lcdHorOffset", "btnHorOffsZero"},
    // The trigger: the instrument takes the slope before the mode.
    {Id::TriggerSource,   Page::Trigger, 0, ":TRIGger:SINGle:SOURce",     nullptr, kHeader, &ScreenHeader::triggerChannel, kWord, "cbTrigSource"},
    {Id::TriggerCoupling, Page::Trigger, 1, ":TRIGger:SINGle:COUPling",   nullptr, kHeader, &ScreenHeader::triggerCoupling, kWord, "cbTrigCoupling"},
    {Id::TriggerSlope,    Page::Trigger, 2, ":TRIGger:SINGle:EDGe",       nullptr, kHeader, &ScreenHeader::triggerEdge, kWord, "cbTrigSlope"},
    {Id::TriggerSweep,    Page::Trigger, 3, ":TRIGger:SINGle:SWEep",      nullptr, kReadBack, nullptr, kWord, "cbTrigMode"},
    {Id::TriggerLevel,    Page::Trigger, 4, ":TRIGger:SINGle:EDGE:LEVel", "TRIGger:SINGle:EDGe:LEVel", kHeader, &ScreenHeader::triggerLevel, kLevel, "slTriggerLevel", "lcdTriggerLevel", "btnTriggerLevelZero"},
    // The generator: the function and its values first, the output switched last.
    {Id::GeneratorFunction,  Page::Generator, 0, ":FUNC",                "FUNCtion", kReadBack, nullptr, kWord, "cbGenFunction"},
    {Id::GeneratorAmplitude, Page::Generator, 1, ":FUNCtion:AMPLitude", nullptr, kReadBack, nullptr, kNumber2, "sbAmplitude"},
    {Id::GeneratorFrequency, Page::Generator, 2, ":FUNCtion:FREQuency", nullptr, kReadBack, nullptr, kNumber2, "sbGenFreq"},
    {Id::GeneratorOffset,    Page::Generator, 3, ":FUNCtion:OFFSet",    nullptr, kReadBack, nullptr, kNumber3, "sbGenOffset"},
    {Id::GeneratorWidth,     Page::Generator, 4, ":FUNCtion:WIDTh",     nullptr, kReadBack, nullptr, kNumber5, "sbGenPWidth"},
    {Id::GeneratorOutput,    Page::Generator, 5, ":CHAN",               "CHANnel", kReadBack, nullptr, kWord, "cbGenActive"},
};
// clang-format on

// One keyword of a command header against its long form ("PROBe"): the whole long form, or
// the short form of its upper-case letters and digits, in any letter case.
bool keywordMatches(const QByteArray &keyword, const QByteArray &longForm)
{
    QByteArray shortForm;
    for (const char c : longForm) {
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            shortForm += c;
    }
    const QByteArray upper = keyword.toUpper();
    return upper == longForm.toUpper() || upper == shortForm;
}

bool headerMatches(const QByteArray &header, const QByteArray &longForm)
{
    const QByteArrayList keywords = header.split(':');
    const QByteArrayList patterns = longForm.split(':');
    if (keywords.size() != patterns.size())
        return false;
    for (qsizetype i = 0; i < keywords.size(); ++i) {
        if (!keywordMatches(keywords.at(i), patterns.at(i)))
            return false;
    }
    return true;
}

// The long form of a row's header, without the leading colon: "CH1:PROBe", "FUNCtion".
QByteArray longFormOf(const Row &row)
{
    const QByteArray header = row.longForm ? QByteArray(row.longForm) : QByteArray(row.header);
    return header.startsWith(':') ? header.mid(1) : header;
}

} // namespace

const QList<Row> &rows()
{
    return kRows;
}

const Row &row(Id id)
{
    // The rows are listed in the order of their ids.
    return kRows.at(int(id));
}

QList<Row> pageRows(Page page)
{
    QList<Row> found;
    std::copy_if(kRows.cbegin(), kRows.cend(), std::back_inserter(found),
                 [page](const Row &row) { return row.page == page; });
    std::stable_sort(found.begin(), found.end(),
                     [](const Row &a, const Row &b) { return a.applyOrder < b.applyOrder; });
    return found;
}

QByteArray command(const Row &row, const QString &argument)
{
    return QByteArray(row.header) + ' ' + argument.toLatin1();
}

QByteArray query(const Row &row)
{
    return QByteArray(row.header) + '?';
}

const QList<QByteArray> &readBackQueries()
{
    static const QList<QByteArray> queries = [] {
        QList<QByteArray> found;
        for (const Row &row : kRows) {
            if (row.source == Source::ReadBack)
                found << query(row);
        }
        return found;
    }();
    return queries;
}

std::optional<Id> rowOfQuery(const QByteArray &asked)
{
    for (const Row &row : kRows) {
        if (query(row) == asked)
            return row.id;
    }
    return std::nullopt;
}

QString numberText(const Row &row, double value)
{
    return numberArgument(value) + QLatin1String(row.argument.unit);
}

QString sliderText(const Row &row, int position)
{
    // Negating the integer first keeps a centred slider at "0" rather than "-0".
    const int sent = row.argument.negated ? -position : position;
    return numberText(row, sent / double(row.argument.stepsPerUnit));
}

bool isQuery(const QByteArray &command)
{
    return command.contains('?');
}

std::optional<Id> settingOfCommand(const QByteArray &command)
{
    if (isQuery(command))
        return std::nullopt;
    QByteArray header = command.trimmed();
    const qsizetype blank = header.indexOf(' ');
    if (blank >= 0)
        header.truncate(blank);
    if (header.startsWith(':'))
        header.remove(0, 1);
    if (header.isEmpty())
        return std::nullopt;
    for (const Row &row : kRows) {
        if (headerMatches(header, longFormOf(row)))
            return row.id;
    }
    return std::nullopt;
}

} // namespace SettingTable
