// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "settings/settings.h"

#include <QByteArray>
#include <QDebug>
#include <QSettings>
#include <QWidget>

namespace Settings {

namespace {

enum class State {
    Unchecked, // nothing read yet
    Used,      // the file is read and written
    Damaged,   // ignored; the first value kept replaces it with a fresh file
    Unreadable // ignored; left alone (it may become readable again)
};
State state = State::Unchecked;

void warn(const QSettings &settings, const char *why)
{
    // One line on stderr.
    qWarning().noquote() << QStringLiteral("larkvane: ignoring the settings file %1: %2")
                                .arg(settings.fileName(), QString::fromLatin1(why));
}

void check()
{
    if (state != State::Unchecked)
        return;
    QSettings settings;
    switch (settings.status()) {
    case QSettings::NoError:
        state = State::Used;
        break;
    case QSettings::FormatError:
        state = State::Damaged;
        warn(settings, "it is damaged");
        break;
    case QSettings::AccessError:
        state = State::Unreadable;
        warn(settings, "it cannot be read");
        break;
    }
}

QVariant read(const QString &fullKey)
{
    check();
    if (state != State::Used)
        return {};
    return QSettings().value(fullKey);
}

void write(const QString &fullKey, const QVariant &value)
{
    check();
    if (state == State::Unreadable)
        return;
    QSettings settings;
    if (state == State::Damaged) {
        // Nothing of the damaged file is taken over: the fresh one holds only this run's values.
        settings.clear();
        state = State::Used;
    }
    settings.setValue(fullKey, value);
}

} // namespace

void startUp(Start start)
{
    state = State::Unchecked;
    if (start == Start::Reset) {
        QSettings settings;
        settings.clear();
        settings.sync();
    }
    check();
}

bool isIgnored()
{
    check();
    return state == State::Damaged || state == State::Unreadable;
}

QString lastFolder(const Key &folder)
{
    const QVariant kept = read(folder.path());
    return kept.typeId() == QMetaType::QString ? kept.toString() : QString();
}

void setLastFolder(const Key &folder, const QString &path)
{
    write(folder.path(), path);
}

QString lastFolder(const QString &kind)
{
    return lastFolder(Key{foldersGroup(), kind});
}

void setLastFolder(const QString &kind, const QString &folder)
{
    setLastFolder(Key{foldersGroup(), kind}, folder);
}

void saveGeometry(const QString &window, const QWidget *widget)
{
    write(Key{window, geometryKey()}.path(), widget->saveGeometry());
}

bool restoreGeometry(const QString &window, QWidget *widget)
{
    const QVariant geometry = read(Key{window, geometryKey()}.path());
    if (geometry.typeId() != QMetaType::QByteArray)
        return false;
    return widget->restoreGeometry(geometry.toByteArray());
}

QVariant value(const Key &key, const QVariant &fallback)
{
    const QVariant kept = read(key.path());
    return kept.isValid() ? kept : fallback;
}

void setValue(const Key &key, const QVariant &value)
{
    write(key.path(), value);
}

QVariant value(const QString &window, const QString &name, const QVariant &fallback)
{
    return value(Key{window, name}, fallback);
}

void setValue(const QString &window, const QString &name, const QVariant &value)
{
    setValue(Key{window, name}, value);
}

QString fileName()
{
    return QSettings().fileName();
}

} // namespace Settings
