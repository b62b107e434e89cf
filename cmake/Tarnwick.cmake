# Build helpers shared by every folder.
#
# tw_library(NAME DIRS d1 [d2 ...] [EXCLUDE_DIRS x ...] [LINKS ...])
#   A static library (PIC, so it links into the App) of every .cpp/.h below the given
#   folders (relative to the current source dir). Adding a file needs no CMake edit.
#   After the target exists, <dir>/module.cmake is included when present, so a folder
#   can add generated sources, links or definitions of its own. Its sources compile in unity
#   batches (TW_UNITY_LIBS), so names at file scope must differ between them. Its include root
#   holds only its own folders (tw_include_root).
#
# The tests' helpers (tw_test, tw_test_library, tw_bench) are in TarnwickTests.cmake.

include(${CMAKE_CURRENT_LIST_DIR}/TarnwickStartup.cmake)

# Unity batches: a target's sources compile a few at a time as one unit, so gtest, Qt,
# nlohmann-json and the records are parsed once per batch instead of once per file. The libraries
# and programs keep their -O2 and debug lines; OFF gives back one unit per file (to find a source
# that compiles only thanks to an include of its batch neighbour).
option(TW_UNITY_BUILD "Compile the tests' sources in unity batches" ON)
# A test batch parses its headers once for up to sixteen sources (eight left most tests' batches
# spending more on the parse than on their own code). The old name is dropped from the caches.
set(TW_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch of a test target")
unset(TW_UNITY_BATCH_SIZE CACHE)
option(TW_UNITY_LIBS "Compile the libraries' and programs' sources in unity batches" ON)
# Thirty-two takes about an eighth off the libraries' compile against sixteen, as sixteen took a
# sixth against eight: their headers are parsed, and the inline code and templates the batches
# share are generated, once for twice the sources. The old names are dropped from the caches.
set(TW_LIB_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per unity batch of a library or program")
unset(TW_LIBS_UNITY_BATCH_SIZE CACHE)
unset(TW_UNITY_LIBS_BATCH_SIZE CACHE)
# Such a batch takes up to about 3 GB to compile: Ninja runs no more of them at once than the
# memory holds, so a machine with many cores and little memory does not swap or kill the compiler.
cmake_host_system_information(RESULT TW_HOST_MEMORY_MB QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR TW_LIB_UNITY_JOBS "${TW_HOST_MEMORY_MB} / 3000")
if(TW_LIB_UNITY_JOBS LESS 1)
  set(TW_LIB_UNITY_JOBS 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS tw_lib_unity=${TW_LIB_UNITY_JOBS})

# tw_unity(TARGET ENABLED [BATCH_SIZE])
function(tw_unity target enabled)
  set(batch ${TW_TEST_UNITY_BATCH_SIZE})
  if(ARGC GREATER 2)
    set(batch ${ARGV2})
  endif()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ${enabled}
    UNITY_BUILD_BATCH_SIZE ${batch})
  if(enabled)
    # GCC takes every source of a batch for a header and then flags a type (a test fixture, a
    # helper) kept in an anonymous namespace; in a source file that is no fault.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# Batches of even size: seventeen sources in batches of sixteen left one to parse its headers
# alone. Called once a target has all its sources.
function(tw_even_batches target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources units)
  get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
  if(units GREATER 0 AND size GREATER 0)
    math(EXPR batches "(${units} + ${size} - 1) / ${size}")
    math(EXPR size "(${units} + ${batches} - 1) / ${batches}")
    set_property(TARGET ${target} PROPERTY UNITY_BUILD_BATCH_SIZE ${size})
  endif()
endfunction()

# One precompiled header for the client's libraries and programs: the standard library and
# nlohmann-json, which nearly every batch parses, with the templates json.hpp makes each unit
# instantiate whether it uses them or not (the parser behind its string literal). Qt stays out
# (TarnwickBuild.cmake). The libraries differ only in definitions these headers never read, so
# one header serves them all; the tests keep their own (TarnwickTests.cmake), built at -O0.
# Clang only: GCC 12 loses the standard headers' system-header status in a precompiled header
# and reports its own out-of-bounds false positives from inlined string copies at -O2.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(TW_LIB_PCH_DEFAULT ON)
else()
  set(TW_LIB_PCH_DEFAULT OFF)
endif()
option(TW_LIB_PCH "Precompile the headers the client's libraries parse" ${TW_LIB_PCH_DEFAULT})
set(TW_LIB_PCH_HEADERS
  <algorithm> <atomic> <chrono> <cmath> <cstdio> <cstdlib> <deque> <filesystem> <fstream>
  <functional> <map> <memory> <mutex> <optional> <set> <sstream> <stdexcept> <string> <thread>
  <unordered_map> <variant> <vector>
  <nlohmann/json.hpp>)

# ccache caches a compile that reads a precompiled header only when told to overlook the header's
# own macros and time stamps.
function(tw_pch_launcher target)
  if(CCACHE_PROGRAM)
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
  endif()
endfunction()

function(tw_lib_pch_host)
  if(TARGET tw_lib_pch)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/tw_lib_pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The libraries' precompiled header is built here.\n")
  add_library(tw_lib_pch OBJECT ${source})
  set_target_properties(tw_lib_pch PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  get_target_property(dirs nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
  if(dirs)
    target_include_directories(tw_lib_pch SYSTEM PRIVATE ${dirs})
  endif()
  target_precompile_headers(tw_lib_pch PRIVATE ${TW_LIB_PCH_HEADERS})
  tw_startup_sections(tw_lib_pch)
  tw_pch_launcher(tw_lib_pch)
  # -pthread defines _REENTRANT, which a header must be built with as its users are: most
  # libraries get it from the threads they link, the rest from tw_lib_pch_user.
  target_compile_options(tw_lib_pch PRIVATE -pthread)
endfunction()

# Static libraries only: the header is built for code that links into the App, which programs
# (position-independent executables) and a shared library that hides its symbols do not match.
function(tw_lib_pch_user target)
  get_target_property(type ${target} TYPE)
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  if(NOT TW_LIB_PCH OR NOT type STREQUAL "STATIC_LIBRARY" OR visibility)
    return()
  endif()
  tw_lib_pch_host()
  target_precompile_headers(${target} REUSE_FROM tw_lib_pch)
  target_compile_options(${target} PRIVATE -pthread)
  tw_pch_launcher(${target})
endfunction()

# The client's own libraries and programs outside tw_library (the native library, the stand-ins).
function(tw_unity_client target)
  tw_unity(${target} ${TW_UNITY_LIBS} ${TW_LIB_UNITY_BATCH_SIZE})
  set_property(TARGET ${target} PROPERTY JOB_POOL_COMPILE tw_lib_unity)
  tw_even_batches(${target})
  tw_lib_pch_user(${target})
  tw_startup_sections(${target})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/TarnwickLayers.cmake)

function(tw_library name)
  cmake_parse_arguments(ARG "" "MODULE" "DIRS;EXCLUDE_DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE_DIRS)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "${name}: no sources below ${ARG_DIRS}")
  endif()
  add_library(${name} STATIC ${sources})
  tw_unity_client(${name})
  tw_include_root(${name} DIRS ${ARG_DIRS})
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
  foreach(dir IN LISTS ARG_DIRS)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/module.cmake)
      set(TW_TARGET ${name})
      set(TW_MODULE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
      include(${CMAKE_CURRENT_SOURCE_DIR}/${dir}/module.cmake)
    endif()
  endforeach()
  # A module file of the caller's (the view features share one), with the same variables.
  if(ARG_MODULE)
    set(TW_TARGET ${name})
    set(TW_MODULE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIRS})
    include(${ARG_MODULE})
  endif()
  # qt_add_qml_module gives its target the whole source folder (all of app/) for its generated
  # registrations, which tw_qml_registration_includes serves instead: taken back, the include
  # root stays the library's only view of the tree.
  # (ARGV0: a folder's module.cmake may have used the name "name".)
  get_target_property(dirs ${ARGV0} INCLUDE_DIRECTORIES)
  if(dirs)
    list(REMOVE_ITEM dirs ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(TARGET ${ARGV0} PROPERTY INCLUDE_DIRECTORIES ${dirs})
  endif()
  # Again, with the sources a module.cmake added.
  set_property(TARGET ${ARGV0} PROPERTY UNITY_BUILD_BATCH_SIZE ${TW_LIB_UNITY_BATCH_SIZE})
  tw_even_batches(${ARGV0})
endfunction()

# tw_view_feature(FOLDER [COMPOSES feature ...] [LINKS ...])
#   The views of app/views/FOLDER as their own static library tw_views_FOLDER and QML module
#   Tarnwick.Views.<FOLDER in PascalCase> (custom_profile: Tarnwick.Views.CustomProfile), with its
#   plugin tw_views_FOLDER_plugin. Every feature links the shared views (tw_views_shared); a feature
#   that embeds pieces of others names them under COMPOSES, which links them and lets its QML import
#   their modules. The layer check holds the rest: no other feature link, no cycle.
#   Appends the library to TW_VIEW_LIBS and the plugin's class to TW_VIEW_PLUGINS (PARENT_SCOPE).
function(tw_view_module_name folder out)
  string(REPLACE "_" ";" words ${folder})
  set(name "")
  foreach(word IN LISTS words)
    string(SUBSTRING ${word} 0 1 head)
    string(SUBSTRING ${word} 1 -1 tail)
    string(TOUPPER ${head} head)
    string(APPEND name ${head}${tail})
  endforeach()
  set(${out} ${name} PARENT_SCOPE)
endfunction()

function(tw_view_feature folder)
  cmake_parse_arguments(ARG "" "" "COMPOSES;LINKS" ${ARGN})
  set(links ${ARG_LINKS})
  if(NOT folder STREQUAL "shared")
    list(APPEND links tw_views_shared)
  endif()
  foreach(composed IN LISTS ARG_COMPOSES)
    list(APPEND links tw_views_${composed})
  endforeach()
  tw_view_module_name(${folder} module)
  set(TW_VIEW_MODULE ${module})
  tw_library(tw_views_${folder} DIRS views/${folder} LINKS ${links}
    MODULE ${PROJECT_SOURCE_DIR}/app/views/module_qml.cmake)
  set_property(GLOBAL APPEND PROPERTY TW_LAYER_COMPOSES_tw_views_${folder} ${ARG_COMPOSES})
  set(TW_VIEW_LIBS ${TW_VIEW_LIBS} tw_views_${folder} PARENT_SCOPE)
  set(TW_VIEW_PLUGINS ${TW_VIEW_PLUGINS} TarnwickViews${module}Plugin PARENT_SCOPE)
endfunction()

# Adds every child folder of the current one that has a CMakeLists.txt, in name order.
function(tw_add_child_folders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# The QML type registrar includes each registered header by its bare file name; this gives its
# generated source (and only it) the folders of every header below the given ones.
function(tw_qml_registration_includes target)
  set(dirs)
  foreach(root IN LISTS ARGN)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${root}/*.h)
    foreach(header IN LISTS headers)
      get_filename_component(dir ${header} DIRECTORY)
      list(APPEND dirs ${dir})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_qmltyperegistrations.cpp
    TARGET_DIRECTORY ${target} PROPERTIES INCLUDE_DIRECTORIES "${dirs}")
endfunction()

# Autogen order; the tests' and benchmarks' helpers.
include(${CMAKE_CURRENT_LIST_DIR}/TarnwickBuild.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TarnwickTests.cmake)
