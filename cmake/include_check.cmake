# The build's include checks (the platform's internal headers, Kelmora's layers) judge the files
# the compiler opened for each object, not a reading of the sources of their own: every compile of
# a checked target runs through keep_opened_files, which keeps the compiler's dependency file
# beside the object (ninja deletes its own copy once read), and once the targets are built a check
# script reads those files (opened_files.cpp, opened_files.cmake) and stops the build on a fault,
# naming the chain of includes. Both the project and the layer checks' standalone test project
# include this file.
include_guard(GLOBAL)
set(INCLUDE_CHECK_DIR ${CMAKE_CURRENT_LIST_DIR})

# The reader of the kept files, a host tool of the build.
add_executable(opened_files ${INCLUDE_CHECK_DIR}/opened_files.cpp)

# compiled_targets(<out> <folder>): the targets with compiled sources defined in the folder and
# the folders below it.
function(compiled_targets out folder)
  set(found "")
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(below ${folders})
    compiled_targets(targets_below ${below})
    list(APPEND found ${targets_below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# include_check(<name> <script> <comment> TARGETS <target>... [ARGS <-Dvar=value>...]): target
# <name>, part of ALL, runs the check script (cmake -P, given the ARGS and READER, OBJECTS,
# COMMANDS for opened_files.cmake) once the targets are built and again whenever one of them, the
# script or its helpers change; the script stops the build on a fault. The targets' compiles keep
# what they opened: keep_opened_files goes before whatever launcher a target had (ccache, ...).
function(include_check name script comment)
  cmake_parse_arguments(PARSE_ARGV 3 check "" "" "TARGETS;ARGS")
  set(keeper ${INCLUDE_CHECK_DIR}/keep_opened_files)
  set(objects "")
  set(depends ${check_TARGETS})
  foreach(target ${check_TARGETS})
    foreach(language C CXX)
      get_target_property(launcher ${target} ${language}_COMPILER_LAUNCHER)
      set(first "")
      if(launcher)
        list(GET launcher 0 first)
      else()
        set(launcher "")
      endif()
      if(NOT first STREQUAL keeper)
        set_property(TARGET ${target} PROPERTY ${language}_COMPILER_LAUNCHER ${keeper} ${launcher})
      endif()
    endforeach()
    # A fault's chain comes from the compiler run again with the object's own command.
    set_property(TARGET ${target} PROPERTY EXPORT_COMPILE_COMMANDS ON)
    string(APPEND objects "$<JOIN:$<TARGET_OBJECTS:${target}>,\n>\n")
    # A library or program is built again whenever an object is; a library of objects is not.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL OBJECT_LIBRARY)
      list(APPEND depends $<TARGET_OBJECTS:${target}>)
    endif()
  endforeach()
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.objects)
  file(GENERATE OUTPUT ${list_file} CONTENT "${objects}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DREADER=$<TARGET_FILE:opened_files> -DOBJECTS=${list_file}
            -DCOMMANDS=${CMAKE_BINARY_DIR}/compile_commands.json ${check_ARGS} -P ${script}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${depends} opened_files ${list_file} ${script}
            ${INCLUDE_CHECK_DIR}/opened_files.cmake
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${stamp})
endfunction()
