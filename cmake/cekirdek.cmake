# Builds the core dataset build/kaynaklar/cekirdek.db from the readable source in resources/secki, with
# the freshly built host as the writer (tools/secki/derle.ts). The program looks for its resources in
# kaynaklar/ beside itself, so build/tomril run straight after a build opens vaults with the real core.
# Bad source data fails the build with every finding named by file and entry.
file(GLOB_RECURSE CEKIRDEK_GIRDILERI CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/secki/*.yaml
  ${CMAKE_SOURCE_DIR}/tools/secki/*.ts
  ${CMAKE_SOURCE_DIR}/ui/depo/*.ts ${CMAKE_SOURCE_DIR}/ui/katalog/*.ts ${CMAKE_SOURCE_DIR}/ui/kopru/*.ts)
list(FILTER CEKIRDEK_GIRDILERI EXCLUDE REGEX "\\.test\\.ts$")

set(CEKIRDEK_DB ${CMAKE_BINARY_DIR}/kaynaklar/cekirdek.db)

add_custom_command(
  OUTPUT ${CEKIRDEK_DB}
  COMMAND ${CMAKE_SOURCE_DIR}/node_modules/.bin/tsx tools/secki/derle.ts
          --kaynak ${CMAKE_SOURCE_DIR}/resources/secki --cikti ${CEKIRDEK_DB} --ikili $<TARGET_FILE:tomril>
  DEPENDS ${CEKIRDEK_GIRDILERI} ${CMAKE_SOURCE_DIR}/tests/kopru/sunucu.ts ${CMAKE_SOURCE_DIR}/package.json
          ${CMAKE_SOURCE_DIR}/cmake/cekirdek.cmake
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Cekirdek veri kumesi derleniyor"
  VERBATIM)
add_custom_target(cekirdek ALL DEPENDS ${CEKIRDEK_DB})
# Only the order: the host writes the file, but its bytes follow from the source alone, so relinking the
# host does not rebuild the core.
add_dependencies(cekirdek tomril)
