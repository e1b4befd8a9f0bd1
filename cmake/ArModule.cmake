# One static library per folder: every .cpp of the folder (and its sub-folders) is compiled into it.
# A folder's CMakeLists.txt is then one line:  ar_library(ar_db DEPS Qt6::Sql)
set(AR_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QList>
  <QtCore/QHash> <QtCore/QMap> <QtCore/QObject> <QtCore/QPointer> <QtWidgets/QWidget>
  <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QPushButton>
  <QtWidgets/QLayout> <QtWidgets/QApplication> <QtWidgets/QMdiSubWindow> <QtWidgets/QComboBox>
  <QtWidgets/QTableView> <QtWidgets/QTreeWidget> <QtWidgets/QHeaderView> <QtGui/QKeyEvent> <QtCore/QDir>
  <QtCore/QFile> <QtCore/QTemporaryDir> <deque> <memory> <vector> <functional> <stdexcept> <typeindex>
  # What most windows include besides, or what costs a file that includes it a second or more of parsing.
  <QtWidgets/QBoxLayout> <QtWidgets/QGridLayout> <QtWidgets/QRadioButton> <QtWidgets/QGroupBox> <QtWidgets/QCheckBox>
  <QtWidgets/QToolButton> <QtWidgets/QScrollBar> <QtWidgets/QDateTimeEdit> <QtWidgets/QTableWidget>
  <QtWidgets/QPlainTextEdit> <QtWidgets/QMenu> <QtWidgets/QMdiArea> <QtWidgets/QProgressBar> <QtGui/QAction>
  <QtGui/QPageLayout> <QtCore/QRegularExpression> <QtCore/QSet> <QtCore/QTimer> <QtCore/QFileInfo>)
# What the test programs and their support add: GoogleTest, and QTest, which alone costs a test file as much as
# everything above. gcc would refuse QTest in the header (each test program defines QT_TESTCASE_BUILDDIR, which QTest
# reads).
set(AR_TEST_PCH_HEADERS ${AR_PCH_HEADERS} <gtest/gtest.h>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND AR_TEST_PCH_HEADERS <QtTest/QTest>)
endif()

# The shared precompiled headers: ar_pch for the libraries, the program and the benchmarks, ar_pch_tests for the test
# programs and their support. Two, not one: every compilation waits for its header, and the libraries' (3.4 s of a
# core) lets them start while the tests' (5 s) is still being built. A header precompiled for one target serves
# another only when both are compiled with the same flags and with the same definitions of every macro the header
# looks at, so every target that reuses one links the same Qt modules for its compile definitions (the extra ones of
# Sql, PrintSupport and Test are not looked at by these headers) and defines GTEST_HAS_PTHREAD as the test programs do
# (gtest's own detection gives the same value). -Winvalid-pch reports a mismatch. CMake builds the header with clang's
# -fpch-instantiate-templates; -fpch-codegen (the header's inline functions compiled once, into an object linked into
# every program) was measured and left out: the largest test program's batch took 17.8 s with it and without it, since
# what a batch compiles is nearly all templates instantiated for the program's own types and lambdas, and it would add
# the header's object (5 s) to every build.
function(ar_shared_precompiled_header name)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp
       CONTENT "// The translation unit that builds a shared precompiled header.\n")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
  target_precompile_headers(${name} PRIVATE ${ARGN})
  # clang stamps the headers' times into the precompiled header, which would make every compilation that reads
  # it new to the compiler cache once the header is built again.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>)
endfunction()
if(AR_PRECOMPILED_HEADER)
  ar_shared_precompiled_header(ar_pch ${AR_PCH_HEADERS})
  if(AR_BUILD_TESTS)
    ar_shared_precompiled_header(ar_pch_tests ${AR_TEST_PCH_HEADERS})
    target_link_libraries(ar_pch_tests PUBLIC GTest::gtest)
    # QTest's folders without its definitions, which differ from one test program to the next.
    target_include_directories(ar_pch_tests SYSTEM PRIVATE
                               $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  endif()
endif()
add_compile_definitions(GTEST_HAS_PTHREAD=1)

# moc for each target: one step reads the target's headers and runs moc on those that carry Q_OBJECT, Q_GADGET or
# Q_NAMESPACE (cmake/ArMoc.sh), so that a class made a QObject later needs no list and no new configure, and a
# header without the macros costs no moc run. What moc made of them (mocs.inc) is included by a source made here
# (mocs.cpp), compiled in the target's unity batches. A source that includes its own "<name>.moc" gets a moc step of
# its own. The steps belong to a target of their own (<target>_moc), which waits for nothing: a step of the target
# itself would hold every compilation of the target until the libraries it links were built.
find_program(AR_MOC_SHELL NAMES bash REQUIRED)
function(ar_moc target)
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_source_dir ${target} SOURCE_DIR)
  get_target_property(_binary_dir ${target} BINARY_DIR)
  set(_dir ${_binary_dir}/${target}_moc)
  set(_headers "")
  set(_outputs "")
  foreach(_file IN LISTS _sources)
    get_filename_component(_file ${_file} ABSOLUTE BASE_DIR ${_source_dir})
    get_filename_component(_name ${_file} NAME_WE)
    if(_file MATCHES "\\.h$")
      list(APPEND _headers ${_file})
    elseif(_file MATCHES "\\.cpp$")
      file(STRINGS ${_file} _includes_moc REGEX "#include \"${_name}\\.moc\"" LIMIT_COUNT 1)
      if(NOT _includes_moc)
        continue()
      endif()
      set(_output ${_dir}/${_name}.moc)
      # Written only when it changed, so that an edit that moc finds nothing new in recompiles nothing.
      add_custom_command(OUTPUT ${_output}
                         COMMAND Qt6::moc --no-notes -o ${_output}.new ${_file}
                         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_output}.new ${_output}
                         DEPENDS ${_file} Qt6::moc COMMENT "moc ${_name}" VERBATIM)
      list(APPEND _outputs ${_output})
    endif()
  endforeach()
  if(_headers)
    set(_list ${_dir}/headers.txt)
    list(JOIN _headers "\n" _lines)
    file(CONFIGURE OUTPUT ${_list} CONTENT "${_lines}\n" @ONLY)
    set(_inc ${_dir}/mocs.inc)
    add_custom_command(OUTPUT ${_inc}
                       COMMAND ${AR_MOC_SHELL} ${PROJECT_SOURCE_DIR}/cmake/ArMoc.sh $<TARGET_FILE:Qt6::moc> ${_list} ${_inc}
                       DEPENDS ${_headers} ${_list} ${PROJECT_SOURCE_DIR}/cmake/ArMoc.sh Qt6::moc
                       COMMENT "moc ${target}" VERBATIM)
    list(APPEND _outputs ${_inc})
    set(_mocs ${_dir}/mocs.cpp)
    file(CONFIGURE OUTPUT ${_mocs} CONTENT "// moc's outputs for ${target}, made by the build.\n#include \"mocs.inc\"\n"
         @ONLY)
    target_sources(${target} PRIVATE ${_mocs})
  endif()
  if(_outputs)
    add_custom_target(${target}_moc DEPENDS ${_outputs})
    add_dependencies(${target} ${target}_moc)
    target_include_directories(${target} PRIVATE ${_dir})
  endif()
endfunction()

# What every library and test program shares: its moc outputs, a shared precompiled header (with TESTS, the test
# programs') and unity batches.
function(ar_build_settings target)
  cmake_parse_arguments(A "TESTS" "" "" ${ARGN})
  ar_moc(${target})
  if(AR_PRECOMPILED_HEADER)
    if(A_TESTS)
      target_precompile_headers(${target} REUSE_FROM ar_pch_tests)
    else()
      target_precompile_headers(${target} REUSE_FROM ar_pch)
    endif()
  endif()
  if(AR_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${AR_UNITY_BATCH_SIZE})
  endif()
endfunction()

function(ar_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${A_DEPS})
  # A structure filled in part (designated initializers standing for named arguments) is deliberate here.
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter
                         $<$<CXX_COMPILER_ID:Clang>:-Wno-missing-field-initializers>)
  ar_build_settings(${name})
endfunction()

# One test program per tests/ folder, linked with the libraries it exercises and the shared test
# support (offscreen application, scripted dialogs, clock). Each program is one CTest entry, or with SHARDS n, n
# entries that CTest runs side by side: GoogleTest's own sharding gives each entry every n-th test of the program, so
# that every test, a new one too, runs in exactly one of them (the house test `shards_run_every_test` checks the
# entries). A program that runs longer than about 45 s alone takes shards.
#   ar_tests(tests_app SHARDS 12 LIBS ar_rentals ...)
function(ar_tests name)
  cmake_parse_arguments(A "" "SHARDS" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ar_testsupport ${A_LIBS})
  # A test fixture in an anonymous namespace is fine; in a unity batch gcc would warn about every test
  # derived from it, since the fixture's file is no longer the main file.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  ar_own_debug_info(${name})
  ar_build_settings(${name} TESTS)
  set(_ar_test_env "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  if(AR_TEST_TEMP_FOLDER)
    list(APPEND _ar_test_env "TMPDIR=${AR_TEST_TEMP_FOLDER}")
  endif()
  set(_ar_timeout 600)
  if(AR_SANITIZE)
    # A program under the sanitizers runs several times slower than it does alone.
    set(_ar_timeout 3600)
    # What the libraries the program links keep until the process ends is not this program's leak.
    list(APPEND _ar_test_env "ASAN_OPTIONS=detect_leaks=0"
         "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${PROJECT_SOURCE_DIR}/cmake/sanitizers-qt.supp")
  endif()
  if(NOT AR_TEST_SHARDS OR NOT A_SHARDS OR A_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name})
    # A first run knows no times yet: the test programs start before the house checks, which take a second or two.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_ar_test_env}" TIMEOUT ${_ar_timeout} LABELS gtest
                                            COST 500)
    return()
  endif()
  math(EXPR _last "${A_SHARDS} - 1")
  foreach(_index RANGE ${_last})
    math(EXPR _number "${_index} + 1")
    set(_shard ${name}_${_number}_of_${A_SHARDS})
    add_test(NAME ${_shard} COMMAND ${name})
    # A first run knows no times yet: the long programs' shards start before the short programs.
    set_tests_properties(${_shard} PROPERTIES
      ENVIRONMENT "${_ar_test_env};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${_index}"
      TIMEOUT ${_ar_timeout} LABELS gtest COST 1000)
  endforeach()
endfunction()

# Adds every immediate sub-folder that has a CMakeLists.txt, so that a new library or test folder
# needs no edit of its parent.
macro(ar_add_subfolders)
  file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
