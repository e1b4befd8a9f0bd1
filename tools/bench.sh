#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs each bench_* program of bench/ (or only those named:
# tools/bench.sh bench_searcher). Each prints its paths with the program's time beside bare SQLite running
# the same final SQL, and their ratio. Arguments after -- go to every program
# (e.g. tools/bench.sh -- --benchmark_filter=DEL).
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
for name in "${names[@]}"; do
  echo "== $name"
  QT_QPA_PLATFORM=offscreen "build-bench/bench/$name" "$@"
done
