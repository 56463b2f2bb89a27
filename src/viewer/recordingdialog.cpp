// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "viewer/recordingdialog.h"

#include "viewer/recordingopener.h"
#include "viewer/recordingwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace RecordingDialog {

void wire(QAction *action, QWidget *window)
{
    action->setShortcut(QKeySequence::Open);
    window->addAction(action); // the shortcut works anywhere in the window
    QObject::connect(action, &QAction::triggered, window, [window] { ask(window); });
}

void ask(QWidget *window)
{
    auto *dialog = new QFileDialog(
        window, QCoreApplication::translate("RecordingDialog", "Open Recording"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QCoreApplication::translate("RecordingDialog", "Larkvane recordings (*.lvrec)"));
    dialog->setObjectName(QStringLiteral("openRecordingDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, window,
                     [window](const QString &path) { open(path, window); });
    dialog->open();
}

RecordingWindow *open(const QString &path, QWidget *window)
{
    QString error;
    std::unique_ptr<RecordedFrames> frames = RecordingOpener::open(path, &error);
    if (!frames) {
        auto *box =
            new QMessageBox(QMessageBox::Warning,
                            QCoreApplication::translate("RecordingDialog", "Recording not opened"),
                            error, QMessageBox::Ok, window);
        box->setObjectName(QStringLiteral("recordingNotOpened"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return nullptr;
    }
    auto *viewer = new RecordingWindow(std::move(frames), window);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
    return viewer;
}

} // namespace RecordingDialog
