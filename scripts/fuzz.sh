#!/usr/bin/env bash
# Feeds damaged copies of the seed workbooks to the workbook reader (.xlsx,
# .xls and .csv alike), for a bounded time: a crash, a sanitizer report or a
# hang fails the run. Needs a build configured with -DCORVEX_FUZZ=ON (best
# with -DCORVEX_SANITIZE=ON).
#
#   scripts/fuzz.sh [BUILD_DIR] [VARIANTS_PER_FILE] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-asan}
variants=${2:-60}
seed=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
timeout 900 "$root/$build/bin/corvex-fuzz-xlsx" --variants "$variants" --seed "$seed" \
  "$root/tests/fuzz/seeds" "$root/tests/corvex/spreadsheet/data" 2>/dev/null
