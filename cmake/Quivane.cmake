# Helpers shared by every folder's CMakeLists.txt.

set(QUIVANE_SOURCE_ROOT ${CMAKE_SOURCE_DIR})

function(quivane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QUIVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Settings every target of the Windows build shares: narrow (ANSI) text, the
# Windows 7 API level, no min/max macros.
function(quivane_target_defaults target)
  target_include_directories(${target} PUBLIC ${QUIVANE_SOURCE_ROOT})
  if(NOT QUIVANE_HOST)
    target_compile_definitions(${target} PUBLIC _WIN32_WINNT=0x0601 WINVER=0x0601
                               NOMINMAX STRICT)
  elseif(QUIVANE_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined
                           -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    if(QUIVANE_FUZZ)
      # Coverage for libFuzzer in every library; only a fuzz target links its driver.
      target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link)
    endif()
  endif()
  quivane_warnings(${target})
endfunction()

# quivane_library(name source...): a static library of one folder.
function(quivane_library name)
  add_library(${name} STATIC ${ARGN})
  quivane_target_defaults(${name})
endfunction()

# quivane_test(name SOURCES file... [LIBS lib...] [GUI] [CLIPBOARD]): one GoogleTest
# program, run by ctest through the Wine launcher. GUI programs get the label
# "gui": they run on the private X server with the X11 prefix; the others run
# with the null graphics driver and no display.
function(quivane_test name)
  cmake_parse_arguments(T "GUI;CLIPBOARD" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  quivane_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} quivane_gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  if(T_GUI)
    # GUI programs share one X display: focus, the pointer and the foreground
    # window are global there, so they run one at a time.
    set_tests_properties(${name} PROPERTIES LABELS gui ENVIRONMENT QUIVANE_GUI=1
                         RESOURCE_LOCK x_display)
  endif()
  if(T_CLIPBOARD)
    # The clipboard belongs to the whole Wine session: one program at a time.
    set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK clipboard)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# quivane_bench(name source... [LIBS lib...]): a benchmark program; never a test.
function(quivane_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  quivane_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
endfunction()

# GoogleTest from Debian's source package, built with our compiler.
function(quivane_add_googletest)
  set(dir /usr/src/googletest)
  if(NOT EXISTS ${dir}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources missing: install Debian's googletest package")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  add_subdirectory(${dir} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_library(quivane_gtest_main INTERFACE)
  target_link_libraries(quivane_gtest_main INTERFACE gmock gtest_main)
  if(QUIVANE_HOST AND QUIVANE_SANITIZE)
    foreach(t gtest gtest_main gmock)
      target_compile_options(${t} PRIVATE -fsanitize=address,undefined)
    endforeach()
  endif()
endfunction()
