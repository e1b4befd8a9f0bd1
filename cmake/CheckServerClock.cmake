# The house test "server_clock": the embedded server's procedures and the report layouts read the date
# through the server's own clock (GETDATE() in a layout, tsql_getdate() in a procedure), never through the
# machine's, so that a test that sets the server clock sets every figure computed from it (ages, days,
# periods). Fails, naming the file and line, on SQLite's 'now' and CURRENT_DATE/CURRENT_TIME/
# CURRENT_TIMESTAMP, and in a procedure's code on Qt's or the C library's clock.
#   cmake -DAR_SOURCE_ROOT=<checkout> -P CheckServerClock.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/CaseBlind.cmake)

set(sql_clocks "")
foreach(word "'now'" "current_timestamp" "current_date" "current_time")
  ar_case_blind("${word}" p)
  list(APPEND sql_clocks "${p}")
endforeach()
list(JOIN sql_clocks "|" sql_regex)
set(code_regex "${sql_regex}|currentDateTime|currentDate\\(|currentTime\\(|currentMSecsSinceEpoch|system_clock|time\\(nullptr\\)|time\\(NULL\\)")

file(GLOB_RECURSE procedures RELATIVE ${AR_SOURCE_ROOT}
     ${AR_SOURCE_ROOT}/src/platform/localserver/procedures/*.cpp ${AR_SOURCE_ROOT}/src/platform/localserver/procedures/*.h)
file(GLOB_RECURSE layouts RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/reports/*.rpt)
list(SORT procedures)
list(SORT layouts)

set(problems "")
foreach(kind procedures layouts)
  if(kind STREQUAL "procedures")
    set(regex "${code_regex}")
  else()
    set(regex "${sql_regex}")
  endif()
  foreach(file ${${kind}})
    file(STRINGS ${AR_SOURCE_ROOT}/${file} lines REGEX "${regex}")
    foreach(line ${lines})
      string(STRIP "${line}" line)
      string(APPEND problems "\n  ${file}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "The machine's clock is read where the server's clock belongs (GETDATE() in a layout, "
                      "tsql_getdate() in a procedure):${problems}")
endif()
