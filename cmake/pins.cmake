# SPDX-License-Identifier: MIT
# Reads scripts/pins.txt, the one list of pinned packages, and sets for each pin
#   DIKTO_PIN_<NAME>_DIR = ${DIKTO_DEPS_DIR}/<name>-<version>
# where the set-up scripts unpack it; <NAME> is the package name in upper case with '_' for '-'
# (nodejs-whisper: DIKTO_PIN_NODEJS_WHISPER_DIR).
set(DIKTO_PINS_FILE ${CMAKE_SOURCE_DIR}/scripts/pins.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DIKTO_PINS_FILE})

file(STRINGS ${DIKTO_PINS_FILE} dikto_pin_lines REGEX "^[^#]")
foreach(dikto_pin_line IN LISTS dikto_pin_lines)
  string(REGEX REPLACE "[ \t]+" ";" dikto_pin_fields "${dikto_pin_line}")
  list(LENGTH dikto_pin_fields dikto_pin_field_count)
  if(dikto_pin_field_count LESS 4)
    message(FATAL_ERROR "${DIKTO_PINS_FILE}: \"${dikto_pin_line}\" is not "
                        "\"<kind> <name> <version> <sha256> [<archive suffix>]\"")
  endif()
  list(GET dikto_pin_fields 1 dikto_pin_name)
  list(GET dikto_pin_fields 2 dikto_pin_version)
  string(TOUPPER "${dikto_pin_name}" dikto_pin_variable)
  string(REPLACE "-" "_" dikto_pin_variable "${dikto_pin_variable}")
  set(DIKTO_PIN_${dikto_pin_variable}_DIR ${DIKTO_DEPS_DIR}/${dikto_pin_name}-${dikto_pin_version})
endforeach()
