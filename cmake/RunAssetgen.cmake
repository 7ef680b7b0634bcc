# Runs the asset generator into the game folder, unless the assets there came
# from a generator with the very same bytes: relinking an unchanged generator
# (after a touched file, a fresh configure or a cache hit) regenerates nothing.
# cmake -DGENERATOR=path -DGAME_DIR=path -DHASH_FILE=path -P RunAssetgen.cmake
file(SHA256 "${GENERATOR}" hash)
set(previous "")
if(EXISTS "${HASH_FILE}")
  file(READ "${HASH_FILE}" previous)
endif()
if(previous STREQUAL hash)
  message(STATUS "Assets are up to date")
  return()
endif()
file(REMOVE "${HASH_FILE}")
execute_process(COMMAND "${GENERATOR}" "${GAME_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The asset generator failed (${result})")
endif()
file(WRITE "${HASH_FILE}" "${hash}")
