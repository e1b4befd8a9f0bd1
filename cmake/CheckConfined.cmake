# Checks that some words appear only in the sources allowed to use them. Script mode:
#   cmake -DAR_SOURCE_ROOT=<src> -DAR_PATTERN=<regex> -DAR_ALLOWED=<regex of relative paths>
#         -DAR_HINT=<what to do instead> -P CheckConfined.cmake
# The pattern is matched in code and comments alike; the first match of each file is named.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE sources RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/*.cpp ${AR_SOURCE_ROOT}/*.h)
list(SORT sources)
set(found "")
foreach(source ${sources})
  if(source MATCHES "${AR_ALLOWED}")
    continue()
  endif()
  file(STRINGS ${AR_SOURCE_ROOT}/${source} lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "${AR_PATTERN}")
      string(APPEND found "\n  ${source} uses ${CMAKE_MATCH_0}")
      break()
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Used outside where they belong:${found}\n${AR_HINT}")
endif()
