#!/usr/bin/env bash
# The main job: set up, build, create the demo school's database beside the
# program if it is missing, then schedule it the way the main window's
# buttons do (reset, fixed lessons, schedule, two clash adjustments, venue
# adjustment) and print the class timetable and the outcome.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

cli=build/bin/corvex-cli
db=build/bin/Data/crvdb.db
if [ ! -f "$db" ]; then
  "$cli" init --demo
fi
"$cli" summary
"$cli" reset fixed-lessons schedule adjust adjust venue-adjust timetable outcome
