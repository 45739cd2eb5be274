#!/usr/bin/env bash
# The tools refuse arguments they cannot use, with a line that says how to call them and rc 2,
# before they build or run anything: fuzz/run's SECONDS below 1 or not a whole number (libFuzzer
# takes 0 as no limit, so the run never ended), show_build without its HEADING and BUILD.
# Each runs with a PATH that has no compiler or cmake, so a check that let an argument through
# stops at once on the missing tool (rc 1) instead of building.
# Usage: arguments_test.sh SOURCE_FOLDER WORK_FOLDER
set -uo pipefail
source_folder=$1
work=$2
rm -rf -- "$work"
mkdir -p -- "$work/bin"
source "$(dirname -- "${BASH_SOURCE[0]}")/checks.sh"
ln -s "$(command -v dirname)" "$work/bin/dirname"

# what | FUZZ_JOBS | tool | arguments | rc | what it must say
cases=(
  "no time at all||fuzz/run|0|2|SECONDS must be a whole number from 1"
  "a time below 1||fuzz/run|-3|2|SECONDS must be a whole number from 1"
  "a fraction||fuzz/run|1.5|2|SECONDS must be a whole number from 1"
  "a unit||fuzz/run|5s|2|SECONDS must be a whole number from 1"
  "a leading zero||fuzz/run|05|2|SECONDS must be a whole number from 1"
  "past libFuzzer's int||fuzz/run|9999999999|2|SECONDS must be a whole number from 1"
  "two times||fuzz/run|5 6|2|one argument at most"
  "no jobs|0|fuzz/run|5|2|FUZZ_JOBS must be a whole number from 1"
  "a good time goes on to the build||fuzz/run|5|1|clang++ is not installed"
  "the default time goes on to the build||fuzz/run||1|clang++ is not installed"
  "show_build without arguments||show_build||2|usage: tools/show_build HEADING BUILD"
  "show_build without a build folder||show_build|heading|2|usage: tools/show_build HEADING BUILD"
)
for row in "${cases[@]}"; do
  IFS='|' read -r what jobs tool arguments code text <<< "$row"
  read -r -a words <<< "$arguments"
  out=$(env -i PATH="$work/bin" ${jobs:+FUZZ_JOBS=$jobs} "$BASH" "$source_folder/tools/$tool" \
          "${words[@]}" 2>&1 </dev/null)
  rc=$?
  check "$what: rc $code (was $rc: $out)" test "$rc" -eq "$code"
  check "$what: says \"$text\" ($out)" says "$out" "$text"
done
out=$(env -i PATH="$work/bin" "$BASH" "$source_folder/tools/fuzz/run" "" 2>&1)
rc=$?
check "an empty time: rc 2 (was $rc: $out)" test "$rc" -eq 2

checks_end
