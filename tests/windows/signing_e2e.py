#!/usr/bin/python3
"""Signing: the files as built carry no signature (unless the build was
configured to sign); with a throwaway
certificate made here by openssl, the signing command the build uses signs
the program, the installer, the uninstaller it writes (looked at after an
install under Wine) and the MSI, and osslsigncode accepts each against that
certificate. A build tree configured to sign, as scripts/release-windows
does, then configured as bash scripts/windows does, makes unsigned files
again and keeps nothing of the certificate.

    signing_e2e.py FOLDER    (on its own X screen: xvfb-run -a)
"""
import json
import os
import shutil
import subprocess
import sys

from install_checks import UNINSTALL, registry_entry, run_as_batch, run_on_windows_10, unix_path, windows_path
from wine_window import EXE

SETUP, MSI = os.environ["QUARVELLE_SETUP"], os.environ["QUARVELLE_MSI"]
COMMANDS = json.load(open(os.path.join(os.path.dirname(SETUP), "commands.json"), encoding="utf-8"))
SIGN_SCRIPT = os.path.join(os.environ["QUARVELLE_SOURCE"], "installer", "sign.sh.in")


def verify(path, certificate=None):
    command = ["osslsigncode", "verify", "-in", path] + (["-CAfile", certificate] if certificate else [])
    result = subprocess.run(command, capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


# What osslsigncode's verify says of a file with no signature, in the words
# of Debian 12's 2.5 and of the backported 2.9 alike.
UNSIGNED = ("No signature found", "MSI file has no signature", "Unable to extract existing signature")


def check_built_files_as_configured(wine, folder):
    """Unsigned, unless the build was configured with a certificate."""
    signed = os.environ.get("QUARVELLE_BUILT_SIGNED") == "1"
    for path in (EXE, SETUP, MSI):
        _, out = verify(path)
        assert (not any(words in out for words in UNSIGNED)) == signed, (path, signed, out)


def make_certificate(folder):
    """A self-signed code-signing certificate in a .p12 with a password file."""
    key, certificate = os.path.join(folder, "key.pem"), os.path.join(folder, "certificate.pem")
    p12, password = os.path.join(folder, "signing.p12"), os.path.join(folder, "password")
    with open(password, "w") as f:
        f.write("throwaway\n")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate,
                    "-days", "2", "-subj", "/CN=Quarvelle test signing",
                    "-addext", "extendedKeyUsage=codeSigning", "-addext", "keyUsage=digitalSignature"],
                   check=True, capture_output=True)
    subprocess.run(["openssl", "pkcs12", "-export", "-inkey", key, "-in", certificate, "-out", p12,
                    "-passout", f"file:{password}"], check=True, capture_output=True)
    return certificate, p12, password


def sign_command(folder, p12, password):
    """The build's signing script, configured as CMake configures it."""
    text = open(SIGN_SCRIPT).read().replace("@QUARVELLE_SIGN_PKCS12@", p12) \
        .replace("@QUARVELLE_SIGN_PASSWORD_FILE@", password).replace("@QUARVELLE_SIGN_TIMESTAMP_URL@", "")
    script = os.path.join(folder, "sign.sh")
    with open(script, "w") as f:
        f.write(text)
    return f"/bin/sh {script}"


def check_signed_with_certificate(wine, folder):
    certificate, p12, password = make_certificate(folder)
    sign = sign_command(folder, p12, password)
    exe = os.path.join(folder, "quarvelle.exe")
    shutil.copyfile(EXE, exe)
    subprocess.run(["/bin/sh", "-c", sign + ' "$1"', "sign", exe], check=True)

    setup = os.path.join(folder, "quarvelle-setup.exe")
    command = COMMANDS["setup"]
    command = [c.replace(EXE, exe) if c.startswith("-DEXE=") else c for c in command[:-1]]
    subprocess.run([*command, f"-DOUTFILE={setup}", f"-DSIGN={sign}", COMMANDS["setup"][-1]], check=True,
                   capture_output=True)
    msi = os.path.join(folder, "quarvelle.msi")
    command = [exe if c == EXE else c for c in COMMANDS["msi"]]
    subprocess.run([*command, "--wine-prefix", os.path.join(folder, "msi-prefix"), "--sign", sign, msi], check=True,
                   capture_output=True)

    for path in (exe, setup, msi):
        status, out = verify(path, certificate)
        assert status == 0 and "Signature verification: ok" in out, (path, out)
        # Not just any signature: the other certificate is not accepted.
        status, _ = verify(path, "/etc/ssl/certs/ca-certificates.crt")
        assert status != 0, path

    # The uninstaller the signed installer writes is signed too.
    assert run_as_batch(wine, f'"{windows_path(wine, setup)}" /S') == 0
    entry = registry_entry(wine, "HKCU", UNINSTALL + r"\Quarvelle")
    uninstaller = os.path.join(unix_path(wine, entry["InstallLocation"]), "uninstall.exe")
    status, out = verify(uninstaller, certificate)
    assert status == 0 and "Signature verification: ok" in out, out
    assert run_as_batch(wine, entry["QuietUninstallString"]) == 0


def build(tree, *settings):
    """The Windows preset configured in TREE (as bash scripts/windows and
    scripts/release-windows configure it, SETTINGS added), the program and
    the installer (the program with it) built; what configure and build
    said."""
    source = os.environ["QUARVELLE_SOURCE"]
    said = ""
    for command in (["cmake", "--preset", "windows", "-B", tree, *settings],
                    ["cmake", "--build", tree, "-j2", "--target", "installer"]):
        result = subprocess.run(command, cwd=source, capture_output=True, text=True)
        assert result.returncode == 0, (command, result.stdout + result.stderr)
        said += result.stdout + result.stderr
    return said, os.path.join(tree, "src", "windows", "quarvelle.exe"), \
        os.path.join(tree, "installer", "quarvelle-setup.exe")


def check_signing_only_where_asked(wine, folder):
    folder = os.path.join(folder, "signing-only-where-asked")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    certificate, p12, password = make_certificate(folder)
    tree = os.path.join(folder, "build-windows")
    said, exe, setup = build(tree, f"-DQUARVELLE_SIGN_PKCS12={p12}", f"-DQUARVELLE_SIGN_PASSWORD_FILE={password}")
    # One line from the configure, one from the build.
    told = [line for line in said.splitlines() if p12 in line]
    assert len(told) == 2 and all(line.lstrip("- ").startswith("Signing") for line in told), said
    for path in (exe, setup):
        status, out = verify(path, certificate)
        assert status == 0 and "Signature verification: ok" in out, (path, out)

    # The next configure without a certificate: nothing signed, nothing said
    # of signing, the certificate's path nowhere in the tree's settings.
    said, exe, setup = build(tree)
    assert p12 not in said and not any(line.lstrip("- ").startswith("Signing") for line in said.splitlines()), said
    for path in (exe, setup):
        _, out = verify(path)
        assert any(words in out for words in UNSIGNED), (path, out)
    cache = open(os.path.join(tree, "CMakeCache.txt"), encoding="utf-8").read()
    assert p12 not in cache and password not in cache, "the certificate stays in CMakeCache.txt"
    assert not os.path.exists(os.path.join(tree, "sign.sh"))


def main():
    folder = sys.argv[1]
    return run_on_windows_10(folder, [(check_built_files_as_configured, (folder,)),
                                      (check_signed_with_certificate, (folder,)),
                                      (check_signing_only_where_asked, (folder,))])


if __name__ == "__main__":
    sys.exit(main())
