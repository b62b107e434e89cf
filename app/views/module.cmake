# Tarnwick.Views: the pages and their feature components on tw_views. QML files live in
# app/views/<feature>/qml/ (shared pieces in app/views/shared/qml/); the type registrar scans every
# header of the view folders, so a view model joins the module through QML_ELEMENT alone.
set(TW_VIEWS_ROOT ${CMAKE_CURRENT_SOURCE_DIR})
file(GLOB TW_VIEWS_QML_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
  ${TW_VIEWS_ROOT}/views/*/qml/*.qml)
foreach(qml IN LISTS TW_VIEWS_QML_FILES)
  get_filename_component(alias ${qml} NAME)
  set_source_files_properties(${qml} PROPERTIES QT_RESOURCE_ALIAS ${alias})
endforeach()

qt_add_qml_module(${TW_TARGET}
  URI Tarnwick.Views
  VERSION 1.0
  RESOURCE_PREFIX /qt/qml
  PLUGIN_TARGET tw_views_plugin
  CLASS_NAME TarnwickViewsPlugin
  OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/qml/Tarnwick/Views
  QML_FILES ${TW_VIEWS_QML_FILES})
file(GLOB_RECURSE TW_VIEWS_HEADERS CONFIGURE_DEPENDS ${TW_VIEWS_ROOT}/views/*.h
  ${TW_VIEWS_ROOT}/features/*.h)
set(TW_VIEWS_HEADER_DIRS)
foreach(header IN LISTS TW_VIEWS_HEADERS)
  get_filename_component(dir ${header} DIRECTORY)
  list(APPEND TW_VIEWS_HEADER_DIRS ${dir})
endforeach()
list(REMOVE_DUPLICATES TW_VIEWS_HEADER_DIRS)
target_include_directories(${TW_TARGET} PRIVATE ${TW_VIEWS_HEADER_DIRS})
