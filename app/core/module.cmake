# Core control talks to the core through the native bridge (tw_quor, which builds libquor_api).
target_link_libraries(${TW_TARGET} PUBLIC tw_quor)
