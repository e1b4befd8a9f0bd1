# The house test "stay_kinds_by_the_one_rule": a stay is an in-patient's or a visit by its number alone, decided once
# (staykind::IsInPatient and PatientType in platform/receivable/StayKind.h; staykind::PatientTypeSql in the embedded
# server's own statements). Fails, naming the file and what it reads, on a window or a procedure of the embedded
# server that takes a stay's kind from its receivable header (a PatientType read through a name the statement gives
# Billing tbTolvMaster), which an older header lacks or holds otherwise, or that tests the number's digits by itself
# (NOT GLOB '*[^0-9]*'). A name given tbTolvMaster in one statement of a file counts in the whole file.
#   cmake -DAR_SOURCE_ROOT=<checkout> -P CheckStayKinds.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/src/*.cpp)
# The demo hospital's seeding fills the headers themselves, and the dialect only translates what others send.
list(FILTER files EXCLUDE REGEX "^src/platform/localserver/(demo|dialect)/")
list(SORT files)

include(${CMAKE_CURRENT_LIST_DIR}/StatementAliases.cmake)

set(problems "")
foreach(file ${files})
  file(READ ${AR_SOURCE_ROOT}/${file} text)
  if(text MATCHES "NOT GLOB '\\*\\[\\^0-9\\]\\*'")
    string(APPEND problems "\n  ${file}: the stay's kind by the digits of its number (NOT GLOB '*[^0-9]*')")
  endif()
  aliases_of("[Tt][Bb][Tt]olv[Mm]aster" "${text}" aliases)
  foreach(alias ${aliases})
    if(text MATCHES "[^A-Za-z_0-9]${alias}\\.PatientType")
      string(APPEND problems "\n  ${file}: the stay's kind from its receivable header (${alias}.PatientType)")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "A stay's kind decided other than by its number through staykind:${problems}")
endif()
