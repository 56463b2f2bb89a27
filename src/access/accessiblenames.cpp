// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "access/accessiblenames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolBox>
#include <QWidget>

namespace {

// A label's or button's text as it is read: no mnemonic mark, no colon at the end.
QString spoken(const QString &shown)
{
    // A mnemonic's '&' goes, "&&" reads as one '&'. A loop, not a regular expression: this
    // runs for each control before the window shows.
    QString text;
    text.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i) == QLatin1Char('&')) {
            if (i + 1 < shown.size() && shown.at(i + 1) == QLatin1Char('&'))
                text.append(shown.at(++i));
            continue;
        }
        text.append(shown.at(i));
    }
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

QString buddyName(const QWidget *control, const QList<QLabel *> &labels)
{
    for (const QLabel *label : labels) {
        if (label->buddy() == control)
            return spoken(label->text());
    }
    return {};
}

// The layout, nested or not, that holds the control.
QLayout *layoutHolding(QLayout *layout, QWidget *control)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(control) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *found = layoutHolding(layout->itemAt(i)->layout(), control))
            return found;
    }
    return nullptr;
}

QLabel *labelIn(QLayoutItem *item)
{
    auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    return label && !label->text().isEmpty() ? label : nullptr;
}

// The label before the control: in the cells before it in its grid row, or just before it in
// a row or column of widgets.
QLabel *rowLabel(QWidget *control)
{
    QWidget *parent = control->parentWidget();
    QLayout *layout = parent ? layoutHolding(parent->layout(), control) : nullptr;
    if (!layout)
        return nullptr;
    const int index = layout->indexOf(control);
    auto *grid = qobject_cast<QGridLayout *>(layout);
    if (!grid)
        return index > 0 ? labelIn(layout->itemAt(index - 1)) : nullptr;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    for (int before = column - 1; before >= 0; --before) {
        if (QLabel *label = labelIn(grid->itemAtPosition(row, before)))
            return label;
    }
    return nullptr;
}

QString tooltipHead(const QWidget *control)
{
    const QString tip = control->toolTip().section(QLatin1Char('\n'), 0, 0);
    return spoken(tip.section(QStringLiteral(" - "), 0, 0));
}

QString nameFor(QWidget *control, const QList<QLabel *> &labels)
{
    // The editor inside a spin box takes the keyboard for it, and is named as it.
    if (auto *owner = qobject_cast<QAbstractSpinBox *>(control->parentWidget()))
        return owner->accessibleName().isEmpty() ? nameFor(owner, labels) : owner->accessibleName();
    // What a scrolled view draws in is named as the view.
    if (auto *view = qobject_cast<QAbstractScrollArea *>(control->parentWidget());
        view && view->viewport() == control)
        return view->accessibleName().isEmpty() ? nameFor(view, labels) : view->accessibleName();
    // A page of a tool box scrolls in an area of its own, named as the page.
    if (auto *area = qobject_cast<QScrollArea *>(control)) {
        for (QWidget *up = area->parentWidget(); up; up = up->parentWidget()) {
            if (auto *pages = qobject_cast<QToolBox *>(up)) {
                const int index = pages->indexOf(area->widget());
                if (index >= 0)
                    return spoken(pages->itemText(index));
                break;
            }
        }
    }
    // A button says what it does itself, unless its text is one sign ("0"): then its tooltip.
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        const QString text = spoken(button->text());
        return text.size() > 1 ? text : tooltipHead(control);
    }
    QString name = buddyName(control, labels);
    if (name.isEmpty()) {
        // The label becomes the control's buddy: a screen reader on Linux reads a list's
        // current item as its name and the label through this relation.
        QLabel *label = rowLabel(control);
        if (label && !label->buddy())
            label->setBuddy(control);
        name = label ? spoken(label->text()) : QString();
    }
    if (name.isEmpty())
        name = tooltipHead(control);
    return name;
}

} // namespace

int AccessibleNames::nameControls(QWidget *root)
{
    const QList<QLabel *> labels = root->findChildren<QLabel *>();
    QList<QWidget *> controls = root->findChildren<QWidget *>();
    controls.prepend(root);
    int named = 0;
    for (QWidget *control : controls) {
        if (control->focusPolicy() == Qt::NoFocus || !control->accessibleName().isEmpty())
            continue;
        const QString name = nameFor(control, labels);
        if (name.isEmpty())
            continue;
        control->setAccessibleName(name);
        ++named;
        // A list's drop-down list is named as the list: a screen reader meets it in the list.
        if (auto *list = qobject_cast<QComboBox *>(control))
            list->view()->setAccessibleName(name);
    }
    return named;
}
