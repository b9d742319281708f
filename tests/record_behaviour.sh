#!/usr/bin/env bash
# Records what the program shows on every screen the tests wait on, and what the tools print
# for the shipped and test events files, into a folder: for a change that must not alter
# what a user sees, record before and after and compare the two folders. File lists show the
# times of files the tests make, so record both trees side by side within the same minute.
#   tests/record_behaviour.sh build /tmp/before   ...change...   tests/record_behaviour.sh build /tmp/after
#   diff -r /tmp/before /tmp/after
set -uo pipefail
build=$(realpath "${1:?usage: $0 BUILD-FOLDER OUT-FOLDER}")
out=$(realpath -m "${2:?usage: $0 BUILD-FOLDER OUT-FOLDER}")
source=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out" && mkdir -p "$out/screens" "$out/tools"

for program in "$build"/tests/*_tests; do
  [ "$(basename "$program")" = e2e_tests ] && continue  # real terminals: their timing varies
  VESPRA_SCREEN_RECORD="$out/screens" "$program" --gtest_brief=1 >/dev/null 2>&1 ||
    echo "$(basename "$program"): some tests failed" >&2
done

tools="$build/tools"
run() {  # name, then the command; its output and exit code
  local name=$1; shift
  "$@" >"$out/tools/$name" 2>"$out/tools/$name.err"
  echo "exit $?" >>"$out/tools/$name.err"
}
cd "$source"  # the files by relative names, so that two checkouts print the same messages
for file in data/VESPRA.EVT tests/fixtures/*.EVT; do
  base=$(basename "$file" .EVT)
  run "$base.agenda" "$tools/vespra-agenda" "$file" 1994-01 1996-12
  run "$base.agenda2026" "$tools/vespra-agenda" "$file" 2026-01 2027-12
  for format in tsv json; do
    run "$base.$format" "$tools/vespra-agenda" --from 1994-01-01 --days 1200 --format "$format" "$file"
  done
  rows=$(grep -c . "$file")
  for row in $(seq 1 "$rows"); do
    run "$base.conflicts$row" "$tools/vespra-conflicts" "$file" "$row" 1994-01-01 1996-12-31
    run "$base.conflicts$row.time" "$tools/vespra-conflicts" "$file" "$row" --time 1994-01-01 1996-12-31
  done
  if [ -x "$tools/vespra-ics" ]; then
    run "$base.ics" "$tools/vespra-ics" export "$file"
    sed -i '/^DTSTAMP:/d' "$out/tools/$base.ics"  # the time of the export
  fi
done
echo "recorded into $out: $(cat "$out"/screens/*.screens | wc -l) screens, $(ls "$out/tools" | wc -l) tool outputs"
