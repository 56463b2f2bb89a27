// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "response/frequencyresponsewindow.h"
#include "ui_frequencyresponsewindow.h"

#include "files/screenexport.h"
#include "instrument/settingtable.h"
#include "response/bodeplot.h"
#include "response/frequencysweep.h"
#include "response/responsecsv.h"
#include "response/responsetablemodel.h"
#include "settings/settings.h"

#include <QCloseEvent>
#include <QHeaderView>

#include <cmath>

namespace {

namespace Kept = Settings::Keys::FrequencyResponse;

// The sweep's reasons are written in English for files and the command line; the window says
// the common ones in the user's language.
QString reasonText(const QString &reason)
{
    if (reason == QLatin1String("cancelled"))
        return FrequencyResponseWindow::tr("cancelled");
    if (reason == QLatin1String("the instrument was unplugged"))
        return FrequencyResponseWindow::tr("the instrument was unplugged; what the sweep changed "
                                           "goes back once it is back");
    return reason;
}

} // namespace

FrequencyResponseWindow::FrequencyResponseWindow(FrequencySweep *sweep,
                                                 std::function<QString()> identity, QWidget *parent)
    : QWidget(parent, Qt::Tool), ui(new Ui::FrequencyResponseWindow), m_sweep(sweep),
      m_identity(std::move(identity))
{
    ui->setupUi(this);
    hide();
    ui->bodePlot->setAccessibleName(tr("Bode plot"));
    ui->frequencyResponseTable->setAccessibleName(tr("Frequency response table"));
    // A table's own accessible interface does not read its tooltip as the description.
    ui->frequencyResponseTable->setAccessibleDescription(ui->frequencyResponseTable->toolTip());
    ui->sweepConsent->setAccessibleName(tr("What Start sends and puts back"));
    ui->sweepProgress->setAccessibleName(tr("Sweep progress"));
    m_model = new ResponseTableModel(this);
    ui->frequencyResponseTable->setModel(m_model);
    ui->frequencyResponseTable->verticalHeader()->hide();
    ui->frequencyResponseTable->horizontalHeader()->setStretchLastSection(true);
    m_export = new ScreenExport(this);
    connect(m_export, &ScreenExport::saved, this, [this](const QString &path) {
        ui->lblResponseMessage->setText(tr("Saved %1").arg(path));
    });

    restoreChoices();
    const auto changed = [this] {
        ui->sbSettlingRefreshes->setEnabled(ui->cbSettling->currentIndex() == 1);
        showConsent();
        keepChoices();
    };
    for (QDoubleSpinBox *box : {ui->sbStartFrequency, ui->sbStopFrequency, ui->sbSweepAmplitude})
        connect(box, &QDoubleSpinBox::valueChanged, this, changed);
    for (QSpinBox *box : {ui->sbPointsPerDecade, ui->sbSettlingRefreshes})
        connect(box, &QSpinBox::valueChanged, this, changed);
    for (QComboBox *list : {ui->cbInputChannel, ui->cbOutputChannel, ui->cbSettling})
        connect(list, &QComboBox::currentIndexChanged, this, changed);
    connect(ui->chkAutoRange, &QCheckBox::toggled, this, changed);
    connect(ui->cbCutoffReference, &QComboBox::currentIndexChanged, this, [this] {
        showMarkers();
        keepChoices();
    });
    connect(ui->sbMarkerFrequency, &QDoubleSpinBox::valueChanged, this, [this] {
        showMarkers();
        keepChoices();
    });
    ui->sbSettlingRefreshes->setEnabled(ui->cbSettling->currentIndex() == 1);

    connect(ui->btnStartSweep, &QPushButton::clicked, this, &FrequencyResponseWindow::startSweep);
    connect(ui->btnCancelSweep, &QPushButton::clicked, m_sweep, &FrequencySweep::cancel);
    connect(ui->btnExportResponseCsv, &QPushButton::clicked, this,
            &FrequencyResponseWindow::exportCsv);
    connect(ui->btnSaveResponsePlot, &QPushButton::clicked, this,
            [this] { m_export->saveImage(ui->bodePlot->grab().toImage()); });

    connect(m_sweep, &FrequencySweep::started, this, &FrequencyResponseWindow::started);
    connect(m_sweep, &FrequencySweep::progress, this, &FrequencyResponseWindow::progress);
    connect(m_sweep, &FrequencySweep::pointMeasured, this, &FrequencyResponseWindow::pointMeasured);
    connect(m_sweep, &FrequencySweep::finished, this, &FrequencyResponseWindow::finished);
    connect(m_sweep, &FrequencySweep::restoreSent, this, [this](const QList<QByteArray> &sent) {
        ui->sweepStatus->setText(
            ui->sweepStatus->text() + QLatin1Char('\n') +
            tr("Settings put back: %n command(s) sent.", nullptr, int(sent.size())));
        showConsent();
    });
    showRunning(m_sweep->isRunning());
    showConsent();
    showMarkers();
}

FrequencyResponseWindow::~FrequencyResponseWindow()
{
    delete ui;
}

void FrequencyResponseWindow::open()
{
    showConsent();
    show();
    raise();
    activateWindow();
}

SweepPlan::Settings FrequencyResponseWindow::sweepSettings() const
{
    SweepPlan::Settings settings;
    settings.startHz = ui->sbStartFrequency->value();
    settings.stopHz = ui->sbStopFrequency->value();
    settings.pointsPerDecade = ui->sbPointsPerDecade->value();
    settings.amplitudeVolts = ui->sbSweepAmplitude->value();
    settings.inputChannel = ui->cbInputChannel->currentIndex() + 1;
    settings.outputChannel = ui->cbOutputChannel->currentIndex() + 1;
    settings.settlingRefreshes = ui->cbSettling->currentIndex() == 0
                                     ? SweepPlan::kAutomaticSettling
                                     : ui->sbSettlingRefreshes->value();
    settings.autoRange = ui->chkAutoRange->isChecked();
    return settings;
}

void FrequencyResponseWindow::setSweepSettings(const SweepPlan::Settings &settings)
{
    ui->sbStartFrequency->setValue(settings.startHz);
    ui->sbStopFrequency->setValue(settings.stopHz);
    ui->sbPointsPerDecade->setValue(settings.pointsPerDecade);
    ui->sbSweepAmplitude->setValue(settings.amplitudeVolts);
    ui->cbInputChannel->setCurrentIndex(settings.inputChannel - 1);
    ui->cbOutputChannel->setCurrentIndex(settings.outputChannel - 1);
    const bool automatic = settings.settlingRefreshes == SweepPlan::kAutomaticSettling;
    ui->cbSettling->setCurrentIndex(automatic ? 0 : 1);
    if (!automatic)
        ui->sbSettlingRefreshes->setValue(settings.settlingRefreshes);
    ui->chkAutoRange->setChecked(settings.autoRange);
}

ResponseAnalysis::Reference FrequencyResponseWindow::cutoffReference() const
{
    return ui->cbCutoffReference->currentIndex() == 1
               ? ResponseAnalysis::Reference::Peak
               : ResponseAnalysis::Reference::LowestFrequency;
}

bool FrequencyResponseWindow::startSweep()
{
    const SweepPlan::Settings settings = sweepSettings();
    // A sweep that cannot start leaves the last one's points where they are.
    if (!m_sweep->start(settings)) {
        showProblem(tr("The sweep cannot start: %1").arg(m_sweep->errorString()));
        return false;
    }
    m_model->clear();
    ui->bodePlot->clear();
    m_incomplete.clear();
    m_startedAt = QDateTime::currentDateTime();
    ui->sweepStatus->setStyleSheet(QString());
    ui->sweepStatus->setText(tr("Reading what the sweep will put back..."));
    showRunning(true);
    return true;
}

void FrequencyResponseWindow::closeEvent(QCloseEvent *event)
{
    // Nothing the sweep changed stays behind a closed window.
    if (m_sweep->isRunning())
        m_sweep->cancel();
    QWidget::closeEvent(event);
}

void FrequencyResponseWindow::showConsent()
{
    const SweepPlan::Settings settings = sweepSettings();
    const QString problem = SweepPlan::problem(settings);
    if (!problem.isEmpty()) {
        ui->sweepConsent->setPlainText(problem);
        ui->btnStartSweep->setEnabled(false);
        return;
    }
    const FrequencySweep::Consent consent = m_sweep->consent(settings);
    QStringList lines;
    lines << tr("Start sends first:");
    for (const QByteArray &command : consent.firstCommands)
        lines << QStringLiteral("  ") + QString::fromLatin1(command);
    lines << tr("then a frequency and time base for each of the %n point(s).", nullptr,
                int(SweepPlan::frequencies(settings).size()));
    lines << tr("When the sweep ends, is cancelled or this window closes, these go back to:");
    for (const auto &[id, value] : consent.restored) {
        const QString header = QString::fromLatin1(SettingTable::row(id).header);
        lines << QStringLiteral("  ") + header + QLatin1Char(' ') +
                     (value == QLatin1String("?") ? tr("(not known yet: read before the first "
                                                       "point)")
                                                  : value);
    }
    ui->sweepConsent->setPlainText(lines.join(QLatin1Char('\n')));
    ui->btnStartSweep->setEnabled(!m_sweep->isRunning());
}

void FrequencyResponseWindow::started(int count)
{
    ui->sweepProgress->setRange(0, count);
    ui->sweepProgress->setValue(0);
    showRunning(true);
}

void FrequencyResponseWindow::progress(int done, int count, double frequencyHz, qint64 msLeft)
{
    ui->sweepProgress->setRange(0, count);
    ui->sweepProgress->setValue(done);
    QString text = tr("Measuring %1: point %2 of %3")
                       .arg(frequencyText(frequencyHz, locale()))
                       .arg(std::min(done + 1, count))
                       .arg(count);
    if (msLeft >= 0)
        text += tr(", about %n s left", nullptr, int((msLeft + 999) / 1000));
    ui->sweepStatus->setText(text);
}

void FrequencyResponseWindow::pointMeasured(const ResponsePoint &point)
{
    m_model->append(point);
    ui->bodePlot->add(point);
    ui->frequencyResponseTable->scrollToBottom();
    showMarkers();
}

void FrequencyResponseWindow::finished(bool complete, const QString &reason)
{
    showRunning(false);
    if (complete) {
        ui->sweepStatus->setStyleSheet(QString());
        ui->sweepStatus->setText(
            tr("Sweep complete: %n point(s).", nullptr, int(m_model->points().size())));
    } else {
        m_incomplete = reason;
        showProblem(tr("Sweep stopped: %1").arg(reasonText(reason)));
    }
    ui->frequencyResponseTable->resizeColumnsToContents();
    showConsent();
}

void FrequencyResponseWindow::showMarkers()
{
    const QList<ResponsePoint> &points = m_model->points();
    const ResponseAnalysis::Reference reference = cutoffReference();
    const QList<double> cutoffs = ResponseAnalysis::cutoffFrequencies(points, reference);
    ui->bodePlot->setCutoffs(cutoffs);
    const std::optional<double> referenceGain =
        ResponseAnalysis::referenceGainDb(points, reference);
    if (!referenceGain) {
        ui->cutoffReading->setText(tr("−3 dB: no points yet"));
    } else {
        QStringList frequencies;
        for (const double cutoff : cutoffs)
            frequencies << frequencyText(cutoff, locale());
        const QString from = reference == ResponseAnalysis::Reference::Peak
                                 ? tr("the peak gain, %1 dB")
                                 : tr("the gain at the lowest frequency, %1 dB");
        ui->cutoffReading->setText(tr("−3 dB from %1: %2")
                                       .arg(from.arg(locale().toString(*referenceGain, 'f', 2)),
                                            frequencies.isEmpty()
                                                ? tr("not crossed")
                                                : frequencies.join(QStringLiteral(", "))));
    }
    const double at = ui->sbMarkerFrequency->value();
    ui->bodePlot->setMarker(at);
    if (const auto reading = ResponseAnalysis::at(points, at)) {
        ui->markerReading->setText(tr("%1 dB, %2°")
                                       .arg(locale().toString(reading->gainDb, 'f', 2),
                                            locale().toString(reading->phaseDegrees, 'f', 1)));
    } else {
        ui->markerReading->setText(tr("outside the points measured"));
    }
}

void FrequencyResponseWindow::showRunning(bool running)
{
    ui->btnStartSweep->setEnabled(!running);
    ui->btnCancelSweep->setEnabled(running);
    ui->grpSweep->setEnabled(!running);
}

void FrequencyResponseWindow::showProblem(const QString &text)
{
    ui->sweepStatus->setStyleSheet(QStringLiteral("color: #ff6060;"));
    ui->sweepStatus->setText(text);
}

void FrequencyResponseWindow::exportCsv()
{
    ResponseCsv::Head head;
    head.identity = m_identity ? m_identity() : QString();
    head.startedAt = m_startedAt.isValid() ? m_startedAt : QDateTime::currentDateTime();
    head.settings = m_sweep->settings();
    head.incomplete = m_sweep->isRunning() ? QStringLiteral("still running") : m_incomplete;
    m_export->exportCsv(ResponseCsv::write(head, m_model->points()));
}

void FrequencyResponseWindow::keepChoices() const
{
    if (m_restoring)
        return;
    const SweepPlan::Settings settings = sweepSettings();
    Settings::setValue(Kept::startHz(), settings.startHz);
    Settings::setValue(Kept::stopHz(), settings.stopHz);
    Settings::setValue(Kept::pointsPerDecade(), settings.pointsPerDecade);
    Settings::setValue(Kept::amplitude(), settings.amplitudeVolts);
    Settings::setValue(Kept::inputChannel(), settings.inputChannel);
    Settings::setValue(Kept::outputChannel(), settings.outputChannel);
    Settings::setValue(Kept::settling(), settings.settlingRefreshes);
    Settings::setValue(Kept::autoRange(), settings.autoRange);
    Settings::setValue(Kept::cutoffReference(),
                       cutoffReference() == ResponseAnalysis::Reference::Peak
                           ? QStringLiteral("peak")
                           : QStringLiteral("lowest"));
    Settings::setValue(Kept::markerHz(), ui->sbMarkerFrequency->value());
}

void FrequencyResponseWindow::restoreChoices()
{
    m_restoring = true;
    // Only what reads as a choice the window offers; anything else keeps the default.
    const auto number = [](const Settings::Key &key, double low, double high) {
        bool ok = false;
        const double value = Settings::value(key).toDouble(&ok);
        return ok && std::isfinite(value) && value >= low && value <= high
                   ? std::optional<double>(value)
                   : std::nullopt;
    };
    SweepPlan::Settings settings;
    settings.startHz =
        number(Kept::startHz(), SweepPlan::kMinHz, SweepPlan::kMaxHz).value_or(settings.startHz);
    settings.stopHz =
        number(Kept::stopHz(), SweepPlan::kMinHz, SweepPlan::kMaxHz).value_or(settings.stopHz);
    settings.pointsPerDecade = int(number(Kept::pointsPerDecade(), SweepPlan::kMinPointsPerDecade,
                                          SweepPlan::kMaxPointsPerDecade)
                                       .value_or(settings.pointsPerDecade));
    settings.amplitudeVolts =
        number(Kept::amplitude(), SweepPlan::kMinAmplitude, SweepPlan::kMaxAmplitude)
            .value_or(settings.amplitudeVolts);
    settings.inputChannel = int(number(Kept::inputChannel(), 1, 2).value_or(1));
    settings.outputChannel = int(number(Kept::outputChannel(), 1, 2).value_or(2));
    const std::optional<double> settling =
        number(Kept::settling(), -1, SweepPlan::kMaxSettlingRefreshes);
    if (settling && (*settling == -1 || *settling >= 1))
        settings.settlingRefreshes = int(*settling);
    const QVariant autoRange = Settings::value(Kept::autoRange());
    if (autoRange.isValid())
        settings.autoRange = autoRange.toString() != QLatin1String("false");
    setSweepSettings(settings);
    ui->cbCutoffReference->setCurrentIndex(
        Settings::value(Kept::cutoffReference()).toString() == QLatin1String("peak") ? 1 : 0);
    ui->sbMarkerFrequency->setValue(
        number(Kept::markerHz(), SweepPlan::kMinHz, SweepPlan::kMaxHz).value_or(1000));
    m_restoring = false;
}

QString FrequencyResponseWindow::frequencyText(double hz, const QLocale &locale)
{
    if (hz >= 1e6)
        return locale.toString(hz / 1e6, 'g', 4) + QStringLiteral(" MHz");
    if (hz >= 1e3)
        return locale.toString(hz / 1e3, 'g', 4) + QStringLiteral(" kHz");
    return locale.toString(hz, 'g', 4) + QStringLiteral(" Hz");
}
