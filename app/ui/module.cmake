# Tarnwick.Ui: the toolkit's QML module on tw_ui. The type registrar scans every header of the
# target, so C++ types of any app/ui folder join the module through QML_ELEMENT alone.
include(${TW_MODULE_DIR}/kit/texts.cmake)
file(GLOB TW_UI_QML_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
  ${TW_MODULE_DIR}/qml/*.qml)
foreach(qml IN LISTS TW_UI_QML_FILES)
  get_filename_component(alias ${qml} NAME)
  set_source_files_properties(${qml} PROPERTIES QT_RESOURCE_ALIAS ${alias})
endforeach()

qt_add_qml_module(${TW_TARGET}
  URI Tarnwick.Ui
  VERSION 1.0
  RESOURCE_PREFIX /qt/qml
  PLUGIN_TARGET tw_ui_plugin
  CLASS_NAME TarnwickUiPlugin
  OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/qml/Tarnwick/Ui
  QML_FILES ${TW_UI_QML_FILES})
# The generated type registrations include each header by its bare name.
file(GLOB_RECURSE TW_UI_HEADERS CONFIGURE_DEPENDS ${TW_MODULE_DIR}/*.h)
set(TW_UI_HEADER_DIRS)
foreach(header IN LISTS TW_UI_HEADERS)
  get_filename_component(dir ${header} DIRECTORY)
  list(APPEND TW_UI_HEADER_DIRS ${dir})
endforeach()
list(REMOVE_DUPLICATES TW_UI_HEADER_DIRS)
target_include_directories(${TW_TARGET} PRIVATE ${TW_UI_HEADER_DIRS})

# The desktop's colour-scheme preference comes over the session bus.
target_link_libraries(${TW_TARGET} PUBLIC Qt6::DBus)

# The glass program and the small effects, compiled to shader packs at
# :/qt/qml/Tarnwick/Ui/shaders/*.qsb.
qt_add_shaders(${TW_TARGET} "tw_ui_shaders"
  PREFIX "/qt/qml/Tarnwick/Ui"
  BASE ${TW_MODULE_DIR}
  FILES ${TW_MODULE_DIR}/shaders/liquid_glass.vert ${TW_MODULE_DIR}/shaders/liquid_glass.frag
        ${TW_MODULE_DIR}/shaders/blur_in.frag ${TW_MODULE_DIR}/shaders/pill_mask.frag)
# The band blur, one build for each reach (texels each side, up to 24): a fixed number of reads.
foreach(reach RANGE 0 24)
  math(EXPR reads "(${reach} + 1) / 2")
  math(EXPR center "(${reach} + 1) % 2")
  qt_add_shaders(${TW_TARGET} "tw_ui_glass_blur_${reach}"
    PREFIX "/qt/qml/Tarnwick/Ui"
    DEFINES "BLUR_READS=${reads}" "BLUR_CENTER=${center}"
    FILES ${TW_MODULE_DIR}/shaders/glass_blur.frag
    OUTPUTS shaders/glass_blur_${reach}.frag.qsb)
endforeach()
# ... and both axes in one render where the reach is short (up to 6 texels each side).
foreach(reach RANGE 0 6)
  math(EXPR reads "(${reach} + 1) / 2")
  math(EXPR center "(${reach} + 1) % 2")
  qt_add_shaders(${TW_TARGET} "tw_ui_glass_blur2d_${reach}"
    PREFIX "/qt/qml/Tarnwick/Ui"
    DEFINES "BLUR_READS=${reads}" "BLUR_CENTER=${center}" "BLUR_2D=1"
    FILES ${TW_MODULE_DIR}/shaders/glass_blur.frag
    OUTPUTS shaders/glass_blur2d_${reach}.frag.qsb)
endforeach()
# The glass program also built without the parts many panes lack: the goo outline, the rim shine
# and the extras (halo, spread, dispersion, warp, glow); name and switches of each build.
foreach(build IN ITEMS
    "rim:GLASS_NO_GOO=1"
    "box:GLASS_NO_GOO=1,GLASS_NO_SHINE=1"
    "lean:GLASS_NO_EXTRAS=1"
    "rim_lean:GLASS_NO_GOO=1,GLASS_NO_EXTRAS=1"
    "box_lean:GLASS_NO_GOO=1,GLASS_NO_SHINE=1,GLASS_NO_EXTRAS=1")
  string(REPLACE ":" ";" parts "${build}")
  list(GET parts 0 name)
  list(GET parts 1 switches)
  string(REPLACE "," ";" switches "${switches}")
  qt_add_shaders(${TW_TARGET} "tw_ui_glass_${name}"
    PREFIX "/qt/qml/Tarnwick/Ui"
    DEFINES ${switches}
    FILES ${TW_MODULE_DIR}/shaders/liquid_glass.frag
    OUTPUTS shaders/liquid_glass_${name}.frag.qsb)
endforeach()

# The glyph catalog's notation files, one per feature, at :/qt/qml/Tarnwick/Ui/glyphs/.
file(GLOB TW_UI_GLYPH_FILES CONFIGURE_DEPENDS ${TW_MODULE_DIR}/glyph/data/*.glyphs)
qt_add_resources(${TW_TARGET} "tw_ui_glyphs"
  PREFIX "/qt/qml/Tarnwick/Ui/glyphs"
  BASE ${TW_MODULE_DIR}/glyph/data
  FILES ${TW_UI_GLYPH_FILES})
