"""A real screen reader in a private desktop session: Debian's Orca with its
speech going through speech-dispatcher to libao's null output, and its debug
log as the record of what it says. Keys are typed on the X display, as a
pupil types them; what Orca hands to speech-dispatcher is read back from the
log, step by step.

Run under a private X server and session bus:
  xvfb-run -a dbus-run-session -- python3 SCRIPT ...
Everything started here is stopped on leaving, and nothing is started while
another Orca of this user runs (Orca allows one per user, and `--replace`
would end the user's own)."""

import fcntl
import html
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import tty

from time_factor import SLOWER

LOCK = os.path.join(tempfile.gettempdir(), f"quarvelle-orca-{os.getuid()}.lock")

# The line where Orca hands an utterance to speech-dispatcher, as SSML with
# a mark before each word.
_SPEAKING = re.compile(r"SPEECH DISPATCHER: Speaking '<speak>(.*?)</speak>' ?$", re.M)
_MARK = re.compile(r'<mark name="[^"]*"/>')


class OtherOrca(Exception):
    """Another Orca of this user runs: this one would not start."""


def other_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
    return found.stdout.split()


def utterances(log_text):
    """What Orca handed to speech-dispatcher, in order, as plain text."""
    return [html.unescape(_MARK.sub("", m.group(1))).strip() for m in _SPEAKING.finditer(log_text)]


class Session:
    """Bus launcher, window manager, speech-dispatcher and Orca, each in a
    process group of its own, with their settings and files in one private
    folder."""

    def __init__(self, locale=None):
        """`locale` (e.g. "ja_JP.UTF-8"): the session's language, built here
        if the system lacks it; what the voice is handed, after the
        speech server's symbol processing, is then kept in `self.voice`."""
        self.folder = tempfile.mkdtemp(prefix="quarvelle-orca-")
        self.log = os.path.join(self.folder, "orca-debug.log")
        self.locale = locale
        self.voice = os.path.join(self.folder, "voice.txt")
        self.processes = []
        self._lock = None
        self._chunks = []
        self._last_output = time.monotonic()
        self._reader = None
        self._terminal = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def start(self, orca=True):
        """Starts the session, with Orca or (for start_orca later) without;
        raises OtherOrca, having started nothing, where another Orca of
        this user runs."""
        try:
            self._take_lock()
            self._private_environment()
            self._start_bus_launcher()
            self._start_window_manager()
            self._start_speech_dispatcher()
            if orca:
                self._start_orca()
        except BaseException:
            self.stop()
            raise
        return self

    def start_orca(self):
        """Orca, switched on in a session already running."""
        try:
            self._start_orca()
        except BaseException:
            self.stop()
            raise

    def _take_lock(self):
        # One Orca at a time: tests of other builds wait here for this one.
        self._lock = open(LOCK, "w")
        deadline = time.monotonic() + 600
        while True:
            try:
                fcntl.flock(self._lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                break
            except BlockingIOError:
                if time.monotonic() > deadline:
                    raise RuntimeError(f"{LOCK} held for ten minutes")
                time.sleep(0.5)
        if other_orcas():
            raise OtherOrca(f"another Orca of this user runs (pid {', '.join(other_orcas())})")

    def _private_environment(self):
        home = self._dir("home")
        runtime = self._dir("runtime")
        os.chmod(runtime, 0o700)
        os.environ.update({
            "HOME": home, "XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": self._dir("home/.config"),
            "XDG_DATA_HOME": self._dir("home/.local/share"), "XDG_CACHE_HOME": self._dir("home/.cache"),
            "SPEECHD_ADDRESS": f"unix_socket:{runtime}/speech-dispatcher/speechd.sock",
            "LANG": self.locale or "C.UTF-8",
        })
        for name in ("AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "LANGUAGE", "LOCPATH"):
            os.environ.pop(name, None)
        # The session's LANG alone sets its language: every LC_ from outside
        # goes, the LC_CTYPE too that python sets for itself where it starts
        # with no locale at all (it would keep the session's text in C).
        for name in [name for name in os.environ if name.startswith("LC_")]:
            os.environ.pop(name)
        if self.locale and not _installed_locale(self.locale):
            self._build_locale()
        # libao's own null driver: speech is made, and goes nowhere.
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\nquiet\n")

    def _build_locale(self):
        # Built into the session's folder (no root needed) from the
        # definitions of Debian's locales package.
        where = self._dir("locales")
        name, charset = self.locale.split(".")
        subprocess.run(["localedef", "-i", name, "-f", charset, os.path.join(where, self.locale)], check=True,
                       capture_output=True)
        os.environ["LOCPATH"] = where

    def _dir(self, name):
        path = os.path.join(self.folder, name)
        os.makedirs(path, exist_ok=True)
        return path

    def _start(self, name, command):
        out = open(os.path.join(self.folder, f"{name}.out"), "w")
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                   start_new_session=True)
        out.close()
        self.processes.append((name, process))
        return process

    def _wait(self, what, ready, process, timeout):
        deadline = time.monotonic() + timeout * SLOWER
        while time.monotonic() < deadline:
            if ready():
                return
            if process.poll() is not None:
                raise RuntimeError(f"{what} ended with status {process.returncode}: {self.said_by(what)}")
            time.sleep(0.1)
        raise RuntimeError(f"{what} not ready after {timeout} s: {self.said_by(what)}")

    def said_by(self, name):
        try:
            with open(os.path.join(self.folder, f"{name}.out"), errors="replace") as f:
                return f.read()[-1500:]
        except FileNotFoundError:
            return ""

    def _start_bus_launcher(self):
        launcher = self._start("at-spi-bus-launcher", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self._wait("at-spi-bus-launcher", _accessibility_bus_ready, launcher, 20)

    def _start_window_manager(self):
        openbox = self._start("openbox", ["openbox", "--sm-disable"])
        self._wait("openbox", _window_manager_ready, openbox, 20)

    def _start_speech_dispatcher(self):
        conf = self._dir("speech-dispatcher")
        self._dir("speech-dispatcher/modules")
        open(os.path.join(conf, "modules", "espeak-ng.conf"), "w").close()
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write('AudioOutputMethod "libao"\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
            if self.locale:
                # A voice that writes down what it is handed, after the
                # symbol processing of Debian's own configuration.
                f.write('AddModule "written" "sd_generic" "written.conf"\nDefaultModule written\n')
                f.write("".join(line for line in open("/etc/speech-dispatcher/speechd.conf")
                                if line.startswith(("SymbolsPreproc", "SymbolsPreprocFile"))))
                language = self.locale[:2]
                with open(os.path.join(conf, "modules", "written.conf"), "w") as m:
                    m.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\\'$DATA\\\' >> {self.voice}"\n'
                            f'AddVoice "{language}" "FEMALE1" "{language}"\n'
                            f'GenericLanguage "{language}" "{language}" "utf-8"\n')
            else:
                f.write('DefaultModule espeak-ng\n')
        socket = os.environ["SPEECHD_ADDRESS"].split(":", 1)[1]
        self._dir(os.path.dirname(socket))
        speechd = self._start("speech-dispatcher", [
            "speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", conf,
            "--socket-path", socket, "--log-level", "2", "--log-dir", self._dir("speech-dispatcher-log")])
        self._wait("speech-dispatcher", lambda: os.path.exists(socket), speechd, 60)

    def _start_orca(self):
        # Orca writes its debug log to a file in blocks, but to a terminal
        # line by line: it gets a terminal, read here as it writes. This end
        # is held open until Orca has ended, or the reader would find the
        # terminal closed before Orca opened it.
        master, self._terminal = os.openpty()
        tty.setraw(self._terminal)
        self._reader = threading.Thread(target=self._read_log, args=(master,), daemon=True)
        self._reader.start()
        orca = self._start("orca", ["orca", "--user-prefs", self._dir("orca-prefs"),
                                    "--debug-file", os.ttyname(self._terminal)])
        self._wait("orca", lambda: "ORCA: Starting ATSPI registry" in self.log_text(), orca, 60)
        self.wait_quiet()

    def _read_log(self, master):
        with open(self.log, "wb") as copy:
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:  # the terminal's last writer has gone
                    break
                if not chunk:
                    break
                copy.write(chunk)
                copy.flush()
                self._chunks.append(chunk)
                self._last_output = time.monotonic()
        os.close(master)

    def log_text(self, since=0):
        return b"".join(self._chunks[since:]).decode(errors="replace")

    def mark(self):
        """A place in the log, for said_since."""
        return len(self._chunks)

    def said_since(self, mark):
        return utterances(self.log_text(mark))

    def wait_quiet(self, quiet=1.0, timeout=20, since=None):
        """Waits until Orca has written something after the time `since`
        (if given), then nothing more for `quiet` seconds."""
        quiet *= SLOWER
        deadline = time.monotonic() + timeout * SLOWER
        while time.monotonic() < deadline:
            last = self._last_output
            if (since is None or last > since) and time.monotonic() - last >= quiet:
                return
            time.sleep(0.1)

    def type_quickly(self, *keys, gap_ms=100):
        """Types the keys `gap_ms` apart, as a quick hand does, then waits
        until Orca has said what it says about them."""
        typed = time.monotonic()
        subprocess.run(["xdotool", "key", "--delay", str(gap_ms), *keys], check=True)
        self.wait_quiet(since=typed)

    def type(self, *keys):
        """Types each key (an xdotool key name) on the display, and waits
        until Orca has said what it says about it."""
        for key in keys:
            typed = time.monotonic()
            subprocess.run(["xdotool", "key", key], check=True)
            self.wait_quiet(since=typed)

    def stop(self):
        """Stops what was started, last first: Orca first, so that its log
        is written out whole. Returns the names of those that left a
        process behind."""
        left = [name for name, process in reversed(self.processes) if not stop_group(process)]
        self.processes.clear()
        if self._terminal is not None:
            os.close(self._terminal)
            self._terminal = None
        if self._reader:
            self._reader.join(timeout=10)
            self._reader = None
        if self._lock:
            self._lock.close()
            self._lock = None
        return left

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)


def stop_group(process):
    """Ends a process started in a group of its own, and whatever it started
    in that group. Returns whether the group is gone."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
            process.wait(timeout=10)
            break
        except ProcessLookupError:
            break
        except subprocess.TimeoutExpired:
            continue
    if process.poll() is None:
        process.kill()
        process.wait()
    # What it started in its group and left running goes too.
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            return True
        time.sleep(0.1)
    return False


def _installed_locale(name):
    wanted = name.lower().replace("utf-8", "utf8")
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
    return wanted in listed


def _accessibility_bus_ready():
    """The launcher holds its name on the session bus (asked without
    activating it, which would start a second one)."""
    answer = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                            capture_output=True, text=True).stdout
    return "boolean true" in answer


def _window_manager_ready():
    return "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                         capture_output=True, text=True).stdout
