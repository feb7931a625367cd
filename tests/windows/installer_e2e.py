#!/usr/bin/python3
"""quarvelle-setup.exe under Wine: a silent install for the current user, and
one for every user run elevated (Wine's user is an administrator); the
Start-menu entries and the uninstaller registered, the installed program
starts, and a silent uninstall leaves nothing behind.

    installer_e2e.py FOLDER SETUP_EXE    (on its own X screen: xvfb-run -a)
"""
import glob
import os
import sys

from driver import run_cases
from wine_window import WineRun, wait_for

UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarvelle"
SHORTCUTS = {"Quarvelle.lnk": "", "Quarvelle（全画面）.lnk": "--full-screen"}


def files(prefix_folder):
    """Every file and folder of the prefix's drive C outside the temporary folders."""
    found = set()
    for folder, subfolders, names in os.walk(os.path.join(prefix_folder, "drive_c")):
        if os.sep + "Temp" in folder or folder.endswith("windows") or os.sep + "windows" + os.sep in folder:
            continue
        found.update(os.path.join(folder, n) for n in subfolders + names)
    return found


def registry_entry(wine, root):
    result = wine.prefix.run(["reg", "query", rf"{root}\{UNINSTALL_KEY}"])
    if result.returncode != 0:
        return None
    entry = {}
    for line in result.stdout.decode(errors="replace").splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            entry[parts[0]] = parts[2]
    return entry


def unix_path(wine, windows_path):
    return wine.prefix.run(["winepath", "-u", windows_path]).stdout.decode().strip()


def install_and_uninstall(wine, setup, arguments, root, start_menu):
    before = files(wine.prefix.folder)
    result = wine.prefix.run([setup, "/S", *arguments], timeout=300)
    assert result.returncode == 0, result

    entry = registry_entry(wine, root)
    assert entry and entry["DisplayName"] == "Quarvelle", entry
    folder = unix_path(wine, entry["InstallLocation"])
    exe = os.path.join(folder, "quarvelle.exe")
    uninstaller = entry["UninstallString"].strip('"')
    assert os.path.isfile(exe) and os.path.isfile(unix_path(wine, uninstaller)), (folder, uninstaller)
    assert entry["QuietUninstallString"] == f'"{uninstaller}" /S', entry
    menu = glob.glob(os.path.join(wine.prefix.folder, "drive_c", start_menu))
    assert len(menu) == 1, menu
    for name, argument in SHORTCUTS.items():
        link = os.path.join(menu[0], name)
        assert os.path.isfile(link), f"no {name} in {menu[0]}: {os.listdir(menu[0])}"
        content = open(link, "rb").read()
        assert argument.encode("utf-16-le") in content, f"{name} does not pass {argument!r}"

    # The installed program starts, and closes with status 0.
    wine.process = wine.prefix.start([exe])
    wait_for(wine.geometry, "the installed program's window")
    wine.probe("close")
    assert wine.exit_status() == 0

    # The uninstaller runs a copy of itself from the temporary folder and
    # returns at once: waited for by what it removes.
    assert wine.prefix.run([uninstaller, "/S"]).returncode == 0
    wait_for(lambda: not os.path.exists(folder) and registry_entry(wine, root) is None,
             "the uninstaller to finish", timeout=60)
    left = files(wine.prefix.folder) - before
    assert not left, f"left behind: {sorted(left)}"


def check_current_user(wine, setup):
    install_and_uninstall(wine, setup, [], "HKCU", "users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")


def check_all_users(wine, setup):
    install_and_uninstall(wine, setup, ["/AllUsers"], "HKLM",
                          "ProgramData/Microsoft/Windows/Start Menu/Programs")


def main():
    folder, setup = sys.argv[1:3]
    with WineRun(folder) as wine:
        return run_cases(wine, [(check_current_user, (setup,)), (check_all_users, (setup,))])


if __name__ == "__main__":
    sys.exit(main())
