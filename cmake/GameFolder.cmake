# Copies data/ into the game folder and runs the asset generator into it.
file(GLOB_RECURSE VALKOR_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(VALKOR_DATA_STAMP ${CMAKE_BINARY_DIR}/data.stamp)
add_custom_command(
  OUTPUT ${VALKOR_DATA_STAMP}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${VALKOR_GAME_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${VALKOR_DATA_STAMP}
  DEPENDS ${VALKOR_DATA_FILES}
  COMMENT "Copying data into the game folder")

set(VALKOR_ASSET_STAMP ${CMAKE_BINARY_DIR}/assets.stamp)
add_custom_command(
  OUTPUT ${VALKOR_ASSET_STAMP}
  COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:assetgen> -DGAME_DIR=${VALKOR_GAME_DIR}
          -DHASH_FILE=${CMAKE_BINARY_DIR}/assets.hash -P ${CMAKE_SOURCE_DIR}/cmake/RunAssetgen.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${VALKOR_ASSET_STAMP}
  DEPENDS assetgen ${CMAKE_SOURCE_DIR}/cmake/RunAssetgen.cmake
  COMMENT "Generating assets into the game folder")

add_custom_target(game_folder ALL DEPENDS ${VALKOR_DATA_STAMP} ${VALKOR_ASSET_STAMP})
add_dependencies(game_folder valkor valkor-server)
