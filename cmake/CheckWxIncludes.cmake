# Fails when code outside the window shell (src/app) includes a wxWidgets
# header: the library must build and run without the GUI toolkit. Image
# decoding is the one exception, as it goes through wxImage.
# cmake -DSRC=path/to/src -P CheckWxIncludes.cmake
cmake_minimum_required(VERSION 3.22)
# file:header pairs. Decoding also needs wx started and its log silenced.
set(allowed
  "render/ImageDecode.cpp:wx/app.h"
  "render/ImageDecode.cpp:wx/image.h"
  "render/ImageDecode.cpp:wx/init.h"
  "render/ImageDecode.cpp:wx/log.h")
set(pattern "^[ \t]*#[ \t]*include[ \t]*[<\"](wx/[^>\"]*)[>\"]")
file(GLOB_RECURSE files "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.cpp" "${SRC}/*.inl")
set(found "")
foreach(file IN LISTS files)
  file(RELATIVE_PATH relative "${SRC}" "${file}")
  if(relative MATCHES "^app/")
    continue()
  endif()
  # A quick look first; only files that include wx at all are read line by line.
  file(STRINGS "${file}" hits REGEX "${pattern}")
  if(NOT hits)
    continue()
  endif()
  file(READ "${file}" text)
  # One list entry a line, for the line numbers: characters that mean
  # something in a list go first.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "${pattern}")
      if(NOT "${relative}:${CMAKE_MATCH_1}" IN_LIST allowed)
        string(APPEND found "  ${relative}:${number}: ${CMAKE_MATCH_1}\n")
      endif()
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "wxWidgets headers included outside src/app:\n${found}")
endif()
message(STATUS "No wxWidgets header outside src/app")
