#!/usr/bin/python3
"""Makes the uninstaller describe itself as the uninstaller: NSIS gives it the
installer's version resource, so its FileDescription is rewritten in place
(run by makensis' !uninstfinalize, before any signing). The texts come from
names.nsh; the uninstaller's is padded with NULs to the installer's length,
so that the resource keeps its size.

The uninstaller checks itself against a CRC32 that makensis has already
worked out, so four bytes of the resource section's padding (past its
virtual size: never loaded, never read) are set so that the file's CRC32
stays what it was.

    uninstaller_description.py UNINSTALLER NAMES_NSH
"""
import re
import struct
import sys
import zlib


def define(names, name):
    found = re.search(rf'^!define {name} "(.*)"$', names, re.M)
    if not found:
        sys.exit(f"{name} is not defined in names.nsh")
    return found.group(1)


def resource_padding(data):
    """The file offset of the resource section's unused tail, and its length."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
    for i in range(sections):
        entry = pe + 24 + optional_size + 40 * i
        if data[entry:entry + 8].rstrip(b"\0") == b".rsrc":
            virtual_size, _, raw_size, raw_offset = struct.unpack_from("<IIII", data, entry + 8)
            return raw_offset + virtual_size, raw_size - virtual_size
    sys.exit("no resource section")


def keep_crc(data, original_crc, at):
    """data with the four bytes at `at` set so that its CRC32 is original_crc
    (CRC32 is linear in the bits of messages of one length: solved over GF(2))."""
    base = zlib.crc32(bytes(data))
    columns = []
    for bit in range(32):
        flipped = bytearray(data)
        flipped[at + bit // 8] ^= 1 << (bit % 8)
        columns.append((zlib.crc32(bytes(flipped)) ^ base, 1 << bit))
    # Gaussian elimination: each row a (crc effect, bits flipped) pair.
    target, chosen = base ^ original_crc, 0
    for position in range(32):
        mask = 1 << position
        pivot = next((row for row in columns if row[0] & mask), None)
        if pivot is None:
            continue
        columns.remove(pivot)
        columns = [(effect ^ pivot[0], bits ^ pivot[1]) if effect & mask else (effect, bits)
                   for effect, bits in columns]
        if target & mask:
            target ^= pivot[0]
            chosen ^= pivot[1]
    if target:
        sys.exit("cannot keep the CRC")
    out = bytearray(data)
    for bit in range(32):
        if chosen >> bit & 1:
            out[at + bit // 8] ^= 1 << (bit % 8)
    assert zlib.crc32(bytes(out)) == original_crc
    return bytes(out)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    path, names_path = sys.argv[1:]
    names = open(names_path, encoding="utf-8").read()
    installer, uninstaller = (define(names, n) for n in ("SETUP_DESCRIPTION", "UNINSTALLER_DESCRIPTION"))
    if len(uninstaller) > len(installer):
        sys.exit("the uninstaller's description must not be longer than the installer's")
    old = (installer + "\0").encode("utf-16-le")
    new = uninstaller.encode("utf-16-le").ljust(len(old), b"\0")
    data = open(path, "rb").read()
    if data.count(old) != 1:
        sys.exit(f"the installer's description is found {data.count(old)} times in {path}, not once")
    at, length = resource_padding(data)
    if length < 4 or data[at:at + 4] != b"\0" * 4 or data.index(old) > at:
        sys.exit("no free padding after the resources")
    with open(path, "wb") as f:
        f.write(keep_crc(data.replace(old, new), zlib.crc32(data), at))


if __name__ == "__main__":
    main()
