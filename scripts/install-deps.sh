#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Installs the Debian 12 packages that building, the demo and the tests need.
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev libxkbcommon-dev
    libusb-1.0-0-dev libfftw3-dev
    # the sigrok session files: ZIP archives
    libzip-dev
    # recordings: Qt SQL's SQLite driver, and SQLite's own header for its defensive settings
    libqt6sql6-sqlite libsqlite3-dev
    # translations: lrelease at build time, lupdate for the translation check and updates,
    # and Qt's own texts in the user's language
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n python3
    # the emulated instrument
    umockdev libumockdev-dev
    # tests and benchmarks (numpy: the recording format document's Python example)
    libbenchmark-dev python3-numpy xvfb xauth xclip xdotool x11-utils imagemagick fonts-dejavu-core
    # a real SCPI client for the network server's tests (PyVISA's pure-Python backend)
    python3-pyvisa python3-pyvisa-py
    # the exported files read back by the tools they are for: a sigrok session, a WAV file
    sigrok-cli sox
    # the desktop tests: Wayland (Qt's plugin under a headless weston), the accessibility bus
    # read as a screen reader does, a printout read back from its PDF
    qt6-wayland weston python3-pyatspi at-spi2-core dbus poppler-utils
    # fuzzing and sanitizers
    clang libclang-rt-14-dev
    # soak
    valgrind
    # packaging checks
    appstream desktop-file-utils dpkg-dev shellcheck lintian man-db groff-base
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "install-deps: these packages are missing and there is no sudo: ${missing[*]}" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
