#!/usr/bin/python3
"""The Debian package's machine-readable copyright file, made from LICENSE, so that the terms are written once.

  debian_copyright.py LICENSE CONTACT OUT
"""
import re
import sys


def copyright_file(licence, contact):
    lines = licence.strip('\n').splitlines()
    if lines[0] != 'MIT License':
        raise ValueError('LICENSE: expected the MIT licence, first line "MIT License"')
    holder = next((re.match(r'Copyright \(c\) (.+)$', l) for l in lines if l.startswith('Copyright (c) ')), None)
    if not holder:
        raise ValueError('LICENSE: no "Copyright (c) YEARS HOLDER" line')
    start = next(i for i, l in enumerate(lines) if l.startswith('Permission is hereby granted'))
    # The licence text as a field's continuation: each line indented, an empty line a lone dot.
    text = '\n'.join(' ' + l if l.strip() else ' .' for l in lines[start:])
    return ('Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'
            'Upstream-Name: quarvelle\n'
            f'Upstream-Contact: {contact}\n\n'
            'Files: *\n'
            f'Copyright: {holder.group(1)}\n'
            'License: Expat\n'
            f'{text}\n')


if __name__ == '__main__':
    try:
        licence, contact, out = sys.argv[1:]
        with open(licence, encoding='utf-8') as f:
            text = copyright_file(f.read(), contact)
        with open(out, 'w', encoding='utf-8') as f:
            f.write(text)
    except (ValueError, OSError) as error:
        sys.exit(f'debian_copyright.py: {error}')
