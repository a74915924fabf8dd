# SPDX-License-Identifier: MIT
# The interface's catalogues, compiled at build time so that an installed copy never needs Qt's
# translation compiler. The English source is never compiled.
find_program(DIKTO_LRELEASE NAMES lrelease lrelease-qt6
             HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" /usr/lib/qt6/bin)
file(GLOB DIKTO_TRANSLATION_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/i18n/dikto_*.ts)
list(FILTER DIKTO_TRANSLATION_SOURCES EXCLUDE REGEX "/dikto_en\\.ts$")

if(NOT DIKTO_LRELEASE)
  message(STATUS "lrelease not found: the catalogues are compiled when the application starts")
  return()
endif()

set(DIKTO_CATALOGUES)
foreach(source IN LISTS DIKTO_TRANSLATION_SOURCES)
  get_filename_component(stem ${source} NAME_WE)
  set(catalogue ${DIKTO_BUILD_SHARE_DIR}/data/i18n/${stem}.qm)
  add_custom_command(OUTPUT ${catalogue}
                     COMMAND ${DIKTO_LRELEASE} -silent ${source} -qm ${catalogue}
                     DEPENDS ${source}
                     COMMENT "Compiling the catalogue ${stem}.qm")
  list(APPEND DIKTO_CATALOGUES ${catalogue})
endforeach()

add_custom_target(dikto_translations ALL DEPENDS ${DIKTO_CATALOGUES})
add_dependencies(dikto_translations dikto_runtime_files)
install(FILES ${DIKTO_CATALOGUES} DESTINATION ${DIKTO_SHARE_DIR_RELATIVE}/data/i18n)
