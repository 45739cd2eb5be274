# cmake -DLAYERS=world,fighters,... -DROOT=kelmora -P check_layers.cmake
# Stops with an error for every file of a layer (LAYERS lists them bottom-up, each a folder of
# ROOT) that includes a header of a higher layer, however the include is written
# (cmake/include_reader.cmake): "kelmora/..." from the top folder or a path relative to the file
# ("../game/hud.h"). A directive the reader cannot follow (a macro) stops the build as well, so
# nothing slips past unread.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/include_reader.cmake)
string(REPLACE "," ";" LAYERS "${LAYERS}")
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
# "kelmora/..." names start at the folder above ROOT, the include path of the whole project.
get_filename_component(TOP "${ROOT}" DIRECTORY)
set(failures "")
set(rank 0)
foreach(layer ${LAYERS})
  set(rank_${layer} ${rank})
  math(EXPR rank "${rank} + 1")
endforeach()

foreach(layer ${LAYERS})
  checked_source_patterns(patterns ${ROOT}/${layer})
  file(GLOB_RECURSE files ${patterns})
  foreach(file ${files})
    # Only includes inside Kelmora are ranked: the toolkit, the platform, the system are below.
    read_includes("${file}" "${TOP}" "${ROOT}" include failures)
    foreach(i IN LISTS include_INDEXES)
      set(line "${include_${i}_TEXT}")
      foreach(inside IN LISTS include_${i}_INSIDE)
        string(REGEX MATCH "^[^/]+/" target "${inside}")
        string(REPLACE "/" "" target "${target}")
        if(target STREQUAL "" OR NOT DEFINED rank_${target})
          list(APPEND failures "${file}: ${line} names no layer")
        elseif(rank_${target} GREATER rank_${layer})
          list(APPEND failures "${file}: ${line} reaches up from ${layer} to ${target}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(REMOVE_DUPLICATES failures)
  list(JOIN failures "\n" message)
  message(FATAL_ERROR "Kelmora's layers include only downward:\n${message}")
endif()
