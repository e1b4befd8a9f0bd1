# Libraries depend one way: platform below core, core below the look-ups, the look-ups below every
# later subsystem. Two checks keep it so:
#  - at configure time, the link dependencies of the program's libraries (the targets defined under
#    src/) must have no cycle, or configuring fails;
#  - the test "library_layers" reads every source under src/ and fails on an #include of a folder
#    whose library the including library does not depend on (a lower folder including a higher one).
# Both read the same map, written to the build folder at configure time, so that a new library or
# dependency needs no edit here. So does the test "openers_registry" (CheckOpeners.cmake): a higher
# library's windows open by name through core/Openers.h, and the program links and registers every
# library that registers windows.

set(AR_LAYERS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
set(AR_CONFINED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckConfined.cmake)

# Every target defined in `dir` and its sub-folders.
function(_ar_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    _ar_targets_below(${child} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Writes the map of the program's targets (folder under src/, direct dependencies among them) to
# `file`, in the form CheckLayers.cmake reads.
function(_ar_write_layer_map file)
  _ar_targets_below(${PROJECT_SOURCE_DIR}/src all)
  set(targets "")
  foreach(t ${all})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE")
      list(APPEND targets ${t})
    endif()
  endforeach()
  set(text "set(AR_TARGETS ${targets})\n")
  foreach(t ${targets})
    get_target_property(dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${dir})
    get_target_property(links ${t} LINK_LIBRARIES)
    set(deps "")
    foreach(l ${links})
      if(l IN_LIST targets)
        list(APPEND deps ${l})
      endif()
    endforeach()
    string(APPEND text "set(AR_FOLDER_${t} \"${folder}\")\nset(AR_DEPS_${t} ${deps})\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# A house test that words matching `pattern` appear only in the sources under src/ whose relative path matches
# `allowed` (CheckConfined.cmake), and the check itself on tests/support/layers/<CASE>/src, a tree with one
# offender: the test <name>_<what> passes when it names the offender (PASS) and no allowed file (FAIL).
function(_ar_confined_test name pattern allowed)
  cmake_parse_arguments(A "" "HINT;PASS;FAIL" "CASE" ${ARGN})
  list(GET A_CASE 0 case)
  list(GET A_CASE 1 what)
  set(args -DAR_PATTERN=${pattern} -DAR_ALLOWED=${allowed} -DAR_HINT=${A_HINT} -P ${AR_CONFINED_SCRIPT})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DAR_SOURCE_ROOT=${PROJECT_SOURCE_DIR}/src ${args})
  add_test(NAME ${name}_${what}
           COMMAND ${CMAKE_COMMAND} -DAR_SOURCE_ROOT=${PROJECT_SOURCE_DIR}/tests/support/layers/${case}/src ${args})
  set_tests_properties(${name}_${what} PROPERTIES PASS_REGULAR_EXPRESSION "${A_PASS}"
                                                  FAIL_REGULAR_EXPRESSION "${A_FAIL}")
endfunction()

function(ar_check_layers)
  set(map ${PROJECT_BINARY_DIR}/LibraryLayers.cmake)
  _ar_write_layer_map(${map})
  execute_process(COMMAND ${CMAKE_COMMAND} -DAR_LAYER_MAP=${map} -DAR_LINKS_ONLY=ON -P ${AR_LAYERS_SCRIPT}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    message(FATAL_ERROR "${out}")
  endif()
  if(AR_BUILD_TESTS)
    add_test(NAME library_layers
             COMMAND ${CMAKE_COMMAND} -DAR_LAYER_MAP=${map} -DAR_SOURCE_ROOT=${PROJECT_SOURCE_DIR}/src
                     -P ${AR_LAYERS_SCRIPT})
    # The check itself: a map with a cycle, and a tree whose lower folder includes a higher one.
    set(cases ${PROJECT_SOURCE_DIR}/tests/support/layers)
    add_test(NAME library_layers_refuses_a_cycle
             COMMAND ${CMAKE_COMMAND} -DAR_LAYER_MAP=${cases}/cycle.cmake -DAR_LINKS_ONLY=ON -P ${AR_LAYERS_SCRIPT})
    add_test(NAME library_layers_refuses_an_upward_include
             COMMAND ${CMAKE_COMMAND} -DAR_LAYER_MAP=${cases}/upward.cmake -DAR_SOURCE_ROOT=${cases}/src
                     -P ${AR_LAYERS_SCRIPT})
    # The names only core may use. The logged-in user is read through session::User() (core/Session.h), which
    # raises the data-access error when nobody is logged in; a window that names ModTOLV::CurrentUser reads it
    # unchecked.
    _ar_confined_test(core_only_names "ModTOLV::CurrentUser([^A-Za-z0-9_]|$)" "^core/"
      HINT "Read the logged-in user through session::User() (core/Session.h)."
      CASE coreonly refuses_a_window_naming_them
      PASS "ledger/Ledger.cpp uses ModTOLV::CurrentUser" FAIL "Fine.cpp|core/Session.cpp")
    # Which backend answers and how it locks is the database seam's business (db::Connection::LockForUpdate).
    _ar_confined_test(backend_stays_behind_the_seam "TABLOCKX|HOLDLOCK|kLocalServerName|[(]local[)]" "^platform/"
      HINT "Lock a counter or table through db::Connection::LockForUpdate or session::DrawNumber."
      CASE seam refuses_a_window_asking
      PASS "rentals/Counter.cpp uses kLocalServerName" FAIL "platform/db/Connection.cpp")
    # Transactions begin and end in core/Session.cpp only: a save of several statements runs through
    # session::SaveInTransaction, a step that must hold its rows through session::InTransaction; both roll back
    # on the first failure and join a save already open, which a window's own BeginTrans does not. The one
    # exception is the patient-search component: it lies below core and cannot reach the session, yet its patient
    # update writes the master's three tables on its own connection and must keep them together.
    _ar_confined_test(transactions_through_the_session "[.>][ ]*(BeginTrans|CommitTrans|RollbackTrans)[ ]*[(]"
      "^(core/Session[.]cpp|platform/components/PatientSearch[.]cpp)$"
      HINT "Run the statements through session::SaveInTransaction or session::InTransaction."
      CASE transactions refuses_a_window_ending_one
      PASS "ledger/Ledger.cpp uses .CommitTrans" FAIL "Fine.cpp uses|Session.cpp uses|PatientSearch.cpp uses")
    # A report is prepared into a value that the window hands to the export offer and the viewer
    # (core/ReportOutput.h); the old preparation into process-wide globals left a failed or stale report behind for
    # the next window to show.
    _ar_confined_test(reports_through_the_output_service "PrepareReport|CurrentReport|ReportReady"
      "^(core/|reportwindows/ReportFrame[.])"
      HINT "Prepare with reportoutput::Prepare and hand the value to reportoutput::OfferExport and reportoutput::Show."
      CASE reportoutput refuses_a_window_using_them
      PASS "ledger/Ledger.cpp uses PrepareReport" FAIL "Fine.cpp|ReportOutput.cpp|ReportFrame.cpp")
    set_tests_properties(library_layers_refuses_a_cycle PROPERTIES
                         PASS_REGULAR_EXPRESSION "Library cycle: ar_high ar_low")
    set_tests_properties(library_layers_refuses_an_upward_include PROPERTIES
                         PASS_REGULAR_EXPRESSION "low/Low.cpp includes \"high/High.h\" but ar_low does not depend on ar_high")

    # Windows of higher libraries open one way: through core/Openers.h, registered from the program's main.
    set(openers_script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckOpeners.cmake)
    add_test(NAME openers_registry
             COMMAND ${CMAKE_COMMAND} -DAR_LAYER_MAP=${map} -DAR_SOURCE_ROOT=${PROJECT_SOURCE_DIR}/src
                     -DAR_PROGRAM=receivables -DAR_ROAD_TEST=${PROJECT_SOURCE_DIR}/tests/app/StartedProgram.h
                     -P ${openers_script})
    set(cases ${PROJECT_SOURCE_DIR}/tests/support/layers/openers)
    foreach(refusal table library)
      add_test(NAME openers_registry_refuses_a_${refusal}
               COMMAND ${CMAKE_COMMAND} -DAR_LAYER_MAP=${cases}/map.cmake -DAR_SOURCE_ROOT=${cases}/src -DAR_PROGRAM=app
                       -P ${openers_script})
    endforeach()
    set_tests_properties(openers_registry_refuses_a_table PROPERTIES
                         PASS_REGULAR_EXPRESSION "low/Low.h declares or uses an openers table of its own")
    set_tests_properties(openers_registry_refuses_a_library PROPERTIES
                         PASS_REGULAR_EXPRESSION "ar_high registers its windows but app does not link it.*app/main.cpp does not call high::RegisterCommands\\(\\)")
  endif()
endfunction()
