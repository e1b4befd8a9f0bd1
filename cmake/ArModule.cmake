# One static library per folder: every .cpp of the folder (and its sub-folders) is compiled into it.
# A folder's CMakeLists.txt is then one line:  ar_library(ar_db DEPS Qt6::Sql)
set(AR_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QList>
  <QtCore/QHash> <QtCore/QMap> <QtCore/QObject> <QtCore/QPointer> <QtWidgets/QWidget>
  <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QPushButton>
  <QtWidgets/QLayout> <memory> <vector> <functional> <stdexcept>)
if(AR_BUILD_TESTS)
  list(APPEND AR_PCH_HEADERS <gtest/gtest.h>)
endif()

# The one precompiled header. A header precompiled for one target serves another only when both are
# compiled with the same flags and with the same definitions of every macro the header looks at, so
# every target that reuses it links the same Qt modules for its compile definitions (the extra ones of
# Sql, Network, PrintSupport and Test are not looked at by these headers) and defines GTEST_HAS_PTHREAD as
# the test programs do (gtest's own detection gives the same value). -Winvalid-pch reports a mismatch.
if(AR_PRECOMPILED_HEADER)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/ar_pch.cpp CONTENT "// The translation unit that builds the shared precompiled header.\n")
  add_library(ar_pch OBJECT ${PROJECT_BINARY_DIR}/ar_pch.cpp)
  set_target_properties(ar_pch PROPERTIES AUTOMOC OFF)
  target_link_libraries(ar_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
  if(AR_BUILD_TESTS)
    target_link_libraries(ar_pch PUBLIC GTest::gtest)
  endif()
  target_precompile_headers(ar_pch PRIVATE ${AR_PCH_HEADERS})
endif()
add_compile_definitions(GTEST_HAS_PTHREAD=1)

# What every library and test program shares: the precompiled header and unity batches.
function(ar_build_settings target)
  if(AR_PRECOMPILED_HEADER)
    target_precompile_headers(${target} REUSE_FROM ar_pch)
    # moc's output for a target whose headers declare no Q_OBJECT, Q_GADGET or Q_NAMESPACE is an empty file,
    # which the precompiled header would make a second's compilation. Should such a header come later, its
    # moc output still compiles (only without the header precompiled) until the next configure.
    get_target_property(_sources ${target} SOURCES)
    list(FILTER _sources INCLUDE REGEX "\\.h$")
    set(_mocs FALSE)
    foreach(_header IN LISTS _sources)
      file(STRINGS ${_header} _qt_classes REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(_qt_classes)
        set(_mocs TRUE)
        break()
      endif()
    endforeach()
    if(NOT _mocs)
      get_target_property(_binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${_binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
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
# support (offscreen application, scripted dialogs, clock). Each program is one CTest entry.
function(ar_tests name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ar_testsupport ${A_LIBS})
  # A test fixture in an anonymous namespace is fine; in a unity batch gcc would warn about every test
  # derived from it, since the fixture's file is no longer the main file.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  ar_build_settings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set(_ar_test_env "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  if(AR_SANITIZE)
    # What the libraries the program links keep until the process ends is not this program's leak.
    list(APPEND _ar_test_env "ASAN_OPTIONS=detect_leaks=0"
         "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${PROJECT_SOURCE_DIR}/cmake/sanitizers-qt.supp")
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${_ar_test_env}"
    TIMEOUT 600)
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
