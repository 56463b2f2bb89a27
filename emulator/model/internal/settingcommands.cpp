// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "settingcommands.h"

#include "argumenttext.h"
#include "timebase.h"

#include <cmath>
#include <optional>

namespace emu {
namespace {

// Front-end gain limits, in volts per division at the input connector.
constexpr double kMinConnectorVoltsPerDiv = 1e-3;
constexpr double kMaxConnectorVoltsPerDiv = 10;
constexpr double kMaxChannelOffsetDiv = 10;
constexpr double kMaxHorizontalOffsetDiv = 1000;
constexpr double kMaxGeneratorAmplitudeVpp = 10;
constexpr double kMaxGeneratorFrequencyHz = 25e6;
constexpr double kMaxGeneratorOffsetVolts = 5;
constexpr double kMaxPulseWidthSeconds = 1000;

template <typename Value> struct NamedValue
{
    const char *name;
    Value value;
};

template <typename Value, size_t N>
std::optional<Value> valueNamed(const NamedValue<Value> (&names)[N], QByteArrayView text)
{
    for (const NamedValue<Value> &named : names) {
        if (text.compare(QByteArrayView(named.name), Qt::CaseInsensitive) == 0)
            return named.value;
    }
    return std::nullopt;
}

template <typename Value, size_t N>
QByteArray nameOf(const NamedValue<Value> (&names)[N], Value value)
{
    for (const NamedValue<Value> &named : names) {
        if (named.value == value)
            return QByteArray(named.name);
    }
    return {};
}

constexpr NamedValue<Coupling> kCouplings[] = {
    {"DC", Coupling::DC}, {"AC", Coupling::AC}, {"GND", Coupling::GND}};
constexpr NamedValue<TriggerCoupling> kTriggerCouplings[] = {{"DC", TriggerCoupling::DC},
                                                             {"AC", TriggerCoupling::AC}};
constexpr NamedValue<Slope> kSlopes[] = {{"RISE", Slope::Rise}, {"FALL", Slope::Fall}};
constexpr NamedValue<Sweep> kSweeps[] = {
    {"AUTO", Sweep::Auto}, {"NORM", Sweep::Normal}, {"SING", Sweep::Single}};
constexpr NamedValue<int> kSources[] = {{"CH1", 0}, {"CH2", 1}};
constexpr NamedValue<int> kProbes[] = {
    {"1X", 1}, {"10X", 10}, {"100X", 100}, {"1000X", 1000}, {"10000X", 10000}};

// A number within [low, high], written to `target`.
bool takeNumber(std::optional<double> number, double low, double high, double &target)
{
    if (!number || *number < low || *number > high)
        return false;
    target = *number + 0.0;
    return true;
}

template <typename Value, size_t N>
bool takeNamed(const NamedValue<Value> (&names)[N], QByteArrayView text, Value &target)
{
    const std::optional<Value> value = valueNamed(names, text);
    if (!value)
        return false;
    target = *value;
    return true;
}

bool takeOnOff(QByteArrayView text, bool &target)
{
    const std::optional<bool> on = parseOnOff(text);
    if (!on)
        return false;
    target = *on;
    return true;
}

// The 1-2-5 value nearest to `volts` when it is one (within rounding), else nullopt.
std::optional<double> oneTwoFiveStep(double volts)
{
    if (!(volts > 0))
        return std::nullopt;
    const double decade = std::pow(10.0, std::floor(std::log10(volts) + 1e-9));
    for (const double mantissa : {1.0, 2.0, 5.0, 10.0}) {
        if (std::fabs(volts / (mantissa * decade) - 1) < 1e-6)
            return mantissa * decade;
    }
    return std::nullopt;
}

bool takeChannelScale(ChannelSettings &channel, QByteArrayView text)
{
    const std::optional<double> volts = parseQuantity(text, "V");
    const std::optional<double> step = volts ? oneTwoFiveStep(*volts) : std::nullopt;
    if (!step)
        return false;
    const double connectorVoltsPerDiv = *step / channel.probe;
    if (connectorVoltsPerDiv < kMinConnectorVoltsPerDiv * 0.999 ||
        connectorVoltsPerDiv > kMaxConnectorVoltsPerDiv * 1.001)
        return false;
    channel.voltsPerDiv = *step;
    return true;
}

// Telling the instrument about another probe keeps the front end's gain: the trace stays as
// it is and the readout of volts per division follows the probe's factor.
bool takeProbe(ChannelSettings &channel, QByteArrayView text)
{
    const std::optional<int> probe = valueNamed(kProbes, text);
    if (!probe)
        return false;
    channel.voltsPerDiv = channel.voltsPerDiv * *probe / channel.probe;
    channel.probe = *probe;
    return true;
}

void addChannelCommands(std::vector<SettingCommand> &commands, int index)
{
    const QByteArray prefix = "CH" + QByteArray::number(index + 1) + ':';
    const auto channel = [index](InstrumentSettings &s) -> ChannelSettings & {
        return s.channels[index];
    };
    const auto channelOf = [index](const InstrumentSettings &s) -> const ChannelSettings & {
        return s.channels[index];
    };
    commands.push_back({prefix + "DISPlay",
                        [=](auto &s, auto text) { return takeOnOff(text, channel(s).display); },
                        [=](const auto &s) { return onOffText(channelOf(s).display); }});
    commands.push_back(
        {prefix + "COUPling",
         [=](auto &s, auto text) { return takeNamed(kCouplings, text, channel(s).coupling); },
         [=](const auto &s) { return nameOf(kCouplings, channelOf(s).coupling); }});
    commands.push_back({prefix + "PROBe",
                        [=](auto &s, auto text) { return takeProbe(channel(s), text); },
                        [=](const auto &s) { return nameOf(kProbes, channelOf(s).probe); }});
    commands.push_back({prefix + "SCALe",
                        [=](auto &s, auto text) { return takeChannelScale(channel(s), text); },
                        [=](const auto &s) { return siText(channelOf(s).voltsPerDiv, "V"); }});
    commands.push_back({prefix + "OFFSet",
                        [=](auto &s, auto text) {
                            return takeNumber(parseNumber(text), -kMaxChannelOffsetDiv,
                                              kMaxChannelOffsetDiv, channel(s).offsetDiv);
                        },
                        [=](const auto &s) { return numberText(channelOf(s).offsetDiv); }});
    commands.push_back({prefix + "INVErse",
                        [=](auto &s, auto text) { return takeOnOff(text, channel(s).inverted); },
                        [=](const auto &s) { return onOffText(channelOf(s).inverted); }});
}

void addTimebaseCommands(std::vector<SettingCommand> &commands)
{
    commands.push_back(
        {"HORIzontal:SCALe",
         [](InstrumentSettings &s, QByteArrayView text) {
             const std::optional<int> step = timebaseStepFromText(text);
             if (step)
                 s.timebase.scaleStep = *step;
             return step.has_value();
         },
         [](const InstrumentSettings &s) { return timebaseText(s.timebase.scaleStep); }});
    commands.push_back(
        {"HORIzontal:OFFSet",
         [](InstrumentSettings &s, QByteArrayView text) {
             return takeNumber(parseNumber(text), -kMaxHorizontalOffsetDiv, kMaxHorizontalOffsetDiv,
                               s.timebase.offsetDiv);
         },
         [](const InstrumentSettings &s) { return numberText(s.timebase.offsetDiv); }});
}

void addTriggerCommands(std::vector<SettingCommand> &commands)
{
    commands.push_back(
        {"TRIGger:SINGle:SOURce",
         [](InstrumentSettings &s, QByteArrayView text) {
             return takeNamed(kSources, text, s.trigger.source);
         },
         [](const InstrumentSettings &s) { return nameOf(kSources, s.trigger.source); }});
    commands.push_back({"TRIGger:SINGle:COUPling",
                        [](InstrumentSettings &s, QByteArrayView text) {
                            return takeNamed(kTriggerCouplings, text, s.trigger.coupling);
                        },
                        [](const InstrumentSettings &s) {
                            return nameOf(kTriggerCouplings, s.trigger.coupling);
                        }});
    commands.push_back(
        {"TRIGger:SINGle:EDGe",
         [](InstrumentSettings &s, QByteArrayView text) {
             return takeNamed(kSlopes, text, s.trigger.slope);
         },
         [](const InstrumentSettings &s) { return nameOf(kSlopes, s.trigger.slope); }});
    commands.push_back(
        {"TRIGger:SINGle:SWEep",
         [](InstrumentSettings &s, QByteArrayView text) {
             return takeNamed(kSweeps, text, s.trigger.sweep);
         },
         [](const InstrumentSettings &s) { return nameOf(kSweeps, s.trigger.sweep); },
         /*rearmsTrigger=*/true});
    commands.push_back(
        {"TRIGger:SINGle:EDGe:LEVel",
         [](InstrumentSettings &s, QByteArrayView text) {
             const std::optional<double> volts = parseQuantity(text, "V");
             if (volts)
                 s.trigger.levelVolts = *volts + 0.0;
             return volts.has_value();
         },
         [](const InstrumentSettings &s) { return siText(s.trigger.levelVolts, "V"); }});
}

void addGeneratorCommands(std::vector<SettingCommand> &commands)
{
    commands.push_back(
        {"FUNCtion",
         [](InstrumentSettings &s, QByteArrayView text) {
             const std::optional<Waveshape> shape = waveshapeFromName(text);
             if (shape)
                 s.generator.shape = *shape;
             return shape.has_value();
         },
         [](const InstrumentSettings &s) { return waveshapeName(s.generator.shape); }});
    commands.push_back(
        {"FUNCtion:AMPLitude",
         [](InstrumentSettings &s, QByteArrayView text) {
             return takeNumber(parseNumber(text), 0, kMaxGeneratorAmplitudeVpp,
                               s.generator.amplitudeVpp);
         },
         [](const InstrumentSettings &s) { return numberText(s.generator.amplitudeVpp); }});
    commands.push_back(
        {"FUNCtion:FREQuency",
         [](InstrumentSettings &s, QByteArrayView text) {
             const std::optional<double> hertz = parseNumber(text);
             if (!hertz || *hertz <= 0)
                 return false;
             return takeNumber(hertz, 0, kMaxGeneratorFrequencyHz, s.generator.frequencyHz);
         },
         [](const InstrumentSettings &s) { return numberText(s.generator.frequencyHz); }});
    commands.push_back(
        {"FUNCtion:OFFSet",
         [](InstrumentSettings &s, QByteArrayView text) {
             return takeNumber(parseNumber(text), -kMaxGeneratorOffsetVolts,
                               kMaxGeneratorOffsetVolts, s.generator.offsetVolts);
         },
         [](const InstrumentSettings &s) { return numberText(s.generator.offsetVolts); }});
    commands.push_back(
        {"FUNCtion:WIDTh",
         [](InstrumentSettings &s, QByteArrayView text) {
             return takeNumber(parseNumber(text), 0, kMaxPulseWidthSeconds,
                               s.generator.pulseWidthSeconds);
         },
         [](const InstrumentSettings &s) { return numberText(s.generator.pulseWidthSeconds); }});
    commands.push_back({"CHANnel",
                        [](InstrumentSettings &s, QByteArrayView text) {
                            return takeOnOff(text, s.generator.output);
                        },
                        [](const InstrumentSettings &s) { return onOffText(s.generator.output); }});
}

std::vector<SettingCommand> makeSettingCommands()
{
    std::vector<SettingCommand> commands;
    addChannelCommands(commands, 0);
    addChannelCommands(commands, 1);
    addTimebaseCommands(commands);
    addTriggerCommands(commands);
    addGeneratorCommands(commands);
    return commands;
}

} // namespace

const std::vector<SettingCommand> &settingCommands()
{
    static const std::vector<SettingCommand> commands = makeSettingCommands();
    return commands;
}

const SettingCommand *findSettingCommand(const QList<QByteArray> &keywords)
{
    for (const SettingCommand &command : settingCommands()) {
        if (headerMatches(keywords, command.path))
            return &command;
    }
    return nullptr;
}

} // namespace emu
