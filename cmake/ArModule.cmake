# One static library per folder: every .cpp of the folder (and its sub-folders) is compiled into it.
# A folder's CMakeLists.txt is then one line:  ar_library(ar_db DEPS Qt6::Sql)
set(AR_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QList>
  <QtCore/QHash> <QtCore/QMap> <QtCore/QObject> <QtCore/QPointer> <QtWidgets/QWidget>
  <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QPushButton>
  <QtWidgets/QLayout> <memory> <vector> <functional> <stdexcept>)

function(ar_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${A_DEPS})
  target_precompile_headers(${name} PRIVATE ${AR_PCH_HEADERS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# One test program per tests/ folder, linked with the libraries it exercises and the shared test
# support (offscreen application, scripted dialogs, clock). Each program is one CTest entry.
function(ar_tests name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ar_testsupport ${A_LIBS})
  target_precompile_headers(${name} PRIVATE ${AR_PCH_HEADERS} <gtest/gtest.h>)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;AR_SOURCE_DIR=${PROJECT_SOURCE_DIR};LC_ALL=C.UTF-8"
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
