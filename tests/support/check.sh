# Sourced by the shell tests: named checks, counted, and the closing line.
passed=0
failed=0

check() {  # name expected actual
  if [ "$2" == "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
  fi
}

# The closing line, and the status: 0 when every check passed.
finish() {  # suite
  echo "$1: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
