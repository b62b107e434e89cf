# The QML localization singleton Texts, generated from the catalogs' format into tw_ui (moc runs on
# it, so it joins Tarnwick.Ui like any other QML_SINGLETON). It takes the key names and argument
# types only: the texts come at run time from the source the app side installs.
set(TW_TEXTS_DATA_DIR ${PROJECT_SOURCE_DIR}/app/l10n/data)
set(TW_TEXTS_GEN_DIR ${CMAKE_CURRENT_BINARY_DIR}/ui_texts_gen)
file(GLOB TW_TEXTS_DATA_FILES CONFIGURE_DEPENDS ${TW_TEXTS_DATA_DIR}/*.tsv)
set(TW_TEXTS_OUTPUTS ${TW_TEXTS_GEN_DIR}/ui/kit/texts.h ${TW_TEXTS_GEN_DIR}/ui/kit/texts.cpp)
add_custom_command(
  OUTPUT ${TW_TEXTS_OUTPUTS}
  COMMAND tw_l10n_gen --qml-texts ${TW_TEXTS_DATA_DIR}/format.tsv ${TW_TEXTS_DATA_DIR}
          ${TW_TEXTS_GEN_DIR}
  DEPENDS tw_l10n_gen ${TW_TEXTS_DATA_FILES}
  COMMENT "Generating the QML localization singleton"
  VERBATIM)
set_source_files_properties(${TW_TEXTS_OUTPUTS} PROPERTIES GENERATED TRUE)
target_sources(${TW_TARGET} PRIVATE ${TW_TEXTS_OUTPUTS})
target_include_directories(${TW_TARGET} PUBLIC ${TW_TEXTS_GEN_DIR})
# The type registrations include the header by its bare name.
target_include_directories(${TW_TARGET} PRIVATE ${TW_TEXTS_GEN_DIR}/ui/kit)
