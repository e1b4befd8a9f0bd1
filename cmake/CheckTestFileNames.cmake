# The house test "test_files_named_by_behaviour": a test file is named by the behaviour it pins, so that a reader
# finds a behaviour's tests by its name and a later scenario of the same behaviour lands beside them. Fails, naming
# the file, on a test file under tests/ named after a review of the program (a name holding "Review") rather than a
# behaviour; the tests of a review go to the files of the behaviours they pin.
#   cmake -DAR_SOURCE_ROOT=<checkout> -P CheckTestFileNames.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/tests/*.cpp ${AR_SOURCE_ROOT}/tests/*.h)
list(FILTER files EXCLUDE REGEX "^tests/support/layers/")
list(SORT files)
set(problems "")
foreach(file ${files})
  get_filename_component(name ${file} NAME)
  if(name MATCHES "[Rr]eview")
    string(APPEND problems "\n  ${file}")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "A test file is named after a review, not by the behaviour it pins: move its tests, unchanged, "
                      "to the files of the behaviours they pin:${problems}")
endif()
