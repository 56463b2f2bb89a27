// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "printing/screenprinter.h"

#include "printing/inksaving.h"
#include "settings/settings.h"

#include <QAction>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

ScreenPrinter::ScreenPrinter(QWidget *window, std::function<Page()> page)
    : QObject(window), m_window(window), m_page(std::move(page))
{}

void ScreenPrinter::preparePrinter(QPrinter *printer)
{
    printer->setPageOrientation(QPageLayout::Landscape);
}

void ScreenPrinter::openPreview()
{
    const Page page = currentPage();
    auto *printer = new QPrinter(QPrinter::HighResolution);
    preparePrinter(printer);
    auto *preview = new QPrintPreviewDialog(printer, m_window);
    preview->setObjectName(QStringLiteral("printPreview"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowModality(Qt::WindowModal);
    connect(preview, &QObject::destroyed, preview, [printer] { delete printer; });
    connect(preview, &QPrintPreviewDialog::paintRequested, this,
            [this, page](QPrinter *target) { print(target, page); });

    auto *inkSaving = new QAction(tr("Ink saving"), preview);
    inkSaving->setObjectName(QStringLiteral("actionInkSaving"));
    inkSaving->setCheckable(true);
    inkSaving->setChecked(this->inkSaving());
    inkSaving->setToolTip(tr("Prints the picture on white: the graticule grey, the traces in "
                             "colours that read on paper"));
    // The preview's own tool bar gains the choice; the page is painted again with it.
    if (auto *bar = preview->findChild<QToolBar *>()) {
        bar->addSeparator();
        bar->addAction(inkSaving);
    }
    connect(inkSaving, &QAction::toggled, preview, [this, preview](bool on) {
        setInkSaving(on);
        if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
            widget->updatePreview();
    });
    preview->open();
}

void ScreenPrinter::print(QPrinter *printer, const Page &page) const
{
    QPainter painter;
    if (!painter.begin(printer))
        return;
    const QRect area = printer->pageLayout().paintRectPixels(printer->resolution());
    const QRect sheet(QPoint(0, 0), area.size());

    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(QFont(font, printer));
    const QFontMetrics metrics(painter.font(), printer);
    // The caption wraps at the page's width; the picture takes what is left above it.
    const QRect captionBounds =
        metrics.boundingRect(sheet, Qt::TextWordWrap | Qt::AlignLeft, page.caption);
    const int gap = metrics.height() / 2;
    const QRect pictureSpace(sheet.topLeft(),
                             QSize(sheet.width(), sheet.height() - captionBounds.height() - gap));

    const QImage picture = inkSaving() ? InkSaving::paperImage(page.picture) : page.picture;
    if (!picture.isNull() && !pictureSpace.isEmpty()) {
        const QSize scaled = picture.size().scaled(pictureSpace.size(), Qt::KeepAspectRatio);
        const QRect target(QPoint(pictureSpace.left() + (pictureSpace.width() - scaled.width()) / 2,
                                  pictureSpace.top()),
                           scaled);
        painter.drawImage(target, picture);
        const QRect captionRect(sheet.left(), target.bottom() + 1 + gap, sheet.width(),
                                captionBounds.height());
        painter.setPen(Qt::black);
        painter.drawText(captionRect, Qt::TextWordWrap | Qt::AlignLeft, page.caption);
    }
    painter.end();
}

bool ScreenPrinter::inkSaving() const
{
    return Settings::value(Settings::Keys::Printing::inkSaving(), false).toBool();
}

void ScreenPrinter::setInkSaving(bool on)
{
    Settings::setValue(Settings::Keys::Printing::inkSaving(), on);
}
