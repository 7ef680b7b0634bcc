# Groups sources into batches that compile as one file each, so shared
# headers are parsed once a batch instead of once a file. The batch files
# include their sources by paths relative to themselves, not absolute ones,
# so the same batch compiles the same in any clone and ccache can share it.
option(VALKOR_UNITY "Compile sources in batches" ON)

# valkor_unity_batches(OUT name size sources...): sets OUT to the batch files
# (or to the sources unchanged when batching is off).
function(valkor_unity_batches out name size)
  set(sources ${ARGN})
  if(NOT VALKOR_UNITY)
    set(${out} ${sources} PARENT_SCOPE)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/batches)
  set(batches)
  set(content "")
  set(count 0)
  set(index 0)
  list(LENGTH sources total)
  set(seen 0)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${dir} ${source})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR seen "${seen} + 1")
    if(count EQUAL size OR seen EQUAL total)
      set(batch ${dir}/${name}_${index}.cpp)
      # Rewritten only when its list changes, so a configure does not force a rebuild.
      file(CONFIGURE OUTPUT ${batch} CONTENT "// Generated: one batch of ${name}.\n${content}" @ONLY)
      list(APPEND batches ${batch})
      set(content "")
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes an included .cpp for a header and warns about every test
    # fixture in an anonymous namespace; inside one batch that is harmless.
    set_source_files_properties(${batches} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
  set(${out} ${batches} PARENT_SCOPE)
endfunction()
