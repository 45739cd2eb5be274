# cmake -DROOT=<source folder> -DFOLDERS=common,kelmora,... -P check_internal.cmake
# Stops with an error for every file of the games or their toolkit (FOLDERS of ROOT) that
# includes a header of platform/internal/, whatever the spelling (cmake/include_reader.cmake):
# those headers are the platform's own. A directive the reader cannot follow (a macro) stops the
# build as well, so nothing slips past unread.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/include_reader.cmake)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(failures "")
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
list(TRANSFORM FOLDERS PREPEND ${ROOT}/)
checked_source_patterns(patterns ${FOLDERS})
file(GLOB_RECURSE files ${patterns})
foreach(file ${files})
  read_includes("${file}" "${ROOT}" "${ROOT}" include failures)
  foreach(i IN LISTS include_INDEXES)
    foreach(inside IN LISTS include_${i}_INSIDE)
      if(inside MATCHES "^platform/internal/")
        list(APPEND failures "${file}: ${include_${i}_TEXT}")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" message)
  message(FATAL_ERROR "Only the platform includes platform/internal/:\n${message}")
endif()
