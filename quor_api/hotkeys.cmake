# Global hot keys grab keys on the X server when the build has X11.
if(X11_FOUND)
  target_link_libraries(quor_api PRIVATE X11::X11)
  target_compile_definitions(quor_api PRIVATE QUOR_HAVE_X11)
endif()
# Wayland sessions bind them through the desktop's global-shortcuts portal on the session bus.
find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
target_link_libraries(quor_api PRIVATE Qt6::DBus)
