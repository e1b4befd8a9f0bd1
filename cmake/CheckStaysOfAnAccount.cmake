# The house test "stays_of_an_account_by_their_lines": the stays an account owes are those its own receivable lines
# are on (receivable::StaysOfAccountSql, AccountOwedSql in platform/receivable/LineAccount.h), never those whose
# record (Patient_Data tbPatient, tbOutPatient), receivable header (Billing tbTolvMaster) or partition rows (Billing
# tbTolvPartition) name the account: a charge slip or a stay given another account, or a share a partition moved,
# leaves an account lines of stays that neither record nor header names, and a stay never partitioned has no
# partition row at all. Fails, naming the file and what it compares, on a window, a procedure of the embedded server or a report
# layout that compares the account of a stay's record or header with the account asked for (a parameter, a slot or a
# value added to the text) or with a receivable line's account, but those AR_KEPT names (paths relative to the
# checkout, separated by commas). A record table a statement names through a placeholder (FROM %3 s, the file holding
# the table's name alone in a text) counts as named. A stay's accounts follow the same rule: a window that places a
# stay's partition rows as its account rows (ledger::PlaceAccountRows) also gives a row to every account that owes
# the stay something by its lines (ledger::AccountRowAmounts), or it names only the accounts the partition names.
#   cmake -DAR_SOURCE_ROOT=<checkout> [-DAR_KEPT=<path,path>] -P CheckStaysOfAnAccount.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" kept "${AR_KEPT}")
file(GLOB_RECURSE files RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/src/*.cpp ${AR_SOURCE_ROOT}/src/*.h
     ${AR_SOURCE_ROOT}/reports/*.rpt ${AR_SOURCE_ROOT}/reports/*.part)
# The demo hospital's seeding picks its own stays to fill, and the dialect only translates what others send.
list(FILTER files EXCLUDE REGEX "^src/platform/localserver/(demo|dialect)/")
list(SORT files)

set(record "([Tt][Bb][Pp]atient|[Tt][Bb][Oo]ut[Pp]atient|[Tt][Bb][Tt]olv[Mm]aster|[Tt][Bb][Tt]olv[Pp]artition)")
set(gap "[ \t\r\n\"]*")
# A value the statement is given: a procedure's parameter, a layout's slot, a T-SQL variable, an argument put in its
# place, or a literal the program adds to the text.
set(given "(\\?|\\{\\?|@|%[0-9]|'?${gap}[)+])")
include(${CMAKE_CURRENT_LIST_DIR}/StatementAliases.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/KeptEntries.cmake)
set(problems "")
kept_start("${kept}")
foreach(file ${files})
  kept_file(${file})
  file(READ ${AR_SOURCE_ROOT}/${file} text)
  if(text MATCHES "PlaceAccountRows\\(" AND NOT text MATCHES "AccountRowAmounts\\(" AND NOT file MATCHES "/LedgerRules\\.")
    string(APPEND problems "\n  ${file}: the stay's accounts by its partition rows (PlaceAccountRows) without "
                           "the accounts that owe it by their lines (AccountRowAmounts)")
  endif()
  if(NOT text MATCHES "${record}")
    continue()
  endif()
  set(what "")
  # The record or header read without a name of its own: FROM tbPatient WHERE [IDNum = ... AND] AccountNum = ?
  string(REGEX MATCH "${record}[ \t\r\n\"]+(WHERE|Where|where)${gap}([A-Za-z_]+ *= *[^ ]+ +(AND|and|And) +)?AccountNum${gap}(=|IN)${gap}${given}"
         bare "${text}")
  if(bare)
    string(APPEND what " ${bare}")
  endif()
  aliases_of("${record}" "${text}" records)
  # A table put in the statement's place by a placeholder, where the file keeps a record table's name alone in a text.
  if(text MATCHES "\"[A-Za-z_]+[.]+${record}\"")
    aliases_of("%[0-9]" "${text}" placed)
    list(APPEND records ${placed})
  endif()
  aliases_of("[Tt][Bb][Tt]olv[Ll]edger" "${text}" ledgers)
  foreach(alias IN LISTS records)
    string(REGEX MATCH "[^A-Za-z_0-9.]${alias}\\.AccountNum${gap}(=|IN)${gap}${given}" given_match "${text}")
    if(given_match)
      string(APPEND what " ${given_match}")
    endif()
    foreach(line IN LISTS ledgers)
      string(REGEX MATCH "[^A-Za-z_0-9.](${line}\\.AccountNum${gap}=${gap}${alias}|${alias}\\.AccountNum${gap}=${gap}${line})\\.AccountNum"
             line_match "${text}")
      if(line_match)
        string(APPEND what " ${line_match}")
      endif()
    endforeach()
  endforeach()
  if(what)
    string(REGEX REPLACE "[\r\n\"]+" " " what "${what}")
    string(APPEND problems "\n  ${file}:${what}")
  endif()
endforeach()
kept_done()

if(problems)
  message(FATAL_ERROR "A reader finds an account's stays by the account of the stay's record, receivable header or "
                      "partition rows instead of the account's own lines (receivable::StaysOfAccountSql, AccountOwedSql in "
                      "platform/receivable/LineAccount.h):${problems}")
endif()
