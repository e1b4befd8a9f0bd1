# The house test "source_format": every C++ source and header of the program, its tests and its
# benchmarks is laid out as .clang-format says. A file that drifted is named with the command that
# lays it out again, so a change is formatted before it lands rather than in a later sweep.
#   cmake -DAR_SOURCE_ROOT=<checkout> -DAR_CLANG_FORMAT=<clang-format> -P CheckFormat.cmake
set(files)
foreach(folder src tests bench)
  file(GLOB_RECURSE found RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/${folder}/*.cpp ${AR_SOURCE_ROOT}/${folder}/*.h)
  list(APPEND files ${found})
endforeach()
# The check's own example of a drifted file stays drifted.
list(FILTER files EXCLUDE REGEX "^tests/support/format/")
list(SORT files)
execute_process(COMMAND ${AR_CLANG_FORMAT} --dry-run ${files}
                WORKING_DIRECTORY ${AR_SOURCE_ROOT}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "clang-format could not read the sources:\n${out}")
endif()
string(REGEX MATCHALL "[^\n:]+:[0-9]+:[0-9]+: warning: code should be clang-formatted" lines "${out}")
set(drifted)
foreach(line ${lines})
  string(REGEX REPLACE ":[0-9]+:[0-9]+: warning:.*" "" file "${line}")
  list(APPEND drifted ${file})
endforeach()
if(drifted)
  list(REMOVE_DUPLICATES drifted)
  list(JOIN drifted "\n  " names)
  message(FATAL_ERROR "These files are not laid out as .clang-format says:\n  ${names}\n"
                      "Lay them out with: clang-format -i <file> (or git clang-format for the lines you changed)")
endif()
