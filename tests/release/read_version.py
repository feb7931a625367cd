#!/usr/bin/python3
"""The version a release file says it is, read as a user's system reads it.

  read_version.py exe FILE          the product version in a Windows executable's version resource
  read_version.py manifest ZIP      the web app manifest's version in the site's zip
  read_version.py releases XML      the AppStream metadata's release versions, newest first
  read_version.py news NEWS.md      the release headings of NEWS.md, newest first
"""
import json
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

FIXED_FILE_INFO = struct.pack('<I', 0xFEEF04BD)


def exe_version(path):
    """VS_FIXEDFILEINFO's product version: what Explorer's details and "installed apps" show."""
    with open(path, 'rb') as f:
        data = f.read()
    at = data.find(FIXED_FILE_INFO)
    if at < 0:
        raise ValueError(f'{path}: no version resource')
    _, _, _, _, product_ms, product_ls = struct.unpack_from('<6I', data, at)
    return f'{product_ms >> 16}.{product_ms & 0xFFFF}.{product_ls >> 16}.{product_ls & 0xFFFF}'


def manifest_version(path):
    with zipfile.ZipFile(path) as archive:
        name = next(n for n in archive.namelist() if n.endswith('/manifest.webmanifest'))
        return json.loads(archive.read(name))['version']


def release_versions(path):
    return [r.get('version') for r in ElementTree.parse(path).getroot().iter('release')]


def news_versions(path):
    with open(path, encoding='utf-8') as f:
        return re.findall(r'^## (\S+) \(\d{4}-\d{2}-\d{2}\)$', f.read(), re.MULTILINE)


if __name__ == '__main__':
    kind, path = sys.argv[1:]
    found = {'exe': exe_version, 'manifest': manifest_version, 'releases': release_versions,
             'news': news_versions}[kind](path)
    print(' '.join(found) if isinstance(found, list) else found)
