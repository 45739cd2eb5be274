# The two build checks that keep layers apart, each library a layer that uses only the ones
# below it. kelmora/CMakeLists.txt applies them to Kelmora's folders; the layer checks' test
# applies them to a small planted tree, so what it shows is what guards the game.
set(LAYER_RULES_DIR ${CMAKE_CURRENT_LIST_DIR})
include(${LAYER_RULES_DIR}/../cmake/include_check.cmake)

# layer_include_check(<name> <root> LAYERS <layer>... TARGETS <library>...): target <name> stops
# the build when the compile of an object of the libraries opened a file of a layer above the
# object's own (check_layers.cmake): the layers are folders of root, bottom-up, and an object's
# layer is its source's folder.
function(layer_include_check name root)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "LAYERS;TARGETS")
  string(JOIN "," layer_list ${layer_LAYERS})
  include_check(${name} ${LAYER_RULES_DIR}/check_layers.cmake
    "Checking that the layers under ${root} include only downward"
    TARGETS ${layer_TARGETS} ARGS -DLAYERS=${layer_list} -DROOT=${root})
endfunction()

# Links the whole of a layer's static library, alone with the libraries below it, into a program
# that runs nothing: a call or a global that only a higher layer defines is left undefined there
# and stops the build, even where the whole game would link. Target: <library>_alone.
function(layer_link_check library)
  set(main ${CMAKE_CURRENT_BINARY_DIR}/layer_alone_main.cpp)
  if(NOT EXISTS ${main})
    file(WRITE ${main} "int main() { return 0; }\n")
  endif()
  add_executable(${library}_alone ${main})
  target_link_libraries(${library}_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  set_target_properties(${library}_alone PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                        ${CMAKE_CURRENT_BINARY_DIR}/layers_alone)
endfunction()
