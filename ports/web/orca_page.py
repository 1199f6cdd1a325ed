#!/usr/bin/python3
"""Plays rounds of the page in a browser with the real screen reader, Orca,
as a blind player does: the field found and focused by Tab, 開始玩 and
輸入答案 pressed through the browser's accessibility (a screen reader's
"activate"), the sum typed on the keyboard, each box closed with Enter.
Checks what Orca speaks: the field by its prompt, each new pair once, each
verdict once with the box's button, and the answer read back as the focus
returns to the field.

What Orca speaks is read from its debug file, as tests/orca_round.py does
for the desktop window, on an X server with a private D-Bus session:
    xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \\
        /usr/bin/python3 orca_page.py PAGE_ADDRESS [chromium|firefox-esr]
in Chromium unless told. It exits with 77 (skipped) where this user
already has an Orca running.
"""

import json
import os
import re
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests"))
import pyatspi
from atspi_play import TIMEOUT, descendants, find, pump
from orca_round import FIELD_NAME, RETURN, SKIPPED, Round, check, key, pair_heard, users_orca_running

LOADING = 90  # seconds for the page to load and start, on a busy machine
TAB = 0xFF09
WARNING = "請輸入數字"  # how the box for an unreadable answer begins


def times_said(utterances, text):
    return sum(text in u for u in utterances)


class Page:
    def __init__(self, round_, address, browser):
        self.speech = round_.speech
        # A Taiwanese child's browser: Traditional Chinese first, so that it
        # offers no translation, and the boxes' button says 確定. Not
        # headless: Orca hears a browser through the accessibility bus,
        # which Chromium speaks on once told to.
        profile = os.path.join(round_.work, "profile")
        os.makedirs(os.path.join(profile, "Default"))
        if browser == "firefox-esr":
            with open(os.path.join(profile, "user.js"), "w") as preferences:
                for name, value in (("intl.accept_languages", "zh-TW, zh"),
                                    ("browser.shell.checkDefaultBrowser", False),
                                    ("datareporting.policy.dataSubmissionEnabled", False),
                                    ("browser.aboutwelcome.enabled", False)):
                    preferences.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
            command = ["firefox-esr", "--no-remote", "--profile", profile]
        else:
            with open(os.path.join(profile, "Default", "Preferences"), "w") as preferences:
                json.dump({"intl": {"accept_languages": "zh-TW,zh"}}, preferences)
            command = [browser, "--force-renderer-accessibility", "--no-sandbox", "--test-type", "--no-first-run",
                       "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-background-networking",
                       "--disable-component-update", "--disable-sync", "--disable-default-apps",
                       "--window-size=800,600", "--user-data-dir=" + profile]
        round_.start("browser", command + [address], env=round_.environment)
        deadline = time.monotonic() + LOADING
        while time.monotonic() < deadline and not self.find_page():
            time.sleep(0.2)
        if not self.find_page():
            sys.exit(f"FAIL: the page's answer field did not appear within {LOADING} s")

    def find_page(self):
        pump()
        for application in pyatspi.Registry.getDesktop(0):
            if application is None or application.name not in ("Chromium", "Firefox"):
                continue
            document = find(application, pyatspi.ROLE_DOCUMENT_WEB, "Tolvani")
            self.field = document and find(document, pyatspi.ROLE_ENTRY, FIELD_NAME)
            if self.field:
                self.document = document
                self.start_button = find(document, pyatspi.ROLE_PUSH_BUTTON, "開始玩")
                self.check_button = find(document, pyatspi.ROLE_PUSH_BUTTON, "輸入答案")
                return self.start_button and self.check_button
        return False

    def wait(self, what, holds):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            pump()
            if holds():
                return
            time.sleep(0.05)
        sys.exit(f"FAIL: waited {TIMEOUT} s for {what}")

    def field_has_focus(self):
        return self.field.getState().contains(pyatspi.STATE_FOCUSED)

    def numbers(self):
        # The texts the page holds, as their leaves: a name (Chromium) or
        # the node's own text (Firefox).
        texts = [node.name or node.queryText().getText(0, -1) for node in descendants(self.document)
                 if node.childCount == 0 and "Text" in pyatspi.listInterfaces(node)]
        numbers = [text for text in texts if text.isdigit()]
        return tuple(numbers) if len(numbers) == 2 else None

    def box(self):
        return next((node for node in descendants(self.document) if node.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)), None)

    def type(self, text):
        for character in text:
            key(ord(character))
            time.sleep(0.1)

    def focus_field(self):
        """Tab until the field has the focus, as a player reaches it."""
        self.speech.settle()
        mark = self.speech.mark()
        for _ in range(4):
            if self.field_has_focus():
                break
            key(TAB)
            time.sleep(0.5)
        check(self.field_has_focus(), "Tab reaches the answer field")
        self.speech.settle()
        said = self.speech.since(mark)
        check(any(u.startswith(FIELD_NAME) for u in said), f"Orca names the field by its prompt: {said!r}")

    def start_round(self):
        before = self.numbers()
        mark = self.speech.mark()
        self.start_button.queryAction().doAction(0)
        self.wait("two new numbers", lambda: self.numbers() not in (None, before))
        pair = self.numbers()
        self.speech.wait_for(mark, lambda said: pair_heard(said, pair))
        self.speech.settle()
        said = self.speech.since(mark)
        check(sum(pair_heard([u], pair) for u in said) == 1,
              f"開始玩: Orca speaks {pair[0]} + {pair[1]} once: {said!r}")
        check(self.field_has_focus(), "the focus stays in the answer field")
        return pair

    def answer(self, text, verdict):
        """Types `text` over what the field holds, presses 輸入答案, and
        closes the box with Enter."""
        # As a player hears where the focus is before typing: until Orca
        # is in focus mode, it takes a digit for a key of its own.
        self.speech.settle()
        for _ in range(len(self.field.queryText().getText(0, -1))):
            key(0xFF08)  # BackSpace
        self.type(text)
        self.speech.settle()
        mark = self.speech.mark()
        self.check_button.queryAction().doAction(0)
        self.wait("the box", self.box)
        self.speech.wait_for(mark, lambda said: times_said(said, verdict) > 0)
        self.speech.settle()
        said = self.speech.since(mark)
        check(times_said(said, verdict) == 1, f"the box for {text!r}: Orca speaks {verdict} once: {said!r}")
        check(any(re.fullmatch(r"確定 (push )?button\.?", u.strip()) for u in said),
              f"and the box's button, which has the focus: {said!r}")
        mark = self.speech.mark()
        key(RETURN)
        self.wait("the box to close", lambda: self.box() is None)
        back = self.speech.wait_for(mark, lambda said: any(u.startswith(FIELD_NAME) and text in u for u in said))
        check(back and self.field_has_focus(),
              f"after the box, the field with {text!r} in it: {self.speech.since(mark)!r}")


def main():
    address, browser = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "chromium"
    if users_orca_running():
        print("SKIP: an Orca of this user is running; the test needs its own and leaves that one alone")
        return SKIPPED
    work = tempfile.mkdtemp(prefix="tolvani-orca-page-")
    round_ = Round(None, "x11", work)
    try:
        round_.start_desktop()
        round_.start_orca()
        page = Page(round_, address, browser)
        page.focus_field()
        for _ in range(3):
            pair = page.start_round()
        total = int(pair[0]) + int(pair[1])
        page.answer(str(total), "正確~恭喜~")
        page.answer(str(total + 1), "錯~Sorry~")
        page.answer("abc", WARNING)
    finally:
        status = round_.finish()
    return status


if __name__ == "__main__":
    sys.exit(main())
