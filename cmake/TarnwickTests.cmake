# Test and benchmark helpers.
#
# tw_test(NAME SOURCES ... [LINKS ...] [LABELS ...] [ENV ...])
#   A GoogleTest executable; its tests are discovered when CTest runs. Its sources compile in
#   unity batches (TW_UNITY_BUILD), so names at file scope must differ between them; a source that
#   cannot share a batch sets SKIP_UNITY_BUILD_INCLUSION.
#
# tw_test_library(NAME SOURCES ... [LINKS ...])
#   A static library of test helpers shared by several test executables, compiled once with the
#   tests' flags and definitions (instead of once into every executable that uses them).
#
# tw_bench(NAME SOURCES ... [LINKS ...])
#   A benchmark executable in the output folder; it prints its own figures.

# Tests and benchmarks' own sources: cheap to compile (the libraries they link keep -O2).
set(TW_TEST_COMPILE_OPTIONS -O1 -g0)
# Each test program links the libraries statically; copying their debug lines into two hundred
# programs more than doubled each link and tripled the build folder. Failures still name their
# functions (the symbols stay); ON keeps the lines, for a debugger.
option(TW_TEST_DEBUG_LINES "Keep the libraries' debug lines in the test programs" OFF)

# LOCKS: resources the test holds alone (e.g. the X display's tray selection), so ctest -j never
# runs two holders at once.
function(tw_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;LABELS;ENV;LOCKS" ${ARGN})
  # A renamed or missing test source stops the configure: a test must never silently vanish.
  foreach(src IN LISTS ARG_SOURCES)
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(NOT EXISTS ${src})
      message(FATAL_ERROR "${name}: ${src} does not exist")
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  tw_unity(${name} ${TW_UNITY_BUILD})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT TW_TEST_DEBUG_LINES)
    target_link_options(${name} PRIVATE -Wl,--strip-debug)
  endif()
  # Test code itself needs little optimisation and no debug info; the code under test keeps both.
  target_compile_options(${name} PRIVATE ${TW_TEST_COMPILE_OPTIONS})
  target_compile_definitions(${name} PRIVATE
    TW_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TW_BIN_DIR="${TW_OUTPUT_DIR}")
  set(props)
  if(ARG_ENV)
    list(APPEND props ENVIRONMENT "${ARG_ENV}")
  endif()
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_LOCKS)
    list(APPEND props RESOURCE_LOCK "${ARG_LOCKS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ${props})
endfunction()

function(tw_test_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  tw_unity(${name} ${TW_UNITY_BUILD})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${TW_TEST_COMPILE_OPTIONS})
  target_compile_definitions(${name} PRIVATE
    TW_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    TW_BIN_DIR="${TW_OUTPUT_DIR}")
endfunction()

function(tw_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
  target_compile_options(${name} PRIVATE -g0)
endfunction()
