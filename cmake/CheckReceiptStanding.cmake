# The house test "receipts_hold_money_by_the_rule": whether an official receipt still holds money (it was not
# cancelled) is decided by one rule, documents::ReceiptHoldsMoneySql (platform/documents/CashierDocuments.h), and every
# statement and layout that reads the receipts applies it, so that no search offers, no save spends and no list
# counts a cancelled receipt. It reads:
#  - every layout under reports/ (.rpt and .part), table by table: a <Table> whose location or command names a
#    receipt table (tbCashORMaster, tbCashLumpSum) carries the slot {ReceiptHoldsMoney:...};
#  - every source under src/, statement by statement (the text between two semicolons): one that reads a receipt
#    table (FROM or JOIN it) calls documents::ReceiptHoldsMoneySql.
# A table or statement that reads no receipt's money (a date, whether a number is taken) says so where it stands:
# "no receipt's money: <why>" in a comment inside it (a comment without a semicolon, which would end the
# statement). Fails naming each file and what it reads.
#   cmake -DAR_SOURCE_ROOT=<checkout> -P CheckReceiptStanding.cmake
cmake_minimum_required(VERSION 3.25)

set(receipt_tables "[Tt][Bb][Cc][Aa][Ss][Hh]([Oo][Rr][Mm][Aa][Ss][Tt][Ee][Rr]|[Ll][Uu][Mm][Pp][Ss][Uu][Mm])")
set(reads "([Ff][Rr][Oo][Mm]|[Jj][Oo][Ii][Nn])[ \t\n]+[A-Za-z_]*[.]*[A-Za-z_]*[.]*${receipt_tables}([^A-Za-z_]|$)")
set(exempt "no receipt's money:")

# The text with the characters that CMake's lists treat as their own (";" and brackets) put aside, then cut into
# a list at `separator`.
function(pieces_of text separator out)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REPLACE "\\" "<backslash>" text "${text}")
  string(REPLACE "${separator}" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The first line of a piece that names a receipt table, for the message.
function(naming_line piece out)
  string(REPLACE "\n" ";" lines "${piece}")
  foreach(line IN LISTS lines)
    if(line MATCHES "${receipt_tables}")
      string(STRIP "${line}" line)
      string(REPLACE "<semicolon>" ";" line "${line}")
      string(REPLACE "<open>" "[" line "${line}")
      string(REPLACE "<close>" "]" line "${line}")
      string(REPLACE "<backslash>" "\\" line "${line}")
      set(${out} "${line}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(problems "")

file(GLOB_RECURSE layouts RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/reports/*.rpt ${AR_SOURCE_ROOT}/reports/*.part)
list(SORT layouts)
foreach(file ${layouts})
  file(READ ${AR_SOURCE_ROOT}/${file} text)
  if(NOT text MATCHES "${receipt_tables}")
    continue()
  endif()
  pieces_of("${text}" "</Table>" chunks)
  foreach(chunk IN LISTS chunks)
    string(FIND "${chunk}" "<Table " at REVERSE)
    if(at LESS 0)
      continue()
    endif()
    string(SUBSTRING "${chunk}" ${at} -1 table)
    if(NOT table MATCHES "${receipt_tables}" OR table MATCHES "{ReceiptHoldsMoney:" OR table MATCHES "${exempt}")
      continue()
    endif()
    naming_line("${table}" line)
    string(APPEND problems "\n  ${file}: ${line}")
  endforeach()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/src/*.cpp ${AR_SOURCE_ROOT}/src/*.h)
list(SORT sources)
foreach(file ${sources})
  file(READ ${AR_SOURCE_ROOT}/${file} text)
  if(NOT text MATCHES "${receipt_tables}")
    continue()
  endif()
  pieces_of("${text}" "<semicolon>" statements)
  foreach(statement IN LISTS statements)
    if(NOT statement MATCHES "${reads}" OR statement MATCHES "ReceiptHoldsMoneySql" OR statement MATCHES "${exempt}")
      continue()
    endif()
    naming_line("${statement}" line)
    string(APPEND problems "\n  ${file}: ${line}")
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "A statement or layout reads the receipts without the rule that a cancelled receipt holds no "
                      "money (documents::ReceiptHoldsMoneySql in platform/documents/CashierDocuments.h; "
                      "{ReceiptHoldsMoney:R.RefNum} in a layout):${problems}")
endif()
