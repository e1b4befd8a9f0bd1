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
dir="$(dirname "$output")"
tmp="$dir/moc.tmp"
{
  echo "// moc's outputs of the target's headers that carry its macros, written by cmake/ArMoc.sh."
  while IFS= read -r header; do
    [ -n "$header" ] || continue
    grep -qE 'Q_OBJECT|Q_GADGET|Q_NAMESPACE' "$header" || continue
    # Given no include folders, moc reads only the header itself, which is all it needs to find the macros, signals
    # and properties, in a hundredth of the time it spends following every Qt header the file includes.
    # Written beside the source, so that the path by which moc's output includes the header holds in the source too.
    # moc writes nothing where it finds no class to handle (the macro's name in a comment).
    rm -f "$tmp"
    "$moc" --no-notes -o "$tmp" "$header" || { echo "moc failed on $header" >&2; exit 1; }
    [ -f "$tmp" ] && cat "$tmp"
  done <"$headers"
} >"$output.new"
rm -f "$tmp"
if cmp -s "$output.new" "$output"; then
  rm -f "$output.new"
else
  mv -f "$output.new" "$output"
fi
