# Sourced by the shell tests: check counts each check, says looks for a text in output, and
# checks_end prints the count and fails the test on any failed check or when none ran.
failed=0
passed=0
check() { # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $what"
    failed=$((failed + 1))
  fi
}
says() { grep -qF -- "$2" <<< "$1"; } # says OUTPUT TEXT
checks_end() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
}
