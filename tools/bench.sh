#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs each bench_* program of bench/ (or only those named:
# tools/bench.sh bench_searcher). Each prints its paths with the program's time beside bare SQLite running
# the same final SQL, and their ratio. Arguments after -- go to every program
# (e.g. tools/bench.sh -- --benchmark_filter=DEL).
#
# A program whose paths are "<path>/program" and "<path>/sqlite" runs each path in a process of its own, so
# that a path's peak memory is its own and not what the handles and page caches of the paths before it left;
# its ratios are gathered in one table after its last path. The processes share one scaled hospital:
# AR_BENCH_FOLDER's, or a temporary folder built by the first of them and removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
names=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do names+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift
cmake -S . -B build-bench -G Ninja -DAR_BUILD_BENCHMARKS=ON -DAR_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ ${#names[@]} -eq 0 ]; then
  mapfile -t names < <(sed -n 's/^ar_bench(\(bench_[A-Za-z0-9_]*\).*/\1/p' bench/CMakeLists.txt)
fi
cmake --build build-bench --target "${names[@]}" -- -j3
outputs=$(mktemp -d)
built=""
if [ -z "${AR_BENCH_FOLDER:-}" ]; then
  AR_BENCH_FOLDER=$(mktemp -d "${TMPDIR:-/tmp}/ar-bench-XXXXXX")
  built=$AR_BENCH_FOLDER
fi
trap 'rm -rf "$outputs" ${built:+"$built"}' EXIT
export AR_BENCH_FOLDER QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for name in "${names[@]}"; do
  echo "== $name"
  program="build-bench/bench/$name"
  paths=()
  if grep -q '/program"' "bench/${name#bench_}_bench.cpp"; then
    mapfile -t paths < <("$program" "$@" --benchmark_list_tests=true 2>/dev/null |
                           sed -n 's#^\(.*\)/\(program\|sqlite\)\(/.*\)\{0,1\}$#\1#p' | awk '!seen[$0]++')
  fi
  if [ ${#paths[@]} -eq 0 ]; then
    "$program" "$@"
    continue
  fi
  rm -f "$outputs"/*
  n=0
  for path in "${paths[@]}"; do
    n=$((n + 1))
    # The path's two benchmarks and no other whose name begins with the path's.
    "$program" "$@" "--benchmark_filter=^${path}/(program|sqlite)(/|\$)" | tee "$outputs/$(printf %03d $n)"
  done
  # The one-line ratio tables of the processes, as one.
  echo
  echo "== $name: every path, each in its own process"
  awk 'FNR == 1 { rows = 0 } /^path +program ms/ { if (!header++) print; rows = 1; next } rows && NF > 0' "$outputs"/*
done
