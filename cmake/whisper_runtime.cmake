# SPDX-License-Identifier: MIT
# whisper.cpp, built once per pinned source and patch into the build-deps cache by
# scripts/build-whisper.sh (run here while configuring), shared by every build tree. It is copied
# beside the executable (bin/), where the engine looks first, and the target `whisper` that the
# tests link is that same copy: a test process that both links it and has the engine open it must
# hold one whisper.cpp, not two (the second would log through the first's unset callback).
# -DGGML_VULKAN=ON builds whisper.cpp with its Vulkan backend instead (a build of its own).
set(dikto_whisper_recipe ${CMAKE_SOURCE_DIR}/third_party/whisper)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${dikto_whisper_recipe}/CMakeLists.txt ${dikto_whisper_recipe}/interruptible-encoder.patch
             ${CMAKE_SOURCE_DIR}/scripts/build-whisper.sh)
message(STATUS "whisper.cpp: using or building the shared library in ${DIKTO_DEPS_DIR}")
set(dikto_whisper_options)
if(GGML_VULKAN)
  list(APPEND dikto_whisper_options -DGGML_VULKAN=ON)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DIKTO_DEPS_DIR=${DIKTO_DEPS_DIR}
          ${CMAKE_SOURCE_DIR}/scripts/build-whisper.sh ${dikto_whisper_options}
  OUTPUT_VARIABLE DIKTO_WHISPER_RUNTIME_DIR OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE dikto_whisper_result)
if(NOT dikto_whisper_result EQUAL 0 OR NOT EXISTS ${DIKTO_WHISPER_RUNTIME_DIR}/lib/libwhisper.so.1)
  message(FATAL_ERROR "whisper.cpp could not be built (scripts/build-whisper.sh); its output is above.")
endif()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
file(COPY_FILE ${DIKTO_WHISPER_RUNTIME_DIR}/lib/libwhisper.so.1 ${CMAKE_BINARY_DIR}/bin/libwhisper.so.1
     ONLY_IF_DIFFERENT)
add_library(whisper SHARED IMPORTED GLOBAL)
set_target_properties(whisper PROPERTIES
  IMPORTED_LOCATION ${CMAKE_BINARY_DIR}/bin/libwhisper.so.1
  IMPORTED_SONAME libwhisper.so.1
  INTERFACE_INCLUDE_DIRECTORIES "${DIKTO_WHISPER_SOURCE_DIR}/include;${DIKTO_WHISPER_SOURCE_DIR}/ggml/include")
# Copied while configuring; the target is there for the builds that name it.
add_custom_target(dikto_whisper_runtime)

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
