#!/usr/bin/env bash
# Runs one build step (a compilation or a link) and appends its processor time to the file named by
# AR_STEPTIME_LOG: "user system output", the output being what follows -o on the command line. tools/buildtime.sh
# --steps gives it to CMake as the compilers' and the linker's launcher, so that the slowest steps are listed by
# what they cost, not by their wall time, which a busy machine stretches.
#   AR_STEPTIME_LOG=<file> tools/steptime.sh <command...>
output="?"
previous=""
for argument in "$@"; do
  [ "$previous" = "-o" ] && output="$argument"
  previous="$argument"
done
exec /usr/bin/time -a -o "${AR_STEPTIME_LOG:-/dev/null}" -f "%U %S $output" "$@"
