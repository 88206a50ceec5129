# Builds the web UI with Vite and embeds its files, compressed, in the executable as a GResource
# (together with the gateway contract). Sets ARAYUZ_KAYNAK_C.
file(GLOB_RECURSE ARAYUZ_GIRDILERI CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/ui/*.ts ${CMAKE_SOURCE_DIR}/ui/*.tsx ${CMAKE_SOURCE_DIR}/ui/*.css
  ${CMAKE_SOURCE_DIR}/ui/*.html ${CMAKE_SOURCE_DIR}/ui/*.json ${CMAKE_SOURCE_DIR}/ui/public/*
  ${CMAKE_SOURCE_DIR}/tools/lisanslar/*.ts ${CMAKE_SOURCE_DIR}/tools/satir-ici-stil/*.ts)
list(FILTER ARAYUZ_GIRDILERI EXCLUDE REGEX "\\.test\\.tsx?$")

set(ARAYUZ_CIKTI ${CMAKE_BINARY_DIR}/arayuz)
set(ARAYUZ_XML ${CMAKE_BINARY_DIR}/uretilen/kaynaklar.gresource.xml)
set(ARAYUZ_KAYNAK_C ${CMAKE_BINARY_DIR}/uretilen/kaynaklar.c)

add_custom_command(
  OUTPUT ${ARAYUZ_KAYNAK_C}
  COMMAND ${NPM} run --silent build:ui -- --outDir ${ARAYUZ_CIKTI} --logLevel warn
  COMMAND ${CMAKE_COMMAND} -DCIKTI=${ARAYUZ_CIKTI} -DSOZLESME=${CMAKE_SOURCE_DIR}/host/ag/ag-adresleri.json
          -DXML=${ARAYUZ_XML} -P ${CMAKE_SOURCE_DIR}/cmake/gresource_xml.cmake
  COMMAND ${GLIB_COMPILE_RESOURCES} --sourcedir=/ --generate-source --manual-register
          --c-name tomril_kaynak --target=${ARAYUZ_KAYNAK_C} ${ARAYUZ_XML}
  DEPENDS ${ARAYUZ_GIRDILERI} ${CMAKE_SOURCE_DIR}/package.json ${CMAKE_SOURCE_DIR}/vite.config.ts
          ${CMAKE_SOURCE_DIR}/host/ag/ag-adresleri.json ${CMAKE_SOURCE_DIR}/cmake/gresource_xml.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Arayuz derleniyor ve gomuluyor"
  VERBATIM)
