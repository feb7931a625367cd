"""A Wine prefix of a test's own: made fresh in the test's build folder, its
wineserver started first (else Wine's services would inherit the test's pipes
and keep it waiting) and stopped at the end, that prefix's server only."""
import os
import shutil
import subprocess
import sys
import tempfile

# Gecko and Mono would be offered in dialogs when the prefix is made.
QUIET = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml=", "WINEARCH": "win64"}


def wineserver():
    for candidate in ("wineserver", "/usr/lib/wine/wineserver64", "/usr/lib/wine/wineserver"):
        path = shutil.which(candidate)
        if path:
            return path
    sys.exit("wineserver not found: install Debian's wine and wine64")


class WinePrefix:
    def __init__(self, folder, extra_env=None):
        self.folder = os.path.abspath(folder)
        self.env = dict(os.environ, WINEPREFIX=self.folder, **QUIET, **(extra_env or {}))

    def __enter__(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self._server("-p")
        try:
            booted = self.run(["wineboot", "--init"], timeout=300)
            if booted.returncode != 0:
                sys.exit(f"wineboot failed: {booted.stderr.decode(errors='replace')}")
        except BaseException:
            # Not left running when the prefix could not be made.
            self.__exit__()
            raise
        return self

    def __exit__(self, *_):
        self._server("-k")
        self._server("-w")

    def _server(self, option):
        subprocess.run([wineserver(), option], env=self.env, timeout=60, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def restart(self):
        """Stops the prefix's server and starts it again: settings read only
        when Wine's desktop starts (the display's DPI) then take effect."""
        self.__exit__()
        self._server("-p")

    def run(self, arguments, timeout=120, stdin=subprocess.DEVNULL, extra_env=None):
        """Runs a Windows program (or Wine's own, by name) to its end. Its
        output goes through files, not pipes: a service Wine starts on the
        way would inherit a pipe and hold it open long after."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            env = dict(self.env, **(extra_env or {}))
            status = subprocess.run(["wine", *arguments], env=env, timeout=timeout, stdin=stdin,
                                    stdout=out, stderr=err).returncode
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(arguments, status, out.read(), err.read())

    def start(self, arguments, **kwargs):
        """Starts a Windows program and returns at once."""
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        return subprocess.Popen(["wine", *arguments], env=self.env, **kwargs)

    def import_registry(self, text):
        """Writes settings into this prefix's registry (the test's own only)."""
        path = os.path.join(self.folder, "settings.reg")
        with open(path, "w", encoding="utf-16") as f:
            f.write("Windows Registry Editor Version 5.00\r\n\r\n" + text.replace("\n", "\r\n"))
        result = self.run(["regedit", "/S", path])
        if result.returncode != 0:
            sys.exit(f"regedit failed: {result.stderr.decode(errors='replace')}")
