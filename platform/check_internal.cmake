# cmake -DROOT=<source folder> -P check_internal.cmake
# Stops with an error for every file of the games or their toolkit that includes a header of
# platform/internal/, whatever the spelling: those headers are the platform's own.
set(failures "")
foreach(folder common kelmora trundell)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*internal/")
    foreach(line ${includes})
      list(APPEND failures "${file}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" message)
  message(FATAL_ERROR "Only the platform includes platform/internal/:\n${message}")
endif()
