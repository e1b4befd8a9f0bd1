# House rule: a test reads a PDF's text through support::PdfText (tests/support/PdfText.h), never by starting
# pdftotext for it: a process started for each print cost the suite more processor time than making the prints. Only
# the word boxes (-bbox), which the helper does not give, are read by the program, and the helper's own test compares
# the two.
#   cmake -DAR_TEST_ROOT=<tests> [-DAR_ALLOWED=<file;...>] -P CheckPdfText.cmake
cmake_minimum_required(VERSION 3.20)

file(GLOB_RECURSE tests ${AR_TEST_ROOT}/*.cpp ${AR_TEST_ROOT}/*.h)
include(${CMAKE_CURRENT_LIST_DIR}/KeptEntries.cmake)
kept_unique(${AR_ALLOWED})
# An entry of AR_ALLOWED that exempts nothing fails, so that the list prunes itself (cmake/KeptEntries.cmake's rule).
set(found)
set(used)
foreach(f ${tests})
  file(RELATIVE_PATH rel ${AR_TEST_ROOT} ${f})
  if(rel MATCHES "^support/layers/") # the checks' samples
    continue()
  endif()
  file(STRINGS ${f} lines REGEX "\"pdftotext\"")
  foreach(line ${lines})
    if(line MATCHES "\"-bbox\"")
      continue()
    endif()
    if(rel IN_LIST AR_ALLOWED)
      list(APPEND used ${rel})
      continue()
    endif()
    string(STRIP "${line}" line)
    string(REPLACE ";" "" line "${line}") # a list item keeps no semicolon
    list(APPEND found "${rel}: ${line}")
  endforeach()
endforeach()
set(dead "")
foreach(entry IN LISTS AR_ALLOWED)
  if(NOT entry IN_LIST used)
    string(APPEND dead "\n  ${entry}")
  endif()
endforeach()
if(dead)
  message(FATAL_ERROR "An entry of the check's exemption list (AR_ALLOWED) exempts nothing: the check finds nothing "
                      "in it, or reads no such file. Remove it from the list:${dead}")
endif()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "Tests start pdftotext for a PDF's text (support::PdfText reads it in the program):\n  ${text}")
endif()
