#!/usr/bin/python3
"""Makes quarvelle.msi: wixl from quarvelle.wxs (ASCII), then the Japanese
texts and the program's file version and languages (which wixl leaves out) put in by
msi_japanese.exe under Wine, then signed when a signing command is given. The same inputs give the same bytes: the product code
comes from the version, the package code from the contents, every date from
SOURCE_DATE_EPOCH (else the last commit's).

    make_msi.py OUT.msi --version V --exe EXE --icon ICO --license TXT
                --notices TXT --sql SQL --helper MSI_JAPANESE_EXE
                --wine-prefix FOLDER [--sign COMMAND]
"""
import argparse
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
# Every version's product code is made in this namespace from its version.
CODES = uuid.UUID("6F131FD2-EF6A-4CED-9739-43015EBFE271")


def source_date():
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    git = subprocess.run(["git", "-C", HERE, "log", "-1", "--format=%ct"], capture_output=True, text=True)
    return int(git.stdout.strip()) if git.returncode == 0 and git.stdout.strip() else 0


def code(name):
    return "{" + str(uuid.uuid5(CODES, name)).upper() + "}"


def version_and_languages(exe):
    """The file version of an executable's version resource (its
    VS_FIXEDFILEINFO), as Windows Installer compares it with an installed
    file's, and the languages its VarFileInfo translations name ("1041,1033")."""
    with open(exe, "rb") as f:
        data = f.read()
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    key = "Translation\0".encode("utf-16-le")
    # The key follows its node's three 16-bit words; its value, in pairs of
    # language and code page, the key padded to 32 bits.
    node = data.find(key) - 6
    if at < 0 or node < 0:
        sys.exit(f"make_msi: {exe} has no version resource with translations")
    high, low = struct.unpack_from("<II", data, at + 8)
    value_length = struct.unpack_from("<H", data, node + 2)[0]
    value = node + ((6 + len(key) + 3) & ~3)
    languages = [struct.unpack_from("<H", data, value + i)[0] for i in range(0, value_length, 4)]
    return (f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}",
            ",".join(str(language) for language in languages))


def statements(sql, exe):
    """The Japanese texts' statements, then the program's version and
    languages: a versioned file carries no hash (Windows Installer compares
    versions)."""
    with open(sql, encoding="utf-8") as f:
        text = f.read().rstrip("\n") + "\n"
    version, languages = version_and_languages(exe)
    return text + (f"UPDATE `File` SET `Version` = '{version}', `Language` = '{languages}' "
                   "WHERE `File` = 'quarvelle.exe'\n"
                   "DELETE FROM `MsiFileHash` WHERE `File_` = 'quarvelle.exe'\n")


def run(command, env=None, what=None, cwd=None):
    """Runs to the end with output in a file (a wineserver it starts would
    hold a pipe open); exits with that output when it fails."""
    with tempfile.TemporaryFile() as out:
        status = subprocess.run(command, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                                timeout=600).returncode
        if status != 0:
            out.seek(0)
            sys.exit(f"make_msi: {what or command[0]} failed ({status}):\n{out.read().decode(errors='replace')}")


def in_wine(prefix, command):
    os.makedirs(prefix, exist_ok=True)
    env = dict(os.environ, WINEPREFIX=os.path.abspath(prefix), WINEDEBUG="-all", WINEARCH="win64",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    env.pop("DISPLAY", None)
    server = shutil.which("wineserver") or "/usr/lib/wine/wineserver64"
    run([server, "-p"], env, "wineserver")
    try:
        run(["wine", *command], env, os.path.basename(command[0]))
    finally:
        subprocess.run([server, "-k"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    for option in ("version", "exe", "icon", "license", "notices", "sql", "helper", "wine-prefix"):
        parser.add_argument("--" + option, required=True)
    parser.add_argument("--sign")
    args = parser.parse_args()

    when = source_date()
    out = os.path.abspath(args.out)
    with tempfile.TemporaryDirectory(dir=os.path.dirname(out)) as stage:
        # wixl takes the files by relative paths (run in the stage: nothing
        # else of the same name is taken), and packs their dates.
        inputs = {"quarvelle.wxs": os.path.join(HERE, "quarvelle.wxs"), "quarvelle.exe": args.exe,
                  "quarvelle.ico": args.icon, "LICENSE.txt": args.license,
                  "THIRD-PARTY-NOTICES.txt": args.notices}
        contents = hashlib.sha256(args.version.encode())
        for name, path in inputs.items():
            shutil.copyfile(path, os.path.join(stage, name))
            os.utime(os.path.join(stage, name), (when, when))
            with open(path, "rb") as f:
                contents.update(name.encode() + b"\0" + f.read())
        sql = statements(args.sql, args.exe)
        with open(os.path.join(stage, "japanese.sql"), "w", encoding="utf-8") as f:
            f.write(sql)
        contents.update(b"japanese.sql\0" + sql.encode())
        package_code = code("package " + contents.hexdigest())
        size = sum(os.path.getsize(os.path.join(stage, n))
                   for n in ("quarvelle.exe", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"))
        msi = os.path.join(stage, "quarvelle.msi")
        run(["wixl", "-a", "x64", "-o", msi, "-D", f"Version={args.version}",
             "-D", f"ProductCode={code('product ' + args.version)}", "-D", f"PackageCode={package_code}",
             "-D", f"Size={(size + 1023) // 1024}",
             "-D", "Exe=quarvelle.exe", "-D", "Icon=quarvelle.ico", "-D", "License=LICENSE.txt",
             "-D", "Notices=THIRD-PARTY-NOTICES.txt", os.path.join(stage, "quarvelle.wxs")], cwd=stage)
        in_wine(args.wine_prefix, [os.path.abspath(args.helper), msi, os.path.join(stage, "japanese.sql"),
                                   package_code, str(when)])
        if args.sign:
            run(["/bin/sh", "-c", args.sign + ' "$1"', "sign", msi], what="signing")
        os.replace(msi, out)


if __name__ == "__main__":
    main()
