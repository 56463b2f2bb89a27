// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "recorder/recorddialog.h"
#include "ui_recorddialog.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

RecordDialog::RecordDialog(const Choices &proposed, QWidget *parent)
    : QDialog(parent), ui(new Ui::RecordDialog)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("recordDialog"));
    ui->leRecordFile->setText(QDir::toNativeSeparators(proposed.path));
    ui->cbNewAcquisitionsOnly->setChecked(proposed.newAcquisitionsOnly);
    ui->cbRearm->setChecked(proposed.rearm);
    ui->leRecordLimit->setText(RecordingLimit::text(proposed.limit));
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Record"));
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &RecordDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &RecordDialog::reject);
    connect(ui->btnBrowseRecordFile, &QPushButton::clicked, this, &RecordDialog::browse);
    // A name typed anew has not been confirmed for replacing.
    connect(ui->leRecordFile, &QLineEdit::textEdited, this, [this] { m_overwrite = false; });
}

RecordDialog::~RecordDialog()
{
    delete ui;
}

QString RecordDialog::proposedFileName(const QDateTime &now)
{
    return QStringLiteral("larkvane-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QStringLiteral(".lvrec");
}

RecordDialog::Choices RecordDialog::choices() const
{
    Choices choices;
    choices.path = QDir::fromNativeSeparators(ui->leRecordFile->text().trimmed());
    choices.newAcquisitionsOnly = ui->cbNewAcquisitionsOnly->isChecked();
    choices.rearm = ui->cbRearm->isChecked();
    choices.limit =
        RecordingLimit::parse(ui->leRecordLimit->text()).value_or(RecordingLimit::Limit{});
    choices.overwrite = m_overwrite;
    return choices;
}

void RecordDialog::browse()
{
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Record Every Refresh"), ui->leRecordFile->text(),
                                     tr("Larkvane recordings (*.lvrec)"));
    if (path.isEmpty())
        return;
    // The file dialog has asked before choosing a file that exists.
    ui->leRecordFile->setText(QDir::toNativeSeparators(path));
    m_overwrite = QFileInfo::exists(path);
}

void RecordDialog::accept()
{
    QString problem;
    const QString path = ui->leRecordFile->text().trimmed();
    if (path.isEmpty())
        problem = tr("Give the recording a file name.");
    else if (!RecordingLimit::parse(ui->leRecordLimit->text(), &problem))
        ; // the limit's own message
    else if (QFileInfo(path).isDir())
        problem = tr("\"%1\" is a folder: give the recording a file name.").arg(path);
    ui->lblRecordProblem->setText(problem);
    if (!problem.isEmpty())
        return;
    if (QFileInfo::exists(path) && !m_overwrite) {
        const auto answer = QMessageBox::question(
            this, tr("Record Every Refresh"),
            tr("\"%1\" exists. Replace it with the new recording?").arg(path));
        if (answer != QMessageBox::Yes)
            return;
        m_overwrite = true;
    }
    QDialog::accept();
}
