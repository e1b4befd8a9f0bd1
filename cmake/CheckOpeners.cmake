# Checks that the windows of higher libraries open one way (docs/CONTRIBUTING.md, "Opening a window of a
# higher library"). Script mode:
#   cmake -DAR_LAYER_MAP=<map> -DAR_SOURCE_ROOT=<src> -DAR_PROGRAM=<target> -P CheckOpeners.cmake
# The map is the one CheckLayers.cmake reads. Fails, naming what is wrong, when
#  - a file outside core declares an openers table of its own (a type named ...Openers, or an Openers()
#    accessor) instead of registering its windows by name in core/Openers.h;
#  - a library defines RegisterCommands() but the program does not link it or its main.cpp does not call
#    <folder>::RegisterCommands(): its windows would open in its tests and never in the program;
#  - with -DAR_ROAD_TEST=<file>, that test of the program's main road does not call it either: its
#    main-window items would never be swept.
cmake_minimum_required(VERSION 3.25)
include(${AR_LAYER_MAP})
get_filename_component(AR_SOURCE_ROOT ${AR_SOURCE_ROOT} ABSOLUTE)
set(problems "")

file(GLOB_RECURSE sources RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/*.h ${AR_SOURCE_ROOT}/*.cpp)
foreach(source ${sources})
  if(source MATCHES "^core/")
    continue()
  endif()
  file(STRINGS ${AR_SOURCE_ROOT}/${source} tables
       REGEX "(struct|class)[ \t]+[A-Za-z0-9_]*Openers([^A-Za-z0-9_.]|$)|Openers[ \t]*\\([ \t]*\\)")
  if(tables)
    string(APPEND problems "\n  ${source} declares or uses an openers table of its own")
  endif()
endforeach()

set(program_folder "${AR_FOLDER_${AR_PROGRAM}}")
file(READ ${AR_SOURCE_ROOT}/${program_folder}/main.cpp main_text)
if(AR_ROAD_TEST)
  file(READ ${AR_ROAD_TEST} road_text)
endif()
foreach(t ${AR_TARGETS})
  set(folder "${AR_FOLDER_${t}}")
  file(GLOB_RECURSE library_sources ${AR_SOURCE_ROOT}/${folder}/*.cpp)
  set(registers FALSE)
  foreach(source ${library_sources})
    file(STRINGS ${source} found REGEX "^void RegisterCommands\\(\\)$")
    if(found)
      set(registers TRUE)
    endif()
  endforeach()
  if(NOT registers)
    continue()
  endif()
  get_filename_component(name ${folder} NAME)
  if(NOT t IN_LIST AR_DEPS_${AR_PROGRAM})
    string(APPEND problems "\n  ${t} registers its windows but ${AR_PROGRAM} does not link it (${program_folder}/CMakeLists.txt)")
  endif()
  string(FIND "${main_text}" "${name}::RegisterCommands();" at)
  if(at EQUAL -1)
    string(APPEND problems "\n  ${program_folder}/main.cpp does not call ${name}::RegisterCommands()")
  endif()
  if(AR_ROAD_TEST)
    string(FIND "${road_text}" "${name}::RegisterCommands();" at)
    if(at EQUAL -1)
      string(APPEND problems "\n  ${AR_ROAD_TEST} does not call ${name}::RegisterCommands()")
    endif()
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "Windows of higher libraries open through core/Openers.h, registered from main:${problems}")
endif()
