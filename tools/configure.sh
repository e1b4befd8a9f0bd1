#!/usr/bin/env bash
# Configures the build folder `build` as ./test and ./run build it: Ninja and clang, which compiles this code in
# about half of gcc's time, with the CMake options given (tools/configure.sh -DAR_BUILD_TESTS=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
# A folder configured with another compiler is configured afresh: CMake would drop the options given with the
# change of compiler.
if [ -f build/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' build/CMakeCache.txt; then
  rm -rf build/CMakeCache.txt build/CMakeFiles
fi
cmake -S . -B build -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "$@" >/dev/null
