#!/usr/bin/env bash
# Dumps every result the engine produces, so that a refactor can be checked
# to change none of them: on the demo school and on generated schools, runs
# the buttons' pipeline and the optimizer's pipeline through the command
# line and writes every message line, every exit status and every table to
# OUT_DIR (one file per school and pipeline, standard error beside it in a
# ".err" file). Compare two such folders with `diff -r`.
#
#   scripts/dump-results.sh [BIN_DIR] OUT_DIR
set -euo pipefail

if [ $# -eq 1 ]; then
  bin=build/bin
  out=$1
else
  bin=$1
  out=$2
fi
cli=$(realpath "$bin")/corvex-cli
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

schools=(
  "demo:--demo"
  "g12:--classes 12"
  "g60:--classes 60"
  "g60dense:--classes 60 --dense --seed 7"
  "g255:--classes 255"
  "g30x5:--classes 30 --days 5 --periods 7"
)
pipelines=(
  "buttons:reset fixed-lessons schedule adjust adjust venue-adjust check supplement check teacher-timetables stats-placed stats-planned outcome"
  "optimize:reset fixed-lessons optimize check supplement check teacher-timetables outcome"
  "rebuild:schedule adjust teacher-timetables stats-placed stats-planned teacher-timetables stats-placed teacher-timetables"
)

# Standard error without the optimizer's progress lines, which come at
# intervals of time and end in the time taken ("已用0.02秒").
untimed() {
  grep -v '已用[0-9.]*秒$' "$1" || true
}

dump_tables() {
  local db=$1
  local tables
  tables=$(sqlite3 "$db" "select name from sqlite_master where type='table' order by name")
  while IFS= read -r t; do
    [ -n "$t" ] || continue
    echo "=== table $t"
    "$cli" --db "$db" dump "$t"
  done <<<"$tables"
}

for school in "${schools[@]}"; do
  name=${school%%:*}
  init=${school#*:}
  # shellcheck disable=SC2086
  "$cli" --db "$work/$name.db" init $init >/dev/null
  for pipeline in "${pipelines[@]}"; do
    pname=${pipeline%%:*}
    steps=${pipeline#*:}
    # The pipeline in one process (the commands share one random generator,
    # as the buttons of one program run do), then each command in a process
    # of its own, so every message is attributed to its command and every
    # exit status shows.
    for mode in one steps; do
      db=$work/$name-$pname-$mode.db
      cp "$work/$name.db" "$db"
      errors=$out/$name-$pname-$mode.err
      : >"$errors"
      {
        echo "=== summary"
        "$cli" --db "$db" summary
        set +e
        if [ "$mode" = one ]; then
          echo "=== $steps"
          # shellcheck disable=SC2086
          "$cli" --db "$db" $steps 2>"$work/stderr"
          echo "exit $?"
          untimed "$work/stderr" >>"$errors"
        else
          for step in $steps; do
            echo "=== $step"
            "$cli" --db "$db" "$step" 2>"$work/stderr"
            echo "exit $?"
            untimed "$work/stderr" >>"$errors"
          done
        fi
        set -e
        echo "=== timetable"
        "$cli" --db "$db" timetable
        echo "=== settings"
        "$cli" --db "$db" settings | grep -v '^ProgramFolder'
        dump_tables "$db"
      } >"$out/$name-$pname-$mode.txt"
    done
  done
done
echo "results in $out"
