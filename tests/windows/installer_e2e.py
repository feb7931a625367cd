#!/usr/bin/python3
"""quarvelle-setup.exe under Wine, as a school's IT uses it: silent installs
for the current user and, elevated, for every user (Wine's user is an
administrator), each run as deployment tools run it (CreateProcessW); the
entry in installed apps and the Start menu; the installed program starts; the
entry's QuietUninstallString, run so too, has removed everything when it
returns and nothing of the user's. An update and an uninstall while the
program is open, and while something holds one of its files, end either done
or with a status other than 0, nothing changed and the old program runnable.
One copy at a time, and never a program the user's registry names run by an
elevated install; the uninstaller of a copied folder leaves the installed
copy alone; the uninstaller describes itself, and neither it nor the
installer claims ASLR without relocations; an older Windows refused.
(The folders an install accepts or refuses: installer_folders_e2e.py.)

    installer_e2e.py FOLDER    (on its own X screen: xvfb-run -a; the
                                installers named in the environment)
"""
import os
import re
import struct
import subprocess
import sys

import shutil

from install_checks import (LAUNCH, MACHINE_MENU, UNINSTALL, USER_MENU, check_shortcuts, ended, entry_value, files,
                            launch, menu_entries, quiet_uninstall, registry_entry, run_on_windows_10, same_bytes,
                            set_windows_version, start_program, unix_path, windows_path)
from wine_window import EXE, WINDOW_PROBE

SETUP, OLDER_SETUP, OLDER_EXE = os.environ["QUARVELLE_SETUP"], os.environ["OLDER_SETUP"], os.environ["OLDER_EXE"]
VERSION = os.environ["QUARVELLE_VERSION"]
# The installer's texts as the build gave them to makensis.
with open(os.path.join(os.path.dirname(SETUP), "names.nsh"), encoding="utf-8") as names:
    NAMES = dict(re.findall(r'^!define (\w+) "(.*)"$', names.read(), re.M))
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
        self.folder = unix_path(wine, entry_value(wine, root, "InstallLocation"))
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
        return quiet_uninstall(self.wine, self.root)

    def runnable(self):
        """The installed program starts and closes."""
        start_program(self.wine, self.exe)
        self.wine.probe("close")
        return self.wine.exit_status() == 0


def run_setup(wine, setup, *arguments):
    return launch(wine, " ".join([f'"{windows_path(wine, setup)}"', "/S", *arguments]))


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

    assert copy.runnable()

    # Something of the user's in the folder stays, and the folder with it
    # (and the folders the install made above it).
    mine = os.path.join(copy.folder, "授業メモ.txt")
    with open(mine, "w") as f:
        f.write("y = 2x²")
    assert copy.uninstall_quietly() == 0
    # Done when it returns: nothing waited for.
    assert registry_entry(wine, root, KEY) is None
    assert os.listdir(copy.folder) == ["授業メモ.txt"], os.listdir(copy.folder)
    # With them gone, the folder and those the install made above it go too.
    os.remove(mine)
    before = {os.path.realpath(path) for path in before}
    folder = os.path.realpath(copy.folder)
    while folder not in before and os.path.dirname(folder) != folder:
        assert not os.listdir(folder), (folder, os.listdir(folder))
        os.rmdir(folder)
        folder = os.path.dirname(folder)
    left = {os.path.realpath(path) for path in files(wine.prefix.folder)} - before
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
    """Something keeps a file open (a program started from it without a
    window yet, a virus scanner): nothing is changed, the status says so and
    the old program still runs. Held as a program runs from its file (no
    writing), or as a scanner may hold the file an update writes first or
    one it replaces after the program (no deleting, so no renaming either)."""
    install(wine, OLDER_SETUP)
    copy = Copy(wine, "HKCU")
    older = copy.state()
    holders = [("program", [WINDOW_PROBE, "hold", windows_path(wine, copy.exe), "60"], True),
               ("new program", [LAUNCH, "hold", windows_path(wine, copy.exe + ".new"), "60"], False),
               ("licence", [LAUNCH, "hold", windows_path(wine, os.path.join(copy.folder, "LICENSE.txt")), "60"],
                False)]
    for held, command, uninstall_too in holders:
        holder = wine.prefix.start(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            assert holder.stdout.readline().strip() == b"held", held
            runs = [("update", lambda: run_setup(wine, SETUP))]
            if uninstall_too:
                runs.append(("uninstall", copy.uninstall_quietly))
            for what, run in runs:
                status = run()
                assert (status, copy.state()) == (PROGRAM_OPEN, older), (held, what, status, copy.state())
        finally:
            holder.kill()
            holder.wait()
        assert copy.runnable(), held
        leftover = copy.exe + ".new"
        if os.path.exists(leftover):
            os.remove(leftover)
    assert copy.uninstall_quietly() == 0
    assert not os.path.exists(copy.folder) and registry_entry(wine, "HKCU", KEY) is None


def check_one_copy_at_a_time(wine):
    install(wine, OLDER_SETUP)
    user_copy = Copy(wine, "HKCU")
    # For every user beside this user's own copy: refused, nothing changed
    # (that copy is the user's to remove, not run with an administrator's
    # rights).
    before = files(wine.prefix.folder)
    install(wine, SETUP, "/AllUsers", status=OTHER_COPY)
    assert files(wine.prefix.folder) == before and registry_entry(wine, "HKLM", KEY) is None
    assert user_copy.uninstall_quietly() == 0
    install(wine, SETUP, "/AllUsers")
    machine_copy = Copy(wine, "HKLM")
    assert machine_copy.state() == {"version": VERSION, "program": "new", "files": sorted(INSTALLED), "menu": 2}
    check_shortcuts(wine, MACHINE_MENU)
    # For this user beside the machine's copy: refused, nothing added.
    before = files(wine.prefix.folder)
    install(wine, SETUP, status=OTHER_COPY)
    assert registry_entry(wine, "HKCU", KEY) is None and files(wine.prefix.folder) == before
    assert machine_copy.uninstall_quietly() == 0
    assert menu_entries(wine) == [] and registry_entry(wine, "HKLM", KEY) is None


def check_user_registry_never_run(wine):
    """The user's registry names a folder holding a stand-in uninstall.exe
    (anything unelevated may write both): an elevated install never starts
    it."""
    stand_in = os.path.join(wine.prefix.folder, "drive_c", "stand-in")
    os.makedirs(stand_in)
    shutil.copy(LAUNCH, os.path.join(stand_in, "uninstall.exe"))
    for name, value in (("DisplayName", "Quarvelle"), ("InstallLocation", r"C:\stand-in")):
        assert wine.prefix.run(["reg", "add", rf"HKCU\{KEY}", "/v", name, "/d", value, "/f"]).returncode == 0
    install(wine, SETUP, "/AllUsers", status=OTHER_COPY)
    assert not os.path.exists(os.path.join(stand_in, "ran")), "the stand-in ran"
    assert registry_entry(wine, "HKLM", KEY) is None and menu_entries(wine) == []
    assert wine.prefix.run(["reg", "delete", rf"HKCU\{KEY}", "/f"]).returncode == 0
    shutil.rmtree(stand_in)


def check_copied_folder(wine):
    """The installed folder copied (to a stick): its uninstaller removes the
    copy's files, and leaves the installed copy's entry, shortcuts and files."""
    install(wine, SETUP)
    copy = Copy(wine, "HKCU")
    installed = copy.state()
    stick = os.path.join(wine.prefix.folder, "drive_c", "stick", "Quarvelle")
    shutil.copytree(copy.folder, stick)
    uninstaller = windows_path(wine, os.path.join(stick, "uninstall.exe"))
    assert launch(wine, f'"{uninstaller}" /S _?={windows_path(wine, stick)}') == 0
    assert os.listdir(stick) == ["uninstall.exe"], os.listdir(stick)
    assert copy.state() == installed and registry_entry(wine, "HKCU", KEY) == copy.entry
    check_shortcuts(wine, USER_MENU)
    shutil.rmtree(os.path.dirname(stick))
    assert copy.uninstall_quietly() == 0 and not os.path.exists(copy.folder)


def check_self_descriptions(wine):
    """The installer and the uninstaller it writes each describe themselves
    as what they are (their texts from names.nsh, which the build gives
    makensis), the uninstaller still whole (it checks itself: removed with
    status 0), and neither claims ASLR that missing relocations cannot give."""
    install(wine, SETUP)
    copy = Copy(wine, "HKCU")
    uninstaller = os.path.join(copy.folder, "uninstall.exe")
    for path, name in ((SETUP, "SETUP_DESCRIPTION"), (uninstaller, "UNINSTALLER_DESCRIPTION")):
        assert descriptions(path) == [NAMES[name]], (path, descriptions(path))
        claims_aslr, relocatable = aslr(path)
        assert relocatable or not claims_aslr, f"{path} claims ASLR without relocations"
    assert NAMES["SETUP_DESCRIPTION"] != NAMES["UNINSTALLER_DESCRIPTION"]
    assert copy.uninstall_quietly() == 0 and not os.path.exists(copy.folder)


def descriptions(path):
    """The FileDescription values of a file's version resource (String
    structures: length, value length, type, key, padding to 4 bytes, the
    value up to its NUL)."""
    data = open(path, "rb").read()
    key = "FileDescription\0".encode("utf-16-le")
    found, at = [], data.find(key)
    while at >= 6:
        start = at - 6
        value = start + (6 + len(key) + 3) // 4 * 4
        end = value
        while data[end:end + 2] != b"\0\0":
            end += 2
        found.append(data[value:end].decode("utf-16-le"))
        at = data.find(key, at + 1)
    return found


def aslr(path):
    """(whether the header claims ASLR, whether the image can be relocated)."""
    with open(path, "rb") as f:
        data = f.read(4096)
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    characteristics = struct.unpack_from("<H", data, pe + 22)[0]
    optional = pe + 24
    dll_characteristics = struct.unpack_from("<H", data, optional + 70)[0]
    relocations_size = struct.unpack_from("<I", data, optional + 112 + 5 * 8 + 4)[0]
    return bool(dll_characteristics & 0x40), relocations_size > 0 and not characteristics & 0x1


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
             check_one_copy_at_a_time, check_user_registry_never_run, check_copied_folder, check_self_descriptions,
             check_older_windows_refused]
    return run_on_windows_10(sys.argv[1], [(case, ()) for case in cases])


if __name__ == "__main__":
    sys.exit(main())
