#!/usr/bin/python3
"""Plays one round of the real program with the real screen reader, Orca,
and checks what Orca speaks: the window and the answer field named at the
start, both new numbers once after every 開始玩 (pressed through AT-SPI,
and on X11 clicked) with the focus left in the field, the new numbers in
flat review, each box as it opens, and the answer read back whole when it
closes.

What Orca speaks is what it writes to its debug file as "SPEECH OUTPUT";
its speech goes on to speech-dispatcher, which speaks through its dummy
module into a null audio sink. The file is a terminal's, so that Orca
writes it a line at a time.

Run it on an X server with a private D-Bus session, on X11 (under mutter as
the window manager) or on Wayland (Weston, in a window on that X server):
    xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \\
        /usr/bin/python3 orca_round.py PROGRAM x11|wayland
It exits with 77 (skipped) where this user already has an Orca running:
Orca runs once per user, and the player's own is left alone.
"""

import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi

# Finding the program's objects on the bus, as atspi_play.py does; and its
# TIMEOUT, the seconds for anything to be heard or to appear. (No compiled
# copy of it left among the sources.)
sys.dont_write_bytecode = True
from atspi_play import TIMEOUT, descendants, find, pump, wait_for
QUIET = 2  # seconds in which nothing more is said about one thing
SKIPPED = 77

# Keys, as X keysyms: Orca's flat review (desktop layout: the current line,
# the line before, the line after, a click on the item reviewed, in and out
# of review) and Enter for a box's default
# button.
KP_UP, KP_HOME, KP_PRIOR, KP_DIVIDE, KP_SUBTRACT, RETURN = 0xFF97, 0xFF95, 0xFF9A, 0xFFAF, 0xFFAD, 0xFF0D

FIELD_NAME = "請在下面輸入正確答案↓"
failures = []


def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures.append(what)


class Speech:
    """What Orca has spoken, an utterance at a time, as it says it."""

    def __init__(self, terminal):
        self._terminal = terminal
        self._log = []
        self._said = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                data = os.read(self._terminal, 65536)
            except OSError:
                return
            if not data:
                return
            pending += data
            *lines, pending = pending.split(b"\n")
            with self._lock:
                for line in lines:
                    text = line.decode("utf-8", "replace").rstrip("\r")
                    self._log.append(text)
                    # SPEECH OUTPUT: 'text' followed by the voice, if any
                    spoken = re.search(r"SPEECH OUTPUT: '(.*)'\s*(?:[\[{].*)?$", text)
                    if spoken:
                        self._said.append(spoken.group(1))

    def mark(self):
        with self._lock:
            return len(self._said)

    def since(self, mark):
        with self._lock:
            return self._said[mark:]

    def log(self):
        with self._lock:
            return list(self._log)

    def wait_for(self, mark, heard, timeout=TIMEOUT):
        """Waits until `heard` holds for what was said since `mark`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pump()
            if heard(self.since(mark)):
                return True
            time.sleep(0.05)
        return False

    def settle(self):
        """Waits until Orca has been silent for a moment."""
        deadline = time.monotonic() + TIMEOUT
        last, count = time.monotonic(), self.mark()
        while time.monotonic() < deadline and time.monotonic() - last < QUIET:
            pump()
            if self.mark() != count:
                last, count = time.monotonic(), self.mark()
            time.sleep(0.05)


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def said_alone(utterances, text):
    """Whether one utterance is `text` itself, as Orca ends a phrase."""
    return any(u.strip().rstrip(".") == text for u in utterances)


def pair_heard(utterances, pair):
    return any(re.search(rf"(?<!\d){pair[0]} \+ {pair[1]}(?!\d)", u) for u in utterances)


class Round:
    def __init__(self, program, platform, work):
        self.platform = platform
        self.work = work
        self.processes = []
        run = os.path.join(work, "run")
        home = os.path.join(work, "home")
        os.mkdir(run, 0o700)
        os.makedirs(os.path.join(home, ".config", "speech-dispatcher"))
        # speech-dispatcher, started by Orca: its dummy module, sound to
        # libao's null driver.
        with open(os.path.join(home, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as speechd:
            speechd.write('AudioOutputMethod "libao"\nDefaultModule dummy\n')
        self.environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=run,
                                XDG_CONFIG_HOME=os.path.join(home, ".config"),
                                XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                                XDG_CACHE_HOME=os.path.join(home, ".cache"))
        self.program = program

    def start(self, what, command, **settings):
        log = open(os.path.join(self.work, what + ".log"), "w")
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True, **settings)
        self.processes.append(process)
        return process

    def start_desktop(self):
        if self.platform == "x11":
            self.start("mutter", ["mutter", "--x11", "--replace", "--sm-disable"], env=self.environment)
            wait_for("mutter as the window manager", lambda: "window id" in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout)
            return
        configuration = os.path.join(self.environment["XDG_RUNTIME_DIR"], "weston.ini")
        with open(configuration, "w") as ini:
            ini.write("[input-method]\npath=\n[shell]\nclock-format=none\nstartup-animation=none\n")
        self.start("weston", ["weston", "--backend=x11-backend.so", "--socket=tolvani-orca", "--use-pixman",
                              "--width=800", "--height=600", "--idle-time=0", "--config=" + configuration],
                   env=self.environment)
        socket = os.path.join(self.environment["XDG_RUNTIME_DIR"], "tolvani-orca")
        wait_for("Weston", lambda: os.path.exists(socket))

    def start_orca(self):
        terminal, orcas_file = pty.openpty()
        self.speech = Speech(terminal)
        self.start("orca", ["orca", "-u", os.path.join(self.work, "orca-settings"),
                            "--debug-file=" + os.ttyname(orcas_file)], env=self.environment)
        check(self.speech.wait_for(0, lambda said: said_alone(said, "Screen reader on")), "Orca is up")
        log = "\n".join(self.speech.log())
        check("Speech Dispatcher service failed" not in log, "Orca speaks through speech-dispatcher")

    def start_program(self):
        # In English whatever this machine's language, so that the box's button is OK.
        environment = dict(os.environ, LC_ALL="C.UTF-8", LANGUAGE="")
        if self.platform == "wayland":
            environment.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="tolvani-orca",
                               XDG_RUNTIME_DIR=self.environment["XDG_RUNTIME_DIR"])
        mark = self.speech.mark()
        self.quiz = self.start("tolvani", [self.program], env=environment)
        desktop = pyatspi.Registry.getDesktop(0)
        self.app = wait_for("the program on the accessibility bus", lambda: next(
            (a for a in desktop if a is not None and a.name == "Tolvani"), None))
        self.start_button = wait_for("開始玩", lambda: find(self.app, pyatspi.ROLE_PUSH_BUTTON, "開始玩"))
        self.check_button = find(self.app, pyatspi.ROLE_PUSH_BUTTON, "輸入答案")
        self.field = find(self.app, pyatspi.ROLE_TEXT, FIELD_NAME) or find(self.app, pyatspi.ROLE_ENTRY, FIELD_NAME)
        if not self.check_button or not self.field:
            sys.exit("FAIL: 輸入答案 or the named answer field is missing")
        check(self.speech.wait_for(mark, lambda said: any("Tolvani" in u for u in said)
                                   and any(u.startswith(FIELD_NAME) for u in said)),
              "at the start Orca names the window and the field: " + repr(self.speech.since(mark)))

    def numbers(self):
        labels = [label.name for label in descendants(self.app) if label.getRole() == pyatspi.ROLE_LABEL]
        numbers = [name for name in labels if name.isdigit()]
        return tuple(numbers) if len(numbers) == 2 else None

    def new_numbers(self, before):
        """Both numbers, once they differ from `before` and hold still
        (each label's new name arrives on its own)."""
        first = self.numbers()
        if not first or first == before:
            return None
        time.sleep(0.3)
        return first if self.numbers() == first else None

    def field_has_focus(self):
        return self.field.getState().contains(pyatspi.STATE_FOCUSED)

    def start_round(self, how):
        before = self.numbers()
        mark = self.speech.mark()
        if how == "Orca's click in flat review":
            # From the field's line to the buttons' below it, and a click on
            # its first item, 開始玩.
            for keysym in (KP_UP, KP_PRIOR):
                key(keysym)
                time.sleep(0.3)
            if not self.speech.wait_for(mark, lambda said: any(u.startswith("開始玩") for u in said)):
                sys.exit(f"FAIL: flat review did not reach 開始玩: {self.speech.since(mark)!r}")
            self.speech.settle()
            mark = self.speech.mark()
            key(KP_DIVIDE)
        elif how == "click":
            extents = self.start_button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            pyatspi.Registry.generateMouseEvent(extents.x + extents.width // 2,
                                                extents.y + extents.height // 2, "b1c")
        else:
            self.start_button.queryAction().doAction(0)
        pair = wait_for("two new numbers", lambda: self.new_numbers(before))
        heard = self.speech.wait_for(mark, lambda said: pair_heard(said, pair))
        self.speech.settle()
        said = self.speech.since(mark)
        check(heard and sum(pair_heard([u], pair) for u in said) == 1,
              f"開始玩 by {how}: Orca speaks {pair[0]} + {pair[1]} once: {said!r}")
        check(self.field_has_focus(), "the focus stays in the answer field")
        return pair

    def review(self, pair):
        """Flat review entered from the field, up to the numbers' line, and left again."""
        # With Orca 48 on Wayland the program gets the review keys too: in
        # an empty field KP_Home (Home) moves no caret, which would end the
        # review.
        self.field.queryEditableText().setTextContents("")
        self.speech.settle()
        mark = self.speech.mark()
        for keysym in (KP_UP, KP_HOME, KP_HOME):
            key(keysym)
            time.sleep(0.3)
        reviewed = self.speech.wait_for(mark, lambda said: pair_heard(said, pair))
        self.speech.settle()
        check(reviewed, f"flat review reads {pair[0]} + {pair[1]}: {self.speech.since(mark)!r}")
        self.leave_review()

    def leave_review(self):
        """Out of flat review; Orca may have left it already, and then the key enters it again."""
        for _ in range(2):
            mark = self.speech.mark()
            key(KP_SUBTRACT)
            if not self.speech.wait_for(mark, lambda said: any(u.endswith("flat review.") for u in said)):
                sys.exit("FAIL: Orca did not answer the flat review key")
            self.speech.settle()
            if any(said_alone([u], "Leaving flat review") for u in self.speech.since(mark)):
                return
        sys.exit("FAIL: Orca did not leave flat review")

    def box_label(self):
        """The text of the open box, if one is open."""
        box = find(self.app, pyatspi.ROLE_ALERT)
        if box is None:
            return None
        return next((label.name for label in descendants(box)
                     if label.getRole() == pyatspi.ROLE_LABEL and label.name), None)

    def answer(self, text, verdict=None):
        """Types `text`, presses 輸入答案, and closes the box with Enter."""
        self.field.queryEditableText().setTextContents(text)
        mark = self.speech.mark()
        self.check_button.queryAction().doAction(0)
        box_text = wait_for("the box", self.box_label)
        if verdict:
            check(box_text == verdict, f"the box for {text!r} says {verdict}: {box_text}")
        spoken = self.speech.wait_for(mark, lambda said: any(box_text in u for u in said)
                                      and any(re.fullmatch(r"OK (push )?button\.?", u.strip()) for u in said))
        check(spoken, f"the box for {text!r} is spoken: {self.speech.since(mark)!r}")
        self.speech.settle()
        mark = self.speech.mark()
        key(RETURN)
        wait_for("the box to close", lambda: self.box_label() is None)
        back = self.speech.wait_for(mark, lambda said: any("Tolvani" in u for u in said)
                                    and any(u.startswith(FIELD_NAME) for u in said)
                                    and said_alone(said, text))
        check(back, f"after the box, the window, the field and {text!r} whole: {self.speech.since(mark)!r}")

    def close(self):
        """The close box of the program's own title row, pressed through AT-SPI."""
        close = find(self.app, pyatspi.ROLE_PUSH_BUTTON, "Close")
        check(close is not None, "the title row's close box is there")
        if close is not None:
            close.queryAction().doAction(0)
            try:
                check(self.quiz.wait(timeout=TIMEOUT) == 0, "the close box ends the program")
            except subprocess.TimeoutExpired:
                check(False, "the close box ends the program")

    def finish(self):
        """Stops everything, keeps the files where a check failed (Orca's
        debug file among them), and says how it went: the exit status."""
        self.stop()
        if failures:
            print(f"Orca's debug file and the others are kept in {self.work}")
            with open(os.path.join(self.work, "orca-debug.log"), "w") as kept:
                kept.write("\n".join(self.speech.log()) if hasattr(self, "speech") else "")
        else:
            shutil.rmtree(self.work, ignore_errors=True)
        print(f"{'FAILED' if failures else 'PASSED'}: {len(failures)} of the checks failed")
        return 1 if failures else 0

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
        for process in self.processes:
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        # speech-dispatcher, which Orca started and which outlives it a while
        pids = os.path.join(self.environment["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid",
                            "speech-dispatcher.pid")
        if os.path.exists(pids):
            try:
                os.kill(int(open(pids).read().split()[0]), signal.SIGTERM)
            except (ValueError, ProcessLookupError, IndexError):
                pass


def users_orca_running():
    """Whether this user runs an Orca, as Orca itself looks for one."""
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                # pid (name) state ...: the name may hold spaces and brackets
                name, state = re.fullmatch(r"\d+ \((.*)\) (\S) .*", stat.read().strip(), re.S).groups()
            owner = os.stat(f"/proc/{pid}").st_uid
        except (OSError, AttributeError):
            continue
        if name == "orca" and state != "Z" and owner == os.getuid():
            print(f"an Orca of this user runs: process {pid}")
            return True
    return False


def main():
    program, platform = sys.argv[1], sys.argv[2]
    if users_orca_running():
        print("SKIP: an Orca of this user is running; the test needs its own and leaves that one alone")
        return SKIPPED
    work = tempfile.mkdtemp(prefix="tolvani-orca-")
    round_ = Round(program, platform, work)
    try:
        round_.start_desktop()
        round_.start_orca()
        round_.start_program()
        pair = round_.start_round("AT-SPI")
        round_.review(pair)
        if platform == "x11":
            pair = round_.start_round("click")
            round_.review(pair)
            # Orca keeps its copy of the screen while in review: the new
            # pair is read once review is entered again.
            pair = round_.start_round("Orca's click in flat review")
            round_.leave_review()
        else:
            # Orca's clicks need the screen's coordinates, which Wayland
            # keeps from programs.
            pair = round_.start_round("AT-SPI")
        round_.review(pair)
        total = int(pair[0]) + int(pair[1])
        round_.answer(str(total), "正確~恭喜~")
        round_.answer(str(total + 1), "錯~Sorry~")
        round_.answer("abc")
        check(round_.quiz.poll() is None, "the program plays on")
        if platform == "wayland":
            round_.close()
    finally:
        status = round_.finish()
    return status


if __name__ == "__main__":
    sys.exit(main())
