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
    Reader reader; // empty: the instrument does not report this field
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
        connect(apply, &QPushButton::clicked, this, [this, apply] { applied(apply); });
    }
    m_fields.push_back(std::move(field));
    return *m_fields.back();
}

void PageFollower::follow(QPushButton *apply, QWidget *field, Reader reader)
{
    add(apply, field).reader = std::move(reader);
}

void PageFollower::keep(QPushButton *apply, QWidget *field)
{
    setNote(add(apply, field),
            tr("The instrument does not report this setting: the value chosen here stays "
               "until you change it."));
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

int PageFollower::pendingCount(const QPushButton *apply) const
{
    int count = 0;
    for (const std::unique_ptr<Field> &field : m_fields)
        count += field->apply == apply && field->pending;
    return count;
}

void PageFollower::userChanged(Field &field)
{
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
