#!/bin/sh
# Formats the man page with every groff warning on; fails on any warning or an empty page.
# Usage: check_man_page.sh PAGE
page="$1"
command -v groff >/dev/null 2>&1 || { echo "groff is not installed (apt-get install groff)"; exit 1; }
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || { printf '%s\n' "$warnings"; exit 1; }
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings"
  exit 1
fi
lines=$(groff -man -Tutf8 "$page" 2>/dev/null | wc -l)
[ "$lines" -gt 100 ] || { echo "the formatted page has only $lines lines"; exit 1; }
