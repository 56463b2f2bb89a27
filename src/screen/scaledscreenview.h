// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

// A display of the instrument's 960 x 720 screen image at any size: the picture scaled to fit
// keeping its 4:3 aspect, centred, the rest black (letterboxed). Used for the full-screen
// display and the detached display window.
//
// The picture is shown by an inner widget, pictureWidget(), which always covers exactly the
// picture's rectangle (pictureRect()). Marks and cursors drawn over the picture are its
// children: a widget that covers its parent (the stale and paused marks) needs nothing more;
// any other overlay given to addOverlay() is kept at the picture's rectangle.
//
// The view only shows what it is given (setPicture()); it never changes a picture it was handed.

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;

class ScaledScreenView : public QWidget
{
    Q_OBJECT

public:
    explicit ScaledScreenView(QWidget *parent = nullptr);

    // The picture to show, at its own size; drawn scaled. Implicitly shared, never copied.
    void setPicture(const QPixmap &picture);
    QPixmap picture() const;

    // Where the picture is drawn, in the view's coordinates.
    QRect pictureRect() const;
    // The widget that covers exactly the picture: the parent for overlays.
    QWidget *pictureWidget() const;
    // Makes `overlay` a child of pictureWidget() and keeps it at the picture's full size.
    void addOverlay(QWidget *overlay);

    // The largest rectangle of the picture's aspect that fits `area`, centred in it.
    static QRect fitKeepingAspect(const QSize &picture, const QRect &area);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layOut();

    QLabel *m_picture;
    QList<QPointer<QWidget>> m_overlays;
};
