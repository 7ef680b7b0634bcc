# Fails when a lower layer includes from the game or the window shell, or
# world/ from space/: the rules and subsystems must build and run without
# them (a server, a test pilot or a replay links them alone).
# cmake -DSRC=path/to/src -P CheckLayers.cmake
set(lower space world interior ui render audio config math platform net netplay)
set(found "")
foreach(layer IN LISTS lower)
  file(GLOB_RECURSE files "${SRC}/${layer}/*.h" "${SRC}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(game|app)/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH relative "${SRC}" "${file}")
      string(APPEND found "  ${relative}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
# The world object classes sit below the space level and its ships.
file(GLOB_RECURSE world_files "${SRC}/world/*.h" "${SRC}/world/*.cpp")
foreach(file IN LISTS world_files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"space/")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH relative "${SRC}" "${file}")
    string(APPEND found "  ${relative}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Includes that run upward, into game/ or app/, or from world/ into space/:\n${found}")
endif()
message(STATUS "No include runs upward")
