# Compiles through ccache when it is installed. Paths under the source tree
# are hashed relative to it and the working folder is left out of the hash,
# so a fresh clone in another folder reuses what an earlier build compiled.
# A fresh clone's files are all brand new, which ccache would otherwise hold
# against its direct mode.
if(NOT VALKOR_CCACHE)
  return()
endif()
find_program(VALKOR_CCACHE_PROGRAM ccache)
if(NOT VALKOR_CCACHE_PROGRAM)
  message(STATUS "ccache not found: compiling without a cache")
  return()
endif()
set(VALKOR_CCACHE_LAUNCHER
  ${CMAKE_COMMAND} -E env
  CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
  CCACHE_NOHASHDIR=true
  CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime
  ${VALKOR_CCACHE_PROGRAM})
set(CMAKE_C_COMPILER_LAUNCHER ${VALKOR_CCACHE_LAUNCHER})
set(CMAKE_CXX_COMPILER_LAUNCHER ${VALKOR_CCACHE_LAUNCHER})
message(STATUS "Compiling through ${VALKOR_CCACHE_PROGRAM}")
