// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "pages/pagefollower.h"

#include "instrument/divisionscale.h"
#include "pages/pagemapping.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <cmath>

namespace {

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

} // namespace

struct PageFollower::Field
{
    QWidget *widget = nullptr;
    QPushButton *apply = nullptr;
    Reader reader;             // set: each refresh reports this field
    AnswerReader answerReader; // set: read back by a query of its own
    Readout readout;           // a slider's read-out
    bool known = true;
    double spinMinimum = 0.0; // an unknown spin box's own minimum, while "?" sits below it
    QString formToolTip;
    QString note;
    QLabel *marker = nullptr;
    bool pending = false;
};

PageFollower::PageFollower(QObject *parent) : QObject(parent) {}

PageFollower::~PageFollower() = default;

PageFollower::Field &PageFollower::add(QPushButton *apply, QWidget *widget)
{
    auto field = std::make_unique<Field>();
    field->widget = widget;
    field->apply = apply;
    field->formToolTip = widget->toolTip();

    auto *marker = new QLabel(widget->parentWidget());
    marker->setObjectName(QStringLiteral("pendingMarker_") + widget->objectName());
    marker->setToolTip(tr("Changed here, not applied yet: %1 sends it.")
                           .arg(apply->text().remove(QLatin1Char('&'))));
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
    if (auto *list = qobject_cast<QComboBox *>(widget))
        connect(list, &QComboBox::currentIndexChanged, this, changed);
    else if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
        connect(slider, &QAbstractSlider::valueChanged, this, changed);
    else if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(widget))
        connect(spinBox, &QDoubleSpinBox::valueChanged, this, changed);

    // The window's own handler, connected by name when the form was set up, sends first.
    if (!apply->property("larkvaneApplyText").isValid()) {
        apply->setProperty("larkvaneApplyText", apply->text());
        apply->setProperty("larkvaneApplyName", apply->accessibleName().isEmpty()
                                                    ? apply->text()
                                                    : apply->accessibleName());
        connect(apply, &QPushButton::clicked, this, [this, apply] { applied(apply); });
    }
    m_fields.push_back(std::move(field));
    return *m_fields.back();
}

void PageFollower::follow(QPushButton *apply, QWidget *field, Reader reader)
{
    add(apply, field).reader = std::move(reader);
}

void PageFollower::readBack(QPushButton *apply, QWidget *field, AnswerReader reader)
{
    Field &added = add(apply, field);
    added.answerReader = std::move(reader);
    setKnown(added, false);
}

void PageFollower::readBack(QPushButton *apply, QAbstractSlider *field, AnswerReader reader,
                            Readout readout, QAbstractButton *centre)
{
    Field &added = add(apply, field);
    added.answerReader = std::move(reader);
    added.readout = std::move(readout);
    setKnown(added, false);
    // The window's own handler, connected by name when the form was set up, centres first; a
    // slider already in the centre does not move, and the press still sets the field.
    Field *raw = &added;
    connect(centre, &QAbstractButton::clicked, this, [this, raw] {
        if (!raw->known)
            userChanged(*raw);
    });
}

PageFollower::AnswerReader PageFollower::wordAnswer(const QComboBox *field)
{
    const QStringList items = itemsOf(field);
    return [items](const QString &answer) {
        return Report{answer, PageMapping::indexOfWord(items, answer)};
    };
}

PageFollower::AnswerReader PageFollower::numberAnswer(const QDoubleSpinBox *field)
{
    const double minimum = field->minimum();
    const double maximum = field->maximum();
    const int decimals = field->decimals();
    return [=](const QString &answer) {
        Report report{answer, std::nullopt};
        const std::optional<double> value = PageMapping::readNumber(answer);
        if (!value || *value < minimum || *value > maximum)
            return report;
        // The box holds `decimals` places: a value between them is shown rounded.
        const double scale = std::pow(10.0, decimals);
        const double held = std::round(*value * scale);
        report.target = 0; // a spin box takes the value itself (see showAnswer)
        report.rounded = std::abs(held - *value * scale) > 1e-6 * std::max(1.0, std::abs(held));
        report.value = held / scale;
        return report;
    };
}

PageFollower::AnswerReader PageFollower::sliderAnswer(const QAbstractSlider *field,
                                                      double stepsPerUnit)
{
    const int minimum = field->minimum();
    const int maximum = field->maximum();
    return [=](const QString &answer) {
        Report report{answer, std::nullopt};
        if (const std::optional<double> value = PageMapping::readNumber(answer)) {
            if (const auto position =
                    PageMapping::sliderPosition(*value, stepsPerUnit, minimum, maximum)) {
                report.target = position->position;
                report.rounded = position->rounded;
            }
        }
        return report;
    };
}

PageFollower::Reader PageFollower::word(const QComboBox *field, QString ScreenHeader::*text)
{
    const QStringList items = itemsOf(field);
    return [items, text](const CycleSnapshot &snapshot) {
        const QString &reported = snapshot.header.*text;
        return Report{reported, PageMapping::indexOfWord(items, reported)};
    };
}

PageFollower::Reader PageFollower::perDivision(const QComboBox *field, QString ScreenHeader::*text,
                                               bool seconds)
{
    const QStringList items = itemsOf(field);
    const PageMapping::Quantity quantity = seconds ? PageMapping::Quantity::SecondsPerDivision
                                                   : PageMapping::Quantity::VoltsPerDivision;
    return [items, text, quantity](const CycleSnapshot &snapshot) {
        const QString &reported = snapshot.header.*text;
        return Report{reported, PageMapping::indexOfQuantity(items, reported, quantity)};
    };
}

PageFollower::Reader PageFollower::volts(const QSlider *field, QString ScreenHeader::*text,
                                         double stepsPerVolt)
{
    const int minimum = field->minimum();
    const int maximum = field->maximum();
    return [=](const CycleSnapshot &snapshot) {
        const QString &reported = snapshot.header.*text;
        Report report{reported, std::nullopt};
        if (const std::optional<double> value = readVolts(reported)) {
            if (const auto position =
                    PageMapping::sliderPosition(*value, stepsPerVolt, minimum, maximum)) {
                report.target = position->position;
                report.rounded = position->rounded;
            }
        }
        return report;
    };
}

PageFollower::Reader PageFollower::negatedOffset(const QSlider *field, double stepsPerDivision)
{
    const int minimum = field->minimum();
    const int maximum = field->maximum();
    return [=](const CycleSnapshot &snapshot) {
        if (!snapshot.hoffsetReported)
            return Report{};
        Report report{QString::number(snapshot.hoffset), std::nullopt};
        if (const auto position = PageMapping::sliderPosition(-double(snapshot.hoffset),
                                                              stepsPerDivision, minimum, maximum)) {
            report.target = position->position;
            report.rounded = position->rounded;
        }
        return report;
    };
}

void PageFollower::showInstrument(const CycleSnapshot &snapshot)
{
    for (const std::unique_ptr<Field> &field : m_fields) {
        if (!field->reader || field->pending)
            continue;
        const Report report = field->reader(snapshot);
        if (report.text.isEmpty())
            continue; // not in this refresh: the field stays as it is
        const bool isList = qobject_cast<QComboBox *>(field->widget) != nullptr;
        if (!report.target) {
            setNote(*field, (isList ? tr("The instrument reports \"%1\", which this list cannot "
                                         "show; the field keeps its value.")
                                    : tr("The instrument reports \"%1\", which this slider "
                                         "cannot hold; the field keeps its value."))
                                .arg(quoted(report.text)));
            continue;
        }
        setNote(*field, report.rounded
                            ? tr("The instrument reports \"%1\", between two steps of this "
                                 "slider: shown at the nearer one.")
                                  .arg(quoted(report.text))
                            : QString());
        // Nothing is touched, and nothing repainted, while the value stays the same.
        m_following = true;
        if (auto *list = qobject_cast<QComboBox *>(field->widget)) {
            if (list->currentIndex() != *report.target)
                list->setCurrentIndex(*report.target);
        } else if (auto *slider = qobject_cast<QAbstractSlider *>(field->widget)) {
            // valueChanged still reaches the window's handler, which updates the read-out.
            if (slider->value() != *report.target)
                slider->setValue(*report.target);
        }
        m_following = false;
    }
}

void PageFollower::showAnswer(QWidget *widget, const QString &answer)
{
    Field *field = find(widget);
    if (!field || !field->answerReader || field->pending)
        return;
    const Report report = field->answerReader(answer);
    const bool isList = qobject_cast<QComboBox *>(field->widget) != nullptr;
    if (!report.target) {
        const QString shown = quoted(answer.trimmed());
        if (shown.isEmpty()) {
            markUnknown(widget);
            return;
        }
        setNote(*field, (isList ? tr("The instrument reports \"%1\", which this list cannot "
                                     "show.")
                                : tr("The instrument reports \"%1\", which this field cannot "
                                     "hold."))
                            .arg(shown));
        if (!field->known)
            setNote(*field, field->note + QLatin1Char(' ') + unknownNote());
        return;
    }
    m_following = true;
    setKnown(*field, true);
    if (auto *list = qobject_cast<QComboBox *>(field->widget)) {
        if (list->currentIndex() != *report.target)
            list->setCurrentIndex(*report.target);
    } else if (auto *slider = qobject_cast<QAbstractSlider *>(field->widget)) {
        if (slider->value() != *report.target)
            slider->setValue(*report.target);
    } else if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(field->widget)) {
        if (spinBox->value() != report.value)
            spinBox->setValue(report.value);
    }
    m_following = false;
    if (field->readout)
        field->readout(true);
    setNote(*field, report.rounded ? tr("The instrument reports \"%1\", between two steps of "
                                        "this field: shown at the nearer one.")
                                         .arg(quoted(answer.trimmed()))
                                   : QString());
}

void PageFollower::markUnknown(QWidget *widget)
{
    Field *field = find(widget);
    if (!field || !field->answerReader || field->pending)
        return;
    setKnown(*field, false);
}

bool PageFollower::isKnown(const QWidget *widget) const
{
    const Field *field = find(widget);
    return !field || field->known;
}

bool PageFollower::showsInstrument(const QWidget *widget) const
{
    const Field *field = find(widget);
    return field && field->known && !field->pending;
}

int PageFollower::pendingCount() const
{
    int count = 0;
    for (const std::unique_ptr<Field> &field : m_fields)
        count += field->pending;
    return count;
}

void PageFollower::dropPending()
{
    for (const std::unique_ptr<Field> &field : m_fields) {
        if (field->pending)
            applied(field->apply);
    }
}

PageFollower::Field *PageFollower::find(const QWidget *widget) const
{
    for (const std::unique_ptr<Field> &field : m_fields) {
        if (field->widget == widget)
            return field.get();
    }
    return nullptr;
}

QString PageFollower::unknownNote()
{
    return tr("The instrument has not reported this setting: APPLY leaves it out until you "
              "choose a value.");
}

// Unknown: a list without a current item, a spin box showing "?" (a value one step below its
// own minimum stands for it), a slider whose read-out shows "?".
void PageFollower::setKnown(Field &field, bool known)
{
    const bool wasFollowing = m_following;
    m_following = true;
    if (auto *list = qobject_cast<QComboBox *>(field.widget)) {
        if (!known)
            list->setCurrentIndex(-1);
    } else if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(field.widget)) {
        if (!known && field.known) {
            field.spinMinimum = spinBox->minimum();
            spinBox->setMinimum(field.spinMinimum - spinBox->singleStep());
            spinBox->setSpecialValueText(QStringLiteral("?"));
            spinBox->setValue(spinBox->minimum());
        } else if (known && !field.known) {
            spinBox->setSpecialValueText(QString());
            spinBox->setMinimum(field.spinMinimum);
        }
    }
    m_following = wasFollowing;
    field.known = known;
    if (field.readout)
        field.readout(known);
    if (!known)
        setNote(field, unknownNote());
    else if (field.note == unknownNote())
        setNote(field, QString());
}

int PageFollower::pendingCount(const QPushButton *apply) const
{
    int count = 0;
    for (const std::unique_ptr<Field> &field : m_fields)
        count += field->apply == apply && field->pending;
    return count;
}

void PageFollower::userChanged(Field &field)
{
    if (!field.known)
        setKnown(field, true);
    if (field.pending)
        return;
    field.pending = true;
    placeMarker(field);
    field.marker->show();
    field.marker->raise();
    showPending(field.apply);
}

void PageFollower::applied(QPushButton *apply)
{
    for (const std::unique_ptr<Field> &field : m_fields) {
        if (field->apply != apply || !field->pending)
            continue;
        field->pending = false;
        field->marker->hide();
    }
    showPending(apply);
}

void PageFollower::showPending(QPushButton *apply)
{
    const QString text = apply->property("larkvaneApplyText").toString();
    const int count = pendingCount(apply);
    apply->setText(count == 0 ? text : QStringLiteral("%1 (%2)").arg(text).arg(count));
    // A screen reader hears the same count in words: "CH1 APPLY (2 pending)".
    const QString name = apply->property("larkvaneApplyName").toString();
    apply->setAccessibleName(count == 0 ? name : tr("%1 (%n pending)", nullptr, count).arg(name));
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
            if (field->widget == watched && field->pending)
                placeMarker(*field);
        }
    }
    return QObject::eventFilter(watched, event);
}
