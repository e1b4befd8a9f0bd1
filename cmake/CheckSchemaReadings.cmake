# The house test "schema_readings_listed": what a connection keeps of the schema (a table's columns and their types,
# its width checks, a translation made with them, a prepared statement's columns) is made again when any connection
# changes the schema, or it is read again at each use; a cache of the schema kept past another connection's change is
# the fault this guards. Every place of the program that reads the schema from SQLite (its sqlite_master tables, a
# table's pragma_table_info, a prepared statement's declared types, the schema versions) is counted by file; a file
# whose count differs from AR_SCHEMA_READINGS ("file:count", separated by commas; tests/CMakeLists.txt says why each
# reading is safe) fails, naming the file and its readings, so that a new reading is looked at for what it keeps.
#   cmake -DAR_SOURCE_ROOT=<checkout> [-DAR_SCHEMA_READINGS=<file:count,...>] -P CheckSchemaReadings.cmake
cmake_minimum_required(VERSION 3.25)

set(reading_regex "sqlite_master|sqlite_temp_master|sqlite_schema|pragma_table_info|table_info\\(|sqlite3_column_decltype|sqlite3_table_column_metadata|schema_version")

string(REPLACE "," ";" listed "${AR_SCHEMA_READINGS}")

file(GLOB_RECURSE sources RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/src/*.cpp ${AR_SOURCE_ROOT}/src/*.h)
list(SORT sources)

set(problems "")
foreach(file ${sources})
  file(STRINGS ${AR_SOURCE_ROOT}/${file} lines REGEX "${reading_regex}")
  set(readings "")
  set(count 0)
  foreach(line ${lines})
    string(STRIP "${line}" line)
    # A comment that names a reading reads nothing.
    if(line MATCHES "^//")
      continue()
    endif()
    math(EXPR count "${count} + 1")
    string(APPEND readings "\n    ${line}")
  endforeach()
  set(expected 0)
  foreach(entry ${listed})
    if(entry MATCHES "^${file}:([0-9]+)$")
      set(expected ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(NOT count EQUAL expected)
    string(APPEND problems "\n  ${file}: ${count} readings of the schema, ${expected} listed:${readings}")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "The schema is read where the list of readings does not say what keeps it current (a reading "
                      "kept past another connection's change of the schema is the fault):${problems}")
endif()
