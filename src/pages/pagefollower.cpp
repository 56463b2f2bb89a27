// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "pages/pagefollower.h"

#include "instrument/divisionscale.h"
#include "pages/pagemapping.h"
#include "state/instrumentsettings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <cmath>

namespace {

using ArgumentKind = SettingTable::ArgumentKind;

// The marker: a bar as high as the field in the gap to its left.
constexpr int kMarkerWidth = 4;
constexpr int kMarkerGap = 1;

QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// The instrument's text as a tooltip quotes it: at most 40 characters, printable ASCII only and
// nothing a tooltip would take for markup.
QString quoted(const QString &text)
{
    QString shown = text.left(40);
    for (QChar &c : shown) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || c == u'<' || c == u'>' || c == u'&')
            c = u'?';
    }
    return shown;
}

// The number of an argument text ("1.2V" -> 1.2, "-4" -> -4).
std::optional<double> numberOfArgument(const SettingTable::Row &row, const QString &text)
{
    QString number = text;
    const QString unit = QLatin1String(row.argument.unit);
    if (!unit.isEmpty() && number.endsWith(unit))
        number.chop(unit.size());
    return PageMapping::readNumber(number);
}

QString unknownNote()
{
    return PageFollower::tr("The instrument has not reported this setting: APPLY leaves it out "
                            "until you choose a value.");
}

// The item of a list that holds a value, matched by value as the list's row reads it.
std::optional<int> listIndex(const QComboBox &list, const SettingTable::Row &row,
                             const QString &text)
{
    const QStringList items = itemsOf(&list);
    switch (row.argument.kind) {
    case ArgumentKind::VoltsPerDivision:
        return PageMapping::indexOfQuantity(items, text, PageMapping::Quantity::VoltsPerDivision);
    case ArgumentKind::SecondsPerDivision:
        return PageMapping::indexOfQuantity(items, text, PageMapping::Quantity::SecondsPerDivision);
    default:
        return PageMapping::indexOfWord(items, text);
    }
}

// The number of a value the model holds: a level in any form the instrument writes it
// ("1.2V", "1.20V", "1200mV"), anything else a plain number.
std::optional<double> valueOfText(const SettingTable::Row &row, const QString &text)
{
    if (QLatin1String(row.argument.unit) == QLatin1String("V"))
        return readVolts(text);
    return PageMapping::readNumber(text);
}

} // namespace

struct PageFollower::Field
{
    SettingTable::Row row;
    QWidget *widget = nullptr;
    QComboBox *list = nullptr;
    QAbstractSlider *slider = nullptr;
    QDoubleSpinBox *spinBox = nullptr;
    QLCDNumber *readout = nullptr;
    bool unknownShown = false;
    double spinMinimum = 0.0; // an unknown spin box's own minimum, while "?" sits below it
    QString formToolTip;
    QString readoutToolTip;
    QString note;
    QLabel *marker = nullptr;
};

// What the instrument says about one field: its text, and the argument text of the item or
// position that holds it (empty when none can).
struct PageFollower::Report
{
    QString text;
    std::optional<QString> argument;
    bool rounded = false; // between two steps: taken to the nearer one
};

PageFollower::PageFollower(InstrumentSettings *settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    connect(m_settings, &InstrumentSettings::changed, this, &PageFollower::show);
}

PageFollower::~PageFollower() = default;

void PageFollower::bind(const SettingTable::Row &row, QWidget *widget, QLCDNumber *readout,
                        QAbstractButton *centre)
{
    auto field = std::make_unique<Field>();
    field->row = row;
    field->widget = widget;
    field->list = qobject_cast<QComboBox *>(widget);
    field->slider = qobject_cast<QAbstractSlider *>(widget);
    field->spinBox = qobject_cast<QDoubleSpinBox *>(widget);
    field->readout = readout;
    field->formToolTip = widget->toolTip();
    if (readout)
        field->readoutToolTip = readout->toolTip();

    auto *marker = new QLabel(widget->parentWidget());
    marker->setObjectName(QStringLiteral("pendingMarker_") + widget->objectName());
    marker->setStyleSheet(QStringLiteral("QLabel { background-color: #f0a000; }"));
    marker->hide();
    field->marker = marker;
    widget->installEventFilter(this);

    // Only a change this class did not make itself is the user's.
    Field *raw = field.get();
    const auto changed = [this, raw] {
        if (!m_following)
            userChanged(*raw);
    };
    if (field->list)
        connect(field->list, &QComboBox::currentIndexChanged, this, changed);
    else if (field->slider)
        connect(field->slider, &QAbstractSlider::valueChanged, this, changed);
    else if (field->spinBox)
        connect(field->spinBox, &QDoubleSpinBox::valueChanged, this, changed);
    // The window's own handler, connected by name when the form was set up, centres first; a
    // slider already in the centre does not move, and the press still sets the field.
    if (centre) {
        connect(centre, &QAbstractButton::clicked, this, [this, raw] {
            if (m_settings->state(raw->row.id) == InstrumentSettings::State::Unknown)
                userChanged(*raw);
        });
    }
    m_fields.push_back(std::move(field));
    show(row.id);
}

void PageFollower::bindApply(Page page, QPushButton *apply, const QString &name)
{
    apply->setAccessibleName(name);
    m_applies[page] = Apply{apply, apply->text(), name};
    showApply(page);
}

PageFollower::Field *PageFollower::find(Id id) const
{
    for (const std::unique_ptr<Field> &field : m_fields) {
        if (field->row.id == id)
            return field.get();
    }
    return nullptr;
}

PageFollower::Report PageFollower::readReport(const Field &field, const QString &text) const
{
    Report report{text, std::nullopt};
    const SettingTable::Row &row = field.row;
    if (field.list) {
        if (const std::optional<int> index = listIndex(*field.list, row, text))
            report.argument = field.list->itemText(*index);
        return report;
    }
    // A level in the screen header carries its unit ("1.20V"); answers are plain numbers.
    const std::optional<double> value = row.source == SettingTable::Source::ScreenHeader
                                            ? readVolts(text)
                                            : PageMapping::readNumber(text);
    if (!value)
        return report;
    if (field.slider) {
        const double shown = row.argument.negated ? -*value : *value;
        if (const auto position =
                PageMapping::sliderPosition(shown, row.argument.stepsPerUnit,
                                            field.slider->minimum(), field.slider->maximum())) {
            report.argument = SettingTable::sliderText(row, position->position);
            report.rounded = position->rounded;
        }
    } else if (field.spinBox) {
        const double minimum = field.unknownShown ? field.spinMinimum : field.spinBox->minimum();
        if (*value < minimum || *value > field.spinBox->maximum())
            return report;
        // The box holds `decimals` places: a value between them is shown rounded.
        const double scale = std::pow(10.0, field.spinBox->decimals());
        const double held = std::round(*value * scale);
        report.rounded = std::abs(held - *value * scale) > 1e-6 * std::max(1.0, std::abs(held));
        report.argument = SettingTable::numberText(row, held / scale);
    }
    return report;
}

void PageFollower::showInstrument(const CycleSnapshot &snapshot)
{
    for (const std::unique_ptr<Field> &field : m_fields) {
        QString text;
        if (field->row.source == SettingTable::Source::ScreenHeader)
            text = snapshot.header.*(field->row.headerField);
        else if (field->row.source == SettingTable::Source::OffsetAnswer &&
                 snapshot.hoffsetReported)
            text = QString::number(snapshot.hoffset);
        if (text.isEmpty())
            continue; // not in this refresh: the field stays as it is
        take(*field, readReport(*field, text), false);
    }
}

void PageFollower::showAnswer(Id id, const QString &answer)
{
    if (Field *field = find(id))
        take(*field, readReport(*field, answer), true);
}

void PageFollower::take(Field &field, const Report &report, bool answer)
{
    if (report.argument) {
        m_settings->report(field.row.id, *report.argument,
                           answer ? InstrumentSettings::Origin::ReadBack
                                  : InstrumentSettings::Origin::Reported);
    }
    // A field the user changed keeps the user's value, and says nothing of the instrument's.
    if (m_settings->isPending(field.row.id))
        return;
    const QString shown = quoted(report.text.trimmed());
    if (!report.argument) {
        if (answer && shown.isEmpty()) {
            markUnknown(field.row.id);
            return;
        }
        QString note;
        if (answer)
            note =
                field.list
                    ? tr("The instrument reports \"%1\", which this list cannot show.").arg(shown)
                    : tr("The instrument reports \"%1\", which this field cannot "
                         "hold.")
                          .arg(shown);
        else
            note = field.list ? tr("The instrument reports \"%1\", which this list cannot "
                                   "show; the field keeps its value.")
                                    .arg(quoted(report.text))
                              : tr("The instrument reports \"%1\", which this slider cannot "
                                   "hold; the field keeps its value.")
                                    .arg(quoted(report.text));
        if (!m_settings->isKnown(field.row.id))
            note += QLatin1Char(' ') + unknownNote();
        setNote(field, note);
        return;
    }
    if (!report.rounded)
        setNote(field, QString());
    else if (answer)
        setNote(field, tr("The instrument reports \"%1\", between two steps of this field: shown "
                          "at the nearer one.")
                           .arg(shown));
    else
        setNote(field, tr("The instrument reports \"%1\", between two steps of this slider: "
                          "shown at the nearer one.")
                           .arg(quoted(report.text)));
}

void PageFollower::markUnknown(Id id)
{
    if (find(id))
        m_settings->forget(id);
}

void PageFollower::userChanged(Field &field)
{
    QString text;
    if (field.list) {
        if (field.list->currentIndex() < 0)
            return; // no item is no choice
        text = field.list->currentText();
    } else if (field.slider) {
        text = SettingTable::sliderText(field.row, field.slider->value());
    } else if (field.spinBox) {
        if (field.unknownShown)
            showUnknown(field, false); // stepped off "?": the box's own lowest value
        text = SettingTable::numberText(field.row, field.spinBox->value());
    }
    // Back on the instrument's own value: nothing is left to send, the page follows it again.
    if (holdsInstrumentValue(field))
        m_settings->dropPending(field.row.id);
    else
        m_settings->choose(field.row.id, text);
}

// Whether the field holds the instrument's known value, compared by value as a report is
// matched: the same list item, the same slider step, the same number at the box's places.
bool PageFollower::holdsInstrumentValue(const Field &field) const
{
    const std::optional<InstrumentSettings::Value> known = m_settings->instrument(field.row.id);
    if (!known)
        return false;
    if (field.list) {
        const std::optional<int> index = listIndex(*field.list, field.row, known->text);
        return index && *index == field.list->currentIndex();
    }
    const std::optional<double> value = valueOfText(field.row, known->text);
    if (!value)
        return false;
    if (field.slider) {
        const double shown = field.row.argument.negated ? -*value : *value;
        return std::lround(shown * field.row.argument.stepsPerUnit) == field.slider->value();
    }
    if (field.spinBox) {
        const double scale = std::pow(10.0, field.spinBox->decimals());
        return std::llround(*value * scale) == std::llround(field.spinBox->value() * scale);
    }
    return false;
}

// A field shows its setting as the model has it now.
void PageFollower::show(Id id)
{
    Field *found = find(id);
    if (!found)
        return;
    Field &field = *found;
    const InstrumentSettings::State state = m_settings->state(id);
    showUnknown(field, state == InstrumentSettings::State::Unknown);
    if (state == InstrumentSettings::State::Known) {
        const QString text = m_settings->instrument(id)->text;
        // Nothing is touched, and nothing repainted, while the value stays the same.
        m_following = true;
        if (field.list) {
            const int index = field.list->findText(text);
            if (index >= 0 && field.list->currentIndex() != index)
                field.list->setCurrentIndex(index);
        } else if (const std::optional<double> value = numberOfArgument(field.row, text)) {
            if (field.slider) {
                const double shown = field.row.argument.negated ? -*value : *value;
                const int position = int(std::lround(shown * field.row.argument.stepsPerUnit));
                // valueChanged still reaches the window's handler, which updates the read-out.
                if (field.slider->value() != position)
                    field.slider->setValue(position);
            } else if (field.spinBox && field.spinBox->value() != *value) {
                field.spinBox->setValue(*value);
            }
        }
        m_following = false;
    }
    if (state == InstrumentSettings::State::Pending) {
        placeMarker(field);
        const auto apply = m_applies.find(field.row.page);
        if (apply != m_applies.end())
            field.marker->setToolTip(
                tr("Changed here, not applied yet: %1 sends it.").arg(apply->second.text));
        field.marker->show();
        field.marker->raise();
    } else {
        field.marker->hide();
    }
    showApply(field.row.page);
}

// Unknown: a list without a current item, a spin box showing "?" (a value one step below its
// own minimum stands for it), a slider whose read-out shows dashes.
void PageFollower::showUnknown(Field &field, bool unknown)
{
    const bool wasFollowing = m_following;
    m_following = true;
    if (field.list && unknown) {
        field.list->setCurrentIndex(-1);
    } else if (field.spinBox && unknown != field.unknownShown) {
        if (unknown) {
            field.spinMinimum = field.spinBox->minimum();
            field.spinBox->setMinimum(field.spinMinimum - field.spinBox->singleStep());
            field.spinBox->setSpecialValueText(QStringLiteral("?"));
            field.spinBox->setValue(field.spinBox->minimum());
        } else {
            field.spinBox->setSpecialValueText(QString());
            field.spinBox->setMinimum(field.spinMinimum);
        }
    }
    m_following = wasFollowing;
    if (field.readout) {
        if (unknown) {
            field.readout->display(QStringLiteral("--"));
            field.readout->setToolTip(field.readoutToolTip + QLatin1Char('\n') +
                                      tr("? - the instrument has not reported this value."));
        } else {
            field.readout->display(field.slider->value() / double(field.row.argument.stepsPerUnit));
            field.readout->setToolTip(field.readoutToolTip);
        }
    }
    field.unknownShown = unknown;
    if (unknown)
        setNote(field, unknownNote());
    else if (field.note == unknownNote())
        setNote(field, QString());
}

void PageFollower::showApply(Page page)
{
    const auto found = m_applies.find(page);
    if (found == m_applies.end())
        return;
    const Apply &apply = found->second;
    const int count = m_settings->pendingCount(page);
    apply.button->setText(count == 0 ? apply.text
                                     : QStringLiteral("%1 (%2)").arg(apply.text).arg(count));
    // A screen reader hears the same count in words: "CH1 APPLY (2 pending)".
    apply.button->setAccessibleName(
        count == 0 ? apply.name : tr("%1 (%n pending)", nullptr, count).arg(apply.name));
    // What pressing it sends, as it stands now.
    QStringList commands;
    for (const QByteArray &command : m_settings->pageCommands(page))
        commands << QString::fromLatin1(command);
    const QString sends =
        commands.isEmpty()
            ? tr("Sends nothing yet: the instrument has not reported these settings and none "
                 "is chosen.")
        : commands.size() == 1 ? tr("Sends 1 setting: %1").arg(commands.first())
                               : tr("Sends %1 settings: %2")
                                     .arg(commands.size())
                                     .arg(commands.join(QStringLiteral(", ")));
    if (apply.button->toolTip() != sends) {
        apply.button->setToolTip(sends);
        apply.button->setAccessibleDescription(sends);
    }
}

void PageFollower::setNote(Field &field, const QString &note)
{
    if (note == field.note)
        return;
    field.note = note;
    QString tip = field.formToolTip;
    if (!note.isEmpty())
        tip = tip.isEmpty() ? note : tip + QLatin1Char('\n') + note;
    field.widget->setToolTip(tip);
}

void PageFollower::placeMarker(const Field &field)
{
    const QRect area = field.widget->geometry();
    field.marker->setGeometry(area.x() - kMarkerWidth - kMarkerGap, area.y(), kMarkerWidth,
                              area.height());
}

bool PageFollower::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        for (const std::unique_ptr<Field> &field : m_fields) {
            if (field->widget == watched && field->marker->isVisible())
                placeMarker(*field);
        }
    }
    return QObject::eventFilter(watched, event);
}
