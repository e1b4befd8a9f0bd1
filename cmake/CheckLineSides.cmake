# The house test "line_sides_through_the_definition": the program's SQL (a window's statement, a procedure of the
# embedded server, its demo data) reads what a bill line counts as (its side, whether it lowers what the stay owes,
# its sign) through the one definition of a line's meaning (receivable::OwedSql, KindSql, DoctorsSideSql, LowersSql,
# or the Kind of a receivable line), never by a rule of its own on the line's class, on its sign or on a revenue code
# the definition gives a meaning (a doctor's fee, payment, discount or deduction, medicare, a package deal's
# income). Fails, naming the file and line, on DrCr compared with a class, on the absolute value of an amount (which
# counts a reversal as what it reverses) and on RevenueID compared with such a code, in every source under src/ but
# the definition itself and those AR_NOT_YET names (paths relative to src/, separated by commas, each picking lines
# for a purpose of its own or still to be brought to the definition).
#   cmake -DAR_SOURCE_ROOT=<checkout> [-DAR_NOT_YET=<path,path>] -P CheckLineSides.cmake
cmake_minimum_required(VERSION 3.25)

set(column_then "(, *'[A-Za-z]*' *[)])? *[)]? *(=|<>|!=|[Nn][Oo][Tt] +[Ii][Nn]|[Ii][Nn]) *[(]? *")
set(codes "MD|FP|FD|EP|MC|SD|SF|WD|66|RD|VT")
set(class_test "[Dd][Rr][Cc][Rr]${column_then}'[A-Za-z]'")
set(code_test "[Rr][Ee][Vv][Ee][Nn][Uu][Ee][Ii][Dd]${column_then}('[A-Za-z0-9]*', *)*'(${codes})'")
set(sign_test "[Aa][Bb][Ss] *[(] *([A-Za-z_]+[.])?[Aa][Mm][Oo][Uu][Nn][Tt]")

string(REPLACE "," ";" not_yet "${AR_NOT_YET}")
set(root ${AR_SOURCE_ROOT}/src)
file(GLOB_RECURSE sources RELATIVE ${root} ${root}/*.cpp ${root}/*.h)
list(FILTER sources EXCLUDE REGEX "^platform/receivable/")
list(SORT sources)

set(problems "")
foreach(file ${sources})
  if(file IN_LIST not_yet)
    continue()
  endif()
  file(STRINGS ${root}/${file} lines REGEX "${class_test}|${code_test}|${sign_test}")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(APPEND problems "\n  ${file}: ${line}")
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "The program's SQL decides a line's side or sign by its class, code or sign instead of through "
                      "the definition of a line's meaning (receivable::OwedSql, KindSql, DoctorsSideSql, LowersSql in "
                      "platform/receivable/LineMeaning.h):${problems}")
endif()
