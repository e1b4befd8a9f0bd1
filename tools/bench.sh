#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs the embedded server's benchmarks: statement translation,
# a last-name search through the connection against bare SQLite, and what the data folder's journal costs
# (the search and saves with rollback journals against the write-ahead logs used before).
# Extra arguments go to the benchmark (e.g. --benchmark_filter=PatientSearch).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-bench -G Ninja -DAR_BUILD_BENCHMARKS=ON -DAR_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
cmake --build build-bench --target bench_localserver bench_journal -- -j3
build-bench/bench/bench_localserver "$@"
build-bench/bench/bench_journal "$@"
