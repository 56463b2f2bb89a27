#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Removes the udev rule that install.sh wrote, /etc/udev/rules.d/70-larkvane.rules, and asks
# udev to forget it. Run as root. A rule of that name that install.sh did not write is left
# in place.
#
# Usage: uninstall.sh [--root DIR]   (see install.sh)
exec sh "$(dirname "$0")/install.sh" --uninstall "$@"
