#!/usr/bin/env bash
# Formats the project's C++ in place in the house style, `.clang-format` at the root of the
# checkout, with clang-format 14 (Debian 12's; another version formats some lines otherwise).
#   bash scripts/format.sh          formats every file
#   bash scripts/format.sh --check  changes nothing: lists the files out of format, relative to
#                                   the checkout, and exits 1 when there is one
# The C++ is every .h and .cpp file under src/, tests/, backend/, benchmarks/ and fuzz/: those
# folders hold only the project's own code (cpp-httplib is the system's package, and the
# generated headers are written into the build folders). CLANG_FORMAT names another binary.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
  --check) check=1 ;;
  '') ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

CLANG_FORMAT="${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}"
if [ -z "$CLANG_FORMAT" ]; then
  echo "clang-format is not installed (bash scripts/install_deps.sh installs it)" >&2
  exit 2
fi
version="$("$CLANG_FORMAT" --version)"
if ! [[ "$version" =~ version\ 14\. ]]; then
  echo "the house format is clang-format 14's; $CLANG_FORMAT is: $version" >&2
  exit 2
fi
export CLANG_FORMAT
[ -f .clang-format ] || { echo "no .clang-format at the root of the checkout" >&2; exit 2; }

jobs="${KAVRO_JOBS:-$(nproc)}"
files() {
  local folders=()
  for folder in src tests backend benchmarks fuzz; do
    [ -d "$folder" ] && folders+=("$folder")
  done
  find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z
}

if [ "$check" -eq 0 ]; then
  files | xargs -0 -r -n 40 -P "$jobs" "$CLANG_FORMAT" -i --style=file
  exit 0
fi

# clang-format reports the first place out of format in each file: "<file>:<line>:<column>: ...".
# Each batch passes on the file names alone, a line at a time, so that parallel batches never mix;
# a batch that clang-format cannot read stops the check with clang-format's message.
# shellcheck disable=SC2016 # expanded by the inner shell
out_of_format="$(files | xargs -0 -r -n 40 -P "$jobs" bash -c '
  report=$("$CLANG_FORMAT" --style=file --dry-run --ferror-limit=1 "$@" 2>&1) || { head -n 4 <<<"$report" >&2; exit 255; }
  sed -unE "s/^(.+):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p" <<<"$report"' _ |
  sort -u)" || exit 2
if [ -n "$out_of_format" ]; then
  echo "C++ files out of the house format (bash scripts/format.sh formats them):"
  echo "$out_of_format"
  exit 1
fi
