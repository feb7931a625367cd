#!/usr/bin/python3
"""An older version of the program to update from: the same program with
other bytes (a marker appended, which Windows ignores), its version
resource's fixed file and product version set to VERSION, as an older
release's own program says it is (Windows Installer compares those).

    older_exe.py EXE VERSION OUT
"""
import struct
import sys

FIXED_FILE_INFO = struct.pack("<I", 0xFEEF04BD)


def main():
    exe, version, out = sys.argv[1:]
    data = bytearray(open(exe, "rb").read())
    at = data.find(FIXED_FILE_INFO)
    if at < 0 or data.find(FIXED_FILE_INFO, at + 1) >= 0:
        sys.exit(f"older_exe: {exe} holds no single VS_FIXEDFILEINFO")
    parts = [int(p) for p in (version.split(".") + ["0"] * 4)[:4]]
    high, low = parts[0] << 16 | parts[1], parts[2] << 16 | parts[3]
    struct.pack_into("<4I", data, at + 8, high, low, high, low)
    with open(out, "wb") as f:
        f.write(bytes(data) + b"older build")


if __name__ == "__main__":
    main()
