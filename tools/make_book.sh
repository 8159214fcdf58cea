#!/bin/sh
# Rebuilds book/data/book_small.bin, the shipped opening book, from the ECO
# classification file of Debian's scid-data package, every move verified by a
# depth-8 search of the engine itself (moves 150 cp or more below the best
# move of their position are dropped), then checks the result.
#
#   tools/make_book.sh [ZEMRAK_BINARY]
#
# The binary defaults to build/bin/zemrak (use a Release build: the
# verification runs a few thousand searches). SCID_ECO names the ECO file; if
# it is unset and /usr/share/scid/data/scid.eco is missing, the package is
# fetched with "apt-get download" and unpacked into a temporary folder.
# The book depends on the search and the evaluation through the verification:
# rebuild it deliberately, not as part of the normal build.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
zemrak=${1:-$root/build/bin/zemrak}
out=$root/book/data/book_small.bin
eco=${SCID_ECO:-/usr/share/scid/data/scid.eco}

if [ ! -f "$eco" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && apt-get download scid-data >/dev/null && dpkg -x scid-data_*.deb unpacked)
  eco=$work/unpacked/usr/share/scid/data/scid.eco
fi

"$zemrak" book make --eco --max-ply 12 --min-games 3 \
  --verify-depth 8 --verify-margin 150 -o "$out" "$eco"
"$zemrak" book check "$out"
