#!/usr/bin/env bash
# scripts/format.sh on a scratch checkout (the script and the house .clang-format, a file in
# format and two out of it):
# - --check changes nothing, names exactly the files out of format and fails;
# - the script without arguments formats them, after which --check passes.
# Usage: format_script_test.sh <checkout>
set -euo pipefail
root=$1
# shellcheck source=../support/script_checks.sh
source "$(dirname "$0")/../support/script_checks.sh"

mkdir -p "$work/scripts" "$work/src/core" "$work/backend"
cp "$root/scripts/format.sh" "$work/scripts/"
cp "$root/.clang-format" "$work/"
printf 'int answer()\n{\n    return 42;\n}\n' > "$work/src/core/kept.cpp"
printf 'int  answer( ) {return 42;}\n' > "$work/src/core/spaced.cpp"
printf 'struct Reply { int status; } ;\n' > "$work/backend/reply.h"
cp "$work/src/core/spaced.cpp" "$work/spaced.before"

status=0
output=$(bash "$work/scripts/format.sh" --check) || status=$?
[ "$status" -eq 1 ] || fail "--check on files out of format exits $status, not 1"
named=$(grep -E '\.(cpp|h)$' <<<"$output" | sort | tr '\n' ' ')
[ "$named" = "backend/reply.h src/core/spaced.cpp " ] || fail "--check names '$named'"
cmp -s "$work/src/core/spaced.cpp" "$work/spaced.before" || fail "--check changed a file"

bash "$work/scripts/format.sh" || fail "formatting failed"
cmp -s "$work/src/core/spaced.cpp" "$work/spaced.before" && fail "formatting left a file as it was"
output=$(bash "$work/scripts/format.sh" --check) || fail "--check after formatting: $output"

end_checks "format script"
