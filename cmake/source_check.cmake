# source_check(name script comment files [-D<var>=<value>...]): target `name` runs the check
# script (cmake -P, given the -D options, ROOT among them) whenever one of the files or the
# script changes; the script stops the build on a fault. Both the project and a standalone
# project (the layer checks' test) include this file. The checks read includes through
# include_reader.cmake, which is a dependency of each.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/include_reader.cmake)
set(SOURCE_CHECK_READER ${CMAKE_CURRENT_LIST_DIR}/include_reader.cmake)

function(source_check name script comment files)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} ${ARGN} -P ${script}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${script} ${SOURCE_CHECK_READER}
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${stamp})
endfunction()
