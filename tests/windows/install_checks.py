"""What the installer's and the MSI's tests look at in a Wine prefix: the
files on drive C, the installed-apps entries, the Start menu, the program
started from where it was installed, and a command run as a batch file runs
it (as a school's IT script would) or as CreateProcessW runs it (as
deployment tools do: launch.exe)."""
import glob
import os
import subprocess
import time

from driver import run_cases
from wine_window import WineRun, wait_for

UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
USER_MENU = "users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
MACHINE_MENU = "ProgramData/Microsoft/Windows/Start Menu/Programs"
SHORTCUTS = {"Quarvelle.lnk": "", "Quarvelle（全画面）.lnk": "--full-screen"}


def files(prefix_folder):
    """Every file and folder of the prefix's drive C outside Windows' own and
    the temporary folders (judged by the path inside drive C only: the
    prefix may itself lie in a folder named windows)."""
    drive = os.path.join(prefix_folder, "drive_c")
    found = set()
    for folder, subfolders, names in os.walk(drive):
        inside = os.sep + os.path.relpath(folder, drive) + os.sep
        if os.sep + "Temp" + os.sep in inside or os.sep + "windows" + os.sep in inside:
            continue
        found.update(os.path.join(folder, n) for n in subfolders + names)
    return found


def registry_entry(wine, root, key):
    """The values of a registry key as {name: text}, or None without the key.
    A reg that failed for another reason (Wine itself, on a loaded machine)
    is asked again, and is an error if it keeps failing: it is no answer
    that the key is missing."""
    for _ in range(3):
        # In English whatever the machine's language, to tell a missing key.
        result = wine.prefix.run(["reg", "query", rf"{root}\{key}"], extra_env={"LC_ALL": "C"})
        said = (result.stdout + result.stderr).decode(errors="replace")
        if result.returncode == 0 or "Unable to find the specified registry key" in said:
            break
        time.sleep(1)
    else:
        raise AssertionError(f"reg query {root}\\{key} failed: {said[-500:]!r}")
    if result.returncode != 0:
        return None
    entry = {}
    for line in result.stdout.decode(errors="replace").splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            entry[parts[0]] = parts[2] if len(parts) == 3 else ""
    return entry


def unix_path(wine, windows_path):
    return wine.prefix.run(["winepath", "-u", windows_path]).stdout.decode().strip()


def menu_entries(wine):
    """Every Quarvelle shortcut in the Start menus, the user's and the machine's."""
    found = []
    for menu in (USER_MENU, MACHINE_MENU):
        for folder in glob.glob(os.path.join(wine.prefix.folder, "drive_c", menu)):
            found += [os.path.join(folder, name) for name in os.listdir(folder) if name.startswith("Quarvelle")]
    return sorted(found)


def check_shortcuts(wine, menu):
    """The two shortcuts in that menu only, each starting the installed
    program with its argument and described."""
    folders = glob.glob(os.path.join(wine.prefix.folder, "drive_c", menu))
    assert len(folders) == 1, folders
    expected = sorted(os.path.join(folders[0], name) for name in SHORTCUTS)
    assert menu_entries(wine) == expected, menu_entries(wine)
    for name, argument in SHORTCUTS.items():
        content = open(os.path.join(folders[0], name), "rb").read()
        assert argument.encode("utf-16-le") in content, f"{name} does not pass {argument!r}"
        assert "授業用ソフト".encode("utf-16-le") in content, f"{name} has no description"
        lowered = content.lower()
        assert b"quarvelle.exe" in lowered or "quarvelle.exe".encode("utf-16-le") in lowered, \
            f"{name} does not start quarvelle.exe"


def run_as_batch(wine, command_line, timeout=300):
    """Runs a command line exactly as written, from a batch file; its whole
    status (Wine's own exit status keeps only its low 8 bits)."""
    # In Windows' folder, which the tests' look at drive C leaves out.
    path = os.path.join(wine.prefix.folder, "drive_c", "windows", "temp", "quarvelle-test.bat")
    with open(path, "w", encoding="ascii", newline="\r\n") as f:
        f.write(f"@echo off\n{command_line}\necho status %errorlevel%\n")
    out = wine.prefix.run(["cmd", "/c", r"C:\windows\temp\quarvelle-test.bat"],
                          timeout=timeout).stdout.decode(errors="replace")
    lines = [line for line in out.splitlines() if line.startswith("status ")]
    assert lines, f"{command_line} gave no status: {out!r}"
    return int(lines[-1].split()[1])


LAUNCH = os.environ.get("LAUNCH")


def launch(wine, command_line, timeout=300):
    """Runs a command line as CreateProcessW runs it, no shell in between;
    its whole status."""
    # In Windows' folder, which the tests' look at drive C leaves out.
    path = os.path.join(wine.prefix.folder, "drive_c", "windows", "temp", "quarvelle-command.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(command_line)
    return launch_status(wine, ["run", r"C:\windows\temp\quarvelle-command.txt"], timeout)


def quiet_uninstall(wine, root, timeout=300):
    """The Quarvelle entry's QuietUninstallString in HKCU or HKLM, run as
    CreateProcessW runs it; its status."""
    return launch_status(wine, ["entry", root], timeout)


def launch_status(wine, arguments, timeout):
    out = wine.prefix.run([LAUNCH, *arguments], timeout=timeout).stdout.decode(errors="replace")
    lines = [line for line in out.splitlines() if line.startswith("status ")]
    assert lines, f"{arguments} gave no status: {out!r}"
    return int(lines[-1].split()[1])


def entry_value(wine, root, name):
    """A value of the Quarvelle entry, read whole (Japanese too); None without it."""
    result = wine.prefix.run([LAUNCH, "value", root, name])
    return result.stdout.decode("utf-8") if result.returncode == 0 else None


def windows_path(wine, unix):
    return wine.prefix.run(["winepath", "-w", unix]).stdout.decode().strip()


def start_program(wine, exe_unix_path):
    """Starts the installed program and waits for its window."""
    wine.process = wine.prefix.start([exe_unix_path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(wine.geometry, "the installed program's window")
    return wine.process


def ended(process, timeout=30):
    try:
        process.wait(timeout=timeout)
        return True
    except subprocess.TimeoutExpired:
        return False


def close_if_open(wine):
    if wine.process and wine.process.poll() is None:
        wine.probe("close")
        ended(wine.process)


def same_bytes(path, reference):
    with open(path, "rb") as a, open(reference, "rb") as b:
        return a.read() == b.read()


def set_windows_version(wine, version):
    """Wine's Windows version of the prefix (win81, win10): what the registry
    says the build is."""
    assert wine.prefix.run(["winecfg", "/v", version]).returncode == 0


def run_on_windows_10(folder, cases):
    """Runs the cases, (function, extra arguments), in a prefix of their own
    set to Windows 10 (a new Wine prefix says Windows 7, which the installers
    refuse); a program a failed case left open is closed."""
    with WineRun(folder) as wine:
        set_windows_version(wine, "win10")
        try:
            return run_cases(wine, cases)
        finally:
            close_if_open(wine)
