# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# Shared steps of the end-to-end tests: the real larkvane binary, started by the demo
# launcher on the emulated instrument, in a real X window (each test runs under an X server
# of its own: with_own_xserver.sh).
# Sourced by the test scripts, which get these positional arguments from ctest:
#   DEMO LARKVANE FORMGEOMETRY XCLOSEWINDOW
set -Eeuo pipefail
# No step may end the script without saying why: a command that fails outside a guard (an
# if, a || or a && list) names itself and its line. (In a subshell, such as a command
# substitution, the command around it reports instead, once.)
report_error() {
    [ "$BASH_SUBSHELL" -ne 0 ] ||
        echo "FAIL: $2 line $3: \"$4\" ended with status $1" >&2
}
trap 'report_error $? "${BASH_SOURCE[0]##*/}" $LINENO "$BASH_COMMAND"' ERR

demo=$1
larkvane=$2
formgeometry=$3
xclosewindow=$4
shift 4

# with_own_xserver.sh hands over a display that is ready; if it is not, say so rather than
# time out.
xdpyinfo >/dev/null 2>&1 || { echo "FAIL: no X display at ${DISPLAY:-(unset)}" >&2; exit 1; }

# The tests find windows and texts by their English words: the program speaks the sources'
# English in the C locale, whatever language the caller's session has.
export LANG=C LANGUAGE=
unset LC_ALL LC_MESSAGES LC_NUMERIC

work=$(mktemp -d)
# The program's settings stay in the test's own folder, never the user's; none at first.
export XDG_CONFIG_HOME="$work/config"
demo_pid=
# A failing test keeps its evidence here: ctest names a folder per test in the build tree;
# run by hand, a folder per script under the temporary folder.
evidence=${LARKVANE_EVIDENCE_DIR:-${TMPDIR:-/tmp}/larkvane-evidence/$(basename "$0" .sh)}

# Keeps what shows why the test failed: a picture of the whole X screen as it is now, and,
# once the program has ended, the emulator's command log and the program's output.
grab_evidence_screen() {
    rm -rf "$evidence"
    mkdir -p "$evidence" || return 0
    timeout 20 import -window root "$evidence/screen.png" 2>/dev/null || true
}
keep_evidence_files() {
    [ -d "$evidence" ] || return 0
    local file
    for file in commands.log larkvane.err larkvane.out; do
        [ ! -f "$work/$file" ] || cp "$work/$file" "$evidence/"
    done
    echo "FAIL: evidence kept in $evidence: commands.log (the emulator's command log)," \
        "larkvane.err (the program's stderr), screen.png (the X screen at the failure)" >&2
}

# Helpers a test starts beside the program (their process ids), ended with it.
background_pids=()

cleanup() {
    local status=$?
    [ "$status" -eq 0 ] || grab_evidence_screen
    local pid
    for pid in "${background_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    if [ -n "$demo_pid" ] && kill -0 "$demo_pid" 2>/dev/null; then
        kill "$demo_pid" 2>/dev/null || true
        wait "$demo_pid" 2>/dev/null || true
    fi
    [ "$status" -eq 0 ] || keep_evidence_files
    rm -rf "$work"
}
trap cleanup EXIT

checks=0
fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/larkvane.err" ]; then
        echo "--- larkvane's output (last lines)" >&2
        tail -n 20 "$work/larkvane.err" >&2
    fi
    exit 1
}
pass() {
    checks=$((checks + 1))
    echo "ok: $*"
}

# Keeps a refresh interval of $1 ms as the user's choice, for a test that does not look at the
# 1 s default pace itself and only needs refreshes to come. Before start_demo.
keep_refresh_interval() {
    mkdir -p "$XDG_CONFIG_HOME/Tormesk"
    printf '[display]\nrefreshInterval=%d\n' "$1" >"$XDG_CONFIG_HOME/Tormesk/Larkvane.conf"
}

# Starts the launcher in the background with the given options; the command log and
# larkvane's debug output land in $work.
start_demo() {
    # Emptied here, before the launcher starts in the background: a wait for a line must never
    # find one of an earlier start in the same test.
    : >"$work/larkvane.out"
    : >"$work/larkvane.err"
    "$demo" --binary "$larkvane" --log "$work/commands.log" "$@" \
        >"$work/larkvane.out" 2>"$work/larkvane.err" &
    demo_pid=$!
}

# Runs the rest of the arguments, as a command, every 0.1 s until it succeeds, for up to $1
# seconds (a decimal fraction allowed); $2 says what it waits for. When the time is up, or the
# launcher has ended meanwhile (nothing more can come), it says on stderr what it waited for and
# returns 1. The command's output goes to the caller's: a check prints nothing until it holds.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    [[ $seconds =~ ^([0-9]+)(\.([0-9]{1,6}))?$ ]] ||
        { echo "wait_until: no deadline in seconds: \"$seconds\"" >&2; return 2; }
    local fraction=${BASH_REMATCH[3]}000000
    # Microseconds on the wall clock, without a process per look.
    local deadline=$((${EPOCHREALTIME//[!0-9]/} + BASH_REMATCH[1] * 1000000 + 10#${fraction:0:6}))
    until "$@"; do
        if [ -n "$demo_pid" ] && ! kill -0 "$demo_pid" 2>/dev/null; then
            # A last look: what the program did just before it ended counts.
            "$@" && return 0
            echo "wait_until: the launcher ended while waiting for $what" >&2
            return 1
        fi
        if [ "${EPOCHREALTIME//[!0-9]/}" -ge "$deadline" ]; then
            echo "wait_until: waited $seconds s for $what, in vain" >&2
            return 1
        fi
        sleep 0.1
    done
}

# Prints the id of a visible window titled exactly $1, if there is one.
visible_window() {
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && echo "$id"
}

# Prints the id of the visible window with exactly this title, waiting up to $2 seconds.
wait_for_window() {
    wait_until "$2" "a visible window titled \"$1\"" visible_window "$1"
}

# Waits up to $1 seconds until no visible window is titled exactly $2.
no_visible_window() { ! visible_window "$1" >/dev/null; }
wait_for_window_gone() {
    wait_until "$1" "no visible window titled \"$2\"" no_visible_window "$2"
}

# Gives window $1 the keyboard and waits up to 10 seconds until the X server says it has it:
# keys pressed from then on reach that window, after the focus change in the same queue.
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
give_keyboard() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    wait_until 10 "window $1 ($(xdotool getwindowname "$1" 2>/dev/null)) to have the keyboard" \
        has_keyboard "$1"
}

# How many menus of the program are open: its visible override-redirect windows (a menu
# is one, a submenu another).
open_menus() {
    local window n=0
    for window in $(xdotool search --onlyvisible --classname '^larkvane$' 2>/dev/null || true); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' && n=$((n + 1))
    done
    echo "$n"
}
menus_open() { [ "$(open_menus)" -eq "$1" ]; }
# Waits up to $2 seconds until exactly $1 menus are open: a menu (or submenu) shown takes the
# keys pressed after it.
wait_for_menus() {
    wait_until "$2" "$1 open menus of the program" menus_open "$1"
}

# Waits up to $1 seconds for the launcher to end; its exit status goes to $exit_status.
# (Not to be called in a subshell: only this shell can wait for its child.)
launcher_ended() { ! kill -0 "$demo_pid" 2>/dev/null; }
wait_for_exit() {
    wait_until "$1" "the program to end" launcher_ended || return 1
    exit_status=0
    wait "$demo_pid" || exit_status=$?
    demo_pid=
}

# Number of lines of larkvane's debug output that match an extended regular expression.
count_output() {
    grep -cE "$1" "$work/larkvane.err" || true
}

# Waits up to $2 seconds until larkvane's debug output has at least $1 elapsed-time lines.
wait_for_cycles() {
    wait_for_count '^"[0-9]+ ms"$' "$1" "$2"
}

# Waits up to $2 seconds for a line of larkvane's debug output matching regular expression $1.
wait_for_output() {
    wait_until "$2" "a line matching $1 in larkvane's output" grep -qE "$1" "$work/larkvane.err"
}

# Window geometry as shell variables X, Y, WIDTH, HEIGHT.
window_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
}

# The form's layout: sets label_x label_y label_w label_h and <name>_x <name>_y for the
# controls the tests click, relative to the window.
read_form_geometry() {
    local name a b c d
    while read -r name a b c d; do
        case $name in
        label) label_x=$a label_y=$b label_w=$c label_h=$d ;;
        *) eval "${name}_x=$a ${name}_y=$b" ;;
        esac
    done < <("$formgeometry")
}

# How many pixels of one colour an image has in a region WxH+X+Y: exactly that colour, or
# within distance $4 of it (e.g. 30%) where a picture is drawn scaled and its lines are blends.
count_colour() {
    local image=$1 region=$2 colour=$3 fuzz=${4:-0%}
    convert "$image" -crop "$region" +repage -fuzz "$fuzz" -fill black +opaque "$colour" \
        -fill white -opaque "$colour" -format '%[fx:round(mean*w*h)]' info:
}

click_at() {
    xdotool mousemove --sync "$1" "$2" click 1
}

# Waits up to $2 seconds for a visible window titled $1 and gives it the keyboard, then types
# $3 over the text of its focused field and presses Return. Prints the window's id. (The keys
# reach the program in the order they are sent: Return comes after the whole text.)
type_into_window() {
    local title=$1 seconds=$2 text=$3 dialog
    dialog=$(wait_for_window "$title" "$seconds") || return 1
    give_keyboard "$dialog" || return 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$text"
    xdotool key Return
    # On a loaded machine the Return can reach the name field's completion list as it closes,
    # not the dialog (the evidence shows the whole name typed and the dialog still up): once
    # more, as a user would, if the dialog is still there 3 s later.
    wait_until 3 "the dialog to close" no_visible_window "$title" 2>/dev/null ||
        xdotool key Return
    echo "$dialog"
}

# Waits up to $2 seconds for file $1 to exist. An image or CSV file the program saves is
# written whole under a temporary name and renamed into place, so once it exists it is
# complete; a log the program keeps grows, and a test waits for its lines.
wait_for_file() {
    wait_until "$2" "the file $1" test -f "$1"
}

# The picture in the window's display label as it shows on screen (with anything laid over
# it), as a PNG. Needs window_geometry and read_form_geometry first.
grab_screen_label() {
    import -window root -crop "${label_w}x${label_h}+$((X + label_x))+$((Y + label_y))" +repage "$1"
}

# Waits up to $3 seconds until at least $2 lines of larkvane's debug output match extended
# regular expression $1.
output_count_at_least() { [ "$(count_output "$1")" -ge "$2" ]; }
wait_for_count() {
    wait_until "$3" "$2 lines matching $1 in larkvane's output" output_count_at_least "$1" "$2"
}
