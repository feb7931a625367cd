#!/usr/bin/python3
"""What quarvelle.exe imports, read from its import table with objdump: only
DLLs every Windows has, nothing of MinGW or a C++ runtime to ship beside it,
nothing of the network, no function that writes the registry. And what its
header says: Windows 10 as the oldest it runs on, no link time stamp (the
same source gives the same bytes).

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
HEADER = {"MajorOSystemVersion": "10", "MinorOSystemVersion": "0", "MajorSubsystemVersion": "10",
          "MinorSubsystemVersion": "0", "Time/Date": "Thu Jan  1 00:00:00 1970"}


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
    header = dict(line.split("\t", 1) for line in out.splitlines() if line.split("\t", 1)[0] in HEADER)
    header = {key: value.strip("\t ") for key, value in header.items()}
    problems = [f"header: {key} is {header.get(key)!r}, not {value!r}" for key, value in HEADER.items()
                if header.get(key) != value]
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
