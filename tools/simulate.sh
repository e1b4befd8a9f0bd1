#!/usr/bin/env bash
# Runs the hospital simulator (tests/simulator) long: seed after random seed, each a run of STEPS steps through the
# windows with the money's laws checked after every step. A seed that breaks a law is shrunk to the shortest run that
# still breaks it, and what the run printed (the seed, the law, what it saw, and the shrunk run as a test to paste into
# tests/simulator) is added to the findings file.
#
#   tools/simulate.sh [-t SECONDS] [-n STEPS] [-j WORKERS] [-s SEED] [-o FILE] [-b BUILD_DIR] [-y] [-x KINDS] [-k SECONDS]
#
#   -t SECONDS  how long to run (default 3600); the seed running then is let finish
#   -n STEPS    steps of each seed (default 200)
#   -j WORKERS  seeds run side by side (default 1)
#   -s SEED     the first seed (default: a random one); the next seeds follow it, one a worker in turn
#   -o FILE     where the findings go (default simulate-findings.txt); appended to
#   -b DIR      the build folder (default build), in which tests_simulator is built first
#   -y          each seed a simulated year: its STEPS spread over a year from the 10th of December, the clocks moving
#               on after each step, every month's end closed by the recompute of the period's end and the year's by
#               the purge (a year of 365 steps or more takes about a step a day)
#   -k SECONDS  how long a break's shrink may take (default 600); the shortest run found by then is written
#   -x KINDS    kinds of step to leave out, separated by commas (a break pinned in tests/simulator/Breaks_test.cpp
#               that the seeds would meet again and again)
#
# A progress line shows the seeds run, the steps taken, the steps the windows refused, the seeds that broke a law and
# the time gone. The exit status is 1 when any seed broke a law.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=3600
steps=200
workers=1
seed=""
findings=simulate-findings.txt
build=build
year=""
leave_out=""
shrink=600
while [ $# -gt 0 ]; do
  case "$1" in
    -t) seconds="$2"; shift 2 ;;
    -n) steps="$2"; shift 2 ;;
    -j) workers="$2"; shift 2 ;;
    -s) seed="$2"; shift 2 ;;
    -o) findings="$2"; shift 2 ;;
    -b) build="$2"; shift 2 ;;
    -y) year=1; shift ;;
    -x) leave_out="$2"; shift 2 ;;
    -k) shrink="$2"; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
[ -n "$seed" ] || seed=$(( (RANDOM << 15 | RANDOM) ))

nice cmake --build "$build" -j 3 --target tests_simulator >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Stopped (Ctrl-C, kill), the seeds running stop with it and the copy goes.
trap 'trap - TERM; kill 0; exit 130' INT TERM
# A copy of the program, so that a build while the seeds run changes none of them.
cp "$build/tests/simulator/tests_simulator" "$work/"
program="$work/tests_simulator"
touch "$findings"

# One worker: seeds first, first + workers, ... until the time is up; a line of counts per seed in its tally.
run_worker() {
  local index=$1 next=$(( seed + $1 )) end=$(( $(date +%s) + seconds ))
  while [ "$(date +%s)" -lt "$end" ]; do
    local out="$work/out.$index"
    # A seed that hangs (a window waiting for a clerk who is not there) is stopped and counted as a finding; the time
    # it is given holds its steps and its shrink (-k).
    # Each step is traced as it is taken, so that a seed stopped or broken tells the last step it took.
    status=0
    AR_SIMULATE_YEAR=$year AR_SIMULATE_LEAVE_OUT=$leave_out AR_SIMULATE_TRACE=1 AR_SIMULATE_SEED=$next AR_SIMULATE_STEPS=$steps AR_SIMULATE_SHRINK_SECONDS=$shrink \
      QT_QPA_PLATFORM=offscreen timeout --foreground $(( 120 + shrink + 10 * steps )) "$program" --gtest_filter='LongRun.*' >"$out" 2>&1 \
      || status=$?
    if [ "$status" -eq 0 ]; then
      broke=0
    else
      broke=1
      { echo "==== seed $next, $(date -u +%FT%TZ)"
        [ "$status" -eq 124 ] && echo "stopped after $(( 120 + shrink + 10 * steps )) s: the seed hung at $(grep '^step ' "$out" | tail -1)"
        grep -v '^\[\|^$\|plugin does not support\|^step ' "$out"; } \
        | flock "$findings" tee -a "$findings" >/dev/null
    fi
    taken=$(sed -n 's/^simulated: .* \([0-9]*\) steps, \([0-9]*\) refused.*/\1 \2/p' "$out" | tail -1)
    echo "$next ${taken:-0 0} $broke" >>"$work/tally.$index"
    next=$(( next + workers ))
  done
}

start=$(date +%s)
pids=()
for (( i = 0; i < workers; i++ )); do
  : >"$work/tally.$i"
  run_worker "$i" &
  pids+=($!)
done
progress() {
  cat "$work"/tally.* 2>/dev/null | awk -v gone=$(( $(date +%s) - start )) \
    '{ seeds++; taken += $2; refused += $3; broke += $4 }
     END { printf "\r%d seeds  %d steps  %d refused  %d broke a law  %ds ", seeds, taken, refused, broke, gone }'
}
alive() {
  for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && return 0; done
  return 1
}
while alive; do
  progress
  sleep 5
done
wait "${pids[@]}" || true
progress
echo
broke=$(cat "$work"/tally.* | awk '{ b += $4 } END { print b + 0 }')
echo "findings: $findings ($broke seeds broke a law)"
[ "$broke" -eq 0 ]
