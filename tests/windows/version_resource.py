#!/usr/bin/python3
"""The version resource of a Windows executable read as Explorer reads it:
the string tables (language and code page, and their values) and the
VarFileInfo translations, which name the tables Explorer is to show. Read
from the PE file's resource section, nothing of Windows needed.

    version_resource.py FILE...    each file's tables and translations
"""
import struct
import sys

RT_VERSION = 16


class NotAVersionResource(ValueError):
    pass


def sections(data):
    """The PE file's sections as (virtual address, virtual size, file offset)."""
    if data[:2] != b"MZ":
        raise NotAVersionResource("not an MZ executable")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise NotAVersionResource("no PE header")
    count, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    magic = struct.unpack_from("<H", data, pe + 24)[0]
    directories = pe + 24 + (96 if magic == 0x10B else 112)
    resource_rva, _ = struct.unpack_from("<II", data, directories + 2 * 8)
    table = pe + 24 + optional_size
    found = []
    for i in range(count):
        virtual_size, address, raw_size, raw_offset = struct.unpack_from("<IIII", data, table + 40 * i + 8)
        found.append((address, max(virtual_size, raw_size), raw_offset))
    return resource_rva, found


def file_offset(rva, found):
    for address, size, raw in found:
        if address <= rva < address + size:
            return raw + rva - address
    raise NotAVersionResource(f"address {rva:#x} in no section")


def version_blocks(data):
    """The raw bytes of every RT_VERSION resource (one a language)."""
    resource_rva, found = sections(data)
    if not resource_rva:
        raise NotAVersionResource("no resource section")
    base = file_offset(resource_rva, found)

    def entries(offset):
        named, numbered = struct.unpack_from("<12xHH", data, base + offset)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + offset + 16 + 8 * i)
            yield name, target

    blocks = []
    for type_id, type_target in entries(0):
        if type_id != RT_VERSION or not type_target & 0x80000000:
            continue
        for _, name_target in entries(type_target & 0x7FFFFFFF):
            for _, leaf in entries(name_target & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, base + leaf)
                at = file_offset(rva, found)
                blocks.append(data[at:at + size])
    if not blocks:
        raise NotAVersionResource("no version resource")
    return blocks


def node(data, at):
    """One node of the version tree: (key, value bytes, text?, children, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[value_at:value_at + value_size]
    children = []
    child = (value_at + value_size + 3) & ~3
    while child < end:
        children.append(node(data, child))
        child = (child + children[-1]["length"] + 3) & ~3
    return {"key": key, "value": value, "text": kind == 1, "children": children, "length": length}


def read(path):
    """{"file_version": "a.b.c.d", "tables": {(language, code page): {name: text}},
    "translations": [(language, code page)]}."""
    with open(path, "rb") as f:
        data = f.read()
    tables, translations, file_version = {}, [], None
    for block in version_blocks(data):
        root = node(block, 0)
        if root["key"] != "VS_VERSION_INFO":
            raise NotAVersionResource(f"a version resource keyed {root['key']!r}")
        signature, _, high, low = struct.unpack_from("<4I", root["value"])
        if signature != 0xFEEF04BD:
            raise NotAVersionResource("no VS_FIXEDFILEINFO")
        file_version = f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"
        for part in root["children"]:
            if part["key"] == "StringFileInfo":
                for table in part["children"]:
                    language = (int(table["key"][:4], 16), int(table["key"][4:], 16))
                    tables[language] = {s["key"]: s["value"].decode("utf-16-le").rstrip("\0")
                                        for s in table["children"]}
            elif part["key"] == "VarFileInfo":
                for var in part["children"]:
                    if var["key"] == "Translation":
                        values = var["value"]
                        translations += [struct.unpack_from("<HH", values, i) for i in range(0, len(values) - 3, 4)]
    return {"file_version": file_version, "tables": tables, "translations": translations}


if __name__ == "__main__":
    for path in sys.argv[1:]:
        found = read(path)
        print(path, found["file_version"])
        print("  translations:", " ".join(f"{lang:04X}/{page}" for lang, page in found["translations"]))
        for (lang, page), strings in found["tables"].items():
            print(f"  table {lang:04X}/{page}: {strings.get('FileDescription')!r}")
