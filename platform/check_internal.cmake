# cmake -DROOT=<source folder> -DINSIDERS=platform/,tests/platform/,...,tests/x_test.cpp
#   -DREADER=... -DOBJECTS=... -DCOMMANDS=... -P check_internal.cmake
# Stops with an error for every object whose compile opened a header of ROOT's platform/internal/
# (by its real path: a link to one counts as one) unless its source is one of the INSIDERS (paths
# from ROOT; one ending in '/' is a folder): those headers are the platform's own. The files are
# those the compiler opened (cmake/opened_files.cmake), so no spelling of an include, and no file
# between, hides one. Each fault names the source, the header and the chain of includes between
# them; what an internal header brings in after it is not repeated.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/opened_files.cmake)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
real_paths(REAL_ROOT "${ROOT}")
set(INTERNAL "${REAL_ROOT}/platform/internal")
string(REPLACE "," ";" INSIDERS "${INSIDERS}")

start_report(object "${INTERNAL}")
foreach(i ${indexes})
  set(source "${object_${i}_SOURCE}")
  if(object_${i}_OPENED STREQUAL "" OR source STREQUAL "")
    continue()
  endif()
  shown_path(source_shown "${source}" "${ROOT}")
  set(insider FALSE)
  foreach(place IN LISTS INSIDERS)
    string(FIND "${source_shown}" "${place}" at)
    if(source_shown STREQUAL place OR (place MATCHES "/$" AND at EQUAL 0))
      set(insider TRUE)
    endif()
  endforeach()
  if(insider)
    continue()
  endif()
  foreach(header IN LISTS object_${i}_OPENED)
    include_chain(chain "${object_${i}_OBJECT}" "${source}" "${header}")
    # Reached through another internal header: that one is the include reported.
    set(earlier "${chain_REAL}")
    list(POP_BACK earlier)
    set(through_internal FALSE)
    foreach(step IN LISTS earlier)
      string(FIND "${step}" "${INTERNAL}/" at)
      if(at EQUAL 0)
        set(through_internal TRUE)
      endif()
    endforeach()
    if(through_internal)
      continue()
    endif()
    shown_path(header_shown "${header}" "${REAL_ROOT}")
    chain_text(chain_shown chain "${ROOT}")
    string(APPEND report "\n${source_shown} opens ${header_shown}, one of the platform's own:"
                        "${chain_shown}")
    math(EXPR faults "${faults} + 1")
  endforeach()
endforeach()
if(faults GREATER 0)
  list(JOIN INSIDERS ", " insiders)
  message(NOTICE "Only the platform and the sources it names (${insiders}) include "
                 "platform/internal/; each compile below opened one, or left no record to "
                 "read:${report}")
  message(FATAL_ERROR "Includes of the platform's internal headers: ${faults} (above)")
endif()
