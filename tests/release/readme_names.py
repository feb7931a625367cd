#!/usr/bin/python3
"""The README names the release's files as the release names them: every
file name of ours it gives in backquotes (`quarvelle-<version>-setup.exe`,
`.\\quarvelle-<version>.msi`, ...) is, with the version put in, a file of
dist/, and every folder (`quarvelle-<version>-web/`) the folder the zip
unpacks to; and each file of dist/ but SHA256SUMS is named at least once.

  readme_names.py README.md DIST_DIR VERSION
"""
import os
import re
import sys
import zipfile

# A name of ours: the program's name, then a version, an edition or an
# extension, up to a space or the span's end; a name with no extension is the
# program as a command (`quarvelle --scale 1.5`), not a file.
NAME = re.compile(r"(?<![\w/-])quarvelle[-_.][^\s`]*")
FILE = re.compile(r"\.(exe|msi|zip|html|deb|tar\.gz)$")


def named(readme):
    names = set()
    for span in re.findall(r"`([^`\n]+)`", readme):
        for name in NAME.findall(span):
            name = name.rstrip(".,;:)")
            if FILE.search(name) or name.endswith("/"):
                names.add(name)
    return names


def main():
    readme_path, dist, version = sys.argv[1:]
    with open(readme_path, encoding="utf-8") as f:
        names = named(f.read())
    files = set(os.listdir(dist)) - {"SHA256SUMS"}
    zips = [f for f in files if f.endswith(".zip")]
    folders = set()
    for name in zips:
        with zipfile.ZipFile(os.path.join(dist, name)) as archive:
            folders |= {entry.split("/", 1)[0] + "/" for entry in archive.namelist()}
    failures = []
    given = set()
    for name in sorted(names):
        real = name.replace("<version>", version)
        if real.endswith("/"):
            if real not in folders:
                failures.append(f"`{name}`: no zip of dist/ unpacks to {real} (they unpack to {sorted(folders)})")
        elif real not in files:
            failures.append(f"`{name}`: dist/ holds no {real}")
        given.add(real)
    for name in sorted(files - given):
        failures.append(f"dist/'s {name} is named nowhere in the README")
    for failure in failures:
        print("FAIL:", failure)
    print(f"ok: {len(names)} names of the README, {len(files)} files of dist/" if not failures else
          f"{len(failures)} faults")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
