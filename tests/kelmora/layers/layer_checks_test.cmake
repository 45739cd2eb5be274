# cmake -DRULES=kelmora -DPLATFORM=platform -DOUT=folder -DGENERATOR=Ninja -DCXX=g++ \
#   -P layer_checks_test.cmake
# Plants upward includes and an upward call in a small tree of two layers, low below high, and
# shows that the game's own layer checks (RULES/check_layers.cmake, RULES/layer_rules.cmake)
# stop each, while the same tree without them passes. Plants includes of the platform's
# internal headers in a small tree of the toolkit and the games, and shows that the
# internal-header check (PLATFORM/check_internal.cmake), which reads includes alike, stops each.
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

# The spellings of an include that the compiler reads, for the header @: each of them must stop
# both include checks (they share one reader) when @ is a header the file may not include.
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
    "const char* glob = \"x/*.h\",\n#include \"@\" // */"
    "#include \"@\" /* a comment over\n lines */")
# Runs a check script on a planted tree: its exit code and its output, spaces run together.
function(run_check result output)
  execute_process(COMMAND ${CMAKE_COMMAND} ${ARGN} RESULT_VARIABLE code ERROR_VARIABLE text
                  OUTPUT_VARIABLE out)
  string(REGEX REPLACE "[ \t\n]+" " " text "${out}${text}")
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${text}" PARENT_SCOPE)
endfunction()
# Plants each line of ARGN in files of its own in dir, one for each of the extensions
# (dir/planted<i>.<extension>, after the allowed includes), runs the check (CHECK, a list of cmake
# arguments) once, and expects it to stop each file with a report that names the header; then
# removes the files.
function(expect_stopped dir extensions allowed header)
  set(planted "")
  set(i 0)
  foreach(line IN LISTS ARGN)
    math(EXPR i "${i} + 1")
    foreach(extension IN LISTS extensions)
      file(WRITE ${dir}/planted${i}.${extension} "${allowed}${line}\n")
    endforeach()
  endforeach()
  run_check(code text ${CHECK})
  expect("NOT code EQUAL 0" "the check stops the planted files in ${dir}: ${text}")
  set(i 0)
  foreach(line IN LISTS ARGN)
    math(EXPR i "${i} + 1")
    foreach(extension IN LISTS extensions)
      set(file ${dir}/planted${i}.${extension})
      # The file's report runs up to the next report, which starts with a file's path.
      string(FIND "${text}" "${file}: " at)
      set(report "")
      if(at GREATER -1)
        string(LENGTH "${file}: " skip)
        math(EXPR at "${at} + ${skip}")
        string(SUBSTRING "${text}" ${at} -1 report)
        string(FIND "${report}" " ${OUT}/" next)
        string(SUBSTRING "${report}" 0 ${next} report)
      endif()
      string(FIND "${report}" "${header}" named)
      expect("named GREATER -1" "planted${i}.${extension}: the check stops '${line}': ${text}")
      file(REMOVE ${file})
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# Layer includes: every spelling of a reach up is named; the allowed ones are not.
set(tree ${OUT}/includes/kelmora)
file(WRITE ${tree}/high/high.h "#pragma once\n")
file(WRITE ${tree}/low/low.h "#pragma once\n")
string(CONCAT allowed "#include \"kelmora/low/low.h\"\n#include \"low.h\"\n#include <vector>\n"
            "#include \"platform/numbers.h\"\n#include \"../low/low.h\"\n"
            "#include \"kelmora/low/low.h\" // a comment; with a semicolon\n"
            "// #include \"kelmora/high/high.h\"\n/* #include \"kelmora/high/high.h\"\n*/\n"
            "const char* text = \"#include \\\"kelmora/high/high.h\\\"\"; // /*\n")
set(CHECK -DLAYERS=low,high -DROOT=${tree} -P ${RULES}/check_layers.cmake)
file(WRITE ${tree}/high/high.cpp "#include \"kelmora/low/low.h\"\n#include \"../low/low.h\"\n")
set(upward "")
foreach(spelling IN LISTS spellings)
  string(REPLACE "@" "kelmora/high/high.h" line "${spelling}")
  list(APPEND upward "${line}")
endforeach()
list(APPEND upward "#include \"../high/high.h\"" "#include \"../../kelmora/high/high.h\""
     "#include \"kelmora/low/../high/high.h\"" "#include \"kelmora/low//../high/high.h\"")
file(WRITE ${tree}/low/low.cpp "${allowed}")
run_check(code text ${CHECK})
expect("code EQUAL 0" "the allowed includes pass the include check: ${text}")
expect_stopped(${tree}/low cpp "${allowed}" "high.h" ${upward})
expect_stopped(${tree}/low cpp "${allowed}" "HIGH_HEADER cannot be checked" "#include HIGH_HEADER"
               "#define HIGH_HEADER \"kelmora/high/high.h\"\n#include HIGH_HEADER")
# Every kind of source file, in the layer's sub-folders too.
expect_stopped(${tree}/low "h;hh;hpp;hxx;inl;ipp;c;cc;cxx" "" "high.h"
               "#include \"kelmora/high/high.h\"")
expect_stopped(${tree}/low/deeper h "" "high.h" "#include \"../../high/high.h\"")

# Internal headers: no file of the toolkit or the games includes one of platform/internal/,
# however it is spelled; a header named "internal" elsewhere is theirs to include.
set(source ${OUT}/internal)
file(WRITE ${source}/platform/internal/inside.h "#pragma once\n")
file(WRITE ${source}/platform/image.h "#pragma once\n")
string(CONCAT allowed_inside "#include \"platform/image.h\"\n#include <some/lib/internal/detail.h>\n"
                   "#include \"internal/detail.h\"\n#include \"kelmora/world/internal/map.h\"\n"
                   "// #include \"platform/internal/inside.h\"\n")
set(CHECK -DROOT=${source} -DFOLDERS=common,kelmora,trundell -P ${PLATFORM}/check_internal.cmake)
set(inside "")
foreach(spelling IN LISTS spellings)
  string(REPLACE "@" "platform/internal/inside.h" line "${spelling}")
  list(APPEND inside "${line}")
endforeach()
list(APPEND inside "#include \"../platform/internal/inside.h\""
     "#include \"kelmora/../platform/internal/inside.h\"" "#include \"${source}/platform/internal/inside.h\"")
file(WRITE ${source}/common/text.cpp "${allowed_inside}")
run_check(code text ${CHECK})
expect("code EQUAL 0" "the allowed includes pass the internal-header check: ${text}")
expect_stopped(${source}/common cpp "${allowed_inside}" "inside.h" ${inside})
expect_stopped(${source}/common cpp "${allowed_inside}" "INSIDE cannot be checked" "#include INSIDE")
# Every kind of source file, in each game's folder and its sub-folders too.
foreach(folder kelmora/world trundell trundell/parts)
  expect_stopped(${source}/${folder} "h;hh;hpp;hxx;inl;ipp;c;cc;cxx" "" "inside.h"
                 "#include \"platform/internal/inside.h\"")
endforeach()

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

file(WRITE ${tree}/low/low.cpp "${allowed}" "#include \"kelmora/high/high.h\"\n")
build(code text)
string(REGEX REPLACE "[ \t\n]+" " " text "${text}")
string(FIND "${text}" "low.cpp: #include \"kelmora/high/high.h\" reaches up" at)
expect("NOT code EQUAL 0 AND at GREATER -1" "the include check stops the build: ${text}")
file(WRITE ${tree}/low/low.cpp "${allowed}")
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
message(STATUS "The include checks stopped every planted include, the link check the planted call")
