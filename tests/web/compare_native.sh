#!/usr/bin/env bash
# The wasm core against the native one on whole lessons, bit for bit (the
# lessons of tests/parity), and a script with a character that is no key
# refused.
#   compare_native.sh NATIVE_LESSON_TRANSCRIPT CORE_DIR
set -euo pipefail
native=$1 core=$2
[ -x "$native" ] || { echo "no native lesson_transcript at $native (build the release preset first)"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
wasm="node --no-experimental-fetch $here/wasm_transcript.js $core"
status=0
/usr/bin/python3 "$here/../parity/compare_transcripts.py" "$native" "$wasm" || status=1
if printf 'y2q' | $wasm >/dev/null 2>&1; then
  echo "the wasm transcript took a script with a character that is no key"
  status=1
fi
exit $status
