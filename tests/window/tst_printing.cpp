// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// A hard copy of the screen: the program's own print path writes a PDF (no dialog), which
// pdftoppm turns back into pixels where the traces are found; the caption, the landscape page,
// ink saving, and the ways to ask for a print.

#include "printing/screenprinter.h"
#include "settings/settings.h"
#include "windowharness.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

struct Printed
{
    QImage page;     // the PDF's first page as pdftoppm renders it
    QString text;    // its text as pdftotext reads it
    QString failure; // why there is none
};

// Prints the window's page of this moment to a PDF through the program's print path, then
// reads it back with poppler's tools.
Printed printToPdf(ScreenPrinter *printer, const QString &folder)
{
    const QString pdf = folder + QStringLiteral("/screen.pdf");
    {
        QPrinter target(QPrinter::HighResolution);
        ScreenPrinter::preparePrinter(&target);
        target.setOutputFormat(QPrinter::PdfFormat);
        target.setOutputFileName(pdf);
        printer->print(&target, printer->currentPage());
    }
    Printed printed;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, folder + QStringLiteral("/page")});
    if (!render.waitForFinished(30000) || render.exitCode() != 0) {
        printed.failure = QStringLiteral("pdftoppm: ") + render.errorString() +
                          QString::fromLocal8Bit(render.readAllStandardError());
        return printed;
    }
    printed.page = QImage(folder + QStringLiteral("/page.png"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(30000) || text.exitCode() != 0) {
        printed.failure = QStringLiteral("pdftotext: ") + text.errorString();
        return printed;
    }
    printed.text = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    return printed;
}

// Pixels of a colour family: the screen's yellow and cyan, the paper's amber and blue.
struct Counts
{
    int yellow = 0, cyan = 0, amber = 0, blue = 0, white = 0, black = 0;
};

Counts count(const QImage &image)
{
    Counts counts;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            counts.yellow += r > 200 && g > 200 && b < 80;
            counts.cyan += r < 80 && g > 200 && b > 200;
            counts.amber += r > g + 30 && g > b + 30 && qGray(p) < 170;
            counts.blue += b > r + 80 && b > g + 40 && qGray(p) < 170;
            counts.white += r > 245 && g > 245 && b > 245;
            counts.black += r < 20 && g < 20 && b < 20;
        }
    }
    return counts;
}

QString describe(const Counts &c)
{
    return QStringLiteral("yellow %1, cyan %2, amber %3, blue %4, white %5, black %6")
        .arg(c.yellow)
        .arg(c.cyan)
        .arg(c.amber)
        .arg(c.blue)
        .arg(c.white)
        .arg(c.black);
}

ScreenPrinter *printerOf(MainWindow &window)
{
    return window.findChild<ScreenPrinter *>();
}

// Waits for the first refresh's picture (the print is enabled with it).
bool waitForPicture(WindowHarness &harness)
{
    auto *button = harness.widget<QPushButton>(QStringLiteral("btnPrint"));
    return QTest::qWaitFor([&] { return button->isEnabled(); }, 10000);
}

} // namespace

class PrintingTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each case starts with ink saving off, whatever an earlier one left kept.
        Settings::setValue(QStringLiteral("printing"), QStringLiteral("inkSaving"), false);
    }

    // The picture as on screen, on a landscape page, with both traces in their screen colours
    // and the caption under it: the instrument, the time base and the scales as in the CSV.
    void printsTheScreenToPdf()
    {
        WindowHarness harness;
        QVERIFY2(waitForPicture(harness), "no refresh enabled the print");
        QTemporaryDir folder;
        const Printed printed = printToPdf(printerOf(harness.window()), folder.path());
        QVERIFY2(printed.failure.isEmpty(), qPrintable(printed.failure));
        QVERIFY2(!printed.page.isNull(), "pdftoppm wrote no page");
        QVERIFY2(printed.page.width() > printed.page.height(),
                 qPrintable(QStringLiteral("page %1 x %2, not landscape")
                                .arg(printed.page.width())
                                .arg(printed.page.height())));
        const Counts counts = count(printed.page);
        // A trace across the printed picture (about 600 pixels wide at 100 dpi) leaves hundreds
        // of its pixels; the dark screen is there too.
        QVERIFY2(counts.yellow > 300 && counts.cyan > 300 && counts.black > 100000,
                 qPrintable(describe(counts)));
        QVERIFY2(printed.text.contains(QStringLiteral("instrument: ")) &&
                     printed.text.contains(QStringLiteral("time base: ")) &&
                     printed.text.contains(QStringLiteral("CH1: display \"ON\"")) &&
                     printed.text.contains(QStringLiteral("CH2: display")),
                 qPrintable(printed.text));
        QVERIFY2(
            printed.text.contains(
                QString::fromLatin1(harness.model().identity()).section(QLatin1Char(','), 0, 0)),
            qPrintable(printed.text));
    }

    // With ink saving the picture is on white: no dark screen, the traces in amber and blue,
    // no screen yellow or cyan left.
    void inkSavingPrintsOnWhite()
    {
        WindowHarness harness;
        QVERIFY2(waitForPicture(harness), "no refresh enabled the print");
        printerOf(harness.window())->setInkSaving(true);
        QTemporaryDir folder;
        const Printed printed = printToPdf(printerOf(harness.window()), folder.path());
        QVERIFY2(printed.failure.isEmpty(), qPrintable(printed.failure));
        const Counts counts = count(printed.page);
        const int pixels = printed.page.width() * printed.page.height();
        QVERIFY2(counts.amber > 300 && counts.blue > 300 && counts.yellow == 0 &&
                     counts.cyan == 0 && counts.white > pixels * 9 / 10,
                 qPrintable(describe(counts)));
    }

    // Ctrl+P, the display's menu and the MISC page's button wait for a picture, then open the
    // print preview, whose tool bar carries the ink-saving choice (kept).
    void askingForAPrintOpensThePreview()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        auto *action = window.findChild<QAction *>(QStringLiteral("actionPrintScreen"));
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY(window.actions().contains(action));
        QVERIFY2(waitForPicture(harness), "no refresh enabled the print");
        QVERIFY(action->isEnabled());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        harness.widget<QPushButton>(QStringLiteral("btnPrint"))->click();
        QPrintPreviewDialog *preview = nullptr;
        QTRY_VERIFY(
            (preview = window.findChild<QPrintPreviewDialog *>(QStringLiteral("printPreview"))));
        auto *inkSaving = preview->findChild<QAction *>(QStringLiteral("actionInkSaving"));
        QVERIFY(inkSaving);
        QVERIFY(preview->findChild<QToolBar *>()->actions().contains(inkSaving));
        QVERIFY(!inkSaving->isChecked());
        inkSaving->trigger();
        QVERIFY(printerOf(window)->inkSaving());
        preview->reject();
        QTRY_VERIFY(!window.findChild<QPrintPreviewDialog *>());
    }
};

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
