# cmake -DRULES=kelmora -DPLATFORM=platform -DOUT=folder -DGENERATOR=Ninja -DCXX=g++ \
#   -P layer_checks_test.cmake
# Builds a small planted project with the game's own build checks: the include checks
# (cmake/include_check.cmake with RULES/check_layers.cmake and PLATFORM/check_internal.cmake) and
# the layers' link check (RULES/layer_rules.cmake). Two layers, kelmora/low below kelmora/high,
# beside a platform with internal headers, a toolkit, a game and tests. Each row plants a file:
# an include the compiler follows, of a header above the file's layer or of an internal header,
# however it is spelled and through whatever file, must stop the build with a report that names
# the file, the header and the chain of includes between them; an include the compiler ignores,
# and each allowed include, must build. One build holds every row, the report lists them all.
# Then the build passes without the stopped rows, stops again on an upward include added to a
# built file (again when ccache, if there is one, gives the compile back from its cache), and the
# link check stops an upward call.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
set(source ${OUT}/source)
set(failures "")
# Records what failed unless the condition (an if() condition, as text) holds.
function(expect condition what)
  cmake_language(EVAL CODE "if(${condition})\n set(ok TRUE)\nelse()\n set(ok FALSE)\nendif()")
  if(NOT ok)
    list(APPEND failures "${what}")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()
# plant(<path> <text>...): writes the texts, one after the other, to the path under source. A ';'
# would cut CMake's lists and arguments: in all that is planted '`' stands for it.
function(plant path)
  string(CONCAT text ${ARGN})
  string(REPLACE "`" ";" text "${text}")
  file(WRITE ${source}/${path} "${text}")
endfunction()

string(ASCII 239 187 191 bom)
string(ASCII 12 form_feed)
string(ASCII 11 vertical_tab)
string(ASCII 13 cr)
# Spellings of an include of the header @ that the compiler follows ('`' for ';'). A reading of
# the text by patterns took the ones after the first seventeen for no include (a byte-order mark,
# a form feed before '#', a vertical tab after it, lines ended by a lone CR, character literals
# that hold '/*' and '*/'), and could not follow the last (a macro).
set(spellings
    "#include  \"@\""
    "# include \"@\""
    "\t#\tinclude\t\"@\""
    "#include <@>"
    "#include<@>"
    "%:include \"@\""
    "%: include <@>"
    "#include_next <@>"
    "#import \"@\""
    "/* x */ #include \"@\""
    "/* a comment\n   over lines */ #include \"@\""
    "#/* x */include \"@\""
    "#include /* x */ \"@\""
    "#\\\ninclude \"@\""
    "#include \\\n  \"@\""
    "static_assert(sizeof \"x/*.h\" > 1)`\n#include \"@\" // */"
    "#include \"@\" /* a comment over\n lines */"
    "${bom}#include \"@\""
    "${form_feed}#include \"@\""
    "#${vertical_tab}include \"@\""
    "static_assert(1)`${cr}#include \"@\"${cr}static_assert(1)`${cr}"
    "static_assert('/*' != 0)`\n#include \"@\"\nstatic_assert('*/' != 0)`"
    "#define HEADER \"@\"\n#include HEADER")
# Spellings the compiler reads as no include of @: each must build.
set(ignored
    "#if 0\n#include \"@\"\n#endif"
    "#ifdef NEVER_DEFINED\n#include \"@\"\n#endif"
    "// #include \"@\""
    "// a comment that goes on \\\n#include \"@\""
    "/* #include \"@\"\n*/"
    "/* a comment\n#include \"@\"\n */"
    "static_assert(sizeof \"#include \\\"@\\\"\" > 1)`"
    "static_assert(sizeof R\"(\n#include \"@\"\n)\" > 1)`")

# The rows, kept as global properties. stopped(<file> <header> <fragment>...): a row whose file
# must stop the build with one report, naming the header, whose chain has a line for the file and
# one for each fragment, holding it. passing(<file>...): rows that must build.
function(stopped file header)
  get_property(rows GLOBAL PROPERTY stopped_rows)
  list(LENGTH rows n)
  set_property(GLOBAL APPEND PROPERTY stopped_rows ${n})
  set_property(GLOBAL PROPERTY row_${n}_FILE ${file})
  set_property(GLOBAL PROPERTY row_${n}_HEADER ${header})
  set_property(GLOBAL PROPERTY row_${n}_CHAIN ${file} ${ARGN})
endfunction()
function(passing)
  set_property(GLOBAL APPEND PROPERTY passing_files ${ARGN})
endfunction()
# Plants each spelling of the list as a file of its own in folder (<prefix>_<i>.cpp), the
# header in place of @, as stopped or passing rows.
function(plant_spellings list folder prefix header stop)
  set(i 0)
  foreach(spelling IN LISTS ${list})
    math(EXPR i "${i} + 1")
    string(REPLACE "@" "${header}" text "${spelling}")
    plant(${folder}/${prefix}_${i}.cpp "${text}\n")
    if(stop)
      stopped(${folder}/${prefix}_${i}.cpp ${header} ${header})
    else()
      passing(${folder}/${prefix}_${i}.cpp)
    endif()
  endforeach()
endfunction()
# Plants, in folder, a header of each extension that includes the header, each included by a
# source of its own, and a source of each other extension that includes it itself.
function(plant_extensions folder prefix include header)
  foreach(extension h hh hpp hxx inl ipp inc)
    plant(${folder}/${prefix}.${extension} "#pragma once\n#include \"${include}\"\n")
    plant(${folder}/${prefix}_${extension}.cpp "#include \"${prefix}.${extension}\"\n")
    stopped(${folder}/${prefix}_${extension}.cpp ${header} ${folder}/${prefix}.${extension}
            ${header})
  endforeach()
  foreach(extension c cc cxx)
    plant(${folder}/${prefix}_source.${extension} "#include \"${include}\"\n")
    stopped(${folder}/${prefix}_source.${extension} ${header} ${header})
  endforeach()
endfunction()

# The planted tree. What a header brings in after a step up is not reported again: high.h and
# inside.h each include another header of their kind.
set(high kelmora/high/high.h)
set(inside platform/internal/inside.h)
plant(${high} "#pragma once\n#include \"kelmora/high/higher.h\"\n")
plant(kelmora/high/higher.h "#pragma once\n")
plant(kelmora/high/high.cpp "#include \"kelmora/low/low.h\"\n#include \"../low/low.h\"\n"
      "int Low()`\nint High() { return Low() + 1`}\n")
plant(kelmora/low/low.h "#pragma once\n")
plant(kelmora/low/internal/map.h "#pragma once\n")
plant(kelmora/loose.h "#pragma once\n")
plant(${inside} "#pragma once\n#include \"platform/internal/deeper.h\"\n")
plant(platform/internal/deeper.h "#pragma once\n")
plant(platform/image.h "#pragma once\n")
plant(third_party/some/lib/internal/detail.h "#pragma once\n")
plant(common/internal/detail.h "#pragma once\n")
plant(main.cpp "int High()`\nint main() { return High() == 2 ? 0 : 1`}\n")
# The includes allowed: a layer's own and lower headers however named, the system's, the
# platform's public ones; other libraries' folders named internal.
plant(kelmora/low/low.cpp "#include \"kelmora/low/low.h\"\n#include \"low.h\"\n#include <cstddef>\n"
      "#include \"platform/image.h\"\n#include \"../low/low.h\"\n"
      "#include \"kelmora/low/low.h\" // a comment` with a semicolon\n"
      "#include \"kelmora/low/internal/map.h\"\nint Low() { return 1`}\n")
plant(common/text.cpp "#include \"platform/image.h\"\n#include <some/lib/internal/detail.h>\n"
      "#include \"internal/detail.h\"\n#include \"kelmora/low/internal/map.h\"\n")
plant(trundell/game.cpp "#include \"platform/image.h\"\n")
plant(trundell/parts/part.cpp "#include \"common/internal/detail.h\"\n")
# The platform, its tests and a test named for it may include its internal headers.
plant(platform/image.cpp "#include \"${inside}\"\n")
plant(tests/platform/inside_test.cpp "#include \"${inside}\"\n")
plant(tests/common/named_test.cpp "#include \"${inside}\"\n")
passing(kelmora/low/low.cpp kelmora/high/high.cpp common/text.cpp trundell/game.cpp
        trundell/parts/part.cpp platform/image.cpp tests/platform/inside_test.cpp
        tests/common/named_test.cpp)

# Layers: every spelling of a reach up, paths that go up and down, a header in no layer, a
# macro from the command line, a link into the higher layer, a file in between of every kind, a
# sub-folder.
plant_spellings(spellings kelmora/low up ${high} TRUE)
plant_spellings(ignored kelmora/low ignored_up ${high} FALSE)
set(i 0)
foreach(path "../high/high.h" "../../kelmora/high/high.h" "kelmora/low/../high/high.h"
             "kelmora/low//../high/high.h")
  math(EXPR i "${i} + 1")
  plant(kelmora/low/up_path_${i}.cpp "#include \"${path}\"\n")
  stopped(kelmora/low/up_path_${i}.cpp ${high} high/high.h)
endforeach()
plant(kelmora/low/up_loose.cpp "#include \"kelmora/loose.h\"\n")
stopped(kelmora/low/up_loose.cpp kelmora/loose.h kelmora/loose.h)
plant(kelmora/low/up_macro.cpp "#include HIGH_HEADER\n")
stopped(kelmora/low/up_macro.cpp ${high} ${high})
file(CREATE_LINK ../high/high.h ${source}/kelmora/low/high_view.h SYMBOLIC)
plant(kelmora/low/up_link.cpp "#include \"kelmora/low/high_view.h\"\n")
stopped(kelmora/low/up_link.cpp ${high} "kelmora/low/high_view.h (${high})")
# A '..' after a link to a folder goes up from where the link leads (here to high.h, not to the
# low header of that name); a name that the dependency file writes with escapes.
file(MAKE_DIRECTORY ${source}/kelmora/high/deep)
file(CREATE_LINK ../high/deep ${source}/kelmora/low/sub SYMBOLIC)
plant(kelmora/low/high.h "#pragma once\n")
plant(kelmora/low/up_link_up.cpp "#include \"sub/../high.h\"\n")
stopped(kelmora/low/up_link_up.cpp ${high} "kelmora/low/sub/../high.h (${high})")
plant("kelmora/high/odd name#$.h" "#pragma once\n")
plant(kelmora/low/up_odd.cpp "#include \"kelmora/high/odd name#$.h\"\n")
stopped(kelmora/low/up_odd.cpp "kelmora/high/odd name#$.h" "kelmora/high/odd name#$.h")
plant_extensions(kelmora/low up_by ${high} ${high})
plant(kelmora/low/deeper/deeper.h "#pragma once\n#include \"../../high/high.h\"\n")
plant(kelmora/low/deeper/deeper.cpp "#include \"deeper.h\"\n")
stopped(kelmora/low/deeper/deeper.cpp ${high} kelmora/low/deeper/deeper.h high/high.h)

# Internal headers: every spelling, paths through other folders, a macro, a link, a file in
# between of every kind in each folder of the toolkit and the games, a test not named.
plant_spellings(spellings common inside ${inside} TRUE)
plant_spellings(ignored common ignored_inside ${inside} FALSE)
set(i 0)
foreach(path "../platform/internal/inside.h" "kelmora/../platform/internal/inside.h"
             "${source}/platform/internal/inside.h")
  math(EXPR i "${i} + 1")
  plant(common/inside_path_${i}.cpp "#include \"${path}\"\n")
  stopped(common/inside_path_${i}.cpp ${inside} internal/inside.h)
endforeach()
plant(common/inside_macro.cpp "#include INSIDE_HEADER\n")
stopped(common/inside_macro.cpp ${inside} ${inside})
file(CREATE_LINK ../platform/internal/inside.h ${source}/common/inside_view.h SYMBOLIC)
plant(common/inside_link.cpp "#include \"common/inside_view.h\"\n")
stopped(common/inside_link.cpp ${inside} "common/inside_view.h (${inside})")
foreach(folder common kelmora/low trundell trundell/parts)
  plant_extensions(${folder} inside_by ${inside} ${inside})
endforeach()
plant(tests/common/other_test.cpp "#include \"${inside}\"\n")
stopped(tests/common/other_test.cpp ${inside} ${inside})

plant(CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.25)
project(PlantedLayers C CXX)
set(CMAKE_CXX_STANDARD 20)
include(${RULES}/layer_rules.cmake)
include_directories(${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/third_party)
add_compile_definitions(HIGH_HEADER="kelmora/high/high.h"
                        INSIDE_HEADER="platform/internal/inside.h")
function(planted_library name)
  set(patterns "")
  foreach(folder ${ARGN})
    list(APPEND patterns ${folder}/*.c ${folder}/*.cc ${folder}/*.cpp ${folder}/*.cxx)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  add_library(${name} STATIC ${sources})
endfunction()
planted_library(low kelmora/low)
planted_library(high kelmora/high)
target_link_libraries(high PUBLIC low)
planted_library(platform platform)
planted_library(common common)
planted_library(trundell trundell)
planted_library(tests tests)
layer_link_check(low)
layer_link_check(high)
layer_include_check(planted_layers ${CMAKE_SOURCE_DIR}/kelmora LAYERS low high TARGETS low high)
add_executable(whole main.cpp)
target_link_libraries(whole PRIVATE high)
compiled_targets(targets ${CMAKE_SOURCE_DIR})
include_check(planted_internal ${PLATFORM}/check_internal.cmake
  "Checking that only the platform includes platform/internal/" TARGETS ${targets}
  ARGS -DROOT=${CMAKE_SOURCE_DIR} -DINSIDERS=platform/,tests/platform/,tests/common/named_test.cpp)
]=])

# The builds, with ccache as the compiler launcher when there is one (a cache of the test's own).
set(launcher "")
set(environment "")
find_program(CCACHE ccache)
if(CCACHE)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE} -DCMAKE_C_COMPILER_LAUNCHER=${CCACHE})
  set(environment CCACHE_DIR=${OUT}/ccache CCACHE_BASEDIR=${OUT})
endif()
set(build ${OUT}/build)
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${source} -B ${build} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
          -DRULES=${RULES} -DPLATFORM=${PLATFORM} ${launcher}
  RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE text)
expect("code EQUAL 0" "the planted project configures: ${text}")
# Builds (ARGN: cmake --build options), going on past a failure; its output, semicolons and
# brackets (which CMake's lists read) changed to commas and parentheses.
function(build result output)
  set(keep_going -k)
  if(GENERATOR MATCHES Ninja)
    set(keep_going -k 0)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment}
                          ${CMAKE_COMMAND} --build ${build} -j4 ${ARGN} -- ${keep_going}
                  RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "\n${text}" PARENT_SCOPE)
endfunction()
# The report of file: its line and the chain's lines under it, or "" when it has none; <out>_COUNT
# is how many reports name the file.
function(report_of out text file)
  string(REGEX MATCHALL "\n${file} opens [^\n]*" heads "${text}")
  list(LENGTH heads count)
  string(FIND "${text}" "\n${file} opens " at)
  set(report "")
  if(at GREATER -1)
    string(SUBSTRING "${text}" ${at} -1 rest)
    string(REGEX MATCH "^\n[^\n]*(\n    [^\n]*)*" report "${rest}")
  endif()
  set(${out} "${report}" PARENT_SCOPE)
  set(${out}_COUNT ${count} PARENT_SCOPE)
endfunction()
# Expects one report of the row's file, naming its header, with the row's chain.
function(expect_stopped text n)
  foreach(part FILE HEADER CHAIN)
    get_property(${part} GLOBAL PROPERTY row_${n}_${part})
  endforeach()
  report_of(report "${text}" ${FILE})
  string(REGEX MATCHALL "\n[^\n]*" lines "${report}")
  list(POP_FRONT lines head)
  string(FIND "${head}" " opens ${HEADER}," named)
  list(LENGTH lines length)
  list(LENGTH CHAIN expected)
  set(chain_ok FALSE)
  if(length EQUAL expected)
    set(chain_ok TRUE)
    foreach(line fragment IN ZIP_LISTS lines CHAIN)
      string(FIND "${line}" "${fragment}" at)
      if(at EQUAL -1)
        set(chain_ok FALSE)
      endif()
    endforeach()
  endif()
  expect("report_COUNT EQUAL 1 AND named GREATER -1 AND chain_ok"
         "${FILE} stops the build once, naming ${HEADER} and the chain ${CHAIN}: '${report}'")
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

get_property(stopped_rows GLOBAL PROPERTY stopped_rows)
get_property(passing_files GLOBAL PROPERTY passing_files)
list(LENGTH stopped_rows rows)
build(code text)
file(WRITE ${OUT}/planted_build.log "${text}")
expect("NOT code EQUAL 0" "the planted includes stop the build")
foreach(n ${stopped_rows})
  expect_stopped("${text}" ${n})
endforeach()
foreach(file ${passing_files})
  report_of(report "${text}" ${file})
  expect("report_COUNT EQUAL 0" "${file} builds: ${report}")
endforeach()
string(REGEX MATCHALL "\n[^ \n][^\n]* opens [^\n]*" reports "${text}")
list(LENGTH reports count)
expect("count EQUAL rows" "the build reports the ${rows} planted rows only, not ${count}")

# Without the stopped rows everything builds: the rows the compiler ignores and the allowed
# includes pass both checks.
foreach(n ${stopped_rows})
  get_property(file GLOBAL PROPERTY row_${n}_FILE)
  file(REMOVE ${source}/${file})
endforeach()
build(code text)
expect("code EQUAL 0" "the rows that must build build: ${text}")

# An upward include added to a file built before stops the build, and so does the same include
# when ccache gives the compile back from its cache, the include and its removal alike.
stopped(kelmora/low/low.cpp ${high} ${high})
list(LENGTH stopped_rows added)
file(READ ${source}/kelmora/low/low.cpp allowed)
foreach(round 1 2)
  file(WRITE ${source}/kelmora/low/low.cpp "${allowed}#include \"${high}\"\n")
  build(code text)
  expect("NOT code EQUAL 0" "the include added to low.cpp stops the build (round ${round})")
  expect_stopped("${text}" ${added})
  file(WRITE ${source}/kelmora/low/low.cpp "${allowed}")
  build(code text)
  expect("code EQUAL 0" "the build passes once the include is gone (round ${round}): ${text}")
endforeach()

# Calls: a call from low up to high links into the whole program, but not into low alone.
file(APPEND ${source}/kelmora/low/low.cpp "int High();\nint LowAskingHigh() { return High(); }\n")
build(code text --target whole)
expect("code EQUAL 0" "the whole program links with the upward call: ${text}")
build(code text)
string(FIND "${text}" "undefined reference to `High()'" at)
expect("NOT code EQUAL 0 AND at GREATER -1" "the link check stops the upward call: ${text}")

if(failures)
  list(JOIN failures "\n" message)
  message(FATAL_ERROR "${message}")
endif()
message(STATUS "The include checks stopped the ${rows} planted includes and passed the others, "
               "the link check the planted call")
