# House rule: a test reads a PDF's text through support::PdfText (tests/support/PdfText.h), never by starting
# pdftotext for it: a process started for each print cost the suite more processor time than making the prints. Only
# the word boxes (-bbox), which the helper does not give, are read by the program, and the helper's own test compares
# the two.
#   cmake -DAR_TEST_ROOT=<tests> [-DAR_ALLOWED=<file;...>] -P CheckPdfText.cmake
cmake_minimum_required(VERSION 3.20)

file(GLOB_RECURSE tests ${AR_TEST_ROOT}/*.cpp ${AR_TEST_ROOT}/*.h)
set(found)
foreach(f ${tests})
  file(RELATIVE_PATH rel ${AR_TEST_ROOT} ${f})
  if(rel MATCHES "^support/layers/" OR rel IN_LIST AR_ALLOWED) # the checks' samples
    continue()
  endif()
  file(STRINGS ${f} lines REGEX "\"pdftotext\"")
  foreach(line ${lines})
    if(line MATCHES "\"-bbox\"")
      continue()
    endif()
    string(STRIP "${line}" line)
    string(REPLACE ";" "" line "${line}") # a list item keeps no semicolon
    list(APPEND found "${rel}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "Tests start pdftotext for a PDF's text (support::PdfText reads it in the program):\n  ${text}")
endif()
