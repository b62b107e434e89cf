# Test and benchmark helpers.
#
# tw_test(NAME SOURCES ... [LINKS ...] [LABELS ...] [ENV ...] [LOCKS ...])
#   GoogleTest cases, discovered when CTest runs and listed under their own names. NAME is an
#   object library of the sources (so target_compile_definitions, target_link_libraries and
#   add_dependencies on NAME work as on a program); the program that runs them is the folder's:
#   every tw_test of a folder with the same LABELS, ENV and LOCKS and the same process-wide set-up
#   (TW_TEST_PROCESS_SETUPS among its LINKS) links into one program, tw_tests_<folder>[_<n>], since
#   linking two hundred programs against the static libraries cost half the build.
#   tw_test_program(NAME VAR) names it. A test whose sources install a gtest environment or a
#   main of their own keeps a program of its own, named NAME. Sources compile in unity batches
#   (TW_UNITY_BUILD) across the tests of one program (tw_test_merge_folder), so names at file
#   scope must differ between them; a source that cannot share a batch sets
#   SKIP_UNITY_BUILD_INCLUSION. Every test gets a timeout of
#   300 s; LOCKS are resources the test holds alone (e.g. the X display's tray selection), so
#   ctest -j never runs two holders at once. Tests named ...Screenshots..., ReviewShots... or
#   ...InEveryLanguage... also carry the label "screenshots" (ctest -L screenshots runs them, -LE
#   leaves them out).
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
# LLD links a test program in a quarter of GNU ld's time; the client and the benchmarks keep the
# system linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TW_HAVE_LLD)
# Object libraries of tests/support that install services for a whole process: tests with and
# without one never share a program.
set(TW_TEST_PROCESS_SETUPS tw_test_run tw_test_core_run)
# Review screenshots and the pages laid out in each language, run apart with ctest -L screenshots
# (gtest filter syntax).
set(TW_TEST_SCREENSHOT_FILTER "*.*Screenshots*:*.ReviewShots*:*.*InEveryLanguage*")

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
endfunction()

# A test program: linked without the libraries' debug lines, its tests discovered when CTest runs.
function(tw_test_add_program program labels env locks)
  if(NOT TARGET ${program})
    # Its code comes from the tests' object libraries, which run moc themselves.
    add_executable(${program})
    set_target_properties(${program} PROPERTIES AUTOMOC OFF)
  endif()
  set_target_properties(${program} PROPERTIES LINKER_LANGUAGE CXX)
  target_link_libraries(${program} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT TW_TEST_DEBUG_LINES)
    target_link_options(${program} PRIVATE -Wl,--strip-debug)
  endif()
  if(TW_HAVE_LLD)
    target_link_options(${program} PRIVATE -fuse-ld=lld)
  endif()
  set(props TIMEOUT 300)
  if(locks)
    list(APPEND props RESOURCE_LOCK "${locks}")
  endif()
  set(plain ${props})
  if(labels)
    list(APPEND plain LABELS "${labels}")
  endif()
  gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_LIST ${program}_plain
    TEST_FILTER "-${TW_TEST_SCREENSHOT_FILTER}" PROPERTIES ${plain})
  list(APPEND labels screenshots)
  gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_LIST ${program}_shots
    TEST_FILTER "${TW_TEST_SCREENSHOT_FILTER}" PROPERTIES ${props} LABELS "${labels}")
  # The discovery writes each entry of a list property as a value of its own, so a second
  # variable of the environment would be lost: the whole list is set once the tests are known.
  if(env)
    set(envFile "${CMAKE_CURRENT_BINARY_DIR}/${program}_environment.cmake")
    file(CONFIGURE OUTPUT "${envFile}" CONTENT [[
foreach(test IN LISTS @program@_plain @program@_shots)
  set_tests_properties("${test}" PROPERTIES ENVIRONMENT "@env@")
endforeach()
]] @ONLY)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${envFile}")
  endif()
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
    tw_test_add_program(${name} "${ARG_LABELS}" "${ARG_ENV}" "${ARG_LOCKS}")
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
  string(MD5 key "${ARG_LABELS}|${ARG_ENV}|${ARG_LOCKS}|${setups}")
  get_directory_property(keys TW_TEST_PROGRAM_KEYS)
  list(FIND keys ${key} index)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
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
    tw_test_add_program(${program} "${ARG_LABELS}" "${ARG_ENV}" "${ARG_LOCKS}")
  endif()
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
  COMPILE_FEATURES AUTOMOC AUTOMOC_MOC_OPTIONS AUTOUIC AUTORCC UNITY_BUILD UNITY_BUILD_BATCH_SIZE)

# Run once the folder's CMakeLists.txt has ended, so the settings a folder adds to its tests after
# tw_test count. A one-source test of its own parsed Qt, gtest and the records for a single file (two
# thirds of the tests' build): the tests of one program with the same compile settings compile as
# one object library, <program>_units[_<n>], in unity batches across their sources. Each tw_test
# target stays, out of the default build (it still builds alone, by name).
function(tw_test_merge_folder)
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
      else()
        set_property(TARGET ${host} PROPERTY ${prop})
      endif()
    endforeach()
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
endfunction()
