# Message catalogs: the data files under data/ are compiled by tw_l10n_gen into the typed accessor
# and constant tables, so nothing is parsed at run time.

if(NOT TARGET tw_l10n_catalog)
  add_library(tw_l10n_catalog STATIC
    ${PROJECT_SOURCE_DIR}/tools/l10n/catalog_model.h
    ${PROJECT_SOURCE_DIR}/tools/l10n/catalog_reader.h
    ${PROJECT_SOURCE_DIR}/tools/l10n/catalog_reader.cpp)
  target_include_directories(tw_l10n_catalog PUBLIC ${PROJECT_SOURCE_DIR}/tools/l10n)
  set_target_properties(tw_l10n_catalog PROPERTIES AUTOMOC OFF)

  add_executable(tw_l10n_gen ${PROJECT_SOURCE_DIR}/tools/l10n/generator.cpp)
  target_link_libraries(tw_l10n_gen PRIVATE tw_l10n_catalog)
  set_target_properties(tw_l10n_gen PROPERTIES AUTOMOC OFF)
endif()

set(TW_L10N_DATA_DIR ${TW_MODULE_DIR}/data)
set(TW_L10N_GEN_DIR ${CMAKE_CURRENT_BINARY_DIR}/l10n_gen)
file(GLOB TW_L10N_DATA_FILES CONFIGURE_DEPENDS ${TW_L10N_DATA_DIR}/*.tsv)
set(TW_L10N_OUTPUTS
  ${TW_L10N_GEN_DIR}/l10n/message_keys.h
  ${TW_L10N_GEN_DIR}/l10n/app_localizations.h
  ${TW_L10N_GEN_DIR}/l10n/app_localizations.cpp
  ${TW_L10N_GEN_DIR}/l10n/message_tables.cpp)

add_custom_command(
  OUTPUT ${TW_L10N_OUTPUTS}
  COMMAND tw_l10n_gen ${TW_L10N_DATA_DIR}/format.tsv ${TW_L10N_DATA_DIR} ${TW_L10N_GEN_DIR}
  DEPENDS tw_l10n_gen ${TW_L10N_DATA_FILES}
  COMMENT "Generating the message accessor and catalog tables"
  VERBATIM)

set_source_files_properties(${TW_L10N_OUTPUTS} PROPERTIES GENERATED TRUE SKIP_AUTOMOC ON)
target_sources(${TW_TARGET} PRIVATE ${TW_L10N_OUTPUTS})
target_include_directories(${TW_TARGET} PUBLIC ${TW_L10N_GEN_DIR})
