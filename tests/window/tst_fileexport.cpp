// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Saving the screen image and exporting both traces, through the real window, its file
// dialog and the emulated instrument.

#include "files/screenexport.h"
#include "filesizelimit.h"
#include "measurewindow/measurementswindow.h"
#include "refresh/refreshfeed.h"
#include "scratchfolder.h"
#include "windowharness.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <csignal>
#include <limits>

namespace {

constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();
constexpr int kSamples = 600;

// 600 samples covering -128 to 127, different for each channel.
QByteArray samples(int step, int start)
{
    QByteArray bytes(kSamples, Qt::Uninitialized);
    for (int i = 0; i < kSamples; ++i)
        bytes[i] = char(qint8(quint8((start + i * step) & 0xff)));
    return bytes;
}

QByteArray waveformAnswer(const QByteArray &samples)
{
    return QByteArrayLiteral("\x58\x02\x00\x00") + samples;
}

struct HeaderTexts
{
    QString timebase;
    QString ch1Scale;
    QString ch2Scale;
    QString ch2Display = QStringLiteral("ON");
};

QByteArray headerAnswer(const HeaderTexts &t)
{
    const QJsonObject items{
        {"Channel", "CH1"}, {"Coupling", "DC"}, {"Edge", "RISE"}, {"Level", "1.20V"}};
    const QJsonObject header{
        {"TIMEBASE", QJsonObject{{"SCALE", t.timebase}, {"HOFFSET", 0}}},
        {"SAMPLE", QJsonObject{{"SAMPLERATE", "1.00MSa/s"}}},
        {"CHANNEL",
         QJsonArray{
             QJsonObject{{"DISPLAY", "ON"}, {"COUPLING", "DC"}, {"SCALE", t.ch1Scale}},
             QJsonObject{{"DISPLAY", t.ch2Display}, {"COUPLING", "AC"}, {"SCALE", t.ch2Scale}}}},
        {"RUNSTATUS", "TRIG'D"},
        {"Trig", QJsonObject{{"Items", items}}},
    };
    return QByteArrayLiteral("\x10\x01\x00\x00") +
           QJsonDocument(header).toJson(QJsonDocument::Compact);
}

qint64 pictureKey(WindowHarness &harness)
{
    return harness.widget<QLabel>(QStringLiteral("label"))->pixmap().cacheKey();
}

// Answers every following refresh with this header and these samples, and waits until a
// refresh has drawn them.
void feedRefresh(WindowHarness &harness, const HeaderTexts &texts, const QByteArray &ch1,
                 const QByteArray &ch2)
{
    emu::InstrumentModel &model = harness.model();
    model.replaceScripts(":DATa:WAVe:SCReen:HEAD?", emu::Reply::answer(headerAnswer(texts)), -1);
    model.scriptReply(":HORIzontal:OFFset?", emu::Reply::answer("-2.5"), -1);
    model.scriptReply(":DATA:WAVE:SCREen:CH1?", emu::Reply::answer(waveformAnswer(ch1)), -1);
    model.scriptReply(":DATA:WAVE:SCREen:CH2?", emu::Reply::answer(waveformAnswer(ch2)), -1);
    const qint64 before = pictureKey(harness);
    QTRY_VERIFY_WITH_TIMEOUT(pictureKey(harness) != before, 4000);
}

// The save dialog once it is shown, or null after three seconds without one.
QFileDialog *openDialog(MainWindow &window)
{
    QFileDialog *dialog = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            dialog = window.findChild<QFileDialog *>(QStringLiteral("exportFileDialog"));
            return dialog && dialog->isVisible();
        },
        3000);
    return shown ? dialog : nullptr;
}

// Presses the dialog's accept button (QFileDialog keeps accept() protected; QDialog's is the
// same virtual function).
void pressSave(QFileDialog *dialog)
{
    static_cast<QDialog *>(dialog)->accept();
}

// Types a name into the open save dialog and presses its accept button.
void chooseFile(MainWindow &window, const QString &path)
{
    QFileDialog *dialog = openDialog(window);
    QVERIFY(dialog);
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    pressSave(dialog);
}

QMessageBox *failureWarning(MainWindow &window)
{
    auto *box = window.findChild<QMessageBox *>(QStringLiteral("exportFailure"));
    return box && box->isVisible() ? box : nullptr;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList folderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Relative comparison of a cell with the value it should hold (kEmpty: an empty cell).
bool cellHolds(const QString &cell, double expected)
{
    if (std::isnan(expected))
        return cell.isEmpty();
    bool ok = false;
    const double value = cell.toDouble(&ok);
    return ok && std::fabs(value - expected) <= 1e-9 * std::max(1.0, std::fabs(expected));
}

// Lowers the process's right to write where the permission bits forbid it, for as long as
// it lives. Root ignores permission bits through CAP_DAC_OVERRIDE; without it, a folder
// without write permission is one for root too. (Other users never had the capability.)
class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride()
    {
        if (capget(&m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_changed = capset(&m_header, lowered) == 0;
    }
    ~WithoutPermissionOverride()
    {
        if (m_changed)
            capset(&m_header, m_saved);
    }

private:
    static int capget(__user_cap_header_struct *h, __user_cap_data_struct *d)
    {
        return int(syscall(SYS_capget, h, d));
    }
    static int capset(__user_cap_header_struct *h, __user_cap_data_struct *d)
    {
        return int(syscall(SYS_capset, h, d));
    }

    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_changed = false;
};

} // namespace

class FileExportTest : public QObject
{
    Q_OBJECT

private:
    ScratchFolder m_scratch;

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    void csvHoldsTheRefreshCellByCell_data();
    void csvHoldsTheRefreshCellByCell();
    void savedPngEqualsTheScreenShotImage();
    void exportWaitsForDataAndKeepsTheLastGoodRefresh();
    void dialogProposesATimeStampedNameAndRemembersTheFolder();
    void eachKindOfFileStartsInItsOwnLastFolder();
    void failedWriteWarnsAndLeavesNoFile_data();
    void failedWriteWarnsAndLeavesNoFile();
    void windowKeepsItsSixteenSlots();
    void csvAfterAReplugWithAnotherUnitNamesTheOldUnit();
    void statusBarSaysWhereTheFileWentThenShowsTheBannerAgain();
};

// A time base that does not read: the head says the rows' spacing is unknown.
const QString kUnknownInterval;

void FileExportTest::csvHoldsTheRefreshCellByCell_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<HeaderTexts>("texts");
    QTest::addColumn<double>("secondsPerDiv");
    QTest::addColumn<double>("ch1VoltsPerDiv");
    QTest::addColumn<double>("ch2VoltsPerDiv");
    // The rows' spacing the head gives: the time base over 50 samples.
    QTest::addColumn<QString>("interval");

    const QString c = QStringLiteral("C");
    QTest::newRow("us, V and mV") << c << HeaderTexts{"500us", "1.00V", "500mV"} << 500e-6 << 1.0
                                  << 0.5 << QStringLiteral("10 us");
    QTest::newRow("ns and kV") << c << HeaderTexts{"5.0ns", "10.0mV", "10.0kV"} << 5e-9 << 0.01
                               << 1e4 << QStringLiteral("100 ps");
    QTest::newRow("micro sign, s") << c << HeaderTexts{QStringLiteral("2\u00b5s"), "2.00V", "1s"}
                                   << 2e-6 << 2.0 << kEmpty << QStringLiteral("40 ns");
    QTest::newRow("ms, seconds") << c << HeaderTexts{"1.0ms", "5.00V", "200mV"} << 1e-3 << 5.0
                                 << 0.2 << QStringLiteral("20 us");
    QTest::newRow("question marks")
        << c << HeaderTexts{"?", "?", "?"} << kEmpty << kEmpty << kEmpty << kUnknownInterval;
    QTest::newRow("empty texts") << c << HeaderTexts{"", "", ""} << kEmpty << kEmpty << kEmpty
                                 << kUnknownInterval;
    QTest::newRow("furlongs") << c << HeaderTexts{"1.0 furlong", "1.0 furlong", "1V"} << kEmpty
                              << kEmpty << 1.0 << kUnknownInterval;
    QTest::newRow("hostile texts") << c << HeaderTexts{"nan s", "1e999V", "-0mV"} << kEmpty
                                   << kEmpty << kEmpty << kUnknownInterval;
    QTest::newRow("German locale")
        << QStringLiteral("de_DE") << HeaderTexts{"1.0ms", "500mV", "2.00V"} << 1e-3 << 0.5 << 2.0
        << QStringLiteral("20 us");
    QTest::newRow("CH2 off") << c << HeaderTexts{"500us", "1.00V", "500mV", "OFF"} << 500e-6 << 1.0
                             << 0.5 << QStringLiteral("10 us");
}

void FileExportTest::csvHoldsTheRefreshCellByCell()
{
    QFETCH(QString, locale);
    QFETCH(HeaderTexts, texts);
    QFETCH(double, secondsPerDiv);
    QFETCH(double, ch1VoltsPerDiv);
    QFETCH(double, ch2VoltsPerDiv);
    QFETCH(QString, interval);

    // Under a German locale the program must still write points, never commas.
    QLocale::setDefault(QLocale(locale));
    std::setlocale(LC_ALL, locale == QStringLiteral("C") ? "C" : "de_DE.UTF-8");

    WindowHarness harness;
    const QByteArray ch1 = samples(7, -128);
    const QByteArray ch2 = samples(-3, 127);
    feedRefresh(harness, texts, ch1, ch2);

    const QString path = m_scratch.freshFolder(QStringLiteral("csv")) + QStringLiteral("/trace");
    harness.widget<QPushButton>(QStringLiteral("btnExportCsv"))->click();
    chooseFile(harness.window(), path);
    // The dialog added the extension.
    const QByteArray csv = readFile(path + QStringLiteral(".csv"));
    std::setlocale(LC_ALL, "C");
    QVERIFY(!csv.isEmpty());

    QVERIFY(!csv.contains('\r'));
    QVERIFY(csv.endsWith('\n'));
    const QString text = QString::fromUtf8(csv);
    QCOMPARE(text.toUtf8(), csv); // valid UTF-8
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeLast(); // after the final line end

    QStringList comments;
    while (!lines.isEmpty() && lines.first().startsWith(QLatin1Char('#')))
        comments << lines.takeFirst();
    const QString identity = QString::fromLatin1(harness.model().identity());
    QCOMPARE(comments.value(0), QStringLiteral("# Larkvane v0.1 waveform export"));
    QCOMPARE(comments.value(1), QStringLiteral("# instrument: \"%1\"").arg(identity));
    QVERIFY2(QRegularExpression(
                 QStringLiteral(
                     "^# saved: \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d([+-]\\d\\d:\\d\\d|Z)$"))
                 .match(comments.value(2))
                 .hasMatch(),
             qPrintable(comments.value(2)));
    const QStringList expectedHeaderLines = {
        QStringLiteral("# run status: \"TRIG'D\""),
        QStringLiteral("# time base: \"%1\" per division").arg(texts.timebase),
        QStringLiteral("# instrument sample rate: \"1.00MSa/s\" as the instrument reports it"),
        interval.isEmpty()
            ? QStringLiteral("# sample interval: unknown, the time base \"%1\" does not read as "
                             "a time")
                  .arg(texts.timebase)
            : QStringLiteral("# sample interval: %1, the time between two rows (time base / 50)")
                  .arg(interval),
        QStringLiteral("# horizontal offset: -2.5 divisions"),
        QStringLiteral("# CH1: display \"ON\", scale \"%1\" per division, coupling \"DC\"")
            .arg(texts.ch1Scale),
        texts.ch2Display == QStringLiteral("ON")
            ? QStringLiteral("# CH2: display \"ON\", scale \"%1\" per division, coupling \"AC\"")
                  .arg(texts.ch2Scale)
            : QStringLiteral("# CH2: display \"%1\" (off: no trace on the screen; its columns "
                             "hold the samples the instrument sent), scale \"%2\" per division, "
                             "coupling \"AC\"")
                  .arg(texts.ch2Display, texts.ch2Scale),
        QStringLiteral("# trigger: source \"CH1\", coupling \"DC\", edge \"RISE\", level "
                       "\"1.20V\""),
    };
    QCOMPARE(comments.mid(3, expectedHeaderLines.size()), expectedHeaderLines);
    // One line for each of the nine columns after the header values.
    QCOMPARE(comments.size(), 3 + expectedHeaderLines.size() + 9);

    QCOMPARE(lines.value(0),
             QStringLiteral("index,time_div,time_s,ch1_raw,ch1_div,ch1_V,ch2_raw,ch2_div,ch2_V"));
    QCOMPARE(lines.size(), 1 + kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const QStringList cells = lines.at(1 + i).split(QLatin1Char(','));
        const QString where = QStringLiteral("row %1: %2").arg(i).arg(lines.at(1 + i));
        QVERIFY2(cells.size() == 9, qPrintable(where));
        const double timeDiv = (i - 300) / 50.0;
        const int raw1 = qint8(ch1.at(i));
        const int raw2 = qint8(ch2.at(i));
        QVERIFY2(cells.at(0) == QString::number(i), qPrintable(where));
        QVERIFY2(cellHolds(cells.at(1), timeDiv), qPrintable(where));
        QVERIFY2(cellHolds(cells.at(2), timeDiv * secondsPerDiv), qPrintable(where));
        QVERIFY2(cells.at(3) == QString::number(raw1), qPrintable(where));
        QVERIFY2(cellHolds(cells.at(4), raw1 / 25.0), qPrintable(where));
        QVERIFY2(cellHolds(cells.at(5), raw1 / 25.0 * ch1VoltsPerDiv), qPrintable(where));
        QVERIFY2(cells.at(6) == QString::number(raw2), qPrintable(where));
        QVERIFY2(cellHolds(cells.at(7), raw2 / 25.0), qPrintable(where));
        QVERIFY2(cellHolds(cells.at(8), raw2 / 25.0 * ch2VoltsPerDiv), qPrintable(where));
    }
}

void FileExportTest::savedPngEqualsTheScreenShotImage()
{
    WindowHarness harness;
    MainWindow &window = harness.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    feedRefresh(harness, HeaderTexts{"500us", "1.00V", "500mV"}, samples(5, 0), samples(-9, 40));

    // The copy and the save request in one go, so no refresh comes between them.
    harness.widget<QPushButton>(QStringLiteral("btnScreenShot"))->click();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()
                              ->image(QClipboard::Clipboard)
                              .convertToFormat(QImage::Format_RGB32);

    const QString path = m_scratch.freshFolder(QStringLiteral("png")) + QStringLiteral("/screen");
    chooseFile(window, path);
    const QImage saved(path + QStringLiteral(".png"), "PNG");
    QCOMPARE(saved.size(), QSize(960, 720));
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), copied);
    QVERIFY(copied !=
            QImage(QStringLiteral(":/img/back.png")).convertToFormat(QImage::Format_RGB32));

    // "Copy Screen Image" in the display's context menu does what "ScreenShot" does.
    auto *label = harness.widget<QLabel>(QStringLiteral("label"));
    QCOMPARE(label->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList menu;
    for (const QAction *action : label->actions())
        menu << action->text();
    QCOMPARE(menu,
             QStringList({"Copy Screen Image", "Save Screen Image...", "Export Waveforms..."}));
    QApplication::clipboard()->clear();
    label->actions().at(0)->trigger();
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             label->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
}

void FileExportTest::exportWaitsForDataAndKeepsTheLastGoodRefresh()
{
    WindowHarness harness;
    MainWindow &window = harness.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Before the first refresh: no data, so no export; saving the background stays allowed.
    auto *exportButton = harness.widget<QPushButton>(QStringLiteral("btnExportCsv"));
    QVERIFY(!exportButton->isEnabled());
    QVERIFY(harness.widget<QPushButton>(QStringLiteral("btnSaveImage"))->isEnabled());
    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    QTest::qWait(100);
    QVERIFY(!window.findChild<QFileDialog *>(QStringLiteral("exportFileDialog")));

    const QByteArray good1 = samples(11, 3);
    const QByteArray good2 = samples(13, -60);
    feedRefresh(harness, HeaderTexts{"500us", "1.00V", "500mV"}, good1, good2);
    QVERIFY(exportButton->isEnabled());

    // A refresh that fails the size check (CH2 one byte short), although its header and CH1
    // are fine, changes nothing of what an export holds.
    harness.model().replaceScripts(
        ":DATa:WAVe:SCReen:HEAD?",
        emu::Reply::answer(headerAnswer(HeaderTexts{"1s", "5.00V", "5.00V"})), -1);
    harness.model().scriptReply(":DATA:WAVE:SCREen:CH1?",
                                emu::Reply::answer(waveformAnswer(samples(1, 0))), -1);
    harness.model().scriptReply(":DATA:WAVE:SCREen:CH2?",
                                emu::Reply::answer(QByteArray(603, '\x01')), -1);
    harness.clearCommands();
    QTRY_VERIFY_WITH_TIMEOUT(harness.commands().size() >= 4, 4000);

    QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
    const QString path =
        m_scratch.freshFolder(QStringLiteral("kept")) + QStringLiteral("/kept.csv");
    chooseFile(window, path);
    const QString text = QString::fromUtf8(readFile(path));
    QVERIFY(text.contains(QStringLiteral("# time base: \"500us\" per division\n")));
    QStringList rows =
        text.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^\\d")));
    QCOMPARE(rows.size(), kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const QStringList cells = rows.at(i).split(QLatin1Char(','));
        QCOMPARE(cells.value(3).toInt(), int(qint8(good1.at(i))));
        QCOMPARE(cells.value(6).toInt(), int(qint8(good2.at(i))));
    }
}

void FileExportTest::dialogProposesATimeStampedNameAndRemembersTheFolder()
{
    WindowHarness harness;
    MainWindow &window = harness.window();

    harness.widget<QPushButton>(QStringLiteral("btnSaveImage"))->click();
    QFileDialog *dialog = openDialog(window);
    QVERIFY(dialog);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("png"));
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY2(QRegularExpression(QStringLiteral("^larkvane-\\d{8}-\\d{6}\\.png$"))
                 .match(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text())
                 .hasMatch(),
             qPrintable(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text()));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QCOMPARE(QDir(dialog->directory()).canonicalPath(),
             QDir(QFileInfo(pictures).isDir() ? pictures : QDir::homePath()).canonicalPath());

    // A save in another folder: the next image dialog starts there; the CSV dialog keeps its
    // own folder.
    const QString folder = m_scratch.freshFolder(QStringLiteral("remembered"));
    chooseFile(window, folder + QStringLiteral("/first.png"));
    QTRY_VERIFY(!window.findChild<QFileDialog *>(QStringLiteral("exportFileDialog")));
    QVERIFY(QFile::exists(folder + QStringLiteral("/first.png")));
    QCOMPARE(window.findChild<ScreenExport *>()->startFolder(true), folder);
    QVERIFY(window.findChild<ScreenExport *>()->startFolder(false) != folder);
    harness.widget<QPushButton>(QStringLiteral("btnSaveImage"))->click();
    dialog = openDialog(window);
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
    dialog->reject();
}

// The image, the CSV export and the measurement log, saved one after another into three
// folders: each dialog then starts in the folder of its own kind of file.
void FileExportTest::eachKindOfFileStartsInItsOwnLastFolder()
{
    WindowHarness harness;
    MainWindow &window = harness.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(
        harness.widget<QPushButton>(QStringLiteral("btnExportCsv"))->isEnabled(), 8000);
    const QString images = m_scratch.freshFolder(QStringLiteral("own-images"));
    const QString tables = m_scratch.freshFolder(QStringLiteral("own-csv"));
    const QString logs = m_scratch.freshFolder(QStringLiteral("own-logs"));

    harness.widget<QPushButton>(QStringLiteral("btnSaveImage"))->click();
    chooseFile(window, images + QStringLiteral("/screen.png"));
    QTRY_VERIFY(QFile::exists(images + QStringLiteral("/screen.png")));
    harness.widget<QPushButton>(QStringLiteral("btnExportCsv"))->click();
    chooseFile(window, tables + QStringLiteral("/trace.csv"));
    QTRY_VERIFY(QFile::exists(tables + QStringLiteral("/trace.csv")));

    harness.widget<QAction>(QStringLiteral("actionMeasurements"))->trigger();
    auto *panel = window.findChild<MeasurementsWindow *>();
    QVERIFY(panel);
    QPushButton *record = panel->recordButton();
    QTRY_VERIFY_WITH_TIMEOUT(record->isEnabled(), 8000);
    const auto logDialog = [&window] {
        QFileDialog *dialog = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                dialog =
                    window.findChild<QFileDialog *>(QStringLiteral("measurementLogFileDialog"));
                return dialog && dialog->isVisible();
            },
            3000);
        return shown ? dialog : nullptr;
    };
    record->click();
    QFileDialog *dialog = logDialog();
    QVERIFY2(dialog, "no dialog for the measurement log");
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
        ->setText(logs + QStringLiteral("/log.csv"));
    pressSave(dialog);
    QTRY_VERIFY(QFile::exists(logs + QStringLiteral("/log.csv")));
    QTRY_COMPARE(record->text(), QStringLiteral("Stop"));
    record->click();
    QTRY_COMPARE(record->text(), QStringLiteral("Record..."));

    const auto startsIn = [](QFileDialog *shown, const QString &folder) {
        return QDir(shown->directory()).canonicalPath() == QDir(folder).canonicalPath();
    };
    harness.widget<QPushButton>(QStringLiteral("btnSaveImage"))->click();
    dialog = openDialog(window);
    QVERIFY(dialog);
    QVERIFY2(startsIn(dialog, images), qPrintable(dialog->directory().path()));
    dialog->reject();
    QTRY_VERIFY(!openDialog(window));
    harness.widget<QPushButton>(QStringLiteral("btnExportCsv"))->click();
    dialog = openDialog(window);
    QVERIFY(dialog);
    QVERIFY2(startsIn(dialog, tables), qPrintable(dialog->directory().path()));
    dialog->reject();
    QTRY_VERIFY(!openDialog(window));
    record->click();
    dialog = logDialog();
    QVERIFY(dialog);
    QVERIFY2(startsIn(dialog, logs), qPrintable(dialog->directory().path()));
    dialog->reject();
}

void FileExportTest::failedWriteWarnsAndLeavesNoFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder without write permission") << "read-only folder" << false << "ermission";
    QTest::newRow("name that is a folder") << "folder" << false << "irectory";
    QTest::newRow("folder that is a file") << "under a file" << false << "irectory";
    QTest::newRow("disk full, existing file kept") << "full" << true << "too large";
}

void FileExportTest::failedWriteWarnsAndLeavesNoFile()
{
    QFETCH(QString, fault);
    QFETCH(bool, existing);
    QFETCH(QString, reason);

    WindowHarness harness;
    MainWindow &window = harness.window();
    const QString folder = m_scratch.freshFolder(QStringLiteral("failures"));
    QString path = folder + QStringLiteral("/screen.png");
    const QByteArray earlier("an earlier file that must survive");
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    // The fault's own layout first, so that only a leftover of the save can change the folder.
    if (fault == QStringLiteral("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (fault == QStringLiteral("under a file")) {
        QFile file(folder + QStringLiteral("/plain"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        path = folder + QStringLiteral("/plain/screen.png");
    }
    const QStringList before = folderEntries(folder);

    if (fault == QStringLiteral("folder") || fault == QStringLiteral("under a file")) {
        // The dialog opens a folder whose name is typed rather than return it, and lists no
        // folder under a file, so the writer meets these only when the file system changes
        // after the choice; it must refuse them on its own.
        QVERIFY(!window.findChild<ScreenExport *>()->writeFile(path, QByteArray(100, 'x')));
    } else {
        harness.widget<QPushButton>(QStringLiteral("btnSaveImage"))->click();
        QFileDialog *dialog = openDialog(window);
        QVERIFY(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        if (fault == QStringLiteral("read-only folder")) {
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            WithoutPermissionOverride asAnyUser;
            pressSave(dialog);
        } else {
            // The dialog asks before replacing the file; say yes.
            QTimer::singleShot(200, [] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::Yes)->click();
            });
            FileSizeLimit nearlyFull(16);
            pressSave(dialog);
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    }

    QMessageBox *warning = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((warning = failureWarning(window)), 3000);
    QVERIFY2(warning->text().contains(path), qPrintable(warning->text()));
    QVERIFY2(warning->text().contains(reason), qPrintable(warning->text()));
    warning->close();

    QCOMPARE(folderEntries(folder), before);
    if (existing)
        QCOMPARE(readFile(path), earlier);
    else
        QVERIFY(!QFileInfo(path).isFile());
}

void FileExportTest::windowKeepsItsSixteenSlots()
{
    // The new actions are wired with functor connections: the window's own meta-object
    // methods stay the sixteen slots, in their order.
    const QMetaObject &meta = MainWindow::staticMetaObject;
    QStringList own;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        own << QString::fromLatin1(meta.method(i).methodSignature());
    QCOMPARE(own,
             QStringList({"updateCharts()", "on_btnSend_clicked()", "on_btnGenApply_clicked()",
                          "on_btnScreenShot_clicked()", "on_btnApplyHoriz_clicked()",
                          "on_sldHorOffset_valueChanged(int)", "on_btnHorOffsZero_clicked()",
                          "on_btnApplyVertCh1_clicked()", "on_btnCh1OffsetZero_clicked()",
                          "on_btnCh2OffsetZero_clicked()", "on_sldCh1Offset_valueChanged(int)",
                          "on_sldCh2Offset_valueChanged(int)", "on_btnApplyVertCh2_clicked()",
                          "on_btnTriggerApply_clicked()", "on_slTriggerLevel_valueChanged(int)",
                          "on_btnTriggerLevelZero_clicked()"}));
}

// The picture on screen after a replug with another unit, until that unit's first good
// refresh, is the old unit's: its export names the old unit.
void FileExportTest::csvAfterAReplugWithAnotherUnitNamesTheOldUnit()
{
    WindowHarness harness;
    harness.window().show();
    const QString oldIdentity = QString::fromLatin1(harness.model().identity());
    feedRefresh(harness, HeaderTexts{"500us", "1.00V", "500mV"}, samples(7, 1), samples(3, 2));

    auto *indicator = harness.widget<QLabel>(QStringLiteral("connectionIndicator"));
    harness.instrument().unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!indicator->isHidden(), 2000);
    // Another unit goes in; its refreshes fail the size check for now.
    harness.model().setSerialNumber("TOS2102B9990001");
    const QString newIdentity = QString::fromLatin1(harness.model().identity());
    harness.model().replaceScripts(":DATA:WAVE:SCREen:CH1?", emu::Reply::answer("short"), -1);
    QSignalSpy failed(harness.window().findChild<RefreshFeed *>(), &RefreshFeed::refreshFailed);
    harness.instrument().plug();
    QTRY_VERIFY_WITH_TIMEOUT(harness.window().statusBar()->currentMessage().contains(newIdentity),
                             3000);
    // A failed refresh of the new unit.
    QVERIFY2(!failed.isEmpty() || failed.wait(5000), "no refresh of the new unit failed");

    const QString folder = m_scratch.freshFolder(QStringLiteral("replug"));
    const auto exportedIdentityLine = [&](const QString &name) {
        harness.widget<QPushButton>(QStringLiteral("btnExportCsv"))->click();
        chooseFile(harness.window(), folder + QLatin1Char('/') + name);
        return QString::fromUtf8(readFile(folder + QLatin1Char('/') + name)).section('\n', 1, 1);
    };
    QCOMPARE(exportedIdentityLine(QStringLiteral("old.csv")),
             QStringLiteral("# instrument: \"%1\"").arg(oldIdentity));

    // Once the new unit's picture is on screen, the export names the new unit.
    feedRefresh(harness, HeaderTexts{"500us", "1.00V", "500mV"}, samples(5, 9), samples(2, 4));
    QCOMPARE(exportedIdentityLine(QStringLiteral("new.csv")),
             QStringLiteral("# instrument: \"%1\"").arg(newIdentity));
}

void FileExportTest::statusBarSaysWhereTheFileWentThenShowsTheBannerAgain()
{
    WindowHarness harness;
    MainWindow &window = harness.window();
    window.show();
    const QString banner = window.statusBar()->currentMessage();
    QVERIFY(banner.contains(QString::fromLatin1(harness.model().identity())));

    // A short path whole; a long one with its folder shortened in the middle.
    const QString shortPath = m_scratch.freshFolder(QStringLiteral("s")) + QStringLiteral("/a.png");
    const QString longFolder = m_scratch.freshFolder(
        QStringLiteral("a-folder-with-a-rather-long-name/and-another-one-below-it/"
                       "and-a-third"));
    for (const QString &path : {shortPath, longFolder + QStringLiteral("/screen.png")}) {
        harness.widget<QPushButton>(QStringLiteral("btnSaveImage"))->click();
        chooseFile(window, path);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).isFile(), 3000);
        const QString message = window.statusBar()->currentMessage();
        if (path == shortPath && path.size() <= 60) {
            QCOMPARE(message, QStringLiteral("Saved ") + path);
        } else {
            QVERIFY2(message.startsWith(QStringLiteral("Saved /")), qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("...")), qPrintable(message));
            QVERIFY2(message.endsWith(QStringLiteral("/screen.png")), qPrintable(message));
            QVERIFY2(message.size() <= 6 + 60, qPrintable(message));
        }
        // A few seconds later the banner is back, and stays.
        QTRY_COMPARE_WITH_TIMEOUT(window.statusBar()->currentMessage(), banner, 8000);
        QTest::qWait(1200);
        QCOMPARE(window.statusBar()->currentMessage(), banner);
    }
}

QTEST_MAIN(FileExportTest)
#include "tst_fileexport.moc"
