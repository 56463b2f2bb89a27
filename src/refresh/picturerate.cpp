// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

#include "refresh/picturerate.h"

#include "refresh/refreshfeed.h"

PictureRate::PictureRate(QObject *parent) : QObject(parent)
{
    m_clock.start();
    m_sincePicture.start();
}

void PictureRate::watch(const RefreshFeed *feed)
{
    connect(feed, &RefreshFeed::refreshed, this, &PictureRate::notePicture);
}

void PictureRate::notePicture()
{
    m_hadPicture = true;
    m_sincePicture.start();
    m_pictures.push_back(m_clock.elapsed());
    while (m_pictures.size() > std::size_t(kWindow))
        m_pictures.pop_front();
    emit changed();
}

void PictureRate::restart()
{
    m_pictures.clear();
    emit changed();
}

double PictureRate::rate() const
{
    if (m_pictures.size() < 2)
        return 0.0;
    const qint64 span = m_pictures.back() - m_pictures.front();
    if (span <= 0)
        return 0.0;
    return double(m_pictures.size() - 1) * 1000.0 / double(span);
}
