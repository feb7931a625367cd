#!/usr/bin/python3
"""The release notes of NEWS.md in the forms the packages carry them.

  release_notes.py appstream VERSION NEWS.md TEMPLATE OUT   the metainfo with its <releases> filled in
  release_notes.py debian VERSION NEWS.md MAINTAINER OUT    the Debian changelog, gzip-compressed

NEWS.md holds one `## VERSION (YYYY-MM-DD)` heading per release, newest first, each followed by a list of
`- ` items (continued on indented lines). The newest must be VERSION, the version being built: a package
whose notes end at an older release would describe another program.
"""
import datetime
import gzip
import re
import sys
import textwrap
from xml.sax.saxutils import escape

HEADING = re.compile(r'^## (\S+) \((\d{4}-\d{2}-\d{2})\)\s*$')


def plain(text):
    """Markdown's emphasis and code marks taken out: both forms are plain text."""
    return re.sub(r'\*\*|`', '', text)


def parse(lines):
    """[(version, date, [item, ...]), ...] in the file's order (newest first)."""
    releases = []
    for number, line in enumerate(lines, 1):
        heading = HEADING.match(line)
        if heading:
            releases.append((heading.group(1), datetime.date.fromisoformat(heading.group(2)), []))
        elif not releases or not line.strip():
            continue
        elif line.startswith('- '):
            releases[-1][2].append(line[2:].strip())
        elif line.startswith('  ') and releases[-1][2]:
            releases[-1][2][-1] += ' ' + line.strip()
        else:
            raise ValueError(f'NEWS.md:{number}: neither a list item nor its continuation: {line!r}')
    for version, _, items in releases:
        if not items:
            raise ValueError(f'NEWS.md: release {version} has no notes')
    return releases


def newest_is(releases, version):
    if not releases:
        raise ValueError('NEWS.md: no release heading "## VERSION (YYYY-MM-DD)"')
    if releases[0][0] != version:
        raise ValueError(f'NEWS.md: the newest release is {releases[0][0]}, the program is {version}')


def appstream(releases, template):
    def release(version, date, items):
        points = ''.join(f'\n          <li>{escape(plain(item))}</li>' for item in items)
        return (f'    <release version="{version}" date="{date.isoformat()}">\n'
                f'      <description>\n        <ul>{points}\n        </ul>\n      </description>\n'
                f'    </release>\n')
    if template.count('@RELEASES@') != 1:
        raise ValueError('metainfo template: needs exactly one @RELEASES@ line')
    block = '  <releases>\n' + ''.join(release(*r) for r in releases) + '  </releases>'
    return template.replace('  @RELEASES@', block)


def debian(releases, maintainer):
    def entry(version, date, items):
        points = ''.join(textwrap.fill(plain(item), 78, initial_indent='  * ', subsequent_indent='    ') + '\n'
                         for item in items)
        # A release is dated by its day; the changelog wants a time, noon UTC says no more than that.
        stamp = datetime.datetime.combine(date, datetime.time(12), datetime.timezone.utc)
        return (f'quarvelle ({version}) unstable; urgency=medium\n\n{points}\n'
                f' -- {maintainer}  {stamp.strftime("%a, %d %b %Y %H:%M:%S %z")}\n')
    return '\n'.join(entry(*r) for r in releases)


def main(form, version, news, *rest):
    with open(news, encoding='utf-8') as f:
        releases = parse(f.read().splitlines())
    newest_is(releases, version)
    if form == 'appstream':
        template, out = rest
        with open(template, encoding='utf-8') as f:
            text = appstream(releases, f.read())
        with open(out, 'w', encoding='utf-8') as f:
            f.write(text)
    elif form == 'debian':
        maintainer, out = rest
        # No name or time in the gzip header: the same notes give the same bytes.
        with open(out, 'wb') as raw, gzip.GzipFile(fileobj=raw, mode='wb', compresslevel=9, mtime=0,
                                                    filename='') as f:
            f.write(debian(releases, maintainer).encode('utf-8'))
    else:
        raise ValueError(f'no form {form!r} (appstream, debian)')


if __name__ == '__main__':
    try:
        main(*sys.argv[1:])
    except (ValueError, OSError, TypeError) as error:
        sys.exit(f'release_notes.py: {error}')
