# What a Windows user gets (scripts/setup --windows DIR package): tesnik-VERSION-win64.zip, a
# folder that runs where it is unpacked, and tesnik-VERSION-win64-setup.exe, the installer made
# with NSIS from the same folder. Both are made from what `cmake --install` puts in place.
find_program(TESNIK_MAKENSIS makensis)
add_custom_target(windows_package
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DVERSION=${PROJECT_VERSION} -DMAKENSIS=${TESNIK_MAKENSIS}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_package_run.cmake
  DEPENDS tesnik tesnik-editor tesnik_windows_runtime
  USES_TERMINAL VERBATIM)
