# Test and benchmark helpers.
#
# tw_test(NAME SOURCES ... [LINKS ...] [LABELS ...] [ENV ...] [LOCKS ...])
#   GoogleTest cases, discovered when CTest runs and listed under their own names. NAME is an
#   object library of the sources (so target_compile_definitions, target_link_libraries and
#   add_dependencies on NAME work as on a program); the program that runs them is the folder's:
#   every tw_test of a folder with the same LABELS and LOCKS and the same process-wide set-up
#   (TW_TEST_PROCESS_SETUPS among its LINKS) links into one program, tw_tests_<folder>[_<n>], since
#   linking two hundred programs against the static libraries cost half the build. Each test still
#   runs with its own ENV: CTest tells the tests of a program apart by their suites, so a suite
#   name used under two environments in one folder puts the second tw_test in a program of its
#   own. tw_test_program(NAME VAR) names it. A test whose sources install a gtest environment or a
#   main of their own keeps a program of its own, named NAME. Sources compile in unity batches
#   (TW_UNITY_BUILD) across the tests of one program (tw_test_merge_folder), so names at file
#   scope must differ between them; a source that cannot share a batch sets
#   SKIP_UNITY_BUILD_INCLUSION. Every test gets a timeout of 300 s (a folder may set
#   TW_TEST_TIMEOUT); LOCKS are resources the test holds alone (e.g. the X display's tray
#   selection), so ctest -j never runs two holders at once. Tests named ...Screenshots...,
#   ReviewShots... or ...InEveryLanguage... also carry the label "screenshots" (ctest -L
#   screenshots runs them, -LE leaves them out).
#
# tw_test_library(NAME SOURCES ... [LINKS ...])
#   A static library of test helpers shared by several test programs, compiled once with the
#   tests' flags and definitions (instead of once into every program that uses them).
#
# tw_bench(NAME SOURCES ... [LINKS ...])
#   A benchmark executable in the output folder; it prints its own figures.

# Tests' own sources: cheap to compile (the libraries they link keep -O2); -O0 takes a fifth off
# a batch against -O1.
set(TW_TEST_COMPILE_OPTIONS -O0 -g0)
# The shared helpers (tw_test_library, tests/support) compile once and the benchmarks run some of
# them in their measured loops: they keep -O1.
set(TW_TEST_SUPPORT_COMPILE_OPTIONS -O1 -g0)
# Each test program links the libraries statically; copying their debug lines into the programs
# more than doubled each link and tripled the build folder. Failures still name their functions
# (the symbols stay); ON keeps the lines, for a debugger.
option(TW_TEST_DEBUG_LINES "Keep the libraries' debug lines in the test programs" OFF)
# LLD links a test program or a benchmark in a quarter of GNU ld's time; the client keeps the
# system linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TW_HAVE_LLD)
# Object libraries of tests/support that install services for a whole process: tests with and
# without one never share a program.
set(TW_TEST_PROCESS_SETUPS tw_test_run tw_test_core_run tw_test_gui_app)
# Review screenshots and the pages laid out in each language, run apart with ctest -L screenshots
# (gtest filter syntax).
set(TW_TEST_SCREENSHOT_FILTER "*.*Screenshots*:*.ReviewShots*:*.*InEveryLanguage*")

# One precompiled header for the tests' own sources: the standard library, GoogleTest, gmock and
# nlohmann-json, parsed once instead of once in each test unit. Qt stays out: its keywords (emit,
# slots) are macros that would reach sources that never included Qt. GCC takes the header only
# where every macro it was built with is defined the same way, and -Winvalid-pch, an error here,
# names a test whose definitions differ.
option(TW_TEST_PCH "Precompile the headers every test parses" ON)
set(TW_TEST_PCH_HEADERS
  <algorithm> <atomic> <chrono> <cmath> <cstdio> <cstdlib> <deque> <filesystem> <fstream>
  <functional> <map> <memory> <mutex> <optional> <set> <sstream> <stdexcept> <string> <thread>
  <unordered_map> <variant> <vector>
  <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
set(TW_TEST_PCH_DEFINITIONS GTEST_HAS_PTHREAD=1)

function(tw_test_pch_host)
  if(TARGET tw_test_pch)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/tests/tw_test_pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The tests' precompiled header is built here.\n")
  add_library(tw_test_pch OBJECT ${source})
  set_target_properties(tw_test_pch PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  target_compile_options(tw_test_pch PRIVATE ${TW_TEST_COMPILE_OPTIONS})
  target_compile_definitions(tw_test_pch PRIVATE ${TW_TEST_PCH_DEFINITIONS})
  # Their include folders without their definitions.
  foreach(lib GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
    get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
    if(dirs)
      target_include_directories(tw_test_pch SYSTEM PRIVATE ${dirs})
    endif()
  endforeach()
  target_precompile_headers(tw_test_pch PRIVATE ${TW_TEST_PCH_HEADERS})
  tw_pch_launcher(tw_test_pch)
endfunction()

# The compile settings every test source gets.
function(tw_test_compile_settings target)
  set(options ${TW_TEST_COMPILE_OPTIONS})
  if(ARGC GREATER 1)
    set(options ${ARGV1})
  endif()
  tw_unity(${target} ${TW_UNITY_BUILD})
  # Test code itself needs little optimisation and no debug info; the code under test keeps both.
  target_compile_options(${target} PRIVATE ${options})
  target_compile_definitions(${target} PRIVATE
    TW_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TW_BIN_DIR="${TW_OUTPUT_DIR}")
  # Sources from outside tests/ compiled into a test are not written against GoogleTest's macros
  # (FAIL, SUCCEED): such a test parses only what it includes.
  get_target_property(sources ${target} SOURCES)
  set(own TRUE)
  foreach(src IN LISTS sources)
    get_filename_component(src ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT src MATCHES "^${PROJECT_SOURCE_DIR}/tests/")
      set(own FALSE)
    endif()
  endforeach()
  if(TW_TEST_PCH AND own AND options STREQUAL TW_TEST_COMPILE_OPTIONS)
    tw_test_pch_host()
    target_compile_definitions(${target} PRIVATE ${TW_TEST_PCH_DEFINITIONS})
    target_precompile_headers(${target} REUSE_FROM tw_test_pch)
    tw_test_moc_without_pch(${target})
    tw_pch_launcher(${target})
  endif()
endfunction()

# moc's output of a test is mostly empty: loading the header would cost it more than it saves.
function(tw_test_moc_without_pch target)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# A test program: linked without the libraries' debug lines; tw_test_discover lists its tests.
function(tw_test_add_program program)
  if(NOT TARGET ${program})
    # Its code comes from the tests' object libraries, which run moc themselves.
    add_executable(${program})
    set_target_properties(${program} PROPERTIES AUTOMOC OFF)
  endif()
  set_target_properties(${program} PROPERTIES LINKER_LANGUAGE CXX)
  target_link_libraries(${program} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main
    tw_test_row_keys)
  if(NOT TW_TEST_DEBUG_LINES)
    target_link_options(${program} PRIVATE -Wl,--strip-debug)
  endif()
  if(TW_HAVE_LLD)
    target_link_options(${program} PRIVATE -fuse-ld=lld)
  endif()
endfunction()

# gtest filter patterns for every test of the given suites whose own name matches `test`: plain,
# parameterised (Prefix/Suite.Name/0) and typed (Suite/0.Name).
function(tw_test_suite_patterns var test)
  set(patterns)
  foreach(suite IN LISTS ARGN)
    foreach(form ${suite} */${suite} ${suite}/* */${suite}/*)
      list(APPEND patterns "${form}.${test}")
    endforeach()
  endforeach()
  set(${var} ${patterns} PARENT_SCOPE)
endfunction()

# The suites a test's sources define (TEST, TEST_F, TEST_P, TYPED_TEST...).
function(tw_test_suites var)
  set(suites)
  foreach(src IN LISTS ARGN)
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    file(STRINGS ${src} lines REGEX "^[ \t]*(TYPED_)?TEST(_F|_P)?[ \t]*\\([ \t]*[A-Za-z_0-9]+")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*(TYPED_)?TEST(_F|_P)?[ \t]*\\([ \t]*([A-Za-z_0-9]+).*" "\\3"
        suite "${line}")
      list(APPEND suites ${suite})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${var} ${suites} PARENT_SCOPE)
endfunction()

# Lists the tests of `program` when CTest runs, each under its own gtest name, with the given
# labels, locks and environment: those of the `only` suites, or with none given every test not in
# the `except` suites. Screenshot tests also get the label "screenshots".
function(tw_test_discover program tag labels env locks only except)
  # A folder of long walks sets TW_TEST_TIMEOUT (seconds) for its tests.
  if(TW_TEST_TIMEOUT)
    set(props TIMEOUT ${TW_TEST_TIMEOUT})
  else()
    set(props TIMEOUT 300)
  endif()
  if(locks)
    list(APPEND props RESOURCE_LOCK "${locks}")
  endif()
  set(plain ${props})
  if(labels)
    list(APPEND plain LABELS "${labels}")
  endif()
  list(APPEND labels screenshots)
  set(shotNames "*Screenshots*" "ReviewShots*" "*InEveryLanguage*")
  set(shotsIn)
  if(only)
    tw_test_suite_patterns(in "*" ${only})
    foreach(shot IN LISTS shotNames)
      tw_test_suite_patterns(found "${shot}" ${only})
      list(APPEND shotsIn ${found})
    endforeach()
  else()
    set(in "*")
    foreach(shot IN LISTS shotNames)
      list(APPEND shotsIn "*.${shot}")
    endforeach()
  endif()
  tw_test_suite_patterns(out "*" ${except})
  set(plainOut ${TW_TEST_SCREENSHOT_FILTER} ${out})
  list(JOIN in ":" in)
  list(JOIN shotsIn ":" shotsIn)
  list(JOIN plainOut ":" plainOut)
  list(JOIN out ":" out)
  set(plainFilter "${in}-${plainOut}")
  set(shotsFilter "${shotsIn}")
  if(out)
    string(APPEND shotsFilter "-${out}")
  endif()
  gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_LIST ${program}${tag}_plain
    TEST_FILTER "${plainFilter}" PROPERTIES ${plain})
  gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_LIST ${program}${tag}_shots
    TEST_FILTER "${shotsFilter}" PROPERTIES ${props} LABELS "${labels}")
  # The discovery writes each entry of a list property as a value of its own, so a second
  # variable of the environment would be lost: the whole list is set once the tests are known.
  if(env)
    set(list ${program}${tag})
    set(envFile "${CMAKE_CURRENT_BINARY_DIR}/${list}_environment.cmake")
    file(CONFIGURE OUTPUT "${envFile}" CONTENT [[
foreach(test IN LISTS @list@_plain @list@_shots)
  set_tests_properties("${test}" PROPERTIES ENVIRONMENT "@env@")
endforeach()
]] @ONLY)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${envFile}")
  endif()
endfunction()

# Once its folder has ended: a program's tests, grouped by their environment (tests of one
# program may ask for different ones, each gets its own). The group without one, else the first,
# takes every test the others' suites do not name.
function(tw_test_discover_program program)
  get_target_property(labels ${program} TW_TEST_LABELS)
  get_target_property(locks ${program} TW_TEST_LOCKS)
  get_target_property(groups ${program} TW_TEST_GROUPS)
  list(LENGTH groups count)
  if(count EQUAL 1)
    get_target_property(env ${program} TW_TEST_GROUP_ENV_0)
    tw_test_discover(${program} "" "${labels}" "${env}" "${locks}" "" "")
    return()
  endif()
  set(rest 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    get_target_property(env ${program} TW_TEST_GROUP_ENV_${i})
    if(NOT env)
      set(rest ${i})
    endif()
  endforeach()
  set(named)
  foreach(i RANGE ${last})
    if(NOT i EQUAL rest)
      get_target_property(env ${program} TW_TEST_GROUP_ENV_${i})
      get_target_property(suites ${program} TW_TEST_GROUP_SUITES_${i})
      tw_test_discover(${program} "_${i}" "${labels}" "${env}" "${locks}" "${suites}" "")
      list(APPEND named ${suites})
    endif()
  endforeach()
  get_target_property(env ${program} TW_TEST_GROUP_ENV_${rest})
  tw_test_discover(${program} "_${rest}" "${labels}" "${env}" "${locks}" "" "${named}")
endfunction()

function(tw_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;LABELS;ENV;LOCKS" ${ARGN})
  # A renamed or missing test source stops the configure: a test must never silently vanish.
  set(alone FALSE)
  foreach(src IN LISTS ARG_SOURCES)
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(NOT EXISTS ${src})
      message(FATAL_ERROR "${name}: ${src} does not exist")
    endif()
    if(src MATCHES "\\.cpp$")
      file(STRINGS ${src} own REGEX "AddGlobalTestEnvironment|^int main\\(")
      if(own)
        set(alone TRUE)
      endif()
    endif()
  endforeach()

  if(alone)
    add_executable(${name} ${ARG_SOURCES})
    tw_test_compile_settings(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
    set_target_properties(${name} PROPERTIES TW_TEST_PROGRAM ${name})
    tw_test_add_program(${name})
    tw_test_discover(${name} "" "${ARG_LABELS}" "${ARG_ENV}" "${ARG_LOCKS}" "" "")
    return()
  endif()

  add_library(${name} OBJECT ${ARG_SOURCES})
  tw_test_compile_settings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)

  # The folder's program for this set of properties: the first set gets tw_tests_<folder>.
  set(setups)
  foreach(link IN LISTS ARG_LINKS)
    if(link IN_LIST TW_TEST_PROCESS_SETUPS)
      list(APPEND setups ${link})
    endif()
  endforeach()
  # Tests asking for different environments share a program, each getting its own when CTest
  # runs (told apart by their suites); a suite the program already runs under another
  # environment takes the next program.
  tw_test_suites(suites ${ARG_SOURCES})
  string(MD5 envKey "${ARG_ENV}")
  get_directory_property(keys TW_TEST_PROGRAM_KEYS)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(slot 0)
  while(TRUE)
    string(MD5 key "${ARG_LABELS}|${ARG_LOCKS}|${setups}|${slot}")
    list(FIND keys ${key} index)
    if(index EQUAL -1)
      list(LENGTH keys index)
      list(APPEND keys ${key})
      set_directory_properties(PROPERTIES TW_TEST_PROGRAM_KEYS "${keys}")
    endif()
    if(index EQUAL 0)
      set(program tw_tests_${folder})
    else()
      math(EXPR number "${index} + 1")
      set(program tw_tests_${folder}_${number})
    endif()
    if(NOT TARGET ${program})
      break()
    endif()
    get_target_property(groups ${program} TW_TEST_GROUPS)
    set(clash FALSE)
    set(i 0)
    foreach(group IN LISTS groups)
      if(NOT group STREQUAL envKey)
        get_target_property(taken ${program} TW_TEST_GROUP_SUITES_${i})
        # Without suites to tell them apart, two environments cannot share a program.
        if(NOT suites OR NOT taken)
          set(clash TRUE)
        endif()
        foreach(suite IN LISTS suites)
          if(suite IN_LIST taken)
            set(clash TRUE)
          endif()
        endforeach()
      endif()
      math(EXPR i "${i} + 1")
    endforeach()
    if(NOT clash)
      break()
    endif()
    math(EXPR slot "${slot} + 1")
  endwhile()
  if(NOT TARGET ${program})
    tw_test_add_program(${program})
    set_target_properties(${program} PROPERTIES TW_TEST_LABELS "${ARG_LABELS}"
      TW_TEST_LOCKS "${ARG_LOCKS}" TW_TEST_GROUPS "")
    set_property(DIRECTORY APPEND PROPERTY TW_TEST_PROGRAMS ${program})
  endif()
  get_target_property(groups ${program} TW_TEST_GROUPS)
  list(FIND groups ${envKey} group)
  if(group EQUAL -1)
    list(LENGTH groups group)
    list(APPEND groups ${envKey})
    set_target_properties(${program} PROPERTIES TW_TEST_GROUPS "${groups}"
      TW_TEST_GROUP_ENV_${group} "${ARG_ENV}" TW_TEST_GROUP_SUITES_${group} "")
  endif()
  set_property(TARGET ${program} APPEND PROPERTY TW_TEST_GROUP_SUITES_${group} ${suites})
  # The object files come in only through a direct link; the same goes for the set-up's.
  target_link_libraries(${program} PRIVATE ${name} ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES TW_TEST_PROGRAM ${program})
  set_property(DIRECTORY APPEND PROPERTY TW_TEST_OBJECT_NAMES ${name})
  get_directory_property(deferred TW_TEST_MERGE_DEFERRED)
  if(NOT deferred)
    set_directory_properties(PROPERTIES TW_TEST_MERGE_DEFERRED ON)
    cmake_language(DEFER CALL tw_test_merge_folder)
  endif()
endfunction()

# The compile settings two tests must share to compile as one target (links are merged).
set(TW_TEST_MERGE_PROPERTIES COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES
  COMPILE_FEATURES AUTOMOC AUTOMOC_MOC_OPTIONS AUTOUIC AUTORCC UNITY_BUILD UNITY_BUILD_BATCH_SIZE
  PRECOMPILE_HEADERS_REUSE_FROM CXX_COMPILER_LAUNCHER)

# Run once the folder's CMakeLists.txt has ended, so the settings a folder adds to its tests after
# tw_test count. A one-source test of its own parsed Qt, gtest and the records for a single file (two
# thirds of the tests' build): the tests of one program with the same compile settings compile as
# one object library, <program>_units[_<n>], in unity batches across their sources. Each tw_test
# target stays, out of the default build (it still builds alone, by name).
function(tw_test_merge_folder)
  get_directory_property(programs TW_TEST_PROGRAMS)
  foreach(program IN LISTS programs)
    tw_test_discover_program(${program})
  endforeach()
  get_directory_property(names TW_TEST_OBJECT_NAMES)
  set(keys)
  foreach(name IN LISTS names)
    get_target_property(program ${name} TW_TEST_PROGRAM)
    set(signature ${program})
    foreach(prop IN LISTS TW_TEST_MERGE_PROPERTIES)
      get_target_property(value ${name} ${prop})
      string(APPEND signature "|${value}")
    endforeach()
    string(MD5 key "${signature}")
    if(NOT key IN_LIST keys)
      list(APPEND keys ${key})
      set(program_${key} ${program})
    endif()
    list(APPEND members_${key} ${name})
  endforeach()
  foreach(key IN LISTS keys)
    set(members ${members_${key}})
    list(LENGTH members count)
    if(count LESS 2)
      tw_even_batches(${members})
      continue()
    endif()
    set(program ${program_${key}})
    get_property(number GLOBAL PROPERTY TW_TEST_UNITS_${program})
    if(number)
      math(EXPR next "${number} + 1")
      set(host ${program}_units_${next})
    else()
      set(next 1)
      set(host ${program}_units)
    endif()
    set_property(GLOBAL PROPERTY TW_TEST_UNITS_${program} ${next})
    set(sources)
    set(links)
    set(deps)
    foreach(member IN LISTS members)
      get_target_property(src ${member} SOURCES)
      list(APPEND sources ${src})
      get_target_property(link ${member} LINK_LIBRARIES)
      if(link)
        list(APPEND links ${link})
      endif()
      get_target_property(dep ${member} MANUALLY_ADDED_DEPENDENCIES)
      if(dep)
        list(APPEND deps ${dep})
      endif()
      set_target_properties(${member} PROPERTIES EXCLUDE_FROM_ALL ON TW_TEST_UNITS ${host})
    endforeach()
    list(REMOVE_DUPLICATES sources)
    list(REMOVE_DUPLICATES links)
    list(GET members 0 first)
    add_library(${host} OBJECT ${sources})
    foreach(prop IN LISTS TW_TEST_MERGE_PROPERTIES)
      get_target_property(value ${first} ${prop})
      if(value)
        set_property(TARGET ${host} PROPERTY ${prop} "${value}")
      elseif(NOT prop STREQUAL "PRECOMPILE_HEADERS_REUSE_FROM")
        # (CMake 3.25 aborts on clearing that one; a new target has none.)
        set_property(TARGET ${host} PROPERTY ${prop})
      endif()
    endforeach()
    get_target_property(pch ${host} PRECOMPILE_HEADERS_REUSE_FROM)
    if(pch)
      add_dependencies(${host} ${pch})
      tw_test_moc_without_pch(${host})
    endif()
    tw_even_batches(${host})
    # Compile-time only: the program links each library itself.
    set_property(TARGET ${host} PROPERTY LINK_LIBRARIES "${links}")
    if(deps)
      list(REMOVE_DUPLICATES deps)
      add_dependencies(${host} ${deps})
    endif()
    get_target_property(programLinks ${program} LINK_LIBRARIES)
    list(REMOVE_ITEM programLinks ${members})
    list(APPEND programLinks ${host})
    set_property(TARGET ${program} PROPERTY LINK_LIBRARIES "${programLinks}")
  endforeach()
endfunction()

# tw_test_program(NAME VAR): the program that runs the tests of tw_test NAME.
function(tw_test_program name var)
  get_target_property(program ${name} TW_TEST_PROGRAM)
  set(${var} ${program} PARENT_SCOPE)
endfunction()

function(tw_test_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  tw_test_compile_settings(${name} "${TW_TEST_SUPPORT_COMPILE_OPTIONS}")
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} GTest::gtest GTest::gmock)
endfunction()

function(tw_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
  target_compile_options(${name} PRIVATE -g0)
  # Linked as the test programs are: the code they measure is the same, the link a third.
  if(NOT TW_TEST_DEBUG_LINES)
    target_link_options(${name} PRIVATE -Wl,--strip-debug)
  endif()
  if(TW_HAVE_LLD)
    target_link_options(${name} PRIVATE -fuse-ld=lld)
  endif()
endfunction()
