# The house test "stay_patients_by_the_one_definition": the patient of a stay (its hospital number, name and address)
# is read through one definition, platform/receivable/StayPatient.h (receivable::StayHospNumSql, StaysWithPatientsSql,
# PatientJoinSql, PatientNameSql, PatientAddressSql). A stay registered with its opening balance has a receivable
# header and no admission or visit record, and its address is in the second master record: an aging that took the
# number from the stay's record and the address from the first printed such a stay as "," with no address. Fails,
# naming the file and what it reads, on a procedure of the embedded server outside the owner that reads a person's name
# or address from the master records (Patient_Data tbMaster or tbMaster2 with LastName, FirstName, Housestreet,
# Barangay, Address1 or Address2) in a source that reads stays (their records, receivable headers, ledger or bill
# lines, the aged balances or a table of stays). A procedure that reads or writes the person a call names by his
# hospital number reads no stay, and passes.
# AR_KEPT names sources (paths relative to the checkout, separated by commas) not yet brought to the one definition;
# an entry the check finds nothing in fails it.
#   cmake -DAR_SOURCE_ROOT=<checkout> [-DAR_KEPT=<path,path>] -P CheckStayPatients.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" kept "${AR_KEPT}")

file(GLOB_RECURSE files RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/src/platform/localserver/procedures/*.cpp)
list(SORT files)

set(owner "src/platform/receivable/StayPatient.cpp")
include(${CMAKE_CURRENT_LIST_DIR}/KeptEntries.cmake)
set(problems "")
kept_start("${kept}")
foreach(file IN LISTS files)
  kept_file(${file})
  if(file STREQUAL owner)
    continue()
  endif()
  file(READ ${AR_SOURCE_ROOT}/${file} text)
  string(REGEX MATCHALL "Patient_Data\\.(dbo\\.)?tbMaster2?[ )\"]" masters "${text}")
  if(NOT masters)
    continue()
  endif()
  string(REGEX MATCHALL "[A-Za-z_0-9]+\\.(LastName|FirstName|Housestreet|Barangay|Address1|Address2)|[^A-Za-z_0-9.](LastName|FirstName|Housestreet|Barangay|Address1|Address2)[^A-Za-z_0-9]"
         columns "${text}")
  if(NOT columns)
    continue()
  endif()
  string(REGEX MATCHALL "tbPatient[^A-Za-z_0-9]|tbOutPatient[^A-Za-z_0-9]|tbTolvMaster[^A-Za-z_0-9]|tbTolvLedger|tbBillDailyBill|tbBillOPDailyOut|StaysSql|AgedBalancesSelect"
         stays "${text}")
  if(NOT stays)
    continue()
  endif()
  list(GET masters 0 master)
  list(GET columns 0 column)
  list(GET stays 0 stay)
  string(REGEX REPLACE "[^A-Za-z_0-9.]" "" master "${master}")
  string(REGEX REPLACE "[^A-Za-z_0-9.]" "" column "${column}")
  string(REGEX REPLACE "[^A-Za-z_0-9.]" "" stay "${stay}")
  string(APPEND problems "\n  ${file}: the patient's ${column} from ${master} beside ${stay}")
endforeach()
kept_done()

if(problems)
  message(FATAL_ERROR "A statement joins a stay to its patient's name or address its own way instead of through the one "
                      "definition of a stay's patient (platform/receivable/StayPatient.h):${problems}")
endif()
message(STATUS "Every procedure names a stay's patient through the one definition.")
