#!/usr/bin/env bash
# With no Japanese face installed the program still starts, and says once
# which font package to install.
set -u
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/fonts" "$dir/cache"
cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$dir/fonts</dir>
  <cachedir>$dir/cache</cachedir>
</fontconfig>
CONF
FONTCONFIG_FILE="$dir/fonts.conf" QT_QPA_PLATFORM=offscreen timeout 3 "$exe" 2>"$dir/err" </dev/null
status=$?
said=$(grep -c 'no Japanese font is installed.*fonts-ipafont-gothic' "$dir/err")
if [ "$status" -ne 124 ] || [ "$said" -ne 1 ]; then
  echo "FAIL: status $status (124 means it kept running), said $said times; stderr:"
  cat "$dir/err"
  exit 1
fi
echo "ok: still running after 3 s; said: $(grep 'no Japanese font' "$dir/err")"
