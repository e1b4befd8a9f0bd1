# An exemption list that prunes itself: a house check's AR_KEPT entries each exempt a file the check would otherwise
# name. An entry that exempts nothing (the file was mended, moved or removed) fails the check, naming it, so that the
# list holds only what it must and a file mended once is checked again from then on.
#
#   kept_start(<list of kept paths>)     before the loop over the files (fails on an entry listed twice)
#   kept_unique(<entries>...)            that failure alone, for a check that keeps its own list
#   kept_file(<file>)                    at the top of each file's turn, before anything is found in it
#   kept_done(<list of files read>)      after the loop: drops what the kept files found, fails on an entry that
#                                        found nothing or names no file the check reads
# The check appends what it finds to the variable `problems`, one "\n  file..." item at a time.

# An entry listed twice fails too: the second exempts nothing the first does not, and a list of near-copies hides an
# entry that should have been another file.
function(kept_unique)
  set(seen "")
  set(twice "")
  foreach(entry IN LISTS ARGN)
    if(entry IN_LIST seen)
      string(APPEND twice "\n  ${entry}")
    endif()
    list(APPEND seen "${entry}")
  endforeach()
  if(twice)
    message(FATAL_ERROR "An entry of the check's exemption list is listed more than once: it exempts nothing the first "
                        "does not. Remove the copy:${twice}")
  endif()
endfunction()

macro(kept_start list)
  kept_unique(${list})
  set(_kept_entries ${list})
  set(_kept_pending "")
  set(_kept_used "")
endmacro()

macro(_kept_settle)
  if(_kept_pending)
    string(LENGTH "${problems}" _kept_now)
    if(_kept_now GREATER _kept_length)
      list(APPEND _kept_used ${_kept_pending})
      string(SUBSTRING "${problems}" 0 ${_kept_length} problems)
    endif()
    set(_kept_pending "")
  endif()
endmacro()

macro(kept_file file)
  _kept_settle()
  if("${file}" IN_LIST _kept_entries)
    set(_kept_pending "${file}")
    string(LENGTH "${problems}" _kept_length)
  endif()
endmacro()

macro(kept_done)
  _kept_settle()
  set(_kept_dead "")
  foreach(_kept_entry IN LISTS _kept_entries)
    if(NOT _kept_entry IN_LIST _kept_used)
      string(APPEND _kept_dead "\n  ${_kept_entry}")
    endif()
  endforeach()
  if(_kept_dead)
    message(FATAL_ERROR "An entry of the check's exemption list (AR_KEPT) exempts nothing: the check finds nothing "
                        "in it, or reads no such file. Remove it from the list:${_kept_dead}")
  endif()
endmacro()
