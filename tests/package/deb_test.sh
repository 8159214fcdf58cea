#!/usr/bin/env bash
# Builds the Debian package from the build folder $1 into a temporary folder,
# checks its file list and its computed dependencies, extracts it there and
# runs what it holds: zemrak bench 4, the engine answering from the shipped
# book in another folder, zemrak-host's first screen in tmux, and both
# manual pages through man -l. Nothing is installed on the machine.
set -euo pipefail
build=$1
work=$(mktemp -d /tmp/zemrak-deb-XXXXXX)
socket=zemrak-deb-$$
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/zemrak_*_*.deb)

list=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/games/zemrak ./usr/games/zemrak-host ./usr/lib/games/zemrak/libzemrak.so \
  ./usr/share/games/zemrak/book_small.bin ./usr/share/man/man6/zemrak.6.gz \
  ./usr/share/man/man6/zemrak-host.6.gz ./usr/include/zemrak/engine_plugin.h \
  ./usr/share/doc/zemrak/README.md; do
  grep -qx -- "$file" <<<"$list" || fail "$file is not in the package"
done
if grep -E '^\./usr/(games|lib/games/zemrak)/.*\.bin$' <<<"$list"; then fail "data beside the programs"; fi
[ "$(dpkg-deb -f "$deb" Package)" = zemrak ] || fail "package name"
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libc6 (>= ' <<<"$depends" || fail "Depends not computed: '$depends'"
grep -q 'libstdc++6' <<<"$depends" || fail "Depends lacks libstdc++6: '$depends'"

root=$work/root
dpkg-deb -x "$deb" "$root"
zemrak=$root/usr/games/zemrak
[ "$("$zemrak" --version)" = "$("$root/usr/games/zemrak-host" --version)" ] || fail "versions differ"
"$zemrak" --version | grep -qF "(build $version)" || fail "--version is not the package's $version"
"$zemrak" bench 4 2>&1 | tail -1 | grep -q '^286633 nodes ' || fail "zemrak bench 4"

mkdir "$work/elsewhere"
answer=$(cd "$work/elsewhere" && printf 'position startpos\ngo depth 8\n' | "$zemrak")
grep -qE '^info depth 1 seldepth 0 score cp 1 time 0 nodes 0 pv ' <<<"$answer" ||
  fail "no book move from /usr/share/games/zemrak: $answer"

# The host loads the library from ../lib/games/zemrak and shows the board.
mkdir -p "$work/config" "$work/state"
tmux -L "$socket" new-session -d -x 80 -y 24 \
  "env XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state $root/usr/games/zemrak-host; sleep 5"
screen=
for _ in $(seq 50); do
  screen=$(tmux -L "$socket" capture-pane -p)
  grep -q 'Move or command' <<<"$screen" && break
  sleep 0.1
done
grep -qF 'zemrak-host  |  Zemrak 2.1  |  you play White' <<<"$screen" || fail "host screen: $screen"
grep -q 'Move or command' <<<"$screen" || fail "host prompt: $screen"
tmux -L "$socket" send-keys quit Enter

for page in zemrak zemrak-host; do
  text=$(MANWIDTH=80 man --warnings -l -P cat "$root/usr/share/man/man6/$page.6.gz" 2>"$work/man.err")
  grep -q '^NAME' <<<"$text" || fail "man -l $page: $text"
  grep -q "^ *$page - " <<<"$text" || fail "man -l $page has no name line"
  if grep -qi warning "$work/man.err"; then cat "$work/man.err"; fail "man -l $page warns"; fi
done
echo "package $deb ($version): file list, Depends ($depends), bench, book, host screen and man pages all right"
