#!/usr/bin/env bash
# Screenshots of the main window and of the windows it opens, taken under
# Xvfb from a fresh demo database:
#   scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]
# (defaults: build, BUILD_DIR/screenshots). Needs the programs built,
# corvex-show-window and corvex-show-page included (helpers of the widget
# tests).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/screenshots}
shot=${SCREENSHOT_TOOL:-/work/shared/tools/screenshot}
bin=$build/bin

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

fresh_db() {
  rm -f "$work/demo.db"
  "$bin/corvex-cli" --db "$work/demo.db" init --demo >/dev/null
}

# The main window, long enough for the first hint of the script (third tick).
fresh_db
"$shot" "$out/main.png" 7 "$bin/corvex" "$work/demo.db"
fresh_db
"$shot" "$out/main-operations.png" 3 "$bin/corvex-show-window" "$work/demo.db" tab:2

# Each window of the main window's buttons, without its help boxes.
for pair in BitBtn1:information BitBtn4:subjects BitBtn10:venue-limits BitBtn9:grades; do
  fresh_db
  "$shot" "$out/${pair#*:}.png" 3 "$bin/corvex-show-window" "$work/demo.db" "${pair%%:*}"
done
# The fixed-lessons window.
fresh_db
"$shot" "$out/fixed-lessons.png" 3 "$bin/corvex-show-window" "$work/demo.db" BitBtn3

# The teaching assignments, on their first tab.
fresh_db
"$shot" "$out/assignments.png" 3 "$bin/corvex-show-window" "$work/demo.db" BitBtn2

# The restore window, with the copy that scheduling keeps.
fresh_db
"$bin/corvex-cli" --db "$work/demo.db" schedule >/dev/null
"$shot" "$out/restore.png" 3 "$bin/corvex-show-window" "$work/demo.db" BitBtn13

# The tabs "编辑计划姓名" and "采集信息" of "任课信息", each in a plain window.
for page in names import; do
  fresh_db
  "$shot" "$out/assignments-$page.png" 3 "$bin/corvex-show-page" "$work/demo.db" "$page"
done
# The class timetable of the scheduled school: manual placement, in front at
# first, then the tab "课表"; and the first page of its printout.
fresh_db
"$bin/corvex-cli" --db "$work/demo.db" reset fixed-lessons schedule adjust adjust venue-adjust \
  check teacher-timetables stats-placed stats-planned >/dev/null
"$shot" "$out/timetable-manual.png" 4 "$bin/corvex-show-window" "$work/demo.db" BitBtn11
"$shot" "$out/timetable.png" 4 "$bin/corvex-show-window" "$work/demo.db" BitBtn11 page:1
"$bin/corvex-cli" --db "$work/demo.db" print-class "$work/classes.pdf" >/dev/null 2>&1
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/classes.pdf" "$out/print-classes"
# The teacher timetables and the manual adjustment on the scheduled demo
# school, with a lesson chosen and the week coloured.
fresh_db
"$bin/corvex-cli" --db "$work/demo.db" schedule teacher-timetables stats-placed stats-planned >/dev/null
"$shot" "$out/teacher-timetables.png" 3 "$bin/corvex-show-window" "$work/demo.db" BitBtn8
"$shot" "$out/manual-adjustment.png" 5 "$bin/corvex-show-window" "$work/demo.db" BitBtn8/Button2/Button43
"$shot" "$out/manual-adjustment-grids.png" 5 "$bin/corvex-show-window" "$work/demo.db" BitBtn8/Button2/tab:2

# A help box as the user sees it (help hints are on in the demo school).
fresh_db
"$shot" "$out/subjects-help.png" 3 "$bin/corvex-show-window" "$work/demo.db" BitBtn4 boxes
ls "$out"
