# Checks that transactions are begun and ended in one place: a call of BeginTrans, CommitTrans or
# RollbackTrans appears nowhere under the source root but core/Session.cpp. Script mode:
#   cmake -DAR_SOURCE_ROOT=<src> -P CheckTransactions.cmake
# A save of several statements runs through session::SaveInTransaction, a step that must hold its rows
# through session::InTransaction; both roll back on the first failure and join a save already open, which a
# window's own BeginTrans does not.
cmake_minimum_required(VERSION 3.25)

# The one exception: the patient-search component lies below core and cannot reach the session, yet its
# patient update writes the master's three tables on its own connection and must keep them together.
set(allowed "core/Session.cpp" "platform/components/PatientSearch.cpp")

file(GLOB_RECURSE sources RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/*.cpp ${AR_SOURCE_ROOT}/*.h)
list(SORT sources)
set(found "")
foreach(source ${sources})
  if(source IN_LIST allowed)
    continue()
  endif()
  file(STRINGS ${AR_SOURCE_ROOT}/${source} lines)
  foreach(line IN LISTS lines)
    # A call on a connection (`.` or `->`); the declarations and comments that name them are not calls.
    if(line MATCHES "(\\.|->)[ \t]*(BeginTrans|CommitTrans|RollbackTrans)[ \t]*\\(")
      string(APPEND found "\n  ${source} calls ${CMAKE_MATCH_2}")
      break()
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Transactions begun or ended outside core/Session.cpp:${found}\n"
                      "Run the statements through session::SaveInTransaction or session::InTransaction "
                      "(core/Session.h).")
endif()
