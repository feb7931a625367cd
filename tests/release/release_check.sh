#!/usr/bin/env bash
# The release as a school would take it: scripts/release run in a fresh clone
# of the commit, every file there with the version in its name and in its
# contents, checked as Debian, AppStream and Windows check them; then a second
# clone at another path, released again, gives the same bytes.
#   release_check.sh SOURCE_DIR VERSION
# Needs the web and Windows toolchains beside the desktop's; without them it
# is skipped (status 77) unless scripts/test was asked for those editions,
# whose packages it then installed.
set -u
source_dir=$(realpath "$1") version=$2
for tool in emcc x86_64-w64-mingw32-g++-posix makensis; do
  command -v "$tool" >/dev/null && continue
  asked=" ${QUARVELLE_TEST_PRESETS:-} "
  if [[ $asked == *" web "* && $asked == *" windows "* ]]; then
    echo "FAIL: $tool is missing although the web and Windows editions were asked for"
    exit 1
  fi
  echo "SKIP: the release builds every edition and $tool is not installed;"
  echo "      bash scripts/test (all builds) or bash scripts/release installs the toolchains"
  exit 77
done

if ! git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null 2>&1; then
  echo "SKIP: $source_dir is not a git clone (an unpacked source tarball?): a release is made of a commit"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quarvelle-release-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail=0
check() { # description, command…
  local what=$1; shift
  if "$@" >"$work/out" 2>&1; then echo "ok: $what"; else echo "FAIL: $what"; cat "$work/out"; fail=1; fi
}
release() { # clone [temporary folder]: the clone released (building in the other folder)
  mkdir -p "${2:-${TMPDIR:-/tmp}}" && (cd "$1" && TMPDIR=${2:-${TMPDIR:-/tmp}} bash scripts/release) >"$1.log" 2>&1
}

echo "releasing commit $(git -C "$source_dir" rev-parse --short HEAD) (changes not committed are no part of it)"
git clone -q --no-local "$source_dir" "$work/first"
# A tree with a change not committed is refused, before anything is built or
# dist/ is touched: what would be published would not be the commit.
mkdir "$work/first/dist" && touch "$work/first/dist/kept" "$work/first/not-committed.txt"
release "$work/first"
status=$?
check "a tree with a file not committed is refused (status $status), naming the file" \
  bash -c "[ $status -ne 0 ] && grep -q 'not-committed.txt' '$work/first.log' && test -e '$work/first/dist/kept'"
rm -r "$work/first/not-committed.txt" "$work/first/dist"
# A release that fails part way (here: notes of another version than the
# program's, which the build refuses) leaves no dist/ to publish.
sed -i '0,/^## [0-9.]* (/s//## 0.0.1 (/' "$work/first/NEWS.md"
git -C "$work/first" -c user.name=test -c user.email=test@invalid commit -q -a -m "notes of another version"
release "$work/first"
status=$?
check "a release whose build fails (status $status) leaves no dist/" \
  bash -c "[ $status -ne 0 ] && grep -q 'the newest release is 0.0.1' '$work/first.log' && ! test -e '$work/first/dist'"
git -C "$work/first" reset -q --hard HEAD~1
start=$SECONDS
if ! release "$work/first"; then
  echo "FAIL: scripts/release"; cat "$work/first.log"; exit 1
fi
echo "scripts/release took $((SECONDS - start)) s"
dist=$work/first/dist
grep -v '^==\|^CPack' "$work/first.log" | sed 's/^/  /'

# Every file named with the version, nothing else but SHA256SUMS, and each listed there.
expected=("quarvelle_${version}_amd64.deb" "quarvelle-$version-web.zip" "quarvelle-$version.html"
  "quarvelle-$version.tar.gz")
windows=false
if [ -f "$work/first/scripts/release-windows" ]; then
  windows=true
  expected+=("quarvelle-$version.exe" "quarvelle-$version-setup.exe" "quarvelle-$version.msi")
else
  echo "note: scripts/release-windows is not in this commit; the Windows files are not looked for"
fi
for f in "${expected[@]}"; do check "dist/ holds $f" test -s "$dist/$f"; done
check "dist/ holds those and SHA256SUMS, nothing else" \
  diff <(printf '%s\n' "${expected[@]}" SHA256SUMS | LC_ALL=C sort) <(ls "$dist" | LC_ALL=C sort)
check "SHA256SUMS lists every file and each checks" bash -c "cd '$dist' && sha256sum --strict -c SHA256SUMS \
  && diff <(ls | grep -vx SHA256SUMS | LC_ALL=C sort) <(sed 's/^[0-9a-f]*  //' SHA256SUMS | LC_ALL=C sort)"

check "the README names the files (and the zip's folder) as dist/ holds them" \
  /usr/bin/python3 "$source_dir/tests/release/readme_names.py" "$work/first/README.md" "$dist" "$version"

# The Debian package as Debian checks it, and as apt would install it.
deb=$dist/quarvelle_${version}_amd64.deb
check "lintian: no error, no warning" lintian --fail-on error,warning "$deb"
check "apt-get would install it (dependencies met on this system)" apt-get install -s -q "$deb"
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/quarvelle
check "hardening-check on the packaged program (control-flow protection aside: Debian 12's start-up files lack it)" \
  hardening-check --nocfprotection "$program"
check "the packaged program says version $version" bash -c "[ \"\$('$program' --version)\" = 'quarvelle $version' ]"
QT_QPA_PLATFORM=offscreen timeout 2 "$program" </dev/null >/dev/null 2>&1
check "the packaged program starts (still running after 2 s)" test $? -eq 124
check "the package's version is $version" test "$(dpkg-deb -f "$deb" Version)" = "$version"
doc=$work/root/usr/share/doc/quarvelle
check "its changelog, from NEWS.md, begins with $version" \
  bash -c "zcat '$doc/changelog.gz' | head -n 1 | grep -qxF 'quarvelle ($version) unstable; urgency=medium'"
check "its copyright file names the MIT (Expat) terms of Tolmeric" \
  bash -c "grep -qx 'License: Expat' '$doc/copyright' && grep -q '^Copyright: .* Tolmeric$' '$doc/copyright'"
check "its manual page" bash -c "man -l '$work/root/usr/share/man/man1/quarvelle.1.gz' 2>&1 | grep -q -- --full-screen"
check "its manual page in UTF-8: the package's summary its name, the program's --help its body" \
  /usr/bin/python3 "$source_dir/tests/release/manual_page_check.py" "$work/root/usr/share/man/man1/quarvelle.1.gz" \
  "$program" "$(dpkg-deb -f "$deb" Description | head -n 1)"

metainfo=$work/root/usr/share/metainfo/org.tolmeric.Quarvelle.metainfo.xml
read_version=(/usr/bin/python3 "$source_dir/tests/release/read_version.py")
check "appstreamcli validate" appstreamcli validate --no-net "$metainfo"
check "AppStream: licence MIT" grep -qx '  <project_license>MIT</project_license>' "$metainfo"
check "AppStream's releases are NEWS.md's, newest $version" bash -c \
  "[ \"\$(${read_version[*]} releases '$metainfo')\" = \"\$(${read_version[*]} news '$work/first/NEWS.md')\" ] \
   && ${read_version[*]} releases '$metainfo' | grep -q '^$version\b'"

# The web edition: the folder in the zip, the one-file page, both with the terms.
check "the zip is the site's folder quarvelle-$version-web/" bash -c \
  "unzip -Z1 '$dist/quarvelle-$version-web.zip' | grep -v '^quarvelle-$version-web/' | { ! grep .; } \
   && unzip -Z1 '$dist/quarvelle-$version-web.zip' | grep -qx 'quarvelle-$version-web/index.html'"
check "the site's manifest says $version" test "$("${read_version[@]}" manifest "$dist/quarvelle-$version-web.zip")" = "$version"
check "the site carries LICENSE.txt with the MIT terms and emscripten's" bash -c \
  "unzip -p '$dist/quarvelle-$version-web.zip' quarvelle-$version-web/LICENSE.txt | grep -q 'The Emscripten Authors' \
   && unzip -p '$dist/quarvelle-$version-web.zip' quarvelle-$version-web/LICENSE.txt | grep -qx 'MIT License'"
check "the one-file page opens with the notice of Quarvelle $version and its terms" bash -c \
  "head -n 5 '$dist/quarvelle-$version.html' | tr '\n' '|' | grep -qF '<!DOCTYPE html>|<!--|Quarvelle $version||MIT License'"

# The source: what git archive gives, under quarvelle-VERSION/.
check "the source tarball unpacks into quarvelle-$version/ with the licence" bash -c \
  "tar -tzf '$dist/quarvelle-$version.tar.gz' | grep -v '^quarvelle-$version/' | { ! grep .; } \
   && tar -xzOf '$dist/quarvelle-$version.tar.gz' quarvelle-$version/LICENSE | grep -qx 'MIT License'"

if $windows; then
  for exe in "quarvelle-$version.exe" "quarvelle-$version-setup.exe"; do
    check "$exe: its version resource says $version" test "$("${read_version[@]}" exe "$dist/$exe")" = "$version.0"
  done
  check "the MSI's ProductVersion is $version" bash -c \
    "msiinfo export '$dist/quarvelle-$version.msi' Property | tr -d '\r' | grep -qx 'ProductVersion	$version'"
fi

# The same commit released again from a clone at another path, built in
# another temporary folder: the same bytes.
start=$SECONDS
git clone -q --no-local "$source_dir" "$work/second/at another path/quarvelle"
if release "$work/second/at another path/quarvelle" "$work/second/a-longer-temporary-folder"; then
  echo "the second release took $((SECONDS - start)) s"
  check "a second clone at another path gives the same SHA256SUMS" \
    diff "$dist/SHA256SUMS" "$work/second/at another path/quarvelle/dist/SHA256SUMS"
else
  echo "FAIL: scripts/release in the second clone"; cat "$work/second/at another path/quarvelle.log"; fail=1
fi
exit $fail
