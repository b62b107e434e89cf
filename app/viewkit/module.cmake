# Tarnwick.ViewKit: the toolkit's app-side types (view-model base, theme manager, glass setting,
# column widths) and the QML over them, on tw_viewkit.
file(GLOB TW_VIEWKIT_QML_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
  ${TW_MODULE_DIR}/qml/*.qml)
foreach(qml IN LISTS TW_VIEWKIT_QML_FILES)
  get_filename_component(alias ${qml} NAME)
  set_source_files_properties(${qml} PROPERTIES QT_RESOURCE_ALIAS ${alias})
endforeach()
qt_add_qml_module(${TW_TARGET}
  URI Tarnwick.ViewKit
  VERSION 1.0
  RESOURCE_PREFIX /qt/qml
  PLUGIN_TARGET tw_viewkit_plugin
  CLASS_NAME TarnwickViewKitPlugin
  OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/qml/Tarnwick/ViewKit
  QML_FILES ${TW_VIEWKIT_QML_FILES})
tw_qml_registration_includes(${TW_TARGET} ${TW_MODULE_DIR})
# The icon pieces build alone, so adding them did not reshuffle the other sources' unity batches.
set_source_files_properties(${TW_MODULE_DIR}/target_icon_decode.cpp
  ${TW_MODULE_DIR}/target_icon_image.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
