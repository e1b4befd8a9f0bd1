# The house test "line_sides_through_the_definition": a procedure of the embedded server reads what a bill line
# counts as (its side, whether it lowers what the stay owes) through the one definition of a line's meaning
# (receivable::OwedSql, KindSql, DoctorsSideSql, LowersSql, or the Kind of a receivable line), never by a
# condition of its own on the line's class or on a revenue code the definition gives a meaning (a doctor's fee,
# payment, discount or deduction, medicare, a package deal's income). Fails, naming the file and line, on
# DrCr compared with a class and on RevenueID compared with such a code, in every procedure but those
# AR_NOT_YET names (paths relative to the procedures' folder, separated by commas, each still to be brought to the
# definition).
# With AR_WINDOWS=1 it reads the windows and their rules instead (every source of src/ but the embedded server's and
# the definition itself): a window that reads a stay's lines reads their sign and side through the same definition.
#   cmake -DAR_SOURCE_ROOT=<checkout> [-DAR_WINDOWS=1] [-DAR_NOT_YET=<path,path>] -P CheckLineSides.cmake
cmake_minimum_required(VERSION 3.25)

set(column_then "(, *'[A-Za-z]*' *[)])? *[)]? *(=|<>|!=|[Nn][Oo][Tt] +[Ii][Nn]|[Ii][Nn]) *[(]? *")
set(codes "MD|FP|FD|EP|MC|SD|SF|WD|66|RD|VT")
set(class_test "[Dd][Rr][Cc][Rr]${column_then}'[A-Za-z]'")
set(code_test "[Rr][Ee][Vv][Ee][Nn][Uu][Ee][Ii][Dd]${column_then}('[A-Za-z0-9]*', *)*'(${codes})'")

string(REPLACE "," ";" not_yet "${AR_NOT_YET}")
if(AR_WINDOWS)
  set(root ${AR_SOURCE_ROOT}/src)
  file(GLOB_RECURSE procedures RELATIVE ${root} ${root}/*.cpp ${root}/*.h)
  list(FILTER procedures EXCLUDE REGEX "^platform/(localserver|receivable)/")
  set(readers "A window reads")
else()
  set(root ${AR_SOURCE_ROOT}/src/platform/localserver/procedures)
  file(GLOB_RECURSE procedures RELATIVE ${root} ${root}/*.cpp ${root}/*.h)
  set(readers "A procedure decides")
endif()
list(SORT procedures)

set(problems "")
foreach(file ${procedures})
  if(file IN_LIST not_yet)
    continue()
  endif()
  file(STRINGS ${root}/${file} lines REGEX "${class_test}|${code_test}")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(APPEND problems "\n  ${file}: ${line}")
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "${readers} a line's side by its class or code instead of through the definition of "
                      "a line's meaning (receivable::OwedSql, KindSql, DoctorsSideSql, LowersSql in "
                      "platform/receivable/LineMeaning.h):${problems}")
endif()
