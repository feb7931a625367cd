#!/usr/bin/env bash
# Where the window cannot open, the program says the real cause in one line
# and exits with status 1: DISPLAY unset, nothing listening at it, a refusal
# by the X server (no X authority, as under sudo), a name that is no display,
# a platform that does not exist. Platforms that need no display start
# without one, and a display that works is connected to once.
set -u
exe=$1
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

check() { # what, expected pattern, env arguments...
  local what=$1 pattern=$2; shift 2
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" "$exe" 2>"$dir/err" </dev/null
  local status=$? lines
  lines=$(wc -l <"$dir/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qE "^quarvelle: $pattern" "$dir/err"; then
    echo "FAIL ($what): status $status, $lines lines, expected /$pattern/; stderr:"; cat "$dir/err"
    fail=1
  else
    echo "ok ($what): $(cat "$dir/err")"
  fi
}

check "DISPLAY unset" "no display to open the window on: DISPLAY is not set; .*xvfb-run" -u DISPLAY
check "DISPLAY unset, X11 asked for" "no display to open the window on: DISPLAY is not set;" -u DISPLAY QT_QPA_PLATFORM=xcb
# A display number with no server behind it.
n=917
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
check "DISPLAY names no server" "no display to open the window on: no X server is listening at DISPLAY=:$n;" DISPLAY=":$n"
check "DISPLAY names nothing" "DISPLAY=no-such-thing is not an X display name" DISPLAY="no-such-thing"
check "misspelt platform" 'no such platform "xcbb" \(QT_QPA_PLATFORM\); the platforms here: .*\boffscreen\b.*\bxcb$' \
  QT_QPA_PLATFORM=xcbb

# A server that requires a cookie this user does not have: xvfb-run starts it
# with one, and the program is started without.
xvfb-run -a -s "-screen 0 640x480x24" bash -c '
  display=$DISPLAY
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XAUTHORITY=/nonexistent "$1" 2>"$2/err" </dev/null
  echo "$? $display" >"$2/refused"' refuse "$exe" "$dir"
read -r status display <"$dir/refused"
pattern="^quarvelle: the X server at DISPLAY=$display refused the connection \(Authorization required.*\): .*XAUTHORITY"
if [ "$status" -ne 1 ] || [ "$(wc -l <"$dir/err")" -ne 1 ] || ! grep -qE "$pattern" "$dir/err"; then
  echo "FAIL (refused): status $status; stderr:"; cat "$dir/err"
  fail=1
else
  echo "ok (refused): $(cat "$dir/err")"
fi

# A display that works costs one connection, the toolkit's: the X server is
# asked why only once the toolkit has failed.
# (No bus to launch either, whose launcher would connect too.)
xvfb-run -a -s "-screen 0 640x480x24" bash -c '
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
    strace -f -qq -e trace=connect -o "$2/trace" timeout "$3" "$1" 2>"$2/err" </dev/null
  echo $? >"$2/status"' connect-once "$exe" "$dir" "$(python3 "$(dirname "$0")/time_factor.py" 3)"
status=$(cat "$dir/status")
connections=$(grep -c 'X11-unix' "$dir/trace")
if [ "$status" -ne 124 ] || [ "$connections" -ne 1 ]; then
  echo "FAIL (a display that works): status $status (124 means it kept running), $connections connections to the X server; stderr:"
  cat "$dir/err"
  fail=1
else
  echo "ok (a display that works): one connection to the X server"
fi

# Platforms that need no display named in the environment start without one.
for platform in offscreen minimal; do
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=$platform timeout 3 "$exe" 2>"$dir/err" </dev/null
  status=$?
  if [ "$status" -ne 124 ] || grep -q "no display" "$dir/err"; then
    echo "FAIL ($platform without a display): status $status (124 means it kept running); stderr:"; cat "$dir/err"
    fail=1
  else
    echo "ok ($platform without a display): still running after 3 s"
  fi
done

exit $fail
