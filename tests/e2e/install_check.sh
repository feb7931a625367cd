#!/usr/bin/env bash
# The installed files pass the freedesktop validators, and the Debian package
# carries them with dependencies computed from the binary plus a font.
set -u
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { # description, command…
  local what=$1; shift
  if "$@" >"$work/out" 2>&1; then echo "ok: $what"; else echo "FAIL: $what"; cat "$work/out"; fail=1; fi
}

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
share=$work/root/usr/share
id=org.tolmeric.Quarvelle
for f in bin/quarvelle share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/32x32/apps/$id.png share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/scalable/apps/$id.svg; do
  check "installs $f" test -s "$work/root/usr/$f"
done
check "icon sizes" bash -c "identify -format '%wx%h ' '$share/icons/hicolor/32x32/apps/$id.png' '$share/icons/hicolor/48x48/apps/$id.png' | grep -qx '32x32 48x48 '"
check "desktop-file-validate" desktop-file-validate "$share/applications/$id.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
check "desktop entry fields" bash -c "grep -qx 'Categories=Education;Math;' '$share/applications/$id.desktop' \
  && grep -q '^Name\[ja\]=' '$share/applications/$id.desktop' && grep -q '^Comment\[ja\]=' '$share/applications/$id.desktop'"
# The full-screen start offered as an action, and its command one the program takes.
action_exec=$(sed -n '/^\[Desktop Action full-screen\]/,/^\[/p' "$share/applications/$id.desktop" | sed -n 's/^Exec=//p')
check "full-screen action" bash -c "grep -qx 'Actions=full-screen;' '$share/applications/$id.desktop' \
  && sed -n '/^\[Desktop Action full-screen\]/,\$p' '$share/applications/$id.desktop' | grep -qx 'Name\[ja\]=全画面で開く' \
  && [ '$action_exec' = 'quarvelle --full-screen' ]"
# shellcheck disable=SC2086 # the Exec line is split into words as a launcher does
QT_QPA_PLATFORM=offscreen timeout 2 "$work/root/usr/bin/"$action_exec </dev/null >/dev/null 2>&1
check "the full-screen action's command starts the program (still running after 2 s)" test $? -eq 124

# The manual page is the program's --help in a manual's form: every word of
# it kept, the ones beyond ASCII too (the full screen's quit key, ax²).
manual=$share/man/man1/quarvelle.1.gz
if [ -e "$manual" ]; then
  check "the manual page holds every word of --help" /usr/bin/python3 -c '
import os, subprocess, sys
program, manual = sys.argv[1:]
env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="200", QT_QPA_PLATFORM="offscreen")
helped = subprocess.run([program, "--help"], capture_output=True, text=True, check=True, env=env).stdout
shown = subprocess.run(["man", "-E", "UTF-8", "-l", manual], capture_output=True, text=True, check=True, env=env).stdout
missing = [word for word in helped.split() if word not in shown]
assert "--full-screen" in helped and not missing, f"missing from the manual page: {missing}"
' "$work/root/usr/bin/quarvelle" "$manual"
fi

(cd "$work" && cpack -G DEB -B "$work/deb" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail=1; }
deb=$(ls "$work"/deb/quarvelle_*.deb 2>/dev/null | head -n 1)
check "package built" test -n "$deb"
if [ -n "$deb" ]; then
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  check "depends on a Japanese font" bash -c "grep -q 'fonts-ipafont-gothic' <<<'$depends'"
  check "depends computed from the binary" bash -c "grep -q 'libqt6widgets6' <<<'$depends' && grep -q 'libc6' <<<'$depends'"
  check "package holds the desktop files" bash -c "dpkg-deb -c '$deb' | grep -q 'usr/share/applications/$id.desktop'"
  dpkg-deb -x "$deb" "$work/unpacked"
  QT_QPA_PLATFORM=offscreen timeout 2 "$work/unpacked/usr/bin/quarvelle" </dev/null >/dev/null 2>&1
  check "the packaged program starts (still running after 2 s)" test $? -eq 124
fi
exit $fail
