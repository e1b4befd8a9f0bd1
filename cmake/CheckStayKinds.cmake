# The house test "stay_kinds_by_the_one_rule": a stay is an in-patient's or a visit by its number alone, decided once
# (staykind::IsInPatient and PatientType in platform/receivable/StayKind.h; staykind::PatientTypeSql in the embedded
# server's own statements). Fails, naming the file and what it reads, on a window or a procedure of the embedded
# server that takes a stay's kind from its receivable header (a PatientType read through a name the statement gives
# Billing tbTolvMaster), which an older header lacks or holds otherwise, or that tests the number's digits by itself
# (NOT GLOB '*[^0-9]*'). A name given tbTolvMaster in one statement of a file counts in the whole file. It reads the
# layouts under reports/ (.rpt and .part) alike, which run on the hospital's server too and take a stay's kind from
# {StayKind:<stay number>} (staykind::PatientTypeSql written into the statement): a table's {Location} stands for the
# table its location names, and a table read whole by its location (no command) is read through the table's own name.
# A layout or a source fails too where it calls a function for the kind (Billing.dbo.fnTolvPatientType, which the
# hospital's server ran once per row) or writes the numeric test of a stay number itself. A layout fails too where it
# takes a stay's kind from the table that registered it: a number's bare membership of the in-patient or the visits
# table (IN (SELECT IDNum FROM tbOutPatient), EXISTS (SELECT 1 FROM tbPatient P WHERE P.IDNum = B.IDNum)) used as a
# kind test, or a kind written as a constant of the table it is read from ('I' AS PatientType FROM tbPatient); an
# admission the emergency room registered a visit under too is in both. Stays chosen by what their record holds (a
# discharge date, an account, a patient) are not a kind test. A layout fails too where it reads a table of stays from
# both registers whole (SELECT ... FROM tbPatient UNION [ALL] SELECT ... FROM tbOutPatient, either way round): such a
# number has a row in each, and every line joined to it printed twice; the one table of stays is ({Stays:columns}),
# each number's row from the table its kind names. A union of the two tables' own lines is no such table; stays chosen
# from both registers by what their records hold (IN (SELECT IDNum FROM tbPatient WHERE DcrDate ... UNION SELECT IDNum
# FROM tbOutPatient WHERE DcrDate ...)) fail too: such an admission was chosen by its visit's record, discharged in
# another month. So does a receivable line (Billing tbTolvLedger, which holds both kinds) joined to one register alone
# (JOIN tbOutPatient S ON S.IDNum = L.IDNum), which takes such an admission for a visit: the one table of stays and
# its PatientType choose the kind. A layout fails too where it takes a stay's account from its receivable header (a
# name the statement gives Billing tbTolvMaster, .AccountNum), which a stay not yet given one lacks: the account of a
# stay's bill is {StayAccount:<stay number>} (receivable::StayAccountSql), a receivable line's its own AccountNum.
# AR_KEPT names layouts (paths relative to the checkout, separated by commas) whose header's account is kept.
#   cmake -DAR_SOURCE_ROOT=<checkout> [-DAR_KEPT=<path,path>] -P CheckStayKinds.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" kept "${AR_KEPT}")
include(${CMAKE_CURRENT_LIST_DIR}/KeptEntries.cmake)
kept_unique(${kept})

file(GLOB_RECURSE files RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/src/*.cpp)
# The demo hospital's seeding fills the headers themselves, and the dialect only translates what others send.
list(FILTER files EXCLUDE REGEX "^src/platform/localserver/(demo|dialect)/")
file(GLOB_RECURSE layouts RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/reports/*.rpt ${AR_SOURCE_ROOT}/reports/*.part)
list(APPEND files ${layouts})
list(SORT files)

include(${CMAKE_CURRENT_LIST_DIR}/StatementAliases.cmake)

# A layout's text with each table's {Location} written as the table it names, and a line "<location> <name>" for a
# table read whole, so that the names its statements give a table are found as in a source.
function(layout_statements text out)
  set(result "")
  set(rest "${text}")
  while(TRUE)
    string(FIND "${rest}" "<Table " at)
    if(at LESS 0)
      break()
    endif()
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(APPEND result "${before}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(FIND "${rest}" "</Table>" end)
    string(FIND "${rest}" "/>" closed)
    string(FIND "${rest}" ">" opened)
    if(closed GREATER_EQUAL 0 AND closed LESS opened)
      math(EXPR end "${closed} + 2")
    elseif(end LESS 0)
      string(LENGTH "${rest}" end)
    endif()
    string(SUBSTRING "${rest}" 0 ${end} table)
    string(SUBSTRING "${rest}" ${end} -1 rest)
    set(location "")
    if(table MATCHES "location=\"([^\"]*)\"")
      set(location "${CMAKE_MATCH_1}")
    endif()
    if(table MATCHES "<Command>")
      string(REPLACE "{Location}" "${location}" table "${table}")
    elseif(table MATCHES "name=\"([A-Za-z_][A-Za-z_0-9]*)\"")
      string(APPEND table "\n${location} ${CMAKE_MATCH_1}\n")
    endif()
    string(APPEND result "${table}")
  endwhile()
  string(APPEND result "${rest}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(problems "")
set(kept_used "")
foreach(file ${files})
  file(READ ${AR_SOURCE_ROOT}/${file} text)
  if(file MATCHES "^reports/")
    layout_statements("${text}" text)
    set(registered "[A-Za-z_.]*tb(Out)?Patient")
    if(text MATCHES "IN \\( *SELECT +[A-Za-z_]*[.]?IDNum +FROM +${registered} *\\)")
      string(APPEND problems "\n  ${file}: the stay's kind by the table that registered it (${CMAKE_MATCH_0})")
    endif()
    if(text MATCHES "EXISTS \\( *SELECT +[^ ]+ +FROM +${registered}( +[A-Za-z_]+)? +WHERE +[A-Za-z_]+[.]IDNum *= *[A-Za-z_]+[.]IDNum *\\)")
      string(APPEND problems "\n  ${file}: the stay's kind by the table that registered it (${CMAKE_MATCH_0})")
    endif()
    if(text MATCHES "'[IO]'( +AS +[A-Za-z_]+)? +FROM +${registered}[^A-Za-z_0-9]")
      string(APPEND problems "\n  ${file}: the stay's kind by the table that registered it (${CMAKE_MATCH_0})")
    endif()
    set(whole_columns "SELECT +([^()]|\\([^()]*\\))*FROM +")
    set(union "[ \t\r\n]+UNION( +ALL)?[ \t\r\n]+")
    string(REGEX MATCHALL "FROM +[A-Za-z_.]*tbPatient${union}${whole_columns}[A-Za-z_.]*tbOutPatient *\\)" both "${text}")
    string(REGEX MATCHALL "FROM +[A-Za-z_.]*tbOutPatient${union}${whole_columns}[A-Za-z_.]*tbPatient *\\)" reversed "${text}")
    foreach(found ${both} ${reversed})
      string(REGEX REPLACE "[ \t\r\n]+" " " found "${found}")
      string(APPEND problems "\n  ${file}: a stay in both registers read twice, not through ({Stays:...}) (${found})")
    endforeach()
    # Stays chosen from both registers by what either record holds.
    # (a layout's "&gt;" and "&lt;" would cut what is found at their semicolons)
    string(REPLACE ";" "" plain "${text}")
    set(chosen "( +[A-Za-z_]+)? +WHERE +([^()]|\\([^()]*\\))*")
    string(REGEX MATCHALL "FROM +[A-Za-z_.]*tbPatient${chosen}${union}SELECT +[A-Za-z_.]*IDNum +FROM +[A-Za-z_.]*tbOutPatient( +[A-Za-z_]+)? +WHERE"
           either "${plain}")
    string(REGEX MATCHALL "FROM +[A-Za-z_.]*tbOutPatient${chosen}${union}SELECT +[A-Za-z_.]*IDNum +FROM +[A-Za-z_.]*tbPatient( +[A-Za-z_]+)? +WHERE"
           eitherReversed "${plain}")
    foreach(found ${either} ${eitherReversed})
      string(REGEX REPLACE "[ \t\r\n]+" " " found "${found}")
      string(APPEND problems "\n  ${file}: a stay chosen by either register's record, not through ({Stays:...}) (${found})")
    endforeach()
    # Receivable lines joined to one register alone.
    aliases_of("[Tt][Bb][Tt]olv[Ll]edger" "${text}" ledgers)
    foreach(ledger ${ledgers})
      string(REGEX MATCHALL "[A-Za-z]* *JOIN +[A-Za-z_.]*tb(Out)?Patient +[A-Za-z_]+ +ON +([A-Za-z_]+[.]IDNum *= *${ledger}[.]IDNum|${ledger}[.]IDNum *= *[A-Za-z_]+[.]IDNum)[^A-Za-z_0-9]"
             joined "${text}")
      foreach(found ${joined})
        if(NOT found MATCHES "^(LEFT|RIGHT|FULL|OUTER|CROSS)")
          string(REGEX REPLACE "^[A-Za-z]* *JOIN" "JOIN" found "${found}")
          string(APPEND problems "\n  ${file}: receivable lines joined to one register, its kind by that table (${found})")
        endif()
      endforeach()
    endforeach()
  endif()
  # The kind written out by hand in SQL, or asked of a function once per row: the rule's one SQL is
  # staykind::PatientTypeSql, which a layout reads as {StayKind:<stay number>}. A scalar function in a statement runs
  # row by row on the hospital's server and keeps its plan serial, and the server's ISNUMERIC takes "$5", "-" and "."
  # for numbers, which the rule does not.
  if(NOT file MATCHES "/StayKind[.]cpp$")
    string(REGEX MATCHALL "[A-Za-z_.]*([Ff][Nn][Tt]olv[Pp]atient[Tt]ype|ar_patienttype) *\\([^()]*\\)" called "${text}")
    foreach(found ${called})
      string(APPEND problems "\n  ${file}: the stay's kind by a function called on each row, not through {StayKind:...} (${found})")
    endforeach()
    set(stay_column "[A-Za-z_.@]*([Ii][Dd][Nn][Uu][Mm]|[Ss]tay|[Aa]dmission)[A-Za-z_0-9]*")
    # In a source the SQL function is written in capitals or small letters; IsNumeric is C++ (checked below).
    set(isnumeric "(ISNUMERIC|isnumeric)")
    if(file MATCHES "^reports/")
      set(isnumeric "[Ii][Ss][Nn][Uu][Mm][Ee][Rr][Ii][Cc]")
    endif()
    string(REGEX MATCHALL "${isnumeric} *\\(( *[LlRr][Tt][Rr][Ii][Mm] *\\()* *${stay_column}" numeric "${text}")
    string(REGEX MATCHALL "${stay_column}[) ]* +(NOT +)?LIKE +'[%_]*\\[\\^?0-9[^']*'" digits "${text}")
    foreach(found ${numeric} ${digits})
      string(APPEND problems "\n  ${file}: the stay's kind written out by hand, not through staykind (${found})")
    endforeach()
  endif()
  if(text MATCHES "NOT GLOB '\\*\\[\\^0-9\\]\\*'")
    string(APPEND problems "\n  ${file}: the stay's kind by the digits of its number (NOT GLOB '*[^0-9]*')")
  endif()
  # A stay's kind decided in C++ by itself: its number converted (bool ok; stay.toLongLong(&ok), lang::IsNumeric(stay))
  # or its first character tested (stay.startsWith('P'), stay[0]). The numeric test is narrower than the rule (it
  # refuses 1.5, 1,234 and a number past 19 digits), so such a stay went to the other family's tables. staykind's own
  # files decide it, and ModFunctionsBasic the number's form that the data classes' procedures are chosen by.
  if(file MATCHES "^src/" AND NOT file MATCHES "/StayKind[.]cpp$|^src/core/ModFunctionsBasic[.]cpp$")
    set(stay_number "[A-Za-z_]*([Ss]tay|IDNum|IdNum|idNum|[Aa]dmission)[A-Za-z_0-9]*(\\(\\))?([.]trimmed\\(\\))?")
    string(REGEX MATCHALL "${stay_number}[.]to(U?Int|U?Long|U?LongLong|U?Short|Double|Float)\\(&" converted "${text}")
    string(REGEX MATCHALL "(IsNumeric|CDbl|CLng|Val)\\( *${stay_number}" tested "${text}")
    foreach(found ${converted} ${tested})
      string(APPEND problems "\n  ${file}: the stay's kind by converting its number (${found})")
    endforeach()
    # A pattern of digits alone matched against the number is the same narrower test (the statement load read a stay
    # numbered 12E4 from the visits' tables by it).
    string(REGEX MATCHALL "\"\\^(\\[0-9\\]|\\\\\\\\d)[+*]\\$\"" digits_only "${text}")
    foreach(found ${digits_only})
      string(APPEND problems "\n  ${file}: the stay's kind by a pattern of digits (${found})")
    endforeach()
    string(REGEX MATCHALL "${stay_number}([.]startsWith\\(|[.]at\\(0\\)|\\[0\\]|[.]left\\(1\\)|[.]front\\(\\)|[.]first\\(1\\))"
           first "${text}")
    foreach(found ${first})
      string(APPEND problems "\n  ${file}: the stay's kind by the first character of its number (${found})")
    endforeach()
  endif()
  aliases_of("[Tt][Bb][Tt]olv[Mm]aster" "${text}" aliases)
  foreach(alias ${aliases})
    if(text MATCHES "[^A-Za-z_0-9]${alias}\\.PatientType")
      string(APPEND problems "\n  ${file}: the stay's kind from its receivable header (${alias}.PatientType)")
    endif()
    if(file MATCHES "^reports/" AND text MATCHES "[^A-Za-z_0-9]${alias}[.]AccountNum")
      if(file IN_LIST kept)
        list(APPEND kept_used ${file})
      else()
        string(APPEND problems "\n  ${file}: the stay's account from its receivable header (${alias}.AccountNum)")
      endif()
    endif()
  endforeach()
endforeach()

# An entry of AR_KEPT that exempts nothing (the layout was mended, moved or removed) fails, so that the list prunes
# itself and a layout mended once is checked again from then on.
set(dead "")
foreach(entry IN LISTS kept)
  if(NOT entry IN_LIST kept_used)
    string(APPEND dead "\n  ${entry}")
  endif()
endforeach()
if(dead)
  message(FATAL_ERROR "An entry of the check's exemption list (AR_KEPT) exempts nothing: the check finds nothing "
                      "in it, or reads no such file. Remove it from the list:${dead}")
endif()

if(problems)
  message(FATAL_ERROR "A stay's kind decided other than by its number through staykind (in a layout, "
          "{StayKind:<stay number>}):${problems}")
endif()
