# The house test "receipts_hold_money_by_the_rule": whether an official receipt still holds money (it was not
# cancelled) is decided by one rule, documents::ReceiptHoldsMoneySql (platform/documents/CashierDocuments.h), and every
# statement and layout that reads the receipts applies it, so that no search offers, no save spends and no list
# counts a cancelled receipt. It reads:
#  - every layout under reports/ (.rpt and .part), table by table: a <Table> whose location or command names a
#    receipt table (tbCashORMaster, tbCashLumpSum) carries the slot {ReceiptHoldsMoney:...};
#  - every source under src/, statement by statement (the text between two semicolons): one that reads a receipt
#    table (FROM or JOIN it) calls documents::ReceiptHoldsMoneySql.
# What a receipt paid out is one rule too, documents::ReceiptPaidOutSql: of the lines posted under a receipt's number,
# a discount, tax withheld or the account's side of a line is no money of the receipt. It reads:
#  - every layout table that reads the receipts (names a receipt table or carries {ReceiptHoldsMoney:...}) and the
#    bill or receivable lines (tbBillDailyBill, tbBillOPDailyOut, tbTolvLedger): it carries {ReceiptPaidOut:...};
#  - every statement under src/ that reads those lines and either names the receipts or sums the lines of a
#    receipt's number ("sum(" and "RefNum ="): it calls documents::ReceiptPaidOutSql.
# A list of payments counts only money paid, one rule too, documents::PaidInMoneySql: no discount (a discount
# type's code, its doctors' shares), no tax withheld and no account's side of a line. It reads every layout table
# that takes lines by the kinds an account pays with ('PAYMENT', 'FEEPAYMENT', or IN {PaidKinds}): it carries
# {PaidInMoney:...}, or reads the receipts' own lines alone (names a receipt table) through {ReceiptPaidOut:...};
# and every statement under src/ that names those kinds ('PAYMENT', 'FEEPAYMENT'): it calls
# documents::PaidInMoneySql.
# A collection list counts money received by the same rule: in a layout named for collections (its <Report name>
# holds "Collection"), a table that takes the lines that lower what is owed ({LedgerCredit:...}, {LedgerLowers:...})
# carries {PaidInMoney:...}, since a discount, a package deal's income line or a move to the doctors' fees lowers
# what is owed with no money received.
# A period's list reads a receipt as it stood at the period's end, so that printing it again prints the same: in a
# layout whose parameters (its own or those of a part it includes) name the end of a period or a day (EndDate,
# ReportDate), every {ReceiptHoldsMoney:...} names that day ({ReceiptHoldsMoney:R.RefNum,EndDate}), a receipt
# cancelled after it still standing in it; and every {PaidInMoney:...} names it too ({PaidInMoney:L.,EndDate}), so
# that a payment from a receipt cancelled in the period (its allocation, the adjustment taking it back) counts
# nothing and one cancelled after it still counts.
# A table or statement that reads no receipt's money (a date, whether a number is taken) says so where it stands:
# "no receipt's money: <why>" in a comment inside it (a comment without a semicolon, which would end the
# statement). Fails naming each file and what it reads.
#   cmake -DAR_SOURCE_ROOT=<checkout> -P CheckReceiptStanding.cmake
cmake_minimum_required(VERSION 3.25)

set(receipt_tables "[Tt][Bb][Cc][Aa][Ss][Hh]([Oo][Rr][Mm][Aa][Ss][Tt][Ee][Rr]|[Ll][Uu][Mm][Pp][Ss][Uu][Mm])")
set(reads "([Ff][Rr][Oo][Mm]|[Jj][Oo][Ii][Nn])[ \t\n]+[A-Za-z_]*[.]*[A-Za-z_]*[.]*${receipt_tables}([^A-Za-z_]|$)")
set(exempt "no receipt's money:")
set(line_tables "[Tt][Bb]([Bb][Ii][Ll][Ll][Dd][Aa][Ii][Ll][Yy][Bb][Ii][Ll][Ll]|[Bb][Ii][Ll][Ll][Oo][Pp][Dd][Aa][Ii][Ll][Yy][Oo][Uu][Tt]|[Tt][Oo][Ll][Vv][Ll][Ee][Dd][Gg][Ee][Rr])")
set(lines_read "([Ff][Rr][Oo][Mm]|[Jj][Oo][Ii][Nn])[ \t\n(]+[A-Za-z_]*[.]*[A-Za-z_]*[.]*${line_tables}([^A-Za-z_]|$)")
set(payment_kinds "'([Ff][Ee][Ee])?[Pp][Aa][Yy][Mm][Ee][Nn][Tt]'|[Ii][Nn][ \t]*{PaidKinds}")
set(sums_a_receipt "[Ss][Uu][Mm][ \t]*<open>|[Ss][Uu][Mm][ \t]*[(]")
set(by_receipt "[Rr][Ee][Ff][Nn][Uu][Mm][ \t]*=")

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

# The first line of a piece that matches `pattern` (by default one that names a receipt table), for the message.
function(naming_line piece out)
  set(pattern "${receipt_tables}")
  if(ARGC GREATER 2)
    set(pattern "${ARGV2}")
  endif()
  string(REPLACE "\n" ";" lines "${piece}")
  foreach(line IN LISTS lines)
    if(line MATCHES "${pattern}")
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
set(paid_problems "")
set(as_of_problems "")
set(payment_problems "")
set(collection_problems "")
set(collection_layout "<Report[ \t]+name=\"[^\"]*[Cc][Oo][Ll][Ll][Ee][Cc][Tt][Ii][Oo][Nn]")
set(credits_read "{Ledger(Credit|Lowers):")
set(period_end "<Parameter[ \t]+name=\"(EndDate|ReportDate)\"")

file(GLOB_RECURSE layouts RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/reports/*.rpt ${AR_SOURCE_ROOT}/reports/*.part)
list(SORT layouts)
foreach(file ${layouts})
  file(READ ${AR_SOURCE_ROOT}/${file} text)
  if(NOT text MATCHES "${receipt_tables}" AND NOT text MATCHES "{ReceiptHoldsMoney:"
     AND NOT text MATCHES "${payment_kinds}" AND NOT text MATCHES "${credits_read}")
    continue()
  endif()
  set(of_collections FALSE)
  if(text MATCHES "${collection_layout}")
    set(of_collections TRUE)
  endif()
  set(parameters "${text}")
  string(REGEX MATCHALL "<Include[ \t]+file=\"[^\"]+\"" includes "${text}")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^.*file=\"([^\"]+)\"$" "\\1" part "${include}")
    get_filename_component(folder ${AR_SOURCE_ROOT}/${file} DIRECTORY)
    if(EXISTS ${folder}/${part})
      file(READ ${folder}/${part} included)
      string(APPEND parameters "${included}")
    endif()
  endforeach()
  set(of_a_period FALSE)
  if(parameters MATCHES "${period_end}")
    set(of_a_period TRUE)
  endif()
  pieces_of("${text}" "</Table>" chunks)
  foreach(chunk IN LISTS chunks)
    string(FIND "${chunk}" "<Table " at REVERSE)
    if(at LESS 0)
      continue()
    endif()
    string(SUBSTRING "${chunk}" ${at} -1 table)
    if(table MATCHES "${exempt}")
      continue()
    endif()
    if(table MATCHES "${receipt_tables}" AND NOT table MATCHES "{ReceiptHoldsMoney:")
      naming_line("${table}" line)
      string(APPEND problems "\n  ${file}: ${line}")
    endif()
    if((table MATCHES "${receipt_tables}" OR table MATCHES "{ReceiptHoldsMoney:") AND table MATCHES "${lines_read}"
       AND NOT table MATCHES "{ReceiptPaidOut:")
      naming_line("${table}" line "${line_tables}")
      string(APPEND paid_problems "\n  ${file}: ${line}")
    endif()
    # "NOT IN {PaidKinds}" takes every other line: no payment.
    string(REGEX REPLACE "[Nn][Oo][Tt][ \t]+[Ii][Nn][ \t]*{PaidKinds}" "" payments_read "${table}")
    if(payments_read MATCHES "${payment_kinds}" AND NOT table MATCHES "{PaidInMoney:"
       AND NOT (table MATCHES "{ReceiptPaidOut:" AND table MATCHES "${receipt_tables}"))
      naming_line("${payments_read}" line "${payment_kinds}")
      string(APPEND payment_problems "\n  ${file}: ${line}")
    endif()
    if(of_collections AND table MATCHES "${credits_read}" AND NOT table MATCHES "{PaidInMoney:")
      naming_line("${table}" line "${credits_read}")
      string(APPEND collection_problems "\n  ${file}: ${line}")
    endif()
    if(of_a_period AND table MATCHES "{(ReceiptHoldsMoney|PaidInMoney):[^,}]*}")
      naming_line("${table}" line "{(ReceiptHoldsMoney|PaidInMoney):[^,}]*}")
      string(APPEND as_of_problems "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/src/*.cpp ${AR_SOURCE_ROOT}/src/*.h)
list(SORT sources)
foreach(file ${sources})
  file(READ ${AR_SOURCE_ROOT}/${file} text)
  if(NOT text MATCHES "${receipt_tables}" AND NOT text MATCHES "${lines_read}")
    continue()
  endif()
  pieces_of("${text}" "<semicolon>" statements)
  foreach(statement IN LISTS statements)
    if(statement MATCHES "${exempt}")
      continue()
    endif()
    # (ReceiptStatusColumnSql: the same rule, as the status column of a receipt's look-up)
    if(statement MATCHES "${reads}" AND NOT statement MATCHES "ReceiptHoldsMoneySql|ReceiptStatusColumnSql")
      naming_line("${statement}" line)
      string(APPEND problems "\n  ${file}: ${line}")
    endif()
    if(statement MATCHES "'([Ff][Ee][Ee])?[Pp][Aa][Yy][Mm][Ee][Nn][Tt]'" AND NOT statement MATCHES "PaidInMoneySql")
      naming_line("${statement}" line "'([Ff][Ee][Ee])?[Pp][Aa][Yy][Mm][Ee][Nn][Tt]'")
      string(APPEND payment_problems "\n  ${file}: ${line}")
    endif()
    if(statement MATCHES "${lines_read}" AND NOT statement MATCHES "ReceiptPaidOutSql"
       AND (statement MATCHES "${receipt_tables}|ReceiptHoldsMoneySql|ReceiptStatusColumnSql"
            OR (statement MATCHES "${sums_a_receipt}" AND statement MATCHES "${by_receipt}")))
      naming_line("${statement}" line "${line_tables}")
      string(APPEND paid_problems "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()

set(message "")
if(problems)
  string(APPEND message "A statement or layout reads the receipts without the rule that a cancelled receipt holds no "
         "money (documents::ReceiptHoldsMoneySql in platform/documents/CashierDocuments.h; "
         "{ReceiptHoldsMoney:R.RefNum} in a layout):${problems}\n")
endif()
if(paid_problems)
  string(APPEND message "A statement or layout counts the lines of a receipt without the rule of what the receipt "
         "paid out, a discount or tax withheld being none of its money (documents::ReceiptPaidOutSql; "
         "{ReceiptPaidOut:B.} in a layout):${paid_problems}")
endif()
if(as_of_problems)
  string(APPEND message "\nA period's layout reads a receipt as it stands now, not as it stood at the period's end "
         "({ReceiptHoldsMoney:R.RefNum,EndDate}, {PaidInMoney:L.,EndDate}):${as_of_problems}")
endif()
if(payment_problems)
  string(APPEND message "\nA list of payments counts lines that are no money paid, a discount or tax withheld "
         "(documents::PaidInMoneySql; {PaidInMoney:L.} in a layout):${payment_problems}")
endif()
if(collection_problems)
  string(APPEND message "\nA collection list counts as collected the lines that lower what is owed with no money "
         "received, a discount, a package deal's income or a move to the doctors' fees ({PaidInMoney:L.}):"
         "${collection_problems}")
endif()
if(message)
  message(FATAL_ERROR "${message}")
endif()
