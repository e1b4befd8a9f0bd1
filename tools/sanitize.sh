#!/usr/bin/env bash
# Builds the whole suite under the address and undefined-behaviour sanitizers in a folder of its own and runs it:
# an address error or undefined behaviour fails the test that caused it (docs/CONTRIBUTING.md, "Debugging").
#
#   tools/sanitize.sh [-j JOBS] [-b BUILD_DIR] [-- CTEST_ARGS...]
#
#   -j JOBS     parallel compilations and test programs (default 3)
#   -b DIR      the build folder (default: build-asan in this repository); built again incrementally when it exists
#   CTEST_ARGS  passed to ctest, e.g. -R tests_core to run one program
#
# Prints the wall time of the build and of the run. A program runs several times slower than it does alone.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=3
build=build-asan
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="$2"; shift 2 ;;
    -b) build="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DAR_BUILD_TESTS=ON \
  -DAR_SANITIZE=ON >/dev/null
start=$(date +%s)
nice cmake --build "$build" -j "$jobs"
built=$(date +%s)
echo "sanitizer build: $((built - start)) s wall"
status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j "$jobs" --output-on-failure "$@") || status=$?
echo "sanitizer run: $(($(date +%s) - built)) s wall"
exit "$status"
