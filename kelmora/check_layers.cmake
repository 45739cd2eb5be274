# cmake -DLAYERS=world,fighters,... -DROOT=kelmora -P check_layers.cmake
# Stops with an error for every file of a layer (LAYERS lists them bottom-up, each a folder of
# ROOT) that includes a header of a higher layer, however the include is written: any spaces or
# tabs around '#' and the directive, '%:' for '#', quotes or angle brackets, "kelmora/..." from the
# top folder or a path relative to the file ("../game/hud.h"). A directive it cannot read (a
# macro, a line break inside it) stops the build as well, so nothing slips past unread.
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

set(directive "^[ \t]*(#|%:)[ \t]*(include|include_next|import)")
foreach(layer ${LAYERS})
  file(GLOB_RECURSE files ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.hpp ${ROOT}/${layer}/*.inl
       ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.cc)
  foreach(file ${files})
    get_filename_component(dir "${file}" DIRECTORY)
    file(STRINGS "${file}" lines REGEX "${directive}")
    foreach(line IN LISTS lines)
      # A line cut at a ';' by the list comes back as pieces; only the directive's piece counts.
      if(NOT line MATCHES "${directive}")
        continue()
      endif()
      if(NOT line MATCHES "${directive}[ \t]*([<\"])([^<>\"]+)[>\"]")
        list(APPEND failures "${file}: ${line} cannot be checked (write the header's path)")
        continue()
      endif()
      set(name "${CMAKE_MATCH_4}")
      # Quotes look beside the file first, then on the include path; angle brackets only there.
      set(places "${TOP}/${name}")
      if(CMAKE_MATCH_3 STREQUAL "\"")
        list(PREPEND places "${dir}/${name}")
      endif()
      foreach(place ${places})
        get_filename_component(place "${place}" ABSOLUTE)
        file(RELATIVE_PATH inside "${ROOT}" "${place}")
        if(inside MATCHES "^\\.\\./" OR IS_ABSOLUTE "${inside}")
          continue() # outside Kelmora: the toolkit, the platform, the system
        endif()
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
