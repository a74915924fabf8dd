# SPDX-License-Identifier: MIT
# whisper.cpp, built once per pinned source and patch into the build-deps cache by
# scripts/build-whisper.sh (run here while configuring), shared by every build tree. The target
# `whisper` links the tests that generate or decode with real models; `dikto_whisper_runtime`
# puts the library beside the executable (bin/), where the engine looks first.
set(dikto_whisper_recipe ${CMAKE_SOURCE_DIR}/third_party/whisper)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${dikto_whisper_recipe}/CMakeLists.txt ${dikto_whisper_recipe}/interruptible-encoder.patch
             ${CMAKE_SOURCE_DIR}/scripts/build-whisper.sh)
message(STATUS "whisper.cpp: using or building the shared library in ${DIKTO_DEPS_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DIKTO_DEPS_DIR=${DIKTO_DEPS_DIR}
          ${CMAKE_SOURCE_DIR}/scripts/build-whisper.sh
  OUTPUT_VARIABLE DIKTO_WHISPER_RUNTIME_DIR OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE dikto_whisper_result)
if(NOT dikto_whisper_result EQUAL 0 OR NOT EXISTS ${DIKTO_WHISPER_RUNTIME_DIR}/lib/libwhisper.so.1)
  message(FATAL_ERROR "whisper.cpp could not be built (scripts/build-whisper.sh); its output is above.")
endif()

add_library(whisper SHARED IMPORTED GLOBAL)
set_target_properties(whisper PROPERTIES
  IMPORTED_LOCATION ${DIKTO_WHISPER_RUNTIME_DIR}/lib/libwhisper.so.1
  IMPORTED_SONAME libwhisper.so.1
  INTERFACE_INCLUDE_DIRECTORIES "${DIKTO_WHISPER_SOURCE_DIR}/include;${DIKTO_WHISPER_SOURCE_DIR}/ggml/include")

set(dikto_whisper_in_bin ${CMAKE_BINARY_DIR}/bin/libwhisper.so.1)
add_custom_command(OUTPUT ${dikto_whisper_in_bin}
  COMMAND ${CMAKE_COMMAND} -E copy ${DIKTO_WHISPER_RUNTIME_DIR}/lib/libwhisper.so.1 ${dikto_whisper_in_bin}
  DEPENDS ${DIKTO_WHISPER_RUNTIME_DIR}/lib/libwhisper.so.1
  COMMENT "Copying whisper.cpp beside the executable")
add_custom_target(dikto_whisper_runtime ALL DEPENDS ${dikto_whisper_in_bin})

# The library and its soname link; stripped with the rest when packaged (install(FILES) is not
# stripped by CMake itself).
file(GLOB dikto_whisper_files ${DIKTO_WHISPER_RUNTIME_DIR}/lib/libwhisper.so.1*)
install(FILES ${dikto_whisper_files} DESTINATION lib/dikto)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB dikto_installed_whisper \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/dikto/libwhisper.so.1.*\")
    foreach(library IN LISTS dikto_installed_whisper)
      if(NOT IS_SYMLINK \${library})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \${library})
      endif()
    endforeach()
  endif()")
