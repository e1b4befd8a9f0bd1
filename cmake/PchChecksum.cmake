# Writes the checksum the compiler cache reads in place of clang's precompiled header (ccache's
# pch_external_checksum): the header preprocessed with the flags it was built with, and the compiler's
# version. The header itself names the build folder it was made in, so two clones of the source tree would
# never share an object compiled with it; this checksum names none, and changes with every header it holds.
#
#   cmake -DCOMPILER=clang++ -DHEADER=<cmake_pch.hxx> -DDEFINITIONS=a|b -DFOLDERS=x|y -DIMPLICIT_FOLDERS=z \
#         -DOPTIONS="..." -DOUTPUT=<cmake_pch.hxx.pch.sum> -P PchChecksum.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" DEFINITIONS "${DEFINITIONS}")
string(REPLACE "|" ";" FOLDERS "${FOLDERS}")
string(REPLACE "|" ";" IMPLICIT_FOLDERS "${IMPLICIT_FOLDERS}")
set(arguments -std=c++20 -E -P -x c++-header)
foreach(definition IN LISTS DEFINITIONS)
  list(APPEND arguments "-D${definition}")
endforeach()
foreach(folder IN LISTS FOLDERS)
  # The compiler's own folders stay in its own order, as in the compilations.
  if(NOT folder IN_LIST IMPLICIT_FOLDERS)
    list(APPEND arguments -isystem "${folder}")
  endif()
endforeach()
execute_process(COMMAND "${COMPILER}" ${arguments} "${HEADER}" OUTPUT_VARIABLE text ERROR_VARIABLE errors
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${COMPILER} could not preprocess ${HEADER}:\n${errors}")
endif()
execute_process(COMMAND "${COMPILER}" --version OUTPUT_VARIABLE version)
string(SHA256 checksum "${version}|${OPTIONS}|${DEFINITIONS}|${text}")
file(WRITE "${OUTPUT}.new" "${checksum}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
