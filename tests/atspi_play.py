#!/usr/bin/python3
"""Plays one round of the real program through AT-SPI, as a screen reader
user would: finds the running program on the accessibility bus, presses
開始玩, reads the two numbers (and hears them announced), types their sum
into the answer field, presses 輸入答案 and reads the verdict from the box.

Run it on an X server with a private D-Bus session, for example:
    xvfb-run -a dbus-run-session -- /usr/bin/python3 atspi_play.py PROGRAM
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20  # seconds for anything to appear


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, find):
    """Polls `find` until it gives something, dispatching AT-SPI events.
    A walk that meets an object going away (a box closing under it) is
    simply tried again."""
    deadline = time.monotonic() + TIMEOUT
    error = ""
    while time.monotonic() < deadline:
        pump()
        try:
            found = find()
        except GLib.GError as gone:
            found, error = None, f" (last: {gone.message})"
        if found:
            return found
        time.sleep(0.05)
    sys.exit(f"FAIL: {what} did not appear within {TIMEOUT} s{error}")


def fresh(node):
    node.clear_cache()
    return node


def descendants(node):
    for child in fresh(node):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, role, name=None):
    for item in descendants(node):
        if item.getRole() == role and (name is None or item.name == name):
            return item
    return None


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if not names:
        sys.exit(f"FAIL: {button.name} offers no action")
    action.doAction(0)
    print(f"pressed {button.name} ({names[0]})")


def main():
    program = sys.argv[1]
    announced = []
    pyatspi.Registry.registerEventListener(
        lambda event: announced.append(event.source.name),
        "object:property-change:accessible-name")

    # In English whatever the desktop's language, so that the box's button is "OK".
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8", LANGUAGE="")
    quiz = subprocess.Popen([program], env=env)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the program on the accessibility bus",
                       lambda: next((a for a in fresh(desktop) if a is not None and a.name == "Tolvani"), None))
        print(f"found application {app.name}")

        start = wait_for("開始玩", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "開始玩"))
        check = find(app, pyatspi.ROLE_PUSH_BUTTON, "輸入答案")
        field = find(app, pyatspi.ROLE_TEXT, "請在下面輸入正確答案↓") or \
            find(app, pyatspi.ROLE_ENTRY, "請在下面輸入正確答案↓")
        if not check or not field:
            sys.exit("FAIL: 輸入答案 or the named answer field is missing")

        press(start)
        # The slots are the labels that now show numbers, left one first.
        numbers = wait_for("two numbers", lambda: (lambda found: found if len(found) == 2 else None)(
            [label.name for label in descendants(app)
             if label.getRole() == pyatspi.ROLE_LABEL and label.name.isdigit()]))
        first, second = (int(n) for n in numbers)
        print(f"read {first} + {second}")
        if not (1 <= first <= 100 and 1 <= second <= 100):
            sys.exit("FAIL: a number outside 1..100")
        wait_for("the new numbers announced", lambda: set(numbers) <= set(announced))
        print("heard both numbers announced")

        field.queryEditableText().setTextContents(str(first + second))
        typed = fresh(field).queryText()
        print(f"typed {typed.getText(0, -1)}")

        press(check)
        verdict = wait_for("the verdict box", lambda: find(app, pyatspi.ROLE_LABEL, "正確~恭喜~"))
        print(f"read {verdict.name}")
        ok = find(app, pyatspi.ROLE_PUSH_BUTTON, "OK")
        if not ok:
            sys.exit("FAIL: the box has no OK button")
        press(ok)
        wait_for("the box to close", lambda: find(app, pyatspi.ROLE_LABEL, "正確~恭喜~") is None)
        if quiz.poll() is not None:
            sys.exit("FAIL: the program ended")
        print("the program plays on")
        print("1 passed, 0 failed")
    finally:
        quiz.terminate()
        quiz.wait(timeout=10)


if __name__ == "__main__":
    main()
