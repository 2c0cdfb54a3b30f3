# The Windows build, cross compiled on Debian with MinGW-w64 against a Qt for Windows built from
# Debian's own qt6-base source (scripts/qt_windows; scripts/setup --windows configures it): the
# same programs as on Linux, tesnik.exe (the console command line) and tesnik-editor.exe (the
# window), and the test programs, run under Wine by CTest.

# Every program, test program and the DLLs they load share one folder, as they do when
# installed: Windows finds a program's DLLs and Qt its plugins beside the program.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(TESNIK_BUILD_BENCH OFF)

# CLI11 is header-only; its Debian package names /usr/include, which must not reach a cross
# compiler, so only its own folder is offered.
set(TESNIK_CLI11_INCLUDE_DIR ${CMAKE_BINARY_DIR}/cli11-include)
file(MAKE_DIRECTORY ${TESNIK_CLI11_INCLUDE_DIR})
file(CREATE_LINK /usr/include/CLI ${TESNIK_CLI11_INCLUDE_DIR}/CLI SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${TESNIK_CLI11_INCLUDE_DIR})

# The same for stb (libstb-dev), whose headers are included as <stb/...>.
set(TESNIK_STB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/stb-include)
file(MAKE_DIRECTORY ${TESNIK_STB_INCLUDE_DIR})
file(CREATE_LINK /usr/include/stb ${TESNIK_STB_INCLUDE_DIR}/stb SYMBOLIC)
add_library(Stb::Stb INTERFACE IMPORTED)
set_target_properties(Stb::Stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${TESNIK_STB_INCLUDE_DIR})

if(TESNIK_BUILD_TESTS)
  # GoogleTest from Debian's sources, built with the same compiler as the tests.
  set(TESNIK_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TESNIK_GOOGLETEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(library gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()

  # Every test program runs under Wine, in a prefix made for the run and removed after it.
  enable_testing()
  set(TESNIK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine_run ${TESNIK_WINE_PREFIX})
  endif()
  add_test(NAME wine_prefix_make COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine_prefix make ${TESNIK_WINE_PREFIX})
  add_test(NAME wine_prefix_remove COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine_prefix remove ${TESNIK_WINE_PREFIX})
  set_tests_properties(wine_prefix_make PROPERTIES FIXTURES_SETUP wine TIMEOUT 180)
  set_tests_properties(wine_prefix_remove PROPERTIES FIXTURES_CLEANUP wine)
endif()
