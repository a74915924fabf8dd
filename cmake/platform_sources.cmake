# SPDX-License-Identifier: MIT
# dikto_platform_sources(VARIABLE [ALL file...] [LINUX file...] [POSIX file...] [WINDOWS file...]
#                        [MACOS file...])
# Sets VARIABLE to the files the platform builds: ALL everywhere, LINUX on Linux, POSIX on Linux
# and macOS, WINDOWS and MACOS each on its own. The platform is DIKTO_PLATFORM (Linux, Windows or
# Darwin) when set, else CMAKE_SYSTEM_NAME, so that a script run with `cmake -P` can ask what any
# platform builds (tests/layering/platform_sources_test.cmake does).
#
# A feature with platform code lists its files in a `sources.cmake` of its own, which calls this
# and nothing else, and adds that list to its library in its CMakeLists.txt.
function(dikto_platform_sources variable)
  cmake_parse_arguments(ARG "" "" "ALL;LINUX;POSIX;WINDOWS;MACOS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "dikto_platform_sources: files outside a platform group: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(DEFINED DIKTO_PLATFORM)
    set(platform ${DIKTO_PLATFORM})
  else()
    set(platform ${CMAKE_SYSTEM_NAME})
  endif()
  set(files ${ARG_ALL})
  if(platform STREQUAL "Linux")
    list(APPEND files ${ARG_LINUX} ${ARG_POSIX})
  elseif(platform STREQUAL "Darwin")
    list(APPEND files ${ARG_POSIX} ${ARG_MACOS})
  elseif(platform STREQUAL "Windows")
    list(APPEND files ${ARG_WINDOWS})
  else()
    message(FATAL_ERROR "dikto_platform_sources: no source lists for the platform '${platform}'")
  endif()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

# dikto_sources_for_platform(PLATFORM LIST_FILE VARIABLE): the files (absolute paths) that one
# feature's sources.cmake lists for PLATFORM, whatever platform this is.
function(dikto_sources_for_platform platform list_file variable)
  set(DIKTO_PLATFORM ${platform})
  get_cmake_property(before VARIABLES)
  include(${list_file})
  get_cmake_property(after VARIABLES)
  list(REMOVE_ITEM after ${before} before)
  get_filename_component(folder ${list_file} DIRECTORY)
  set(files)
  foreach(list_variable IN LISTS after)
    foreach(file IN LISTS ${list_variable})
      list(APPEND files ${folder}/${file})
    endforeach()
  endforeach()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()
