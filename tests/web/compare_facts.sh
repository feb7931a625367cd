#!/usr/bin/env bash
# The facts the page's tests read (the wasm core under node) against those the
# native tests read, byte for byte, for queries of every kind; and a query
# that cannot be read refused by both.
#   compare_facts.sh NATIVE_LESSON_TRANSCRIPT CORE_FACTS_JS CORE_DIR
# (the native core_facts stands beside the native lesson_transcript)
set -euo pipefail
native=$(dirname "$1")/core_facts js=$2 core=$3
[ -x "$native" ] || { echo "no native core_facts at $native (build the release preset first)"; exit 1; }
wasm() { node --no-experimental-fetch "$js" "$core" "$@"; }
status=0
for queries in "" "scale=1.5 ratio=1.25" "screen=1920x1080 fit=1366x768,16x39,2" "screen=800x600 room=1024x768,2,bar" \
               "scale=2.2268041237113403 ratio=0.5 room=360x640,3" "fit=0x0,0x0,4 screen=1024x600" "lesson=y2xgy-3/1xgc3 ratio=2" \
               "paper=3,y2xgy-3/1xg"; do
  # shellcheck disable=SC2086  # the queries are words
  if ! cmp -s <("$native" $queries) <(wasm $queries); then
    echo "the facts differ for \"$queries\""
    status=1
  fi
done
for bad in "scale=0" "screen=1920" "ratio=x" "room=1x1,1,side" "lesson=y2q" "paper=0,y2xg" "paper=3" "shape=1"; do
  if "$native" "$bad" >/dev/null 2>&1 || wasm "$bad" >/dev/null 2>&1; then
    echo "a query that cannot be read was answered: $bad"
    status=1
  fi
done
[ $status = 0 ] && echo "the same facts from both builds of the core"
exit $status
