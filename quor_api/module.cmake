# tw_quor: the App's side of the bridge (loading, call codec, handles, streams, bindings).
# A static library beside libquor_api: the App links it and opens the shared library at run time.
file(GLOB_RECURSE QUOR_BINDING_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/binding/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/binding/*.h)
add_library(tw_quor STATIC ${QUOR_BINDING_SOURCES})
tw_unity_client(tw_quor)
tw_include_root(tw_quor DIRS binding)
target_include_directories(tw_quor PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
target_link_libraries(tw_quor PUBLIC tw_async ${CMAKE_DL_LIBS})
# The App loads the library it was built with; building tw_quor builds it too.
add_dependencies(tw_quor quor_api)
include(${CMAKE_CURRENT_LIST_DIR}/script.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/hotkeys.cmake)
