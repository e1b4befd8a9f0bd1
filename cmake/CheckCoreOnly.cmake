# Checks that the names only core may use appear nowhere else under the source root. Script mode:
#   cmake -DAR_SOURCE_ROOT=<src> -P CheckCoreOnly.cmake
# The logged-in user is read through session::User() (core/Session.h), which raises the data-access
# error when nobody is logged in; a window that names ModTOLV::CurrentUser itself reads it unchecked.
cmake_minimum_required(VERSION 3.25)

set(core_only "ModTOLV::CurrentUser")

file(GLOB_RECURSE sources RELATIVE ${AR_SOURCE_ROOT} ${AR_SOURCE_ROOT}/*.cpp ${AR_SOURCE_ROOT}/*.h)
list(SORT sources)
set(found "")
foreach(source ${sources})
  if(source MATCHES "^core/")
    continue()
  endif()
  file(STRINGS ${AR_SOURCE_ROOT}/${source} lines)
  foreach(name ${core_only})
    foreach(line IN LISTS lines)
      if(line MATCHES "${name}([^A-Za-z0-9_]|$)")
        string(APPEND found "\n  ${source} names ${name}")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Names only core may use:${found}\n"
                      "Read the logged-in user through session::User() (core/Session.h).")
endif()
