#!/usr/bin/python3
"""The version resources as Explorer reads them: each file's VarFileInfo
translations name exactly its string tables (Explorer shows the details of
a table only when a translation names it: the Japanese one on a Japanese
Windows, the English one elsewhere). The portable program, the installer,
and the uninstaller the installer writes (looked at after an install under
Wine).

    version_resources_e2e.py FOLDER    (on its own X screen: xvfb-run -a)
"""
import os
import sys

import version_resource
from install_checks import UNINSTALL, registry_entry, run_as_batch, run_on_windows_10, unix_path, windows_path
from wine_window import EXE

SETUP = os.environ["QUARVELLE_SETUP"]


def translations_match_tables(path):
    found = version_resource.read(path)
    translations, tables = found["translations"], set(found["tables"])
    assert tables, f"{path}: no string table"
    assert len(translations) == len(set(translations)) and set(translations) == tables, \
        (path, [f"{lang:04X}/{page}" for lang, page in translations], [f"{lang:04X}/{page}" for lang, page in tables])
    return tables


def check_built_files(wine):
    # The program's tables are Japanese and English: both named.
    languages = {language for language, _ in translations_match_tables(EXE)}
    assert languages == {0x0411, 0x0409}, languages
    translations_match_tables(SETUP)


def check_uninstaller(wine):
    assert run_as_batch(wine, f'"{windows_path(wine, SETUP)}" /S') == 0
    entry = registry_entry(wine, "HKCU", UNINSTALL + r"\Quarvelle")
    try:
        translations_match_tables(os.path.join(unix_path(wine, entry["InstallLocation"]), "uninstall.exe"))
    finally:
        assert run_as_batch(wine, entry["QuietUninstallString"]) == 0


def main():
    return run_on_windows_10(sys.argv[1], [(check_built_files, ()), (check_uninstaller, ())])


if __name__ == "__main__":
    sys.exit(main())
