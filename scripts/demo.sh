#!/usr/bin/env bash
# The main job: set up, build, create the demo school's database beside the
# program if it is missing, then schedule it the way the main window's
# buttons do (reset, fixed lessons, schedule, two clash adjustments, venue
# adjustment) and print the class timetable and the outcome; then schedule
# it again in one step with "智能排课" and print that timetable, its check
# and its outcome (the database keeps this second timetable).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

cli=build/bin/corvex-cli
db=build/bin/Data/crvdb.db
if [ ! -f "$db" ]; then
  "$cli" init --demo
fi
"$cli" summary
echo "== 排课、调课、场地调课"
"$cli" reset fixed-lessons schedule adjust adjust venue-adjust timetable outcome
echo "== 智能排课"
"$cli" reset fixed-lessons optimize timetable check outcome
