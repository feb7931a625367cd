#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own, as xvfb-run -a does, but
# safe for tests started together: Xvfb takes a free display itself and
# writes its number once it accepts clients (-displayfd). xvfb-run -a picks
# the number before starting the server and waits for a signal the server
# may send before the wait begins: side by side it can hang.
#   with_xvfb.sh "XVFB ARGUMENTS" COMMAND...
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: with_xvfb.sh \"XVFB ARGUMENTS\" COMMAND..." >&2
  exit 2
fi
read -r -a arguments <<<"$1"
shift
folder=$(mktemp -d "${TMPDIR:-/tmp}/quarvelle-xvfb-XXXXXX")
server=
stop() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$folder"
}
trap stop EXIT
# The server takes the cookies of the file as it starts, whatever their
# display; the clients look for their display's, known once the server runs.
export XAUTHORITY=$folder/Xauthority
cookie=$(mcookie)
touch "$XAUTHORITY"
xauth add :0 . "$cookie"
mkfifo "$folder/display"
Xvfb -displayfd 3 "${arguments[@]}" -nolisten tcp -auth "$XAUTHORITY" 3>"$folder/display" \
  >"$folder/xvfb.log" 2>&1 &
server=$!
if ! read -r -t 60 number <"$folder/display" || [ -z "$number" ]; then
  echo "with_xvfb.sh: Xvfb did not start:" >&2
  cat "$folder/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$number
xauth add "$DISPLAY" . "$cookie"
set +e
"$@"
status=$?
exit $status
