# The include reader of the build checks (platform/check_internal.cmake, kelmora/check_layers.cmake):
# it finds every include directive as the compiler does, whatever the spelling, and says which
# files each could open. Both checks read includes through it, so a spelling one of them catches
# the other catches too.
include_guard(GLOBAL)

# The C and C++ sources and headers the checks read.
set(CHECKED_SOURCE_EXTENSIONS h hh hpp hxx inl ipp c cc cpp cxx)

# checked_source_patterns(<out> <folder>...): glob patterns of the checked files under the folders.
function(checked_source_patterns out)
  set(patterns "")
  foreach(folder ${ARGN})
    foreach(extension ${CHECKED_SOURCE_EXTENSIONS})
      list(APPEND patterns ${folder}/*.${extension})
    endforeach()
  endforeach()
  set(${out} "${patterns}" PARENT_SCOPE)
endfunction()

# read_includes(<file> <top> <root> <prefix> <failures>): sets <prefix>_INDEXES to the indexes of
# the include directives (#include, #include_next, #import, '%:' for '#') in the file, from 0, and
# for each i <prefix>_<i>_TEXT to the directive as the compiler reads it (comments out, spaces and
# tabs run together) and <prefix>_<i>_INSIDE to the paths it could open that lie inside <root>,
# relative to it: beside the file first for quotes, then under <top>, the project's include path.
# A directive that names no header (a macro, a comment left open) cannot be followed: it is added
# to the list <failures> of the caller, as every check must refuse what it cannot read.
function(read_includes file top root prefix failures_list)
  file(READ "${file}" text)
  # As the compiler does before it looks for directives: lines joined at a backslash, comments
  # taken out (a comment may stand before '#', between '#' and the directive, or span lines
  # before it). A string that holds "/*" or "//" opens no comment: its slashes are set aside
  # meanwhile.
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\\\n" "" text "${text}")
  string(ASCII 1 aside)
  set(in_string "([^\"\\\\\n]|\\\\.)*")
  while(text MATCHES "\"${in_string}(/\\*|//)${in_string}\"")
    set(found "${CMAKE_MATCH_0}")
    string(REPLACE "/" "${aside}" kept "${found}")
    string(REPLACE "${found}" "${kept}" text "${text}")
  endwhile()
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/|//[^\n]*" " " text "${text}")
  string(REPLACE "${aside}" "/" text "${text}")
  # A semicolon would cut the list of directives; none stands in a header's name.
  string(REPLACE ";" " " text "${text}")
  set(directive "(#|%:)[ \t]*(include_next|include|import)")
  string(REGEX MATCHALL "\n[ \t]*${directive}[^\n]*" lines "\n${text}")
  get_filename_component(dir "${file}" DIRECTORY)
  set(count 0)
  set(indexes "")
  set(unreadable "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" " " line "${line}")
    string(STRIP "${line}" line)
    set(places "")
    if(line MATCHES "^${directive} ?([<\"])([^<>\"]+)[>\"]")
      set(name "${CMAKE_MATCH_4}")
      if(IS_ABSOLUTE "${name}")
        set(places "${name}")
      else()
        if(CMAKE_MATCH_3 STREQUAL "\"")
          list(APPEND places "${dir}/${name}")
        endif()
        list(APPEND places "${top}/${name}")
      endif()
    else()
      list(APPEND unreadable "${file}: ${line} cannot be checked (write the header's path)")
    endif()
    set(inside_root "")
    foreach(place IN LISTS places)
      get_filename_component(place "${place}" ABSOLUTE)
      path_inside(inside "${place}" "${root}")
      if(NOT inside STREQUAL "")
        list(APPEND inside_root "${inside}")
      endif()
    endforeach()
    set(${prefix}_${count}_TEXT "${line}" PARENT_SCOPE)
    set(${prefix}_${count}_INSIDE "${inside_root}" PARENT_SCOPE)
    list(APPEND indexes ${count})
    math(EXPR count "${count} + 1")
  endforeach()
  set(${prefix}_INDEXES "${indexes}" PARENT_SCOPE)
  set(${failures_list} ${${failures_list}} ${unreadable} PARENT_SCOPE)
endfunction()

# path_inside(<out> <path> <folder>): <out> is the path relative to the folder, or empty when the
# path lies outside it.
function(path_inside out path folder)
  file(RELATIVE_PATH inside "${folder}" "${path}")
  if(inside MATCHES "^\\.\\./" OR inside STREQUAL ".." OR IS_ABSOLUTE "${inside}")
    set(inside "")
  endif()
  set(${out} "${inside}" PARENT_SCOPE)
endfunction()
