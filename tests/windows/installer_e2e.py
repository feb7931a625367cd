#!/usr/bin/python3
"""quarvelle-setup.exe under Wine, as a school's IT uses it: silent installs
for the current user and, elevated, for every user (Wine's user is an
administrator); the entry in installed apps and the Start menu; the installed
program starts; the entry's QuietUninstallString, run as a script runs it,
has removed everything when it returns and nothing of the user's. An update
and an uninstall while the program is open, and while something holds its
file, end either done or with a status other than 0 and nothing changed. One
copy at a time; an older Windows refused.

    installer_e2e.py FOLDER    (on its own X screen: xvfb-run -a; the
                                installers named in the environment)
"""
import os
import subprocess
import sys

from install_checks import (MACHINE_MENU, UNINSTALL, USER_MENU, check_shortcuts, ended, files, menu_entries,
                            registry_entry, run_as_batch, run_on_windows_10, same_bytes, set_windows_version,
                            start_program, unix_path, windows_path)
from wine_window import EXE, WINDOW_PROBE

SETUP, OLDER_SETUP, OLDER_EXE = os.environ["QUARVELLE_SETUP"], os.environ["OLDER_SETUP"], os.environ["OLDER_EXE"]
VERSION = os.environ["QUARVELLE_VERSION"]
KEY = UNINSTALL + r"\Quarvelle"
INSTALLED = ("quarvelle.exe", "uninstall.exe", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt")
# The statuses the installer and uninstaller end with when they change nothing.
PROGRAM_OPEN, OTHER_COPY, OLD_WINDOWS = 32, 1638, 1150


class Copy:
    """An installed copy, as its entry in installed apps describes it."""

    def __init__(self, wine, root):
        self.wine, self.root = wine, root
        self.entry = registry_entry(wine, root, KEY)
        assert self.entry, f"no entry in {root}"
        self.folder = unix_path(wine, self.entry["InstallLocation"])
        self.exe = os.path.join(self.folder, "quarvelle.exe")

    def state(self):
        """What a later look finds: the entry's version, the program's bytes'
        origin, the Start menu."""
        entry = registry_entry(self.wine, self.root, KEY)
        program = None
        if os.path.exists(self.exe):
            program = "new" if same_bytes(self.exe, EXE) else "older" if same_bytes(self.exe, OLDER_EXE) else "other"
        return {"version": entry and entry["DisplayVersion"], "program": program,
                "files": sorted(n for n in INSTALLED if os.path.exists(os.path.join(self.folder, n))),
                "menu": len(menu_entries(self.wine))}

    def uninstall_quietly(self):
        return run_as_batch(self.wine, self.entry["QuietUninstallString"])


def run_setup(wine, setup, *arguments):
    return run_as_batch(wine, " ".join([f'"{windows_path(wine, setup)}"', "/S", *arguments]))


def install(wine, setup, *arguments, status=0):
    seen = run_setup(wine, setup, *arguments)
    assert seen == status, (setup, arguments, seen, status)


def check_install_and_remove(wine, arguments, root, menu, folder_prefix):
    before = files(wine.prefix.folder)
    install(wine, SETUP, *arguments)
    copy = Copy(wine, root)
    entry = copy.entry
    assert entry["DisplayName"] == "Quarvelle" and entry["Publisher"] == "Tolmeric", entry
    assert entry["DisplayVersion"] == VERSION, entry
    assert unix_path(wine, entry["DisplayIcon"]) == copy.exe, entry
    assert entry["InstallLocation"].startswith(folder_prefix), entry
    size = sum(os.path.getsize(os.path.join(copy.folder, n)) for n in INSTALLED)
    assert int(entry["EstimatedSize"], 16) == (size + 1023) // 1024 or \
        abs(int(entry["EstimatedSize"], 16) - size / 1024) < len(INSTALLED), (entry, size)
    assert copy.state() == {"version": VERSION, "program": "new", "files": sorted(INSTALLED), "menu": 2}
    check_shortcuts(wine, menu)

    start_program(wine, copy.exe)
    wine.probe("close")
    assert wine.exit_status() == 0

    # Something of the user's in the folder stays, and the folder with it.
    mine = os.path.join(copy.folder, "授業メモ.txt")
    with open(mine, "w") as f:
        f.write("y = 2x²")
    assert copy.uninstall_quietly() == 0
    # Done when it returns: nothing waited for.
    assert registry_entry(wine, root, KEY) is None
    assert os.listdir(copy.folder) == ["授業メモ.txt"], os.listdir(copy.folder)
    os.remove(mine)
    os.rmdir(copy.folder)
    left = files(wine.prefix.folder) - before
    assert not left, f"left behind: {sorted(left)}"


def check_current_user(wine):
    check_install_and_remove(wine, [], "HKCU", USER_MENU, "C:\\users\\")


def check_all_users(wine):
    check_install_and_remove(wine, ["/AllUsers"], "HKLM", MACHINE_MENU, "C:\\Program Files\\")


def honest(copy, status, done, unchanged):
    """Either status 0 and the state done, or another status and the state
    as it was."""
    state = copy.state()
    assert (status == 0 and state == done) or (status != 0 and state == unchanged), (status, state)


def check_update_and_uninstall_while_open(wine):
    install(wine, OLDER_SETUP)
    copy = Copy(wine, "HKCU")
    older = copy.state()
    assert older["version"] == "0.9.0" and older["program"] == "older", older

    program = start_program(wine, copy.exe)
    status = run_setup(wine, SETUP)
    honest(copy, status, {**older, "version": VERSION, "program": "new"}, older)
    assert status == 0, "the open program was not closed"
    assert ended(program), "the old program still runs"

    program = start_program(wine, copy.exe)
    status = copy.uninstall_quietly()
    honest(copy, status, {"version": None, "program": None, "files": [], "menu": 0},
           {**older, "version": VERSION, "program": "new"})
    assert status == 0 and ended(program)
    assert not os.path.exists(copy.folder)


def check_file_held(wine):
    """Something keeps the program's file open (a program started from it
    without a window yet, a virus scanner): nothing is changed, and the status
    says so."""
    install(wine, OLDER_SETUP)
    copy = Copy(wine, "HKCU")
    older = copy.state()
    holder = wine.prefix.start([WINDOW_PROBE, "hold", windows_path(wine, copy.exe), "40"], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    try:
        assert holder.stdout.readline().strip() == b"held"
        for what, run in (("update", lambda: run_setup(wine, SETUP)), ("uninstall", copy.uninstall_quietly)):
            status = run()
            assert (status, copy.state()) == (PROGRAM_OPEN, older), (what, status, copy.state())
    finally:
        holder.kill()
        holder.wait()
    assert copy.uninstall_quietly() == 0
    assert not os.path.exists(copy.folder) and registry_entry(wine, "HKCU", KEY) is None


def check_one_copy_at_a_time(wine):
    install(wine, OLDER_SETUP)
    user_copy = Copy(wine, "HKCU")
    # For every user: this user's own copy goes.
    install(wine, SETUP, "/AllUsers")
    assert registry_entry(wine, "HKCU", KEY) is None
    assert not os.path.exists(user_copy.folder), os.listdir(user_copy.folder)
    machine_copy = Copy(wine, "HKLM")
    assert machine_copy.state() == {"version": VERSION, "program": "new", "files": sorted(INSTALLED), "menu": 2}
    check_shortcuts(wine, MACHINE_MENU)
    # For this user beside the machine's copy: refused, nothing added.
    before = files(wine.prefix.folder)
    install(wine, SETUP, status=OTHER_COPY)
    assert registry_entry(wine, "HKCU", KEY) is None and files(wine.prefix.folder) == before
    assert machine_copy.uninstall_quietly() == 0
    assert menu_entries(wine) == [] and registry_entry(wine, "HKLM", KEY) is None


def check_older_windows_refused(wine):
    before = files(wine.prefix.folder)
    set_windows_version(wine, "win81")
    try:
        install(wine, SETUP, status=OLD_WINDOWS)
        install(wine, SETUP, "/AllUsers", status=OLD_WINDOWS)
    finally:
        set_windows_version(wine, "win10")
    assert files(wine.prefix.folder) == before
    assert registry_entry(wine, "HKCU", KEY) is None and registry_entry(wine, "HKLM", KEY) is None


def main():
    cases = [check_current_user, check_all_users, check_update_and_uninstall_while_open, check_file_held,
             check_one_copy_at_a_time, check_older_windows_refused]
    return run_on_windows_10(sys.argv[1], [(case, ()) for case in cases])


if __name__ == "__main__":
    sys.exit(main())
