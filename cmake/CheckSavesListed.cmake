# The house test "saves_listed": every unit of the program that saves through a transaction (a call of
# session::SaveInTransaction or session::InTransaction) is named in the list of saves of docs/CONTRIBUTING.md (the
# text from "The saves of the windows" to "**A work table**"), which says what each save decides from and the check
# it uses. Fails naming each unit the list leaves out.
#   cmake -DAR_SOURCE_ROOT=<checkout> -P CheckSavesListed.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${AR_SOURCE_ROOT}/docs/CONTRIBUTING.md rules)
string(FIND "${rules}" "The saves of the windows" first)
string(FIND "${rules}" "**A work table**" last)
if(first LESS 0 OR last LESS first)
  message(FATAL_ERROR "docs/CONTRIBUTING.md holds no list of saves (\"The saves of the windows\" ... \"**A work table**\").")
endif()
math(EXPR length "${last} - ${first}")
string(SUBSTRING "${rules}" ${first} ${length} listed)

file(GLOB_RECURSE sources RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/src/*.cpp)
list(SORT sources)
set(missing "")
foreach(file ${sources})
  if(file MATCHES "^src/platform/" OR file STREQUAL "src/core/Session.cpp")
    continue()
  endif()
  file(STRINGS ${AR_SOURCE_ROOT}/${file} saves REGEX "session::(Save)?InTransaction\\(")
  if(NOT saves)
    continue()
  endif()
  get_filename_component(unit ${file} NAME_WE)
  string(REGEX MATCH "(^|[^A-Za-z0-9_])${unit}([^A-Za-z0-9_]|$)" named "${listed}")
  if(named STREQUAL "")
    string(APPEND missing "\n  ${file}")
  endif()
endforeach()

if(missing)
  message(FATAL_ERROR "A unit saves through a transaction and is not in the list of saves of docs/CONTRIBUTING.md "
                      "(say what the save decides from and the check it uses):${missing}")
endif()
