#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# The settings-keys check on small source trees made here: it passes a tree whose groups and
# keys are spelt only in their home (comments may name them, and the words a name shares with
# other things may be used for those), and fails, naming the file and line, on a group or key
# planted in a literal elsewhere, in each form a key takes, and on a key left out of the list
# the tests hold to the file's names.
# Usage: settings_keys_check_test.sh CHECK_SCRIPT
set -Eeuo pipefail
trap 'echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: \"$BASH_COMMAND\" ended with status $?" >&2' ERR
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check_command=(python3 "$check")
# shellcheck source-path=SCRIPTDIR source=checkcases.sh
. "$(dirname "${BASH_SOURCE[0]}")/checkcases.sh"

good_tree() {
    rm -rf "$work/src"
    mkdir -p "$work/src/settings" "$work/src/remote" "$work/src/view"
    cat >"$work/src/settings/settingskeys.h" <<'CPP'
namespace Settings {
inline QString displayGroup()
{
    return QStringLiteral("display");
}
inline QString scpiServerGroup()
{
    return QStringLiteral("scpiServer");
}
namespace Keys {
namespace Display {
inline Key refreshInterval()
{
    return {displayGroup(), QStringLiteral("refreshInterval")};
}
} // namespace Display
namespace ScpiServer {
inline Key port()
{
    return {scpiServerGroup(), QStringLiteral("port")};
}
inline Key on()
{
    return {scpiServerGroup(), QStringLiteral("on")};
}
} // namespace ScpiServer
inline QList<Key> all()
{
    return {Display::refreshInterval(), ScpiServer::port(), ScpiServer::on()};
}
} // namespace Keys
} // namespace Settings
CPP
    cat >"$work/src/remote/control.cpp" <<'CPP'
// The server kept "on" under "scpiServer/port" listens again.
void ScpiServerControl::start()
{
    if (Settings::value(Settings::Keys::ScpiServer::on(), false).toBool())
        listen(keptPort());
    const QString state = QStringLiteral("on");
    const QStringList options = {QStringLiteral("display"), QStringLiteral("portable")};
}
CPP
}

good_tree
run_case "names only in their home, in comments and as other words pass" 0 "ok: 1 files, 5 names"

for planted in 'const QString kGroup = QStringLiteral("scpiServer")' \
               'const QString kPort = QStringLiteral("port")' \
               'const char *key = "display/refreshInterval"' \
               'QSettings().value(QStringLiteral("scpiServer/") + name)' \
               'Settings::value(Settings::displayGroup(), QStringLiteral("refreshInterval"))' \
               'Settings::setValue(Settings::scpiServerGroup(), QStringLiteral("on"), true)' \
               'const QString kOnKey = QStringLiteral("on")' \
               'QSettings().beginGroup(QStringLiteral("display"))'; do
    good_tree
    printf '%s;\n' "$planted" >>"$work/src/remote/control.cpp"
    run_case "a name planted as $planted is caught" 1 "remote/control.cpp:9:"
done

good_tree
printf '#pragma once\nconstexpr auto kInterval = "refreshInterval";\n' >"$work/src/view/refresh.h"
run_case "a name in a header file is caught" 1 "view/refresh.h:2:"

good_tree
sed -i 's/ScpiServer::port(), //' "$work/src/settings/settingskeys.h"
run_case "a key left out of the tests' list is caught" 1 "ScpiServer::port() is left out of Keys::all()"

rm -f "$work/src/settings/settingskeys.h"
run_case "a tree without the home is an error" 2 "no home"

[ "$failed" -eq 0 ]
