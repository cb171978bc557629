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
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVEX_SANITIZE=ON -DCORVEX_WERROR=ON -DCORVEX_BUILD_BENCHMARKS=OFF -DCORVEX_FUZZ=ON
suites=(corvex-core-tests corvex-scheduler-tests corvex-entry-tests corvex-views-tests
        corvex-spreadsheet-tests corvex-export-tests corvex-ui-tests corvex-render-tests)
cmake --build build-asan --target "${suites[@]}" corvex-fuzz-xlsx
# Each suite as one process: under the sanitizers a process takes seconds
# to start, so one per case would triple the time.
for suite in "${suites[@]}"; do
  echo "-- $suite"
  LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "build-asan/bin/$suite" --gtest_brief=1
done

echo "== Damaged workbooks fed to the reader under the sanitizers"
LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ./scripts/fuzz.sh build-asan 60 1
