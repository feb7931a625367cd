#!/usr/bin/python3
"""What quarvelle.exe imports, read from its import table with objdump: only
DLLs every Windows has, nothing of MinGW or a C++ runtime to ship beside it,
nothing of the network, no function that writes the registry.

    imports_check.py QUARVELLE_EXE
"""
import re
import subprocess
import sys

SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "imm32.dll", "oleacc.dll",
               "oleaut32.dll", "ole32.dll", "shell32.dll", "msvcrt.dll", "advapi32.dll"}
NETWORK_DLLS = {"ws2_32.dll", "wsock32.dll", "wininet.dll", "winhttp.dll", "urlmon.dll", "dnsapi.dll",
                "iphlpapi.dll", "mswsock.dll"}
REGISTRY_WRITES = re.compile(r"^Reg(Set|Create|Delete|Save|Replace|Restore|Load|Copy|Rename)\w*$")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", sys.argv[1]], capture_output=True, text=True,
                         check=True).stdout
    dlls, functions, current = set(), {}, None
    for line in out.splitlines():
        named = re.match(r"\s*DLL Name: (\S+)", line)
        if named:
            current = named.group(1).lower()
            dlls.add(current)
            continue
        function = re.match(r"\s+[0-9a-f]+\s+[0-9]+\s+(\w+)$", line)
        if function and current:
            functions.setdefault(current, set()).add(function.group(1))
    problems = []
    if "user32.dll" not in dlls or not functions:
        problems.append(f"no import table read: {sorted(dlls)}")
    problems += [f"imports {d}, not a Windows system DLL" for d in sorted(dlls - SYSTEM_DLLS)]
    problems += [f"imports {d}, a network DLL" for d in sorted(dlls & NETWORK_DLLS)]
    problems += [f"imports {f} from {d}, which writes the registry"
                 for d, names in functions.items() for f in sorted(names) if REGISTRY_WRITES.match(f)]
    for line in problems:
        print("FAIL", line)
    print(f"{len(dlls)} DLLs, {sum(map(len, functions.values()))} functions imported")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
