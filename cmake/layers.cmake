# SPDX-License-Identifier: MIT
# Each layer of src/ is a library target that sees only its own headers and those of the layers it
# links. A layer's headers are reached through an include folder of its own holding one link,
# <build>/layers/<layer>/<layer> -> src/<layer>, so `#include "app/..."` cannot even be found from
# a target that does not link the app layer: the build fails instead of the layering eroding.
set(DIKTO_LAYER_INCLUDE_DIR ${CMAKE_BINARY_DIR}/layers)

# dikto_add_layer(NAME [TARGET target]) makes the link for src/NAME and gives the target (dikto_NAME
# unless named) its folder, passed on to whatever links it.
function(dikto_add_layer name)
  cmake_parse_arguments(ARG "" "TARGET" "" ${ARGN})
  if(NOT ARG_TARGET)
    set(ARG_TARGET dikto_${name})
  endif()
  set(folder ${DIKTO_LAYER_INCLUDE_DIR}/${name})
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${name} ${folder}/${name} SYMBOLIC)
  target_include_directories(${ARG_TARGET} PUBLIC ${folder})
endfunction()
