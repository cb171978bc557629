#!/usr/bin/env bash
# The main job: set up, build, create the demo school's database beside the
# program if it is missing, and describe it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

cli=build/bin/corvex-cli
db=build/bin/Data/crvdb.db
if [ ! -f "$db" ]; then
  "$cli" init --demo
fi
"$cli" summary
