#!/usr/bin/env bash
# The bytes a line editor writes to the terminal for one key, the program's against vim's and
# readline's (bash's read -e) on the same keys, in tmux on a server of its own, for
# TERM=xterm-256color and tmux-256color. A line holds "Hello World and more text here" with
# the cursor at its start; then, each measured alone:
#   overtype   one character typed over the first (vim: Replace mode; readline: overwrite-mode)
#   insert     one character inserted before the line (vim: Insert mode; readline: as typed)
#   backspace  the character before the cursor taken out
#   delete     the character under the cursor taken out
# Targets of the program: overtype <= 12 bytes (goal 8), insert <= 20.
# Usage: bench/editor_bytes.sh [path/to/recordia]   (default: $BUILD/recordia, built here).
# Environment: BUILD (build folder).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench}
binary="${1:-}"
if [ -z "$binary" ]; then
  . "$ROOT/bench/build.sh"
  bench_build recordia
  binary="$BUILD/recordia"
fi
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
for tool in tmux vim bash; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done

work="$(mktemp -d /tmp/recordia-editor-bytes-XXXXXX)"
server="recordia-editor-bytes-$$"
tmx() { LC_ALL=C.UTF-8 tmux -u -L "$server" -f /dev/null "$@"; }
cleanup() { tmx kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
cp "$ROOT/data/RCPR.DAT" "$work/"
TEXT="Hello World and more text here"
printf '%s\n' "$TEXT" >"$work/line.txt"
# readline: Insert toggles overwrite mode, as in the program's editor.
printf '"\\e[2~": overwrite-mode\n' >"$work/inputrc"

now_ns() { date +%s%N; }
# Waits (at most 10 s) until the pane shows the text $1.
wait_for() {
  local deadline=$(( $(now_ns) + 10000000000 ))
  until tmx capture-pane -p -t ed | grep -qF -- "$1"; do
    [ "$(now_ns)" -lt "$deadline" ] || { echo "timed out waiting for '$1'" >&2; tmx capture-pane -p -t ed >&2; exit 1; }
    sleep 0.05
  done
}
# bytes KEY TEXT: the bytes written for the tmux key KEY (a single character: typed as it
# stands), once the pane shows TEXT and has been quiet a moment.
bytes() {
  tmx pipe-pane -o -t ed "cat > '$work/key.bytes'"
  sleep 0.2
  if [ ${#1} -eq 1 ]; then tmx send-keys -t ed -l "$1"; else tmx send-keys -t ed "$1"; fi
  wait_for "$2"
  sleep 0.3
  tmx pipe-pane -t ed
  sleep 0.2
  wc -c <"$work/key.bytes"
}
# session TERM COMMAND: a new 80 x 25 session named ed running COMMAND.
session() {
  tmx kill-session -t ed 2>/dev/null || true
  tmx new-session -d -s ed -x 80 -y 25 \
    "cd '$work' && exec env HOME='$work' XDG_STATE_HOME='$work' INPUTRC='$work/inputrc' TERM=$1 LC_ALL=C.UTF-8 $2"
}

# A session that keeps the server up between the measured ones.
tmx new-session -d -s keep "sleep 100000"
printf '%-15s %-9s %9s %9s %10s %7s\n' TERM editor overtype insert backspace delete
for term in xterm-256color tmux-256color; do
  # The program: Add Record, the text in field 1, Home.
  rm -f "$work/EDIT" "$work/EDIT."*
  session "$term" "'$binary' EDIT"
  wait_for "RECORDIA-PRO  Version"
  tmx send-keys -t ed -l 1
  wait_for "Record No:"
  tmx send-keys -t ed -l "$TEXT"
  tmx send-keys -t ed Home
  wait_for "$TEXT"
  sleep 0.3
  over=$(bytes X "Xello World")
  tmx send-keys -t ed IC
  sleep 0.3
  ins=$(bytes Y "XYello World")
  back=$(bytes BSpace "Xello World")
  del=$(bytes DC "Xllo World")
  printf '%-15s %-9s %9s %9s %10s %7s\n' "$term" recordia "$over" "$ins" "$back" "$del"

  # vim, no settings: Replace mode for overtype, Insert mode for the rest.
  session "$term" "vim -u NONE -i NONE -N -n line.txt"
  wait_for "$TEXT"
  sleep 0.3
  tmx send-keys -t ed R
  sleep 0.3
  over=$(bytes X "Xello World")
  tmx send-keys -t ed Escape a
  sleep 0.3
  ins=$(bytes Y "XYello World")
  back=$(bytes BSpace "Xello World")
  del=$(bytes DC "Xllo World")
  printf '%-15s %-9s %9s %9s %10s %7s\n' "$term" vim "$over" "$ins" "$back" "$del"

  # readline, through bash's read -e with the line given.
  session "$term" "bash --noprofile --norc -c 'read -e -i \"$TEXT\" -p \"> \" v'"
  wait_for "> $TEXT"
  tmx send-keys -t ed C-a IC
  sleep 0.3
  over=$(bytes X "> Xello World")
  tmx send-keys -t ed IC
  sleep 0.3
  ins=$(bytes Y "> XYello World")
  back=$(bytes BSpace "> Xello World")
  del=$(bytes DC "> Xllo World")
  printf '%-15s %-9s %9s %9s %10s %7s\n' "$term" readline "$over" "$ins" "$back" "$del"
done
echo "Targets of recordia: overtype <= 12 bytes (goal 8), insert <= 20."
