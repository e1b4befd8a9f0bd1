# The house test "doctors_fees_through_the_definition": every doctors' layout (one that reads the doctors' fee lines,
# Billing..tbBillDoctorsFee) reads the rate withheld from a fee, its tax, its card's or check's charge and what the
# doctor is paid through the report engine's slots {FeeRate:}, {FeeTax:}, {FeeCharge:} and {FeeNet:}, the one
# definition of platform/fees: the tax rounded once to the cent, the net the fee less the rounded tax and charge, the
# rate the one fixed on a disbursed fee. Fails, naming the file and what it does, on a layout that names a rate column
# itself (the build file's WithholdingTax, a fee's WTaxRate) or multiplies or divides an amount or a rate itself.
# A doctors' layout that reads a posting's record (Billing..tbTolvDisbPosting) reads that posting's lines by its
# key ({PostedBy:h.,f.}), and one that takes the record by the window's period ({?StartDate} to {?EndDate}) takes the
# posting of exactly that period, its start on {?StartDate} and its end on {?EndDate}: two postings that end on one day
# share a document number and an end, never a start. A consolidation by remittance day ({?RemittanceDate}) takes every
# posting remitted that day. Fails, naming the file, on a layout that does otherwise.
# Whether and when a fee was disbursed is read through the slots of the one definition ({DisbursedBy:f.,EndDate},
# {DisbursedIn:f.,Year,Quarter}, {Disbursed:f.}): the moment is the posting's, whatever its kind. Fails, naming the
# file, on a layout that reads a fee's disbursement mark or a posting's date itself (DisbDocNumber, DisbPosting,
# PostingDate, DatePosted), or that lets a parameter's value print a fee whatever its disbursement (a report kind
# compared and OR-ed with the disbursement's condition, so that one kind prints every fee of the period). A doctors'
# layout finds an account's fees by the account's own fee lines in the receivable as of the period's end
# ({LedgerAsOf:EndDate}) and prints the account's part of each ({FeePart:f.,S.}): a stay's record names one account
# where a partition or a moved charge slip leaves the fees with several. Fails, naming the file, on one that chooses
# the stays by the account of their record, today's or that of a day ({Stays:...AccountNum},
# {StaysAsOf:...AccountNum}, {StayAccount:...}, {StayAccountAsOf:...}).
# What the program knows of a disbursed fee line (its posting, rate withheld and bank file: Billing..tbTolvFeeLine)
# is read through those slots alone: fails, naming the file, on a layout that names that table or a fee's bank file
# itself.
#   cmake -DAR_SOURCE_ROOT=<checkout> -P CheckDoctorsFees.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/CaseBlind.cmake)

ar_case_blind("tbBillDoctorsFee" fee_table)
ar_case_blind("WithholdingTax" build_file_rate)
ar_case_blind("WTaxRate" fixed_rate)
ar_case_blind("Amount" amount)
ar_case_blind("AccountNum" account_column)
ar_case_blind("Rate" rate)
ar_case_blind("tbTolvDisbPosting" header_table)
ar_case_blind("DisbDocNumber|DisbPosting|PostingDate|DatePosted" disbursement_column)
set(disbursement_read "(^|[^A-Za-z_])(${disbursement_column})")
set(records_accounts "[{](Stays|StaysAsOf):[^}]*${account_column}|[{]StayAccount(AsOf|AsOfYear)?:")
set(kind_skips "[{][?][A-Za-z_]+[}] *(=|&lt;&gt;|<>) *'[^']*' +OR +(NOT +)?[{]Disbursed")
ar_case_blind("tbTolvFeeLine" facts_table)
ar_case_blind("BankFile" bank_file)
set(period_end "[{][?]EndDate[}]")
set(remittance_day "[{][?]RemittanceDate[}]")
set(own_start "StartDate &gt;= [{][?]StartDate[}] AND [A-Za-z_]*[.]?StartDate &lt; DATEADD[(]day, 1, [{][?]StartDate[}][)]")
set(rate_read "${build_file_rate}|${fixed_rate}")
set(own_formula "(${amount}|${rate})[ )]*[*/]|[*/][ (]*[A-Za-z_.]*(${amount}|${rate})")

# Adds to `problems`, for each line of the layout `file` that matches `regex`, the layout, `message` and what of the
# line `shown` matches (its first character dropped when that is none of a name's, a slot's or a call's).
function(ar_refuse_lines file regex shown message)
  file(STRINGS ${AR_SOURCE_ROOT}/${file} lines REGEX "${regex}")
  foreach(line ${lines})
    string(REGEX MATCH "${shown}" what "${line}")
    string(REGEX REPLACE "^[^A-Za-z_{(]" "" what "${what}")
    string(APPEND problems "\n  ${file}: ${message}: ${what}")
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE layouts RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/reports/*.rpt ${AR_SOURCE_ROOT}/reports/*.part)
list(SORT layouts)

set(problems "")
foreach(file ${layouts})
  file(STRINGS ${AR_SOURCE_ROOT}/${file} reads REGEX "${fee_table}")
  if(NOT reads)
    continue()
  endif()
  ar_refuse_lines(${file} "${rate_read}" "[^ ]*(${rate_read})[^ ]*" "reads the rate itself")
  ar_refuse_lines(${file} "${own_formula}" "[^ ]*[ ]*(${own_formula})[ ]*[^ ]*"
                  "works the tax, charge or net out itself")
  ar_refuse_lines(${file} "${facts_table}|${bank_file}" "[^ ]*(${facts_table}|${bank_file})[^ ]*"
                  "reads a fee line's facts itself")
  file(STRINGS ${AR_SOURCE_ROOT}/${file} lines REGEX "${header_table}")
  foreach(line ${lines})
    if(NOT line MATCHES "[{]PostedBy:")
      string(APPEND problems "\n  ${file}: reads a posting's lines otherwise than by its key")
    endif()
    if(line MATCHES "${period_end}" AND NOT line MATCHES "${remittance_day}" AND NOT line MATCHES "${own_start}")
      string(APPEND problems "\n  ${file}: takes every posting of its period's end days, not the posting of the period")
    endif()
  endforeach()
  ar_refuse_lines(${file} "${disbursement_read}" "${disbursement_read}[A-Za-z_]*" "reads a fee's disbursement itself")
  ar_refuse_lines(${file} "${kind_skips}" "${kind_skips}" "prints a fee whatever its disbursement for one value")
  ar_refuse_lines(${file} "${records_accounts}" "(${records_accounts})[^}]*" "chooses its stays by their record's account")
endforeach()

if(problems)
  message(FATAL_ERROR "A doctors' layout reads a fee's rate, tax, charge or net where the one definition belongs "
                      "({FeeRate:f.,d.}, {FeeTax:f.,d.}, {FeeCharge:f.}, {FeeNet:f.,d.}; platform/fees), or a "
                      "posting's lines otherwise than by the posting ({PostedBy:h.,f.}, of exactly its period), or a "
                      "fee's disbursement otherwise than by its slots ({DisbursedBy:}, {DisbursedIn:}, {Disbursed:}), or "
                      "an account's fees by its stays' record rather than its own fee lines ({LedgerAsOf:EndDate}, "
                      "{FeePart:f.,S.}), or "
                      "a fee line's facts otherwise than through those slots:"
                      "${problems}")
endif()
