#!/usr/bin/env bash
# Measures a clean build: configures and builds what ./test builds (with clang, as ./test does; CMAKE_ARGS
# -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ measure gcc), in a fresh folder, on a given
# number of cores (taskset), and prints the wall, user and system time and the slowest steps
# (compilations and links, from .ninja_log).
#
#   tools/buildtime.sh [-c CORES] [-p FIRST] [-s SOURCE_DIR] [-b BUILD_DIR] [--ccache|--cold-ccache] [--steps] [--keep]
#                      [-- CMAKE_ARGS...]
#
#   -c CORES    cores to build on (default 2): the build is pinned to CORES cores and runs that many jobs
#   -p FIRST    the first of those cores (default 0), so that two measurements can run side by side
#   -s DIR      the source tree to build (default: this repository); an older checkout can be measured
#               with the script of a newer one
#   -b DIR      the build folder (default: a new temporary folder); it must not exist yet
#   --ccache    leave the compiler cache on, with its usual cache (default: off, so that every file is
#               really compiled)
#   --cold-ccache  the compiler cache on, with a new empty cache: what a first build on a new machine costs
#   --steps     also measure each compilation and link's own processor time (tools/steptime.sh), and list the
#               steps by it and its sum by kind of step (without the compiler cache only)
#   --keep      keep the build folder (default: removed at the end)
#   -n N        how many of the slowest steps to list (default 15)
#   --nice N    the build's niceness (default 10)
#
# On a shared machine the wall time depends on what else runs; user + system CPU time is the figure to
# compare between two measurements.
set -euo pipefail

# The whole script is read before it runs, so that editing it during a measurement is safe.
main() {

  cores=2
  first=0
  tools="$(cd "$(dirname "$0")" && pwd)"
  src="$(cd "$tools/.." && pwd)"
  build=""
  use_ccache=0
  keep=0
  per_step=0
  slowest=15
  niceness=10
  while [ $# -gt 0 ]; do
    case "$1" in
      -c) cores="$2"; shift 2 ;;
      -p) first="$2"; shift 2 ;;
      -s) src="$(cd "$2" && pwd)"; shift 2 ;;
      -b) build="$2"; shift 2 ;;
      -n) slowest="$2"; shift 2 ;;
      --nice) niceness="$2"; shift 2 ;;
      --ccache) use_ccache=1; shift ;;
      --cold-ccache) use_ccache=cold; shift ;;
      --keep) keep=1; shift ;;
      --steps) per_step=1; shift ;;
      --) shift; break ;;
      -h|--help) awk 'NR > 1 && !/^#/ {exit} NR > 1 {sub(/^# ?/, ""); print}' "$0"; exit 0 ;;
      *) echo "unknown argument: $1 (see --help)" >&2; exit 2 ;;
    esac
  done

  if [ -z "$build" ]; then
    build="$(mktemp -d "${TMPDIR:-/tmp}/buildtime.XXXXXX")"
    rmdir "$build"
  fi
  if [ -e "$build" ]; then
    echo "the build folder $build exists already: a clean build needs a new one" >&2
    exit 2
  fi
  build="$(mkdir -p "$build" && cd "$build" && pwd)"
  [ "$keep" = 1 ] || trap 'rm -rf "$build"' EXIT

  case "$use_ccache" in
    0) export CCACHE_DISABLE=1 ;;
    cold) export CCACHE_DIR="$build/.ccache" ;;
  esac
  launchers=()
  if [ "$per_step" = 1 ]; then
    [ "$use_ccache" = 0 ] || { echo "--steps measures a build without the compiler cache" >&2; exit 2; }
    export AR_STEPTIME_LOG="$build/.steptime"
    : >"$AR_STEPTIME_LOG"
    launchers=("-DCMAKE_C_COMPILER_LAUNCHER=$tools/steptime.sh" "-DCMAKE_CXX_COMPILER_LAUNCHER=$tools/steptime.sh"
               "-DCMAKE_CXX_LINKER_LAUNCHER=$tools/steptime.sh")
  fi
  pin=(nice -n "$niceness" taskset -c "$first-$(( first + cores - 1 ))")

  echo "source: $src ($(git -C "$src" rev-parse --short HEAD 2>/dev/null || echo '?'))"
  echo "build:  $build, $cores cores, ccache $(case "$use_ccache" in 0) echo off ;; 1) echo on ;; *) echo 'on, empty' ;; esac)"

  # bash's time counts every child the command waited for: the compilers and linkers included.
  TIMEFORMAT='%R %U %S'
  timing_file="$build/.buildtime"
  # The timing goes to its file; a failing step's log goes to the script's own stderr (fd 3), not into that file.
  exec 3>&2
  { time {
      "${pin[@]}" cmake -S "$src" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DAR_BUILD_TESTS=ON -DAR_BUILD_BENCHMARKS=ON "${launchers[@]}" "$@" >"$build/configure.log" 2>&1 \
        || { cat "$build/configure.log" >&3; exit 1; }
      "${pin[@]}" cmake --build "$build" -j "$cores" >"$build/build.log" 2>&1 \
        || { tail -50 "$build/build.log" >&3; exit 1; }
    } ; } 2>"$timing_file"
  read -r wall user sys <"$timing_file"

  steps=$(awk '!/^#/ {n++} END {print n+0}' "$build/.ninja_log")
  printf '\n%-28s %s\n' "steps (compile, link, moc):" "$steps"
  printf '%-28s %8.1f s  (%s)\n' "wall:" "$wall" "$(awk -v s="$wall" 'BEGIN {printf "%d min %02d s", s/60, s%60}')"
  printf '%-28s %8.1f s\n' "user:" "$user"
  printf '%-28s %8.1f s\n' "system:" "$sys"
  printf '%-28s %8.1f s  (%s)\n' "user + system:" "$(awk -v u="$user" -v s="$sys" 'BEGIN {print u+s}')" \
    "$(awk -v u="$user" -v s="$sys" 'BEGIN {t=u+s; printf "%d min %02d s", t/60, t%60}')"
  printf '%-28s %s\n' "build folder size:" "$(du -sh --exclude=.ccache "$build" | cut -f1)"

  echo
  echo "slowest $slowest steps (wall seconds each, from .ninja_log):"
  # .ninja_log: start ms, end ms, mtime, output, hash; the last line of an output is its latest run.
  awk '!/^#/ {t[$4] = $2 - $1} END {for (o in t) printf "%8.1f  %s\n", t[o] / 1000, o}' "$build/.ninja_log" \
    | sort -rn | head -n "$slowest"

  if [ "$per_step" = 1 ]; then
    echo
    echo "processor time (user + system) by kind of step, from tools/steptime.sh; the rest is CMake, moc and ar:"
    awk '{ t = $1 + $2; o = $3
           if (o ~ /\.pch$/) k = "precompiled header"
           else if (o ~ /\.o$/ && o ~ /^bench\//) k = "benchmarks: compilations"
           else if (o ~ /\.o$/ && o ~ /^tests\//) k = "tests: compilations"
           else if (o ~ /\.o$/) k = "libraries: compilations"
           else k = "links"
           s[k] += t; n[k]++; all += t }
         END { for (k in s) printf "%8.1f s  %4d  %s\n", s[k], n[k], k; printf "%8.1f s        all measured steps\n", all }' \
      "$build/.steptime" | sort -rn
    echo
    echo "slowest $slowest steps by processor time (user + system seconds each):"
    awk '{ printf "%8.1f  %s\n", $1 + $2, $3 }' "$build/.steptime" | sort -rn | head -n "$slowest"
  fi
}

main "$@"
