#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
"""Reads and drives the running program through the accessibility bus, as a screen reader
does (pyatspi). Each step prints "ok: ..." or a "FAIL: ..." line with the reason and exits 1.

Usage: atspi_probe.py STEP [ARGUMENTS...]
  wait-window TITLE SECONDS     a window of the program with this name is on the bus
  names                         every focusable control has a non-empty name; prints the count
  description                   prints the display's description
  wait-description TEXT SECONDS the display's description comes to contain TEXT
  set-value NAME VALUE          sets the value of the control so named (a slider)
  set-text NAME TEXT            sets the text of the editable field so named
  press NAME                    does the press action of the button so named
  wait-name PREFIX TEXT SECONDS the control whose name starts with PREFIX comes to be named TEXT
"""
import sys
import time

import pyatspi

APP = "Larkvane"
DISPLAY = "Instrument screen"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name.lower() == APP.lower():
            return app
    return None


def walk(node, depth=0):
    """Every accessible under node, node included (a bounded depth against loops)."""
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:  # an object gone while walking
        return
    for index in range(count):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def find(predicate, seconds=10):
    deadline = time.monotonic() + seconds
    while True:
        app = application()
        if app is not None:
            for node in walk(app):
                try:
                    if predicate(node):
                        return node
                except Exception:
                    pass
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def named(name):
    node = find(lambda n: n.name == name)
    if node is None:
        fail("no control named %r on the accessibility bus" % name)
    return node


def wait_window(title, seconds):
    # The program's windows are its application's children on the bus.
    deadline = time.monotonic() + float(seconds)
    node = None
    while node is None:
        app = application()
        if app is not None:
            node = next((w for w in app if w is not None and w.name == title), None)
        if node is None and time.monotonic() > deadline:
            break
        if node is None:
            time.sleep(0.2)
    if node is None:
        app = application()
        seen = [n.name for n in app] if app is not None else []
        fail("no window %r of %s on the accessibility bus within %s s; its windows: %r"
             % (title, APP, seconds, seen))
    print("ok: window %r is on the accessibility bus" % title)


def names():
    app = application()
    if app is None:
        fail("%s is not on the accessibility bus" % APP)
    focusable = []
    for node in walk(app):
        try:
            states = node.getState()
            if states.contains(pyatspi.STATE_FOCUSABLE):
                focusable.append(node)
        except Exception:
            pass
    unnamed = []
    for node in focusable:
        if not node.name.strip():
            unnamed.append("%s under %r" % (node.getRoleName(), node.parent.name if node.parent else ""))
    if len(focusable) < 40:
        fail("only %d focusable controls found" % len(focusable))
    if unnamed:
        fail("%d of %d focusable controls have no name: %s"
             % (len(unnamed), len(focusable), "; ".join(unnamed)))
    print("ok: %d of %d focusable controls have a name" % (len(focusable), len(focusable)))


def description():
    return named(DISPLAY).description


def wait_description(text, seconds):
    deadline = time.monotonic() + float(seconds)
    seen = ""
    while time.monotonic() < deadline:
        seen = description()
        if text in seen:
            print("ok: the display reads %r" % seen)
            return
        time.sleep(0.2)
    fail("the display's description never held %r; last %r" % (text, seen))


def set_value(name, value):
    named(name).queryValue().currentValue = float(value)
    print("ok: %r set to %s" % (name, value))


def set_text(name, text):
    node = find(lambda n: n.name == name and n.getRole() == pyatspi.ROLE_TEXT)
    if node is None:
        fail("no text field named %r" % name)
    if not node.queryEditableText().setTextContents(text):
        fail("the text of %r could not be set" % name)
    print("ok: %r holds %r" % (name, text))


def press(name):
    node = named(name)
    action = node.queryAction()
    for index in range(action.nActions):
        if action.getName(index).lower() in ("press", "click"):
            action.doAction(index)
            print("ok: pressed %r" % name)
            return
    fail("%r has no press action" % name)


def wait_name(prefix, text, seconds):
    deadline = time.monotonic() + float(seconds)
    seen = []
    while time.monotonic() < deadline:
        seen = [n.name for n in walk(application()) if n.name.startswith(prefix)]
        if text in seen:
            print("ok: a control is named %r" % text)
            return
        time.sleep(0.2)
    fail("no control came to be named %r; seen %r" % (text, seen))


def main(argv):
    try:
        pyatspi.setCacheLevel(pyatspi.CACHE_NONE)
    except Exception:
        pass
    if len(argv) < 2:
        fail(__doc__)
    step, args = argv[1], argv[2:]
    if step == "wait-window":
        wait_window(*args)
    elif step == "names":
        names()
    elif step == "description":
        print(description())
    elif step == "wait-description":
        wait_description(*args)
    elif step == "set-value":
        set_value(*args)
    elif step == "set-text":
        set_text(*args)
    elif step == "press":
        press(*args)
    elif step == "wait-name":
        wait_name(*args)
    else:
        fail("unknown step %r" % step)


if __name__ == "__main__":
    main(sys.argv)
