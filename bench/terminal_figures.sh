#!/usr/bin/env bash
# The terminal figures of the real program, measured in tmux on a server of its own:
#   1. processor time used while the program waits 10 s at the main menu (target <= 0.02 s),
#   2. bytes written to the terminal when one character is typed at a line-input prompt
#      (target <= 32),
#   3. start-up to the main menu on a data file of 1,000,000 records without a count file
#      (target <= 0.2 s),
#   4. bytes written for one character typed in the record screen's line editor, in overtype
#      and in insert mode, within a line of text (targets: overtype <= 12, insert <= 20), for
#      TERM=tmux-256color and xterm-256color (bench/editor_bytes.sh sets them against vim and
#      readline).
# Usage: bench/terminal_figures.sh [path/to/recordia]   (default: build/release/recordia,
# built here when missing). Needs tmux.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-}"
if [ -z "$binary" ]; then
  binary="$root/build/release/recordia"
  if [ ! -x "$binary" ]; then
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DRECORDIA_TESTS=OFF >/dev/null
    ninja -C "$root/build/release" recordia >/dev/null
  fi
fi
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 1; }

work="$(mktemp -d /tmp/recordia-figures-XXXXXX)"
server="recordia-figures-$$"
tmx() { LC_ALL=C.UTF-8 tmux -u -L "$server" -f /dev/null "$@"; }
cleanup() { tmx kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
cp "$root/data/RCPR.DAT" "$work/"

now_ns() { date +%s%N; }
# Starts the program in a new 80 x 25 session named by $1 with the arguments $2.
start() {
  tmx new-session -d -s "$1" -x 80 -y 25 \
    "cd '$work' && exec env TERM=tmux-256color LC_ALL=C.UTF-8 '$binary' $2" \; \
    set-option -t "$1" remain-on-exit on
}
# Waits (at most 10 s) until the pane of session $1 shows the text $2.
wait_for() {
  local deadline=$(( $(now_ns) + 10000000000 ))
  until tmx capture-pane -p -t "$1" | grep -qF -- "$2"; do
    [ "$(now_ns)" -lt "$deadline" ] || { echo "timed out waiting for '$2'" >&2; exit 1; }
  done
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# 1. Processor time while waiting at the main menu.
start idle clients
wait_for idle "RECORDIA-PRO  Version"
pid="$(tmx display-message -p -t idle '#{pane_pid}')"
sleep 0.5
before="$(cpu_ticks "$pid")"
sleep 10
after="$(cpu_ticks "$pid")"
hz="$(getconf CLK_TCK)"
idle_cpu="$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.3f", t / hz }')"
tmx kill-session -t idle

# 2. Bytes written for one typed character at the file-name prompt (the line input).
start typing ""
wait_for typing "Enter \\Path\\Filename or [ENTER] only to see files:"
sleep 0.3
tmx pipe-pane -o -t typing "cat > '$work/typed.bytes'"
sleep 0.2
tmx send-keys -t typing -l "q"
wait_for typing "only to see files: q"
sleep 0.3
tmx pipe-pane -t typing
sleep 0.2
typed_bytes="$(wc -c < "$work/typed.bytes")"
tmx kill-session -t typing

# 3. Start-up on 1,000,000 records without a count file.
head -c 300000000 /dev/zero | tr '\0' ' ' > "$work/BIG"
cp "$work/RCPR.DAT" "$work/BIG.DAT"
sync
t0="$(now_ns)"
start big big
wait_for big " 1000000 "  # too long for row 2, the count starts on row 3
t1="$(now_ns)"
startup="$(awk -v ns=$((t1 - t0)) 'BEGIN { printf "%.3f", ns / 1e9 }')"
tmx kill-session -t big

# 4. Bytes for a character typed in the line editor (Add Record, field 1), overtype and insert.
# bytes_for SESSION NAME KEYS TEXT: the bytes written for the keys, once the pane shows TEXT.
bytes_for() {
  tmx pipe-pane -o -t "$1" "cat > '$work/$2.bytes'"
  sleep 0.2
  tmx send-keys -t "$1" "$3"
  wait_for "$1" "$4"
  sleep 0.3
  tmx pipe-pane -t "$1"
  sleep 0.2
  wc -c < "$work/$2.bytes"
}
editor_figures=""
for term in tmux-256color xterm-256color; do
  rm -f "$work/EDIT" "$work/EDIT."*
  tmx new-session -d -s edit -x 80 -y 25 \
    "cd '$work' && exec env TERM=$term LC_ALL=C.UTF-8 '$binary' EDIT"
  wait_for edit "RECORDIA-PRO  Version"
  tmx send-keys -t edit -l 1
  wait_for edit "Record No:"
  tmx send-keys -t edit -l "Hello World and more text here"
  tmx send-keys -t edit Home
  wait_for edit "Hello World and more text here"
  sleep 0.3
  over="$(bytes_for edit over X "Xello World")"
  tmx send-keys -t edit IC
  sleep 0.3
  insert="$(bytes_for edit insert Y "XYello World")"
  tmx kill-session -t edit
  editor_figures+="$(printf '  %-15s overtype %3s bytes (target <= 12), insert %3s bytes (target <= 20)' \
    "$term" "$over" "$insert")"$'\n'
done

printf 'CPU time while waiting 10 s at the main menu:      %s s   (target <= 0.02 s)\n' "$idle_cpu"
printf 'Bytes written for one character typed at a prompt: %s     (target <= 32)\n' "$typed_bytes"
printf 'Start-up to the main menu, 1,000,000 records:      %s s   (target <= 0.2 s; includes tmux start and polling)\n' "$startup"
printf 'Bytes for one character typed in the line editor, within a line of text:\n%s' "$editor_figures"
