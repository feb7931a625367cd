#!/usr/bin/python3
"""quarvelle.msi under Wine's msiexec, as a school's IT deploys it: a silent
install for the machine under Program Files with the two Start-menu entries
and its entry in installed apps; the program starts; quarvelle-setup.exe
leaves that copy alone; msiexec /x removes it all. An older version (0.9.0,
the same program with other bytes) is replaced by the newer one, also while
it is open, in one of the honest ends: done (0), done at the next start
(3010, the file's replacement waiting in the registry and made when Windows
starts again), or failed and nothing changed. A copy from
quarvelle-setup.exe and an older Windows are refused. Installed apps is
told where the program is; a folder given as INSTALLDIR is where it goes,
where a newer version goes, and what msiexec /x empties. The package as
msitools reads it: a title naming Quarvelle, the program's file version.
The command docs/windows.md gives IT to run first removes a user's copy,
after which the MSI installs.

    msi_e2e.py FOLDER    (on its own X screen: xvfb-run -a)
"""
import os
import subprocess
import sys

import version_resource

from install_checks import (MACHINE_MENU, UNINSTALL, USER_MENU, check_shortcuts, close_if_open, ended, files,
                            menu_entries, registry_entry, run_as_batch, run_on_windows_10, same_bytes,
                            set_windows_version, start_program, unix_path, windows_path)
from wine_window import EXE

MSI, OLDER_MSI, OLDER_EXE = os.environ["QUARVELLE_MSI"], os.environ["OLDER_MSI"], os.environ["OLDER_EXE"]
SETUP, VERSION = os.environ["QUARVELLE_SETUP"], os.environ["QUARVELLE_VERSION"]
DOCS = os.path.join(os.environ["QUARVELLE_SOURCE"], "docs", "windows.md")
FOLDER = os.path.join("drive_c", "Program Files", "Quarvelle")
INSTALLED = ["LICENSE.txt", "THIRD-PARTY-NOTICES.txt", "quarvelle.exe"]
REBOOT_REQUIRED, INSTALL_FAILURE, OTHER_COPY = 3010, 1603, 1638


def table(msi, name):
    """A table as msitools exports it: rows of columns, the three header
    lines left out."""
    out = subprocess.run(["msiinfo", "export", msi, name], capture_output=True, text=True, check=True).stdout
    return [line.rstrip("\r").split("\t") for line in out.splitlines()[3:]]


def product_code(msi):
    return {row[0]: row[1] for row in table(msi, "Property")}["ProductCode"]


def packed(code):
    """A product code as Windows Installer's registry keys spell it."""
    hex_digits = code.strip("{}").replace("-", "")
    parts = [hex_digits[:8][::-1], hex_digits[8:12][::-1], hex_digits[12:16][::-1]]
    parts += [hex_digits[i:i + 2][::-1] for i in range(16, 32, 2)]
    return "".join(parts)


def msiexec(wine, *arguments):
    return run_as_batch(wine, "msiexec " + " ".join(arguments))


def install(wine, msi, *properties):
    return msiexec(wine, "/i", f'"{windows_path(wine, msi)}"', "/qn", *properties)


def state(wine, folder=FOLDER):
    """The installed products' versions, the program's bytes' origin, the
    other files (in FOLDER), the Start menu and whether a replacement waits
    for the next start."""
    folder = os.path.join(wine.prefix.folder, folder)
    exe = os.path.join(folder, "quarvelle.exe")
    program = None
    if os.path.exists(exe):
        program = "new" if same_bytes(exe, EXE) else "older" if same_bytes(exe, OLDER_EXE) else "other"
    versions = {}
    for name, msi in (("new", MSI), ("older", OLDER_MSI)):
        entry = registry_entry(wine, "HKLM", UNINSTALL + "\\" + product_code(msi))
        if entry:
            versions[name] = entry.get("DisplayVersion")
    pending = registry_entry(wine, "HKLM", r"System\CurrentControlSet\Control\Session Manager") or {}
    return {"versions": versions, "program": program,
            "files": sorted(os.listdir(folder)) if os.path.isdir(folder) else None,
            "menu": len(menu_entries(wine)), "pending": "PendingFileRenameOperations" in pending}


NEW = {"versions": {"new": VERSION}, "program": "new", "files": INSTALLED, "menu": 2, "pending": False}
OLDER = {**NEW, "versions": {"older": "0.9.0"}, "program": "older"}
NOTHING = {"versions": {}, "program": None, "files": None, "menu": 0, "pending": False}


def check_install_and_remove(wine):
    before = files(wine.prefix.folder)
    assert install(wine, MSI) == 0
    assert state(wine) == NEW, state(wine)
    entry = registry_entry(wine, "HKLM", UNINSTALL + "\\" + product_code(MSI))
    assert entry["DisplayName"] == "Quarvelle" and entry["Publisher"] == "Tolmeric", entry
    assert same_folder(wine, entry.get("InstallLocation"), FOLDER), entry
    # The size: Windows works it out itself, Wine gives the package's own.
    size = sum(os.path.getsize(os.path.join(wine.prefix.folder, FOLDER, n)) for n in INSTALLED)
    assert int(entry.get("EstimatedSize", "0x0"), 16) > 0 or entry.get("Size") == str((size + 1023) // 1024), entry
    icon = registry_entry(wine, "HKLM", "Software\\Classes\\Installer\\Products\\" + packed(product_code(MSI)))
    assert icon and icon["ProductIcon"].endswith("quarvelle.ico"), icon
    # Wine 8's msi puts the shortcuts of a package for the machine (ALLUSERS=1)
    # in the user's Start menu; Windows puts them in the machine's.
    machine = os.path.join(wine.prefix.folder, "drive_c", MACHINE_MENU, "Quarvelle.lnk")
    check_shortcuts(wine, MACHINE_MENU if os.path.exists(machine) else USER_MENU)
    start_program(wine, os.path.join(wine.prefix.folder, FOLDER, "quarvelle.exe"))
    wine.probe("close")
    assert wine.exit_status() == 0
    # The installer leaves the MSI's copy to the MSI.
    assert run_as_batch(wine, f'"{windows_path(wine, SETUP)}" /S') == OTHER_COPY
    assert state(wine) == NEW, state(wine)
    assert msiexec(wine, "/x", f'"{windows_path(wine, MSI)}"', "/qn") == 0
    assert state(wine) == NOTHING, state(wine)
    left = files(wine.prefix.folder) - before
    assert not left, f"left behind: {sorted(left)}"


def same_folder(wine, windows_folder, folder):
    """Whether a folder as the registry names it is FOLDER of drive C."""
    return bool(windows_folder) and os.path.realpath(unix_path(wine, windows_folder)) == \
        os.path.realpath(os.path.join(wine.prefix.folder, folder))


def check_package_reads_back(wine):
    """What IT's tools read without installing: a title naming the program,
    the program's file version and languages as the file itself says them
    (an MSI validator wants both of a versioned file), and the location
    installed apps shows set before the product is registered."""
    summary = subprocess.run(["msiinfo", "suminfo", MSI], capture_output=True, text=True, check=True).stdout
    title = [line.split(":", 1)[1].strip() for line in summary.splitlines() if line.startswith("Title:")]
    assert title and "Quarvelle" in title[0], summary
    files_table = {row[0]: row for row in table(MSI, "File")}
    resource = version_resource.read(EXE)
    assert files_table["quarvelle.exe"][4] == resource["file_version"], files_table
    languages = [str(language) for language, _ in resource["translations"]]
    assert files_table["quarvelle.exe"][5].split(",") == languages, (files_table, languages)
    # A versioned file is compared by version, never by a hash.
    assert "quarvelle.exe" not in [row[0] for row in table(MSI, "MsiFileHash")]
    setting = [row for row in table(MSI, "CustomAction") if row[2] == "ARPINSTALLLOCATION"]
    assert len(setting) == 1 and setting[0][3] == "[INSTALLDIR]", setting
    sequence = {row[0]: int(row[2]) for row in table(MSI, "InstallExecuteSequence")}
    assert sequence["CostFinalize"] < sequence[setting[0][0]] < sequence["RegisterProduct"], sequence


# A folder of IT's choice, with a space and a character cmd would split at.
CUSTOM = os.path.join("drive_c", "Math & Science", "Quarvelle")


def check_custom_folder(wine):
    """INSTALLDIR: installed there (nothing under Program Files), shown
    there in installed apps; a newer version without INSTALLDIR goes there
    too; msiexec /x by product code, given no folder, removes it all."""
    before = files(wine.prefix.folder)
    folder = windows_path(wine, os.path.join(wine.prefix.folder, CUSTOM))
    assert install(wine, OLDER_MSI, f'INSTALLDIR="{folder}"') == 0
    assert state(wine, CUSTOM) == OLDER and state(wine)["files"] is None, (state(wine, CUSTOM), state(wine))
    assert install(wine, MSI) == 0
    assert state(wine, CUSTOM) == NEW and state(wine)["files"] is None, (state(wine, CUSTOM), state(wine))
    entry = registry_entry(wine, "HKLM", UNINSTALL + "\\" + product_code(MSI))
    assert same_folder(wine, entry.get("InstallLocation"), CUSTOM), entry
    assert msiexec(wine, "/x", product_code(MSI), "/qn") == 0
    assert state(wine, CUSTOM) == NOTHING, state(wine, CUSTOM)
    # Windows Installer removes the folders its package names, INSTALLDIR
    # among them, not a parent it had to make on the way: that one may stay,
    # empty.
    parent = os.path.join(wine.prefix.folder, os.path.dirname(CUSTOM))
    left = files(wine.prefix.folder) - before - {parent}
    assert not left, f"left behind: {sorted(left)}"
    assert not os.path.isdir(parent) or not os.listdir(parent), os.listdir(parent)


def documented_removal():
    """The command docs/windows.md gives IT for removing a user's copy: the
    code block after its marker, as a .cmd file holds it."""
    with open(DOCS, encoding="utf-8") as f:
        text = f.read()
    block = text.split("<!-- user-copy-removal -->", 1)[1]
    return block.split("```bat\n", 1)[1].split("\n```", 1)[0].strip()


def check_user_copy_removed_first(wine):
    """Where the user has no copy the command changes nothing; where the
    user has one from quarvelle-setup.exe it removes it (entry, shortcuts,
    files), and the MSI then installs."""
    command = documented_removal()
    before = files(wine.prefix.folder)
    run_as_batch(wine, command)
    assert files(wine.prefix.folder) == before, files(wine.prefix.folder) ^ before
    assert run_as_batch(wine, f'"{windows_path(wine, SETUP)}" /S') == 0
    assert registry_entry(wine, "HKCU", UNINSTALL + r"\Quarvelle")
    run_as_batch(wine, command)
    assert registry_entry(wine, "HKCU", UNINSTALL + r"\Quarvelle") is None
    assert files(wine.prefix.folder) == before, files(wine.prefix.folder) ^ before
    assert install(wine, MSI) == 0
    assert state(wine) == NEW, state(wine)
    assert msiexec(wine, "/x", f'"{windows_path(wine, MSI)}"', "/qn") == 0
    assert state(wine) == NOTHING, state(wine)


def restart_windows(wine):
    """What Windows does at its next start: the replacements waiting in the
    registry are made."""
    assert wine.prefix.run(["wineboot", "--restart"]).returncode == 0
    wine.prefix.restart()


def end_honestly(wine, status, program, done, before):
    """Done (0); done at the next start (3010: the new state on record, the
    file's replacement waiting, and made when Windows starts again); or
    failed and nothing changed."""
    seen = state(wine)
    if status == REBOOT_REQUIRED:
        assert seen["pending"] and seen["versions"] == done["versions"], (status, seen)
        close_if_open(wine)
        restart_windows(wine)
        seen = state(wine)
        assert seen == done, ("after the restart", seen)
    elif status == 0:
        assert seen == done and ended(program), (status, seen)
    else:
        assert seen == before, (status, seen)
    return status


def check_major_upgrade(wine):
    assert install(wine, OLDER_MSI) == 0
    assert state(wine) == OLDER, state(wine)
    assert install(wine, MSI) == 0
    assert state(wine) == NEW, state(wine)
    assert msiexec(wine, "/x", f'"{windows_path(wine, MSI)}"', "/qn") == 0
    assert state(wine) == NOTHING, state(wine)


def check_upgrade_while_open(wine):
    assert install(wine, OLDER_MSI) == 0
    exe = os.path.join(wine.prefix.folder, FOLDER, "quarvelle.exe")
    program = start_program(wine, exe)
    status = end_honestly(wine, install(wine, MSI), program, NEW, OLDER)
    print(f"upgrade while open: status {status}")
    close_if_open(wine)
    if status not in (0, REBOOT_REQUIRED):
        assert msiexec(wine, "/x", f'"{windows_path(wine, OLDER_MSI)}"', "/qn") == 0
        raise AssertionError(f"the upgrade failed ({status}) although it could have closed the program")

    # Removal while open is not tried here: Wine 8's msi.dll skips a file it
    # cannot delete and reports success, where Windows' own schedules the
    # deletion and answers 3010 (docs/windows.md).
    assert msiexec(wine, "/x", f'"{windows_path(wine, MSI)}"', "/qn") == 0
    assert state(wine) == NOTHING, state(wine)


def check_setup_copy_refused(wine):
    assert run_as_batch(wine, f'"{windows_path(wine, SETUP)}" /S') == 0
    before = files(wine.prefix.folder)
    status = install(wine, MSI)
    assert status == INSTALL_FAILURE, status
    assert files(wine.prefix.folder) == before, files(wine.prefix.folder) ^ before
    assert state(wine)["versions"] == {}, state(wine)
    entry = registry_entry(wine, "HKCU", UNINSTALL + r"\Quarvelle")
    assert run_as_batch(wine, entry["QuietUninstallString"]) == 0


def check_older_windows_refused(wine):
    before = files(wine.prefix.folder)
    set_windows_version(wine, "win81")
    try:
        status = install(wine, MSI)
        assert status == INSTALL_FAILURE, status
    finally:
        set_windows_version(wine, "win10")
    assert files(wine.prefix.folder) == before and state(wine) == NOTHING, state(wine)


def main():
    cases = [check_package_reads_back, check_install_and_remove, check_custom_folder, check_major_upgrade,
             check_upgrade_while_open, check_setup_copy_refused, check_user_copy_removed_first,
             check_older_windows_refused]
    return run_on_windows_10(sys.argv[1], [(case, ()) for case in cases])


if __name__ == "__main__":
    sys.exit(main())
