#!/usr/bin/env bash
# moc for one target, run by the build (ar_moc in ArModule.cmake): reads the target's headers, runs moc on each that
# carries Q_OBJECT, Q_GADGET or Q_NAMESPACE, and writes what moc made of them into one source. Deciding here,
# when a header changed, keeps "a class made a QObject needs no list" while moc and its output cost only the headers
# that need them: a header without the macros gets neither a moc run nor a line. A shell script, not a CMake script:
# CMake's own start took more processor time than the moc runs of a target.
#   ArMoc.sh <moc> <file listing the headers, one a line> <dir>/mocs.inc
# The source is written only when its text changed, so that an edit moc finds nothing new in recompiles nothing; moc's
# outputs stand in it whole (not included), so that the build sees every change of theirs as a change of the source.
set -euo pipefail
moc="$1"
headers="$2"
output="$3"
# Every process costs: the build starts this script for every target at once beside the precompiled header, which
# every compilation waits for, so one grep picks the headers and moc writes to the source itself.
mapfile -t listed <"$headers"
marked=()
if [ ${#listed[@]} -gt 0 ]; then
  # grep exits 1 when no header carries the macros, 2 when it cannot read one.
  found="$(grep -lE 'Q_OBJECT|Q_GADGET|Q_NAMESPACE' -- "${listed[@]}")" || [ $? -eq 1 ] ||
    { echo "moc: cannot read the headers listed in $headers" >&2; exit 1; }
  [ -z "$found" ] || mapfile -t marked <<<"$found"
fi
# The path from the source's folder to a header, as moc's -o would write it: the source then names no clone's folder.
# Both are absolute: the build names every file by its whole path.
dir="${output%/*}"
relative() {
  local from="$dir/" to="$1" up=""
  while [ "$from" != / ] && [ "${to#"$from"}" = "$to" ]; do
    from="${from%/*/}/"
    up="../$up"
  done
  REPLY="$up${to#"$from"}"
}
{
  echo "// moc's outputs of the target's headers that carry its macros, written by cmake/ArMoc.sh."
  for header in "${marked[@]}"; do
    # Given no include folders, moc reads only the header itself, which is all it needs to find the macros, signals
    # and properties, in a hundredth of the time it spends following every Qt header the file includes.
    # moc writes nothing where it finds no class to handle (the macro's name in a comment).
    relative "$header"
    "$moc" --no-notes -f "$REPLY" "$header" || { echo "moc failed on $header" >&2; exit 1; }
  done
} >"$output.new"
if cmp -s "$output.new" "$output"; then
  rm -f "$output.new"
else
  mv -f "$output.new" "$output"
fi
