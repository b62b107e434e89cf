# One feature's QML module, included by tw_view_feature for tw_views_<folder>: the QML files of
# app/views/<folder>/qml and the QML_ELEMENT types of the folder's headers, as
# Tarnwick.Views.<Name> at qrc:/qt/qml/Tarnwick/Views/<Name>/.
file(GLOB qml_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${TW_MODULE_DIR}/qml/*.qml)
foreach(qml IN LISTS qml_files)
  get_filename_component(alias ${qml} NAME)
  set_source_files_properties(${qml} PROPERTIES QT_RESOURCE_ALIAS ${alias})
endforeach()
set(qml_args)
if(qml_files)
  set(qml_args QML_FILES ${qml_files})
endif()
qt_add_qml_module(${TW_TARGET}
  URI Tarnwick.Views.${TW_VIEW_MODULE}
  VERSION 1.0
  RESOURCE_PREFIX /qt/qml
  PLUGIN_TARGET ${TW_TARGET}_plugin
  CLASS_NAME TarnwickViews${TW_VIEW_MODULE}Plugin
  OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/qml/Tarnwick/Views/${TW_VIEW_MODULE}
  ${qml_args})
# The type registrar includes the folder's headers by their bare names. The folder is the
# library's own (and flat), so the registrations join the library's unity batches instead of
# compiling alone, as a source with include folders of its own would.
target_include_directories(${TW_TARGET} PRIVATE ${TW_MODULE_DIR})
# Qt's helper targets of a static module (the plugin's import, the compiled QML's loader, the
# resources) hold no Q_OBJECT: moc's scan and its empty compile cost each of them a few seconds,
# twenty modules over.
foreach(helper plugin_init qmlcache resources_1 resources_2 resources_3)
  if(TARGET ${TW_TARGET}_${helper})
    set_target_properties(${TW_TARGET}_${helper} PROPERTIES AUTOMOC OFF)
  endif()
endforeach()
