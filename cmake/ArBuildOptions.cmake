# What keeps a build cheap: light debug information, a fast linker, the compiler cache, unity builds
# and one shared precompiled header (the last two are applied target by target in ArModule.cmake).
# tools/buildtime.sh measures the effect; every switch here can be turned off to compare.

# Debug information. `line` (-g1: function names and line tables, enough for a backtrace) is what
# ./test and CI build for the libraries; the test programs' and benchmarks' own sources get none (ar_own_debug_info):
# a failed check names its file and line itself, and line tables cost a test program's compilation 14% more
# instructions. A developer who steps through code configures -DAR_DEBUG_INFO=full once (-g everywhere, with the
# debug information in .dwo files beside the objects, so the links stay small).
set(AR_DEBUG_INFO line CACHE STRING "Debug information: none, line or full")
set_property(CACHE AR_DEBUG_INFO PROPERTY STRINGS none line full)
if(AR_DEBUG_INFO STREQUAL "none")
  set(_ar_debug_flags "-g0")
elseif(AR_DEBUG_INFO STREQUAL "line")
  set(_ar_debug_flags "-g1")
elseif(AR_DEBUG_INFO STREQUAL "full")
  set(_ar_debug_flags "-g -gsplit-dwarf")
else()
  message(FATAL_ERROR "AR_DEBUG_INFO must be none, line or full, not '${AR_DEBUG_INFO}'")
endif()
# The build types' own -g would otherwise come first; these variables shadow the cached ones here.
foreach(_lang C CXX)
  set(CMAKE_${_lang}_FLAGS_DEBUG "${_ar_debug_flags}")
  set(CMAKE_${_lang}_FLAGS_RELWITHDEBINFO "-O2 -DNDEBUG ${_ar_debug_flags}")
endforeach()
# A test program's or a benchmark's own sources: no line tables where the libraries have only them, unless under the
# sanitizers, whose reports name each frame's line.
function(ar_own_debug_info target)
  if(AR_DEBUG_INFO STREQUAL "line" AND NOT AR_SANITIZE)
    target_compile_options(${target} PRIVATE -g0)
  endif()
endfunction()

# Test programs in shards (ar_tests ... SHARDS n). Off, each program is one CTest entry of its own name, as the
# mutation tool runs a program (`ctest -R ^tests_<name>$`): configure with -DAR_TEST_SHARDS=OFF before it, and back on
# after.
option(AR_TEST_SHARDS "Run each long test program as several CTest entries side by side" ON)

# Where the test programs make their temporary folders (the data folders, settings stores and exports of a test):
# the machine's memory file system when it has one. A test's data folder is written as the program writes one, every
# commit synced; on a disk that other work keeps busy a sync waits tens of milliseconds, and such waits made the
# embedded server's tests run twice as long as their processor time. What the tests show of a save (whole or absent
# when the process dies at any step, never shared between handles) holds the same in memory: no test stops the
# machine. A memory file system of less than 2 GB (a container's is often 64 MB) is left alone: the suite's test
# programs side by side hold a few hundred megabytes there at times. Empty, they use the system's (TMPDIR, else /tmp).
set(_ar_memory_folder "")
if(IS_DIRECTORY /dev/shm)
  execute_process(COMMAND df -Pk /dev/shm OUTPUT_VARIABLE _ar_shm ERROR_QUIET)
  if(_ar_shm MATCHES "\n[^ ]+ +[0-9]+ +[0-9]+ +([0-9]+)")
    if(CMAKE_MATCH_1 GREATER 2097152)
      set(_ar_memory_folder /dev/shm)
    endif()
  endif()
endif()
set(AR_TEST_TEMP_FOLDER "${_ar_memory_folder}" CACHE PATH "The test programs' temporary folder (TMPDIR); empty: the system's")

# Unity builds: a batch of sources compiled as one translation unit parses the Qt headers once. A batch holds up to
# 256 sources, so that every library and test program (the embedded server's 250 sources too) is one batch: a helper or
# constant in a file's anonymous namespace needs a name no other file of its folder uses, which the build shows.
option(AR_UNITY_BUILD "Compile the sources of each library and test program in batches" ON)
set(AR_UNITY_BATCH_SIZE 256 CACHE STRING "Sources per unity batch")

# One precompiled header, built once and reused by every library and test program.
option(AR_PRECOMPILED_HEADER "Share one precompiled header between all targets" ON)

# The linker: mold, else lld, else the system's. Linking the test programs is a large part of a build.
set(AR_LINKER auto CACHE STRING "Linker: auto (mold, else lld), mold, lld or default")
set_property(CACHE AR_LINKER PROPERTY STRINGS auto mold lld default)
set(_ar_linker "")
if(AR_LINKER STREQUAL "auto")
  find_program(AR_MOLD mold)
  find_program(AR_LLD ld.lld)
  if(AR_MOLD)
    set(_ar_linker mold)
  elseif(AR_LLD)
    set(_ar_linker lld)
  endif()
elseif(NOT AR_LINKER STREQUAL "default")
  set(_ar_linker ${AR_LINKER})
endif()
if(_ar_linker)
  add_link_options(-fuse-ld=${_ar_linker})
  if(_ar_linker STREQUAL "mold" AND AR_DEBUG_INFO STREQUAL "full")
    add_link_options(-Wl,--gdb-index)
  endif()
  # mold 1.10 can start the read-only-after-relocation range inside the page between the code and the
  # data that it leaves unmapped, and the loader then refuses the program ("cannot apply additional
  # memory protection after relocation"); code on pages of its own leaves no such gap.
  if(_ar_linker STREQUAL "mold")
    add_link_options(-Wl,-z,separate-code)
  endif()
  message(STATUS "Linker: ${_ar_linker}")
endif()

# The compiler cache, when installed. The settings travel with each compile command: paths under the source
# folder's parent are given to the compiler relative to the build folder, and the debug information names the
# build folder "." (-fdebug-prefix-map), so an object names no clone's files and a debugger run in the build
# folder finds this clone's sources. A rebuild in the same clone hits the cache; a clone in another folder (a
# second worktree, CI's checkout) does not yet, as CMake writes the clone's absolute path into its unity sources
# and the precompiled header's arguments. The precompiled header needs the two pch/time sloppiness settings.
option(AR_CCACHE "Compile through ccache when it is installed" ON)
if(AR_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(AR_CCACHE_PROGRAM ccache)
  if(AR_CCACHE_PROGRAM)
    get_filename_component(_ar_ccache_base "${PROJECT_SOURCE_DIR}/.." ABSOLUTE)
    # The settings go through the system's env, which starts in a millisecond: `cmake -E env` took a tenth of a
    # second of processor time for each compilation. Depend mode takes a compilation's headers from the dependency
    # file the compiler writes for Ninja rather than running the preprocessor once more at every miss, which on a new
    # machine's empty cache is every compilation.
    find_program(AR_ENV_PROGRAM env)
    set(_ar_env ${CMAKE_COMMAND} -E env)
    if(AR_ENV_PROGRAM)
      set(_ar_env ${AR_ENV_PROGRAM})
    endif()
    set(_ar_launcher ${_ar_env}
      "CCACHE_BASEDIR=${_ar_ccache_base}"
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_DEPEND=1
      ${AR_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${_ar_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_ar_launcher})
    add_compile_options(-fdebug-prefix-map=${PROJECT_BINARY_DIR}=.)
    message(STATUS "Compiler cache: ${AR_CCACHE_PROGRAM} (base folder ${_ar_ccache_base})")
  endif()
endif()

# The sanitizers: address (use after free, overflows, leaks) and undefined behaviour (a member call or a
# downcast on an object being destroyed, overflowing arithmetic). Slow; built in a folder of its own
# (cmake -B build-asan -DAR_SANITIZE=ON) and run when a change touches object lifetimes. Any undefined
# behaviour stops the program, so that ctest reports it as a failure. The null-argument check alone
# can be suppressed (a suppression works only for a check the program may continue after): the test
# runner names cmake/sanitizers-qt.supp, the reports that come from Qt's own headers, and stops at
# any other report (halt_on_error).
option(AR_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(AR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fsanitize-recover=nonnull-attribute -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  message(STATUS "Sanitizers: address, undefined")
endif()
