# The App's start-up code side by side.
#
# Before its first frame the App runs a few thousand functions spread over its whole code and
# reads a few of its compiled QML files; each touched page, and the kernel's read-around of it
# (64 kB), stays resident. With every function and constant in a section of its own, the App's
# link (lld) lays out those named in cmake/startup-order.txt first, in the order they were first
# used, so the start touches a few dense megabytes instead of most of the library. A name missing
# from the list (new or renamed since it was made) only lands after them.
# bench/startup/startup_order.py makes the list again from a traced start.
option(TW_STARTUP_ORDER "Lay out the code the App runs before its first frame together (lld)" ON)
set(TW_STARTUP_ORDER_FILE ${CMAKE_CURRENT_LIST_DIR}/startup-order.txt)
# The App also packs its relative relocations (linux/runner), which lld takes from version 15:
# Debian's default ld.lld is 14, so the linker asked for first is lld-16 (clang by its name, gcc
# through its folder). Without such an lld the App keeps the system linker and its own order.
set(TW_STARTUP_LINKER "")
if(TW_STARTUP_ORDER AND EXISTS ${TW_STARTUP_ORDER_FILE})
  include(CheckLinkerFlag)
  set(candidates "-fuse-ld=lld-16")
  find_program(TW_LLD_16 ld.lld-16)
  if(TW_LLD_16)
    file(REAL_PATH ${TW_LLD_16} lld)
    get_filename_component(lld_dir ${lld} DIRECTORY)
    list(APPEND candidates "-B${lld_dir}|-fuse-ld=lld")
  endif()
  list(APPEND candidates "-fuse-ld=lld")
  set(index 0)
  foreach(candidate IN LISTS candidates)
    string(REPLACE "|" ";" flags "${candidate}")
    check_linker_flag(CXX
      "${flags};-Wl,-z,pack-relative-relocs;-Wl,--symbol-ordering-file=${TW_STARTUP_ORDER_FILE};-Wl,--no-warn-symbol-ordering;-Wl,--fatal-warnings"
      TW_STARTUP_LINKER_${index})
    if(TW_STARTUP_LINKER_${index})
      set(TW_STARTUP_LINKER ${flags})
      break()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
endif()
if(TW_STARTUP_LINKER)
  set(TW_STARTUP_ORDER_ON ON)
else()
  set(TW_STARTUP_ORDER_ON OFF)
endif()

# tw_startup_sections(TARGET): a client library's functions and data each in a section of their
# own, so the App's link can move them (the tests' own code, never in the App, keeps one section
# a unit).
function(tw_startup_sections target)
  if(TW_STARTUP_ORDER_ON)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()
endfunction()

# tw_startup_order(TARGET): links the target with lld, its start-up functions first.
function(tw_startup_order target)
  if(NOT TW_STARTUP_ORDER_ON)
    return()
  endif()
  target_link_options(${target} PRIVATE ${TW_STARTUP_LINKER}
    -Wl,--symbol-ordering-file=${TW_STARTUP_ORDER_FILE} -Wl,--no-warn-symbol-ordering)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TW_STARTUP_ORDER_FILE})
endfunction()
