#!/usr/bin/env bash
# Formats every C++ source of the repository with clang-format (14) and the
# repository's .clang-format; with --check, changes nothing and fails,
# naming the files, when a file is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ]; then
  echo "clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  status=0
  for f in "${files[@]}"; do
    if ! "$formatter" --dry-run -Werror "$f" >/dev/null 2>&1; then
      echo "not formatted: $f"
      status=1
    fi
  done
  exit $status
fi
"$formatter" -i "${files[@]}"
