#!/usr/bin/env bash
# Feeds damaged input to the readers for a bounded time: a crash, a
# sanitizer report or a hang fails the run.
#   - the workbook reader: damaged copies of the seed workbooks and the
#     reader's test files (.xlsx, .xls through its own process, .csv);
#   - the print library: damaged scheme rows of the sample report, loaded
#     and rendered to PDF;
#   - the print host's CSV grids: damaged copies of the CSV seeds and the
#     sample's lines, read, parsed and rendered.
# Needs a build configured with -DCORVEX_FUZZ=ON (best with
# -DCORVEX_SANITIZE=ON). The three run side by side, each in a folder of
# its own, where a failure leaves the input that caused it.
#
#   scripts/fuzz.sh [BUILD_DIR] [VARIANTS_PER_FILE] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-asan}
variants=${2:-60}
seed=${3:-1}
work=$(mktemp -d)
bin=$root/$build/bin
seeds=$root/tests/fuzz/seeds

run() { # NAME COMMAND...: runs in $work/NAME, at most 15 minutes
  local name=$1
  shift
  mkdir -p "$work/$name"
  if (cd "$work/$name" && timeout 900 "$@" 2>"$work/$name/log" >"$work/$name/out"); then
    echo "$name: $(cat "$work/$name/out")"
    rm -rf "${work:?}/$name"
  else
    echo "$name: FAILED (exit $?); last lines of its log, input kept in $work/$name:"
    tail -20 "$work/$name/log"
    return 1
  fi
}

status=0
run workbooks "$bin/corvex-fuzz-xlsx" --variants "$variants" --seed "$seed" \
  "$seeds" "$root/tests/corvex/spreadsheet/data" &
pids=($!)
run schemes "$bin/qvprint-fuzz" schemes --variants "$((variants * 3))" --seed "$seed" &
pids+=($!)
run csv "$bin/qvprint-fuzz" csv --variants "$variants" --seed "$seed" "$seeds" &
pids+=($!)
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
[ "$status" = 0 ] && rm -rf "$work"
exit "$status"
