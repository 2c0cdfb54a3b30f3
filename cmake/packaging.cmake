# Packages made with CPack from an installed build: a .deb on Debian (`cmake --build build
# --target package`), a zip of the program with its Qt libraries on Windows (see README).
include(GNUInstallDirs)
# Installing (and so packing) takes the build as it is, without building every target (the
# tests and benchmarks) first. What the package holds is one target of its own, which
# `scripts/setup DIR package` builds before it packs; `cmake --install` and
# `cmake --build DIR --target package` expect it built.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
add_custom_target(tesnik_package_contents)
foreach(installed IN ITEMS tesnik tesnik-editor tesnik_desktop)
  if(TARGET ${installed})
    add_dependencies(tesnik_package_contents ${installed})
  endif()
endforeach()
set(CPACK_PACKAGE_NAME tesnik)
set(CPACK_PACKAGE_VENDOR Tesnik)
set(CPACK_PACKAGE_CONTACT "Tesnik maintainers <maintainers@tesnik.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor of the character table of the game executable tomb4.exe")
set(CPACK_PACKAGE_DESCRIPTION
    "Tesnik redraws the font of tomb4.exe: cut each character's rectangle from a reference
picture, align its baseline, keep the work in preset files and patch the table into the
executable. The command line patches and imports without a window.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME tesnik-${PROJECT_VERSION}-windows)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # The Qt libraries, plugins and compiler runtime beside tesnik.exe, copied by windeployqt
  # (from Qt's bin folder) into what CPack is about to zip.
  find_program(WINDEPLOYQT windeployqt HINTS "${Qt6_DIR}/../../../bin")
  if(WINDEPLOYQT)
    install(CODE "execute_process(COMMAND \"${WINDEPLOYQT}\" --release --no-translations --no-system-d3d-compiler
                                          \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tesnik.exe\"
                                  COMMAND_ERROR_IS_FATAL ANY)")
  else()
    message(WARNING "windeployqt not found: the zip would hold tesnik.exe without its Qt libraries")
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  # The Qt 6 libraries and the C++ runtime, as dpkg-shlibdeps finds them in the program.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
