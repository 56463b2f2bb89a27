// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// libFuzzer target for a recording from outside: the input's bytes are the file, opened by
// RecordingReader as the viewer opens it (read-only, defensive, checked), then every frame (up
// to 256) fetched and rebuilt, with its settings and identity, and the gaps and events read.
// Besides any crash or sanitizer report, these are findings: a refused file whose message does
// not name it, a frame both drawn and reported bad (or neither), a drawn frame whose waveform
// answers are not 604 bytes, a frame past the index that is drawn.

#include "instrument/instrumentfacts.h"
#include "recording/recordingreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz_recording: %s\n", what);
    std::abort();
}

QString &filePath()
{
    static QString path;
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int qtArgc = 1;
    static char qtName[] = "fuzz_recording";
    static char *qtArgv[] = {qtName, nullptr};
    static QCoreApplication *app = new QCoreApplication(qtArgc, qtArgv);
    Q_UNUSED(app);
    // One file per process, written anew for each input, in a folder removed at the end.
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("larkvane-fuzz-recording")));
    require(folder.isValid(), "cannot make a scratch folder");
    filePath() = folder.filePath(QStringLiteral("input.lvrec"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString &path = filePath();
    // A -wal or -shm left by the last input would be read with this one.
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input");
        require(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size),
                "cannot write the input");
    }

    RecordingReader reader;
    if (!reader.open(path)) {
        require(reader.errorString().contains(QDir::toNativeSeparators(path)),
                "a refused file's message does not name it");
        require(!reader.isOpen() && reader.frameCount() == 0, "a refused file left frames");
        return 0;
    }
    const int frames = qMin(reader.frameCount(), 256);
    for (int i = 0; i < frames; ++i) {
        const RecordingReader::Frame frame = reader.frame(i);
        require(frame.good() == frame.problem.isEmpty(), "a frame both drawn and bad, or neither");
        if (frame.good()) {
            require(frame.snapshot->data1.size() == Instrument::kWaveformAnswerSize &&
                        frame.snapshot->data2.size() == Instrument::kWaveformAnswerSize,
                    "a drawn frame's waveform answer is not 604 bytes");
        }
        reader.settingsAt(i);
        reader.identityAt(i);
        reader.frameTime(i);
    }
    require(!reader.frame(reader.frameCount()).good(), "a frame past the index was drawn");
    reader.frameAt(QDateTime::fromMSecsSinceEpoch(0));
    reader.countedRefreshes();
    require(reader.gaps().size() <= reader.frameCount() + reader.events().size(),
            "more gaps than frames and events");
    reader.started();
    return 0;
}
