# The house test "work_tables_of_one_clerk": a work table (rows a run or a print fills for itself and empties again)
# holds the rows of every clerk at once, so each DELETE of one names whose rows it empties: the workstation (SPID)
# or the user (UserID, EmployeeID). Every DELETE of the program and of the embedded server's procedures (a
# statement that deletes from a table, DELETE FROM name or DELETE db..name) is read up to the end of its C++
# statement; one that names none of those keys fails, naming the file and the statement, unless its table is one
# whose rows belong to a record (a stay, a document, a run), which AR_RECORD_TABLES names (table names, or
# "file:name" for a name the code puts together, separated by commas). A table of the connection's own temp
# schema belongs to its connection. A TRUNCATE TABLE, and a key that lets every clerk's rows through besides ("OR
# UserID IS NULL"), name none.
#   cmake -DAR_SOURCE_ROOT=<checkout> [-DAR_RECORD_TABLES=<name,file:name>] -P CheckWorkTables.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/CaseBlind.cmake)

ar_case_blind("delete" delete_word)
ar_case_blind("from" from_word)
ar_case_blind("userid" user_word)
ar_case_blind("employeeid" employee_word)
ar_case_blind("spid" spid_word)
set(name "[A-Za-z_%][A-Za-z_0-9%]*")
# DELETE FROM any name, or DELETE of a database-qualified name (db..name); a C++ delete of an object is neither.
ar_case_blind("truncate" truncate_word)
ar_case_blind("table" table_word)
ar_case_blind("or" or_word)
ar_case_blind("is" is_word)
ar_case_blind("null" null_word)
# TRUNCATE TABLE empties every clerk's rows whatever it names, as a DELETE without a key does.
set(delete_regex "(${delete_word}[ \t\r\n]+(${from_word}[ \t\r\n]+[A-Za-z_%][A-Za-z_0-9%.]*|${name}[.][.][A-Za-z_0-9%]*)|${truncate_word}[ \t\r\n]+${table_word}[ \t\r\n]+[A-Za-z_%][A-Za-z_0-9%.]*)[^;]*")
set(key_regex "(^|[^A-Za-z_0-9])(${spid_word}|${user_word}|${employee_word})([^A-Za-z_0-9]|$)")

string(TOLOWER "${AR_RECORD_TABLES}" record_tables)
string(REPLACE "," ";" record_tables "${record_tables}")

file(GLOB_RECURSE sources RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/src/*.cpp ${AR_SOURCE_ROOT}/src/*.h)
list(SORT sources)

set(problems "")
foreach(file ${sources})
  file(READ ${AR_SOURCE_ROOT}/${file} rest)
  get_filename_component(base ${file} NAME)
  string(TOLOWER "${base}" base)
  while(TRUE)
    string(REGEX MATCH "${delete_regex}" statement "${rest}")
    if(statement STREQUAL "")
      break()
    endif()
    string(FIND "${rest}" "${statement}" at)
    string(LENGTH "${statement}" length)
    math(EXPR next "${at} + ${length}")
    string(SUBSTRING "${rest}" ${next} -1 rest)

    # The table: the name after DELETE [FROM], less its database.
    string(REGEX REPLACE "^(${delete_word}[ \t\r\n]+(${from_word}[ \t\r\n]+)?|${truncate_word}[ \t\r\n]+${table_word}[ \t\r\n]+)([A-Za-z_0-9%.]*).*$"
                         "\\3" qualified "${statement}")
    string(REGEX REPLACE "^.*[.]" "" table "${qualified}")
    string(TOLOWER "${table}" table)
    string(TOLOWER "${qualified}" qualified)
    if(qualified MATCHES "^temp[.]")
      continue()
    endif()
    string(REGEX MATCH "${key_regex}" key "${statement}")
    # a key that lets every clerk's rows through as well ("OR UserID IS NULL", "OR 1 = 1") is none, and a TRUNCATE
    # names none; the rows of no workstation (SPID NULL) are those a procedure of the hospital's wrote, which the
    # workstation that reads them takes (db::WorkRowsTakeTheSessionSql)
    if(statement MATCHES "${or_word}[ \t\r\n(]+([A-Za-z_0-9]+[.])?(${user_word}|${employee_word})[ \t\r\n)]+${is_word}[ \t\r\n]+${null_word}"
       OR statement MATCHES "${or_word}[ \t\r\n(]+1[ \t\r\n]*=[ \t\r\n]*1" OR statement MATCHES "^${truncate_word}")
      set(key "")
    endif()
    if(NOT key STREQUAL "" OR "${base}:${table}" IN_LIST record_tables)
      continue()
    endif()
    if(NOT table STREQUAL "" AND table IN_LIST record_tables)
      continue()
    endif()
    string(REGEX REPLACE "[\r\n][^\r\n]*" "" first_line "${statement}")
    string(STRIP "${first_line}" first_line)
    string(APPEND problems "\n  ${file}: ${first_line}")
  endwhile()
endforeach()

if(problems)
  message(FATAL_ERROR "A work table is emptied without the key of the workstation or the user whose rows it empties "
                      "(SPID, UserID or EmployeeID), so one clerk's run or print empties another's:${problems}")
endif()
