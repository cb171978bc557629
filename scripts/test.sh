#!/usr/bin/env bash
# Set up, build with warnings as errors, and run every test suite; then
# build the timetable program's suites with AddressSanitizer and UBSan in
# build-asan/ and run them again there.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh -DCORVEX_WERROR=ON

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"

echo "== The timetable program's suites under AddressSanitizer and UBSan"
# -O1 with line tables only: a third less time to build than -O2 -g, and
# the sanitizers' reports still name file and line.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCORVEX_SANITIZE=ON -DCORVEX_WERROR=ON -DCORVEX_BUILD_BENCHMARKS=OFF -DCORVEX_FUZZ=ON
suites=(corvex-core-tests corvex-scheduler-tests corvex-entry-tests corvex-views-tests
        corvex-spreadsheet-tests corvex-export-tests corvex-ui-tests corvex-render-tests)
cmake --build build-asan --target "${suites[@]}" corvex-fuzz-xlsx qvprint-fuzz
# Each suite as one process: under the sanitizers a process takes seconds
# to start, so one per case would triple the time. Two suites run side by
# side; a suite's output is shown when it fails.
export LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
logs=$(mktemp -d)
printf '%s\n' "${suites[@]}" | xargs -P 2 -I{} sh -c \
  'if build-asan/bin/{} --gtest_brief=1 >"$0/{}.log" 2>&1; then
     echo "-- {}: $(grep -E "^\[  PASSED  \]" "$0/{}.log")"
   else
     echo "-- {}: FAILED"; cat "$0/{}.log"; exit 255
   fi' "$logs"
rm -rf "$logs"

echo "== Damaged workbooks, scheme rows and CSV grids fed to the readers under the sanitizers"
./scripts/fuzz.sh build-asan 60 1
