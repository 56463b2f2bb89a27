// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QPrinter;
class QWidget;

// A hard copy of the screen image: the print preview (Qt Print Support's own dialog, whose
// print button opens the standard print dialog, to a printer or a PDF file) of one page,
// landscape unless the user turns it, with the picture scaled to the page keeping its shape
// and a caption line under it (the instrument, the time, the time base and the scales). The
// preview's tool bar carries the "Ink saving" choice (the picture on white, see
// printing/inksaving), kept between runs.
//
// The picture and the caption are taken when the print is asked for, so what is printed is
// what was on screen then; the refresh goes on while the preview is open (it is window-modal
// and opened without a nested event loop).
class ScreenPrinter : public QObject
{
    Q_OBJECT

public:
    struct Page
    {
        QImage picture;
        QString caption;
    };

    // page: the picture and caption of the moment, asked for on each print.
    ScreenPrinter(QWidget *window, std::function<Page()> page);

    // Opens the preview of the page of this moment.
    void openPreview();
    // The picture and caption of this moment.
    Page currentPage() const { return m_page(); }

    // The printer as a new print starts: landscape.
    static void preparePrinter(QPrinter *printer);
    // Paints the page onto the printer: what the preview shows and the print dialog prints.
    void print(QPrinter *printer, const Page &page) const;

    bool inkSaving() const;
    void setInkSaving(bool on);

private:
    QWidget *m_window;
    std::function<Page()> m_page;
};
