# cmake -DRULES=kelmora -DOUT=folder -DGENERATOR=Ninja -DCXX=g++ -P layer_checks_test.cmake
# Plants upward includes and an upward call in a small tree of two layers, low below high, and
# shows that the game's own layer checks (RULES/check_layers.cmake, RULES/layer_rules.cmake)
# stop each, while the same tree without them passes.
file(REMOVE_RECURSE ${OUT})
set(failures "")
# Records what failed unless the condition (an if() condition, as text) holds.
function(expect condition what)
  cmake_language(EVAL CODE "if(${condition})\n set(ok TRUE)\nelse()\n set(ok FALSE)\nendif()")
  if(NOT ok)
    list(APPEND failures "${what}")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

# Includes: every spelling of a reach up is named; the allowed ones are not.
set(tree ${OUT}/includes/kelmora)
file(WRITE ${tree}/high/high.h "#pragma once\n")
file(WRITE ${tree}/low/low.h "#pragma once\n")
set(allowed "#include \"kelmora/low/low.h\"\n#include \"low.h\"\n#include <vector>\n"
            "#include \"platform/numbers.h\"\n#include \"../low/low.h\"\n"
            "#include \"kelmora/low/low.h\" // a comment; with a semicolon\n")
set(upward
    "#include  \"kelmora/high/high.h\""
    "# include \"kelmora/high/high.h\""
    "\t#\tinclude\t\"kelmora/high/high.h\""
    "#include <kelmora/high/high.h>"
    "#include \"../high/high.h\""
    "#include \"../../kelmora/high/high.h\""
    "#include \"kelmora/low/../high/high.h\""
    "%:include \"kelmora/high/high.h\""
    "#include_next <kelmora/high/high.h>"
    "#include HIGH_HEADER")
function(check_includes result output)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DLAYERS=low,high -DROOT=${tree} -P ${RULES}/check_layers.cmake
    RESULT_VARIABLE code ERROR_VARIABLE text OUTPUT_VARIABLE out)
  string(REGEX REPLACE "[ \t\n]+" " " text "${out}${text}")
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${text}" PARENT_SCOPE)
endfunction()

file(WRITE ${tree}/low/low.cpp ${allowed})
file(WRITE ${tree}/high/high.cpp "#include \"kelmora/low/low.h\"\n#include \"../low/low.h\"\n")
check_includes(code text)
expect("code EQUAL 0" "the allowed includes pass the include check: ${text}")
foreach(line IN LISTS upward)
  file(WRITE ${tree}/low/low.cpp ${allowed} "${line}\n")
  check_includes(code text)
  string(REGEX REPLACE "[ \t]+" " " shown "${line}")
  string(STRIP "${shown}" shown)
  string(FIND "${text}" "low.cpp: ${shown}" at)
  expect("NOT code EQUAL 0 AND at GREATER -1" "the include check stops '${line}': ${text}")
endforeach()
file(WRITE ${tree}/low/low.cpp ${allowed})
file(WRITE ${tree}/low/deeper/part.h "#include \"../../high/high.h\"\n")
check_includes(code text)
expect("NOT code EQUAL 0" "the include check reads the layer's sub-folders: ${text}")

# Calls: a call from low up to high links into the whole program, but not into low alone. The
# planted project also runs the include check on the tree above as a build step, as the game does.
file(REMOVE_RECURSE ${tree}/low/deeper)
set(project ${OUT}/calls/source)
file(WRITE ${project}/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.25)\n"
  "project(PlantedLayers CXX)\n"
  "include(${RULES}/layer_rules.cmake)\n"
  "add_library(low STATIC low.cpp)\n"
  "add_library(high STATIC high.cpp)\n"
  "target_link_libraries(high PUBLIC low)\n"
  "layer_link_check(low)\n"
  "layer_link_check(high)\n"
  "layer_include_check(planted_includes ${tree} low high)\n"
  "add_dependencies(low planted_includes)\n"
  "add_executable(whole main.cpp)\n"
  "target_link_libraries(whole PRIVATE high)\n")
file(WRITE ${project}/high.cpp "int Low();\nint High() { return Low() + 1; }\n")
file(WRITE ${project}/main.cpp "int High();\nint main() { return High() == 2 ? 0 : 1; }\n")
file(WRITE ${project}/low.cpp "int Low() { return 1; }\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${project} -B ${OUT}/calls/build -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${CXX}
  RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE text)
expect("code EQUAL 0" "the planted project configures: ${text}")
function(build result output)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${OUT}/calls/build ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${text}" PARENT_SCOPE)
endfunction()
build(code text)
expect("code EQUAL 0" "the layers without an upward call build: ${text}")

file(WRITE ${tree}/low/low.cpp ${allowed} "#include \"kelmora/high/high.h\"\n")
build(code text)
string(REGEX REPLACE "[ \t\n]+" " " text "${text}")
string(FIND "${text}" "low.cpp: #include \"kelmora/high/high.h\" reaches up" at)
expect("NOT code EQUAL 0 AND at GREATER -1" "the include check stops the build: ${text}")
file(WRITE ${tree}/low/low.cpp ${allowed})
build(code text)
expect("code EQUAL 0" "the include check passes again once the include is gone: ${text}")

file(WRITE ${project}/low.cpp "int High();\nint Low() { return 1; }\n"
           "int LowAskingHigh() { return High(); }\n")
build(code text --target whole)
expect("code EQUAL 0" "the whole program links with the upward call: ${text}")
build(code text)
string(FIND "${text}" "undefined reference to `High()'" at)
expect("NOT code EQUAL 0 AND at GREATER -1" "the link check stops the upward call: ${text}")

if(failures)
  list(JOIN failures "\n" message)
  message(FATAL_ERROR "${message}")
endif()
message(STATUS "The layer checks stopped every planted include and the planted call")
