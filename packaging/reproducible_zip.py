#!/usr/bin/python3
"""A zip of a folder that is the same bytes wherever and whenever it is made.

  reproducible_zip.py FOLDER NAME OUT

The members are FOLDER's files under NAME/, in sorted order, each dated
SOURCE_DATE_EPOCH (UTC) and marked readable by all (executable where the file
is), so that only the files' contents decide the zip.
"""
import os
import sys
import time
import zipfile


def members(folder):
    for parent, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(parent, name)
            yield path, os.path.relpath(path, folder).replace(os.sep, '/')


def write_zip(folder, name, out, epoch):
    # Zip dates run from 1980 on, in two-second steps.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(out, 'w') as archive:
        for path, relative in members(folder):
            info = zipfile.ZipInfo(f'{name}/{relative}', date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, so that the permissions below are read
            mode = 0o755 if os.access(path, os.X_OK) else 0o644
            info.external_attr = (0o100000 | mode) << 16
            with open(path, 'rb') as f:
                archive.writestr(info, f.read(), compresslevel=9)


if __name__ == '__main__':
    try:
        folder, name, out = sys.argv[1:]
        epoch = int(os.environ['SOURCE_DATE_EPOCH'])
        write_zip(folder, name, out, epoch)
    except KeyError:
        sys.exit('reproducible_zip.py: SOURCE_DATE_EPOCH is not set')
    except (ValueError, OSError) as error:
        sys.exit(f'reproducible_zip.py: {error}')
