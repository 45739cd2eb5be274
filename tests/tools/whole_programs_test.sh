#!/usr/bin/env bash
# tools/whole_programs on builds of its own making: it passes only when every test program of the
# build's list ran tests and passed; a build with nothing to run, a listed program that is missing
# or cannot be run, a program that ran no test or stopped before GoogleTest's closing line fails
# the run and is named.
# Usage: whole_programs_test.sh WHOLE_PROGRAMS WORK_FOLDER
set -uo pipefail
whole_programs=$1
work=$2
rm -rf -- "$work"
mkdir -p -- "$work"
source "$(dirname -- "${BASH_SOURCE[0]}")/checks.sh"

# A build folder of test programs that each print a line and exit: one "NAME=LINE|EXIT" each,
# listed in the build's list of its test programs as the build writes it.
fake_build() {
  local build=$1 entry name body code
  shift
  rm -rf -- "$build"
  mkdir -p -- "$build/tests"
  echo 'export SDL_VIDEODRIVER=offscreen' > "$build/test-environment"
  : > "$build/test-programs"
  for entry in "$@"; do
    name=${entry%%=*} body=${entry#*=}
    code=${body##*|} body=${body%|*}
    printf '#!/bin/sh\nprintf "%%s\\n" "%s"\nexit %s\n' "$body" "$code" > "$build/tests/${name}_tests"
    chmod +x "$build/tests/${name}_tests"
    echo "tests/${name}_tests" >> "$build/test-programs"
  done
}

# rc, then what must be said, for each kind of build.
fake_build "$work/good" "a=[  PASSED  ] 3 tests.|0" "b=[  PASSED  ] 1 test.|0"
out=$("$whole_programs" "$work/good" 2>&1)
check "every program passed: rc 0" test $? -eq 0
check "every program passed: both counted" says "$out" "whole programs: 2 passed, 0 failed"

cases=(
  "no test ran|c=[  PASSED  ] 0 tests.|0|c_tests ran no test"
  "stopped before the end|d=[ RUN      ] X.Y|0|d_tests ran no test"
  "a test failed|e=[  FAILED  ] X.Y|1|e_tests failed"
)
for row in "${cases[@]}"; do
  IFS='|' read -r what entry code text <<< "$row"
  fake_build "$work/one" "a=[  PASSED  ] 3 tests.|0" "$entry|$code"
  out=$("$whole_programs" "$work/one" 2>&1)
  check "$what: rc 1" test $? -ne 0
  check "$what: named" says "$out" "$text"
  check "$what: counted" says "$out" "whole programs: 1 passed, 1 failed"
done

# A program of the build's list that is not there or cannot be run fails the run by name, while
# the others still run: a look at what the folder holds passed over it.
faults=(
  "missing|tests/b_tests is missing"
  "not executable|tests/b_tests is not an executable file"
  "a folder|tests/b_tests is not an executable file"
)
for row in "${faults[@]}"; do
  IFS='|' read -r what text <<< "$row"
  fake_build "$work/one" "a=[  PASSED  ] 3 tests.|0" "b=[  PASSED  ] 1 test.|0"
  program=$work/one/tests/b_tests
  case $what in
    missing) rm -- "$program" ;;
    "not executable") chmod -x -- "$program" ;;
    "a folder") rm -- "$program" && mkdir -- "$program" ;;
  esac
  out=$("$whole_programs" "$work/one" 2>&1)
  check "a listed program $what: rc 1" test $? -ne 0
  check "a listed program $what: named" says "$out" "$text"
  check "a listed program $what: the others run" says "$out" "whole programs: 1 passed, 1 failed"
done
fake_build "$work/one" "a=[  PASSED  ] 3 tests.|0"
rm -- "$work/one/test-programs"
out=$("$whole_programs" "$work/one" 2>&1)
check "a build without its list: rc 1" test $? -ne 0
check "a build without its list: said" says "$out" "has no list of its test programs"

# Nothing to run at all.
mkdir -p -- "$work/empty" "$work/elsewhere"
out=$(cd "$work/elsewhere" && "$whole_programs" ../empty 2>&1)
check "a build without tests: rc 1" test $? -ne 0
check "a build without tests: said" says "$out" "holds no built tests"
out=$("$whole_programs" "$work/missing" 2>&1)
check "no build folder: rc 1" test $? -ne 0
fake_build "$work/none"
out=$("$whole_programs" "$work/none" 2>&1)
check "no test program: rc 1" test $? -ne 0
check "no test program: said" says "$out" "holds no test program"

checks_end
