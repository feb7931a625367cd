#!/usr/bin/env bash
# Without a display the program says so in one line and exits with status 1,
# for an unset DISPLAY and for one that names no server.
set -u
exe=$1
fail=0

check() {
  local what=$1; shift
  local err status
  err=$(mktemp)
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$exe" 2>"$err" </dev/null
  status=$?
  local lines
  lines=$(wc -l <"$err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q 'no display to open the window on' "$err"; then
    echo "FAIL ($what): status $status, stderr:"; cat "$err"
    fail=1
  else
    echo "ok ($what): $(cat "$err")"
  fi
  rm -f "$err"
}

check "DISPLAY unset" -u DISPLAY
# A display number with no server behind it.
n=917
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
check "DISPLAY names no server" DISPLAY=":$n"

exit $fail
