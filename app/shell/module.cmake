# Tarnwick.Shell: the root view, the toast overlay, the message dialog and the start-up error
# screen over tw_shell's C++ types (QML_ELEMENT / QML_SINGLETON in app/manager, app/pages and
# app/shell).
set(TW_SHELL_QML_FILES shell/qml/Main.qml shell/qml/InitErrorScreen.qml shell/qml/StatusOverlay.qml
    shell/qml/MessageDialog.qml)
foreach(qml IN LISTS TW_SHELL_QML_FILES)
  get_filename_component(alias ${qml} NAME)
  set_source_files_properties(${qml} PROPERTIES QT_RESOURCE_ALIAS ${alias})
endforeach()
qt_add_qml_module(${TW_TARGET}
  URI Tarnwick.Shell
  VERSION 1.0
  RESOURCE_PREFIX /qt/qml
  PLUGIN_TARGET tw_shell_plugin
  CLASS_NAME TarnwickShellPlugin
  OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/qml/Tarnwick/Shell
  QML_FILES ${TW_SHELL_QML_FILES})
tw_qml_registration_includes(${TW_TARGET} ${CMAKE_CURRENT_SOURCE_DIR}/shell
  ${CMAKE_CURRENT_SOURCE_DIR}/manager ${CMAKE_CURRENT_SOURCE_DIR}/pages)
