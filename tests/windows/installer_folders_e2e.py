#!/usr/bin/python3
"""The folders quarvelle-setup.exe is given, as a school's IT gives them
(/D=, run as deployment tools run it: CreateProcessW), under Wine: a folder
name with characters cmd treats specially, a folder holding another program's
files, folders the install has to create. Each install either ends with
status 0 and the program where the entry says, and its quiet uninstall (run
so too) with status 0, nothing of the program left, the folders it created
gone and everything else as it was; or is refused with a status other than 0
and nothing changed. /D= with /AllUsers, and /D= elsewhere than the existing
copy, likewise: never status 0 with the program elsewhere.

    installer_folders_e2e.py FOLDER    (on its own X screen: xvfb-run -a; the
                                        installer named in the environment)
"""
import os
import sys

from install_checks import entry_value, files, launch, quiet_uninstall, run_on_windows_10, unix_path, windows_path
from wine_window import wait_for

SETUP = os.environ["QUARVELLE_SETUP"]
INSTALLED = {"quarvelle.exe", "uninstall.exe", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"}
# The statuses of a refusal that changes nothing: a folder not taken, another
# copy in the way.
FOLDER_REFUSED, OTHER_COPY = 267, 1638

# (what /D= names, where the program is to go, files that were there before:
# {path under C:: bytes}). Paths on drive C, with Windows' separators.
OTHERS = {r"Tools\LICENSE.txt": b"another program's licence", r"Tools\lib\data.bin": b"\x00\x01"}
# A folder "C:\Math" of the user's, where a command split at the "&" of
# "C:\Math & Science" would delete.
MATHS = {r"Math\LICENSE.txt": b"my own notes", r"Math\THIRD-PARTY-NOTICES.txt": b"mine too"}
INSTALLS = [
    (r"C:\Math & Science\Quarvelle", r"C:\Math & Science\Quarvelle", MATHS),
    (r"C:\100% 数学\Quarvelle", r"C:\100% 数学\Quarvelle", {}),
    (r"C:\Tools", r"C:\Tools\Quarvelle", OTHERS),
    (r"C:\学校 ソフト\算数 (2) ^!\Quarvelle", r"C:\学校 ソフト\算数 (2) ^!\Quarvelle", {}),
]
# Folder names its uninstall could not be sure to handle (two "%" that cmd
# could read as a variable), and paths that do not say plainly where they are.
REFUSED = [r"C:\%OS%\Quarvelle", r"C:\Apps\..\Quarvelle"]


def drive_c(wine, path=""):
    return os.path.join(wine.prefix.folder, "drive_c", *path.split("\\"))


def put(wine, others):
    for path, data in others.items():
        os.makedirs(os.path.dirname(drive_c(wine, path)), exist_ok=True)
        with open(drive_c(wine, path), "wb") as f:
            f.write(data)


def unchanged(wine, others):
    return all(open(drive_c(wine, path), "rb").read() == data for path, data in others.items())


def setup(wine, *arguments):
    return launch(wine, " ".join([f'"{windows_path(wine, SETUP)}"', "/S", *arguments]))


def installed_at(wine, root, folder):
    """The entry names the folder, and the folder holds the program's files."""
    named = entry_value(wine, root, "InstallLocation")
    assert named == folder, (folder, named)
    unix = unix_path(wine, folder)
    assert set(os.listdir(unix)) == INSTALLED, os.listdir(unix)


def check_install_and_remove(wine, arguments, root, folder, others):
    put(wine, others)
    before = files(wine.prefix.folder)
    assert setup(wine, *arguments) == 0, arguments
    installed_at(wine, root, folder)
    assert quiet_uninstall(wine, root) == 0, arguments
    assert entry_value(wine, root, "InstallLocation") is None
    left = files(wine.prefix.folder) ^ before
    assert not left, (arguments, sorted(left))
    assert unchanged(wine, others), arguments


def check_folders(wine):
    for asked, folder, others in INSTALLS:
        check_install_and_remove(wine, [f"/D={asked}"], "HKCU", folder, others)
    for asked in REFUSED:
        before = files(wine.prefix.folder)
        assert setup(wine, f"/D={asked}") == FOLDER_REFUSED, asked
        assert files(wine.prefix.folder) == before and entry_value(wine, "HKCU", "InstallLocation") is None, asked


def check_all_users_folder(wine):
    """/AllUsers /D= is honoured under Program Files (whose rights let only
    administrators write) and refused elsewhere."""
    program_files = r"C:\Program Files"
    check_install_and_remove(wine, ["/AllUsers", rf"/D={program_files}\Schule\Quarvelle"], "HKLM",
                             rf"{program_files}\Schule\Quarvelle", {})
    for asked in (r"C:\Apps\Quarvelle", rf"{program_files}\..\Apps\Quarvelle"):
        before = files(wine.prefix.folder)
        assert setup(wine, "/AllUsers", f"/D={asked}") == FOLDER_REFUSED, asked
        assert files(wine.prefix.folder) == before and entry_value(wine, "HKLM", "InstallLocation") is None, asked


def check_folder_over_existing_copy(wine):
    """/D= elsewhere than the copy there is: refused, the copy where it was;
    /D= naming that copy's folder (spelt otherwise): the update."""
    assert setup(wine, r"/D=C:\Lehrer\Quarvelle") == 0
    before = files(wine.prefix.folder)
    assert setup(wine, r"/D=C:\Elsewhere\Quarvelle") == OTHER_COPY
    assert files(wine.prefix.folder) == before
    installed_at(wine, "HKCU", r"C:\Lehrer\Quarvelle")
    assert setup(wine, r"/D=c:\lehrer\quarvelle" + "\\") == 0
    installed_at(wine, "HKCU", r"C:\Lehrer\Quarvelle")
    assert quiet_uninstall(wine, "HKCU") == 0
    assert not os.path.exists(drive_c(wine, "Lehrer"))


def check_uninstall_from_installed_apps(wine):
    """The entry's UninstallString, as installed apps runs it: the uninstaller
    starts a copy of itself elsewhere and returns at once; that copy removes
    the uninstaller too, and the folders the install created."""
    put(wine, OTHERS)
    before = files(wine.prefix.folder)
    assert setup(wine, r"/D=C:\学校 ソフト\Quarvelle") == 0
    assert launch(wine, entry_value(wine, "HKCU", "UninstallString") + " /S") == 0
    wait_for(lambda: not os.path.exists(drive_c(wine, "学校 ソフト")), "the uninstall from installed apps")
    assert entry_value(wine, "HKCU", "InstallLocation") is None
    assert files(wine.prefix.folder) == before and unchanged(wine, OTHERS)


def main():
    cases = [check_folders, check_all_users_folder, check_folder_over_existing_copy,
             check_uninstall_from_installed_apps]
    return run_on_windows_10(sys.argv[1], [(case, ()) for case in cases])


if __name__ == "__main__":
    sys.exit(main())
