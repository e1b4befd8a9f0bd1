# The house test "accounts_owe_by_their_lines": what an account owes of a stay is what its own receivable lines add up
# to (receivable::AccountOwedSql, AccountBalancesOf in platform/receivable/LineAccount.h), never a share its partition
# stored. Fails, naming the file, on a procedure of the embedded server (C++ or T-SQL) or a report layout that reads the partition
# (Billing..tbTolvPartition) together with a share's amount (Amount, HospBill or ProfFee), but those AR_KEPT names
# (paths relative to the checkout, separated by commas: the partition's own writers and readers, and the reports
# that print the partition as it was given).
#   cmake -DAR_SOURCE_ROOT=<checkout> [-DAR_KEPT=<path,path>] -P CheckShareReaders.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" kept "${AR_KEPT}")
file(GLOB_RECURSE files RELATIVE ${AR_SOURCE_ROOT}
     ${AR_SOURCE_ROOT}/src/platform/localserver/procedures/*.cpp ${AR_SOURCE_ROOT}/src/platform/localserver/procedures/*.h
     ${AR_SOURCE_ROOT}/sql/procedures/*.sql ${AR_SOURCE_ROOT}/reports/*.rpt ${AR_SOURCE_ROOT}/reports/*.part)
list(SORT files)

include(${CMAKE_CURRENT_LIST_DIR}/KeptEntries.cmake)
set(problems "")
kept_start("${kept}")
foreach(file ${files})
  kept_file(${file})
  file(READ ${AR_SOURCE_ROOT}/${file} text)
  if(text MATCHES "tbTolvPartition([^P]|$)" AND text MATCHES "[A-Za-z]+\\.(Amount|HospBill|ProfFee)[^A-Za-z]")
    string(APPEND problems "\n  ${file}")
  endif()
endforeach()
kept_done()

if(problems)
  message(FATAL_ERROR "A reader takes what an account owes from the shares its partition stored instead of the "
                      "account's own lines (receivable::AccountOwedSql, AccountBalancesOf in "
                      "platform/receivable/LineAccount.h):${problems}")
endif()
