#!/usr/bin/env bash
# The same source built twice gives the same site, byte for byte: a second
# build of the web edition in a folder of its own, at another time
# (SOURCE_DATE_EPOCH), compared file by file with this build's site.
#   same_twice.sh SOURCE_DIR SITE_DIR
set -euo pipefail
source=$1 site=$2
# A run of every edition (bash scripts/test) has the release's test build the
# site from two clones at two paths and compare them: a third build here
# would prove nothing more.
asked=" ${QUARVELLE_TEST_PRESETS:-} "
if [[ $asked == *" release "* && $asked == *" web "* && $asked == *" windows "* ]]; then
  echo "SKIP: this run's release test (release_files_and_twice_the_same) builds the site twice and compares it"
  exit 77
fi
second=$(mktemp -d "${TMPDIR:-/tmp}/quarvelle-second-build-XXXXXX")
trap 'rm -rf "$second"' EXIT
export SOURCE_DATE_EPOCH=86400
(cd "$source" && cmake --preset web -B "$second" -DBUILD_TESTING=OFF >/dev/null)
cmake --build "$second" --target site -j"$(nproc)" >/dev/null
if diff -r "$site" "$second/site"; then
  echo "the same site, file by file: $(ls "$site" | wc -l) files"
else
  echo "two builds of the same source differ (above)"
  exit 1
fi
