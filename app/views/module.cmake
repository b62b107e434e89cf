# The views: one static library and one QML module a feature folder (tw_view_feature in
# cmake/Tarnwick.cmake), over the shared views. A feature links another only where it embeds a
# piece that lives nowhere else (COMPOSES); navigation composes the shell's pages, the gate the
# sign-in and the shell. See app/views/README.md.
set(TW_VIEW_LIBS)
set(TW_VIEW_PLUGINS)
tw_view_feature(shared LINKS tw_shell penwright)
tw_view_feature(editor LINKS penwright)
foreach(feature backup connect hotkeys invite lines monitoring notices preferences services shop
                signin support)
  tw_view_feature(${feature})
endforeach()
# The scripts page edits a script in the editor, shown from the page's own place.
tw_view_feature(resources COMPOSES editor)
# The core's settings pages (DNS and the other override pages); they open the editor for their
# quick edit through the view requests.
tw_view_feature(core_settings)
# Home shows the connect panel and its fallback banner, which live nowhere else.
tw_view_feature(home COMPOSES connect)
# A custom profile opens only from the profiles page; both edit files in the editor.
tw_view_feature(custom_profile COMPOSES editor)
tw_view_feature(profiles COMPOSES custom_profile core_settings editor)
# The Me page holds the enhanced-mode switch, the language row, the support row's badge and the
# home page's plan card.
tw_view_feature(account COMPOSES connect home preferences support)
# The shell's pages, and the pages one feature opens in another (navigation/qml/NavShellPages.qml).
tw_view_feature(navigation
  COMPOSES account backup core_settings custom_profile editor home hotkeys lines monitoring notices
           preferences profiles resources services shop invite support)
# The application's home: the sign-in, then the shell.
tw_view_feature(gate COMPOSES signin navigation)

# Every view library and plugin, for the App and the tests: tw_views and tw_views_plugin, and the
# one header that imports every plugin (views/view_plugins.h), written from the same list.
add_library(tw_views INTERFACE)
target_link_libraries(tw_views INTERFACE ${TW_VIEW_LIBS})
add_library(tw_views_plugin INTERFACE)
set(plugins_header ${CMAKE_BINARY_DIR}/include/tw_views_plugins/views/view_plugins.h)
set(imports "")
foreach(lib plugin IN ZIP_LISTS TW_VIEW_LIBS TW_VIEW_PLUGINS)
  target_link_libraries(tw_views_plugin INTERFACE ${lib}_plugin)
  string(APPEND imports "Q_IMPORT_QML_PLUGIN(${plugin})\n")
endforeach()
file(CONFIGURE OUTPUT ${plugins_header} CONTENT
  "// Written by app/views/module.cmake: every view module's static plugin, for one source of a\n// program.\n#pragma once\n\n#include <QtQml/qqmlextensionplugin.h>\n\n${imports}")
target_include_directories(tw_views_plugin INTERFACE ${CMAKE_BINARY_DIR}/include/tw_views_plugins)
