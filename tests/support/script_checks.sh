# Sourced by the tests of the project's scripts: a scratch folder, $work, removed on exit, and
# checks that count their failures (`fail "what went wrong"`); the test ends with
# `end_checks "<what was checked>"`.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
end_checks() {
  [ "$failures" -eq 0 ] || exit 1
  echo "$1: all checks passed"
}
