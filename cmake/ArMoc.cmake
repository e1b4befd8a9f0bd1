# moc for one target, run by the build (ar_moc in ArModule.cmake): reads the target's headers, runs moc on each that
# carries Q_OBJECT, Q_GADGET or Q_NAMESPACE, and writes what moc made of them into one source. Deciding here,
# when a header changed, keeps "a class made a QObject needs no list" while moc and its output cost only the headers
# that need them: a header without the macros gets neither a moc run nor a line.
#   cmake -DAR_MOC=<moc> -DAR_HEADERS=<file listing the headers, one a line> -DAR_OUTPUT=<dir>/mocs.inc -P ArMoc.cmake
# The source is written only when its text changed, so that an edit moc finds nothing new in recompiles nothing; moc's
# outputs stand in it whole (not included), so that the build sees every change of theirs as a change of the source.
cmake_minimum_required(VERSION 3.25)

get_filename_component(dir ${AR_OUTPUT} DIRECTORY)
file(STRINGS ${AR_HEADERS} headers)
set(source "// moc's outputs of the target's headers that carry its macros, written by cmake/ArMoc.cmake.\n")
foreach(header IN LISTS headers)
  file(STRINGS ${header} carries REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
  if(NOT carries)
    continue()
  endif()
  # Given no include folders, moc reads only the header itself, which is all it needs to find the macros, signals
  # and properties, in a hundredth of the time it spends following every Qt header the file includes.
  # Written beside the source, so that the path by which moc's output includes the header holds in the source too.
  # moc writes nothing where it finds no class to handle (the macro's name in a comment).
  file(REMOVE ${dir}/moc.tmp)
  execute_process(COMMAND ${AR_MOC} --no-notes -o ${dir}/moc.tmp ${header} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "moc failed on ${header}")
  endif()
  if(NOT EXISTS ${dir}/moc.tmp)
    continue()
  endif()
  file(READ ${dir}/moc.tmp output)
  string(APPEND source "${output}")
endforeach()
set(old "")
if(EXISTS ${AR_OUTPUT})
  file(READ ${AR_OUTPUT} old)
endif()
file(REMOVE ${dir}/moc.tmp)
if(NOT old STREQUAL source)
  file(WRITE ${AR_OUTPUT} "${source}")
endif()
