#!/usr/bin/python3
"""The packaging steps on small inputs: the release notes in their two forms,
the copyright file from the licence, and a zip that depends on nothing but
the files' contents; and each refusing what would make a wrong package.

  packaging_scripts_test.py SOURCE_DIR
"""
import gzip
import io
import os
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
import zipfile

source = sys.argv[1]
packaging = os.path.join(source, 'packaging')
sys.path.insert(0, packaging)
import debian_copyright  # noqa: E402
import release_notes  # noqa: E402

failures = []


def expect(what, condition):
    print(('ok: ' if condition else 'FAIL: ') + what)
    if not condition:
        failures.append(what)


def refuses(what, call, words):
    try:
        call()
    except ValueError as error:
        expect(f'{what}: refused ({error})', words in str(error))
        return
    expect(f'{what}: refused', False)


NEWS = """# Release notes

## 1.1.0 (2027-02-01)

- Fractions & <negative> coefficients keyed `faster`, a note long enough to be wrapped in the Debian
  changelog where its lines would pass eighty columns, and **kept** as one item.
- A second item.

## 1.0.0 (2027-01-03)

- The first release.
""".splitlines()

releases = release_notes.parse(NEWS)
expect('two releases, newest first, items continued across lines',
       [(v, len(items)) for v, _, items in releases] == [('1.1.0', 2), ('1.0.0', 1)]
       and releases[0][2][0].endswith('and **kept** as one item.'))

# What must not become a package: notes of another version, a release
# without notes, a line that is no item.
refuses('the newest notes are of another version', lambda: release_notes.newest_is(releases, '1.2.0'), '1.1.0')
refuses('no release at all', lambda: release_notes.newest_is(release_notes.parse(['# Notes']), '1.0.0'), 'no release')
refuses('a release without notes', lambda: release_notes.parse(['## 1.0.0 (2027-01-03)', '']), 'no notes')
refuses('a line that is neither item nor continuation',
        lambda: release_notes.parse(['## 1.0.0 (2027-01-03)', '- one', 'stray']), 'NEWS.md:3')
refuses('a date that is no date', lambda: release_notes.parse(['## 1.0.0 (2027-13-40)', '- one']), 'month')
refuses('a metainfo template without its place', lambda: release_notes.appstream(releases, '<component/>'),
        '@RELEASES@')

metainfo = release_notes.appstream(releases, '<component>\n  @RELEASES@\n</component>\n')
root = ElementTree.fromstring(metainfo)
expect('AppStream: well-formed, every release with its date, the text escaped and unmarked',
       [(r.get('version'), r.get('date')) for r in root.iter('release')]
       == [('1.1.0', '2027-02-01'), ('1.0.0', '2027-01-03')]
       and root.find('.//li').text.startswith('Fractions & <negative> coefficients keyed faster'))

changelog = release_notes.debian(releases, 'Tolmeric <quarvelle@tolmeric.invalid>')
lines = changelog.splitlines()
expect('Debian changelog: entries newest first with the maintainer and an RFC 2822 date',
       lines[0] == 'quarvelle (1.1.0) unstable; urgency=medium'
       and ' -- Tolmeric <quarvelle@tolmeric.invalid>  Mon, 01 Feb 2027 12:00:00 +0000' in lines
       and 'quarvelle (1.0.0) unstable; urgency=medium' in lines)
expect('Debian changelog: no line past 80 columns, items wrapped under their star',
       max(map(len, lines)) <= 80 and lines[2].startswith('  * Fractions') and lines[3].startswith('    '))

with tempfile.TemporaryDirectory() as scratch:
    news = os.path.join(scratch, 'NEWS.md')
    with open(news, 'w', encoding='utf-8') as f:
        f.write('\n'.join(NEWS) + '\n')
    made = []
    for name in ('first.gz', 'second.gz'):
        out = os.path.join(scratch, name)
        release_notes.main('debian', '1.1.0', news, 'Tolmeric <quarvelle@tolmeric.invalid>', out)
        with open(out, 'rb') as f:
            made.append(f.read())
        time.sleep(1.1)
    expect('the gzip-compressed changelog: the same bytes a second later, no name or time, best compression',
           made[0] == made[1] and made[0][4:8] == b'\0\0\0\0' and made[0][3] & 0x08 == 0 and made[0][8] == 2
           and gzip.decompress(made[0]).decode() == changelog)
    run = subprocess.run(['/usr/bin/python3', os.path.join(packaging, 'release_notes.py'), 'debian', '2.0.0', news,
                          'x', os.path.join(scratch, 'never.gz')], capture_output=True, text=True)
    expect('the script fails, saying why, and writes nothing for notes of another version',
           run.returncode != 0 and '1.1.0' in run.stderr and not os.path.exists(os.path.join(scratch, 'never.gz')))

    # The zip: two copies of one folder, written at other times in other
    # orders, give the same bytes; members sorted under the one folder name.
    folders = []
    for copy, names in (('a', ['b.txt', 'a.txt', 'sub/c.js']), ('b', ['sub/c.js', 'a.txt', 'b.txt'])):
        folder = os.path.join(scratch, copy)
        for name in names:
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            with open(os.path.join(folder, name), 'w') as f:
                f.write(name * 100)
            time.sleep(0.01)
        os.utime(os.path.join(folder, 'a.txt'), (0, 1000000000 if copy == 'a' else 2000000000))
        folders.append(folder)
    zips = []
    for folder in folders:
        out = folder + '.zip'
        run = subprocess.run(['/usr/bin/python3', os.path.join(packaging, 'reproducible_zip.py'), folder, 'site', out],
                             env={**os.environ, 'SOURCE_DATE_EPOCH': '1767225600'})
        with open(out, 'rb') as f:
            zips.append(f.read())
    listing = zipfile.ZipFile(io.BytesIO(zips[0])).infolist()
    expect('the zip: the same bytes from copies made at other times and orders; sorted; dated SOURCE_DATE_EPOCH',
           zips[0] == zips[1] and [i.filename for i in listing] == ['site/a.txt', 'site/b.txt', 'site/sub/c.js']
           and all(i.date_time == (2026, 1, 1, 0, 0, 0) for i in listing))
    run = subprocess.run(['/usr/bin/python3', os.path.join(packaging, 'reproducible_zip.py'), folders[0], 'site',
                          os.path.join(scratch, 'undated.zip')],
                         env={k: v for k, v in os.environ.items() if k != 'SOURCE_DATE_EPOCH'},
                         capture_output=True, text=True)
    expect('the zip without SOURCE_DATE_EPOCH: refused, not dated by the clock',
           run.returncode != 0 and 'SOURCE_DATE_EPOCH' in run.stderr)

with open(os.path.join(source, 'LICENSE'), encoding='utf-8') as f:
    licence = f.read()
copyright_file = debian_copyright.copyright_file(licence, 'Tolmeric <quarvelle@tolmeric.invalid>')
paragraph = copyright_file.split('\n\n')[1].splitlines()
expect("the copyright file: the licence's holder and its whole text as Expat, continuation lines indented",
       paragraph[:3] == ['Files: *', f"Copyright: {licence.splitlines()[2][len('Copyright (c) '):]}", 'License: Expat']
       and all(line.startswith(' ') for line in paragraph[3:])
       and ' .' in paragraph and paragraph[-1] == ' SOFTWARE.')
refuses('a licence that is not MIT', lambda: debian_copyright.copyright_file('GNU GENERAL PUBLIC LICENSE\n', 'x'), 'MIT')
refuses('an MIT licence without its copyright line',
        lambda: debian_copyright.copyright_file('MIT License\n\nPermission is hereby granted\n', 'x'), 'Copyright')

sys.exit(1 if failures else 0)
