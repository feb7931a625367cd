#!/usr/bin/env bash
# The wasm core against the native one on a few whole lessons, bit for bit:
# the worked example, and a lesson with graphs, repeats and clears.
#   compare_native.sh NATIVE_LESSON_TRANSCRIPT SITE_DIR
set -euo pipefail
native=$1 site=$2
[ -x "$native" ] || { echo "no native lesson_transcript at $native (build the release preset first)"; exit 1; }
here=$(dirname "$0")
status=0
for script in "y-4/3xg" "y2/1xg yxg y2xg y-xgcg y-3/1xgg c y4/xg2xg cc y-9xg" "y5x/g c yg"; do
  want=$(printf '%s\n' "$script" | "$native")
  got=$(printf '%s\n' "$script" | node --no-experimental-fetch "$here/wasm_transcript.js" "$site")
  lines=$(printf '%s\n' "$want" | wc -l)
  if [ "$want" = "$got" ] && [ "$lines" -gt 1 ]; then
    echo "same: $script ($lines lines)"
  else
    echo "DIFFERENT: $script"
    diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") | cut -c1-200 | head -n 20 || true
    status=1
  fi
done
# A character that is no key is refused by both.
if printf 'y2q' | node --no-experimental-fetch "$here/wasm_transcript.js" "$site" >/dev/null 2>&1; then
  echo "the wasm transcript took a script with a character that is no key"
  status=1
fi
exit $status
