# What the Windows programs load at run time, beside them in the build folder (where the test
# programs run under Wine) and in the installed folder (the zip and the installer): Qt's DLLs,
# its platform, picture format and style plugins, and the MinGW compiler's runtime DLLs, which
# Qt's DLLs link. Qt finds its plugins in the program's own folder.
get_filename_component(TESNIK_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
set(TESNIK_QT_PLUGINS ${TESNIK_QT_PREFIX}/plugins)

set(shipped_dlls ${TESNIK_QT_PREFIX}/bin/Qt6Core.dll ${TESNIK_QT_PREFIX}/bin/Qt6Gui.dll
                 ${TESNIK_QT_PREFIX}/bin/Qt6Widgets.dll)
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    # libwinpthread lives with the MinGW headers and libraries, not with the compiler's own.
    find_file(found_${runtime} ${runtime} PATHS /usr/x86_64-w64-mingw32/lib NO_CMAKE_FIND_ROOT_PATH)
    set(found ${found_${runtime}})
  endif()
  if(NOT EXISTS "${found}")
    message(FATAL_ERROR "The MinGW runtime library ${runtime} was not found")
  endif()
  list(APPEND shipped_dlls ${found})
endforeach()
# Plugins by folder: what the editor uses. The offscreen platform and Qt Test serve the tests.
set(shipped_plugins platforms/qwindows.dll imageformats/qgif.dll imageformats/qjpeg.dll
                    styles/qwindowsvistastyle.dll)
set(test_dlls ${TESNIK_QT_PREFIX}/bin/Qt6Test.dll)
set(test_plugins platforms/qoffscreen.dll)

set(copies)
foreach(dll IN LISTS shipped_dlls test_dlls)
  get_filename_component(name ${dll} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dll} ${CMAKE_BINARY_DIR}/${name}
                     DEPENDS ${dll} VERBATIM)
  list(APPEND copies ${CMAKE_BINARY_DIR}/${name})
endforeach()
foreach(plugin IN LISTS shipped_plugins test_plugins)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${plugin}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TESNIK_QT_PLUGINS}/${plugin} ${CMAKE_BINARY_DIR}/${plugin}
                     DEPENDS ${TESNIK_QT_PLUGINS}/${plugin} VERBATIM)
  list(APPEND copies ${CMAKE_BINARY_DIR}/${plugin})
endforeach()
add_custom_target(tesnik_windows_runtime ALL DEPENDS ${copies})
add_dependencies(tesnik-editor tesnik_windows_runtime)

install(FILES ${shipped_dlls} DESTINATION .)
foreach(plugin IN LISTS shipped_plugins)
  get_filename_component(folder ${plugin} DIRECTORY)
  install(FILES ${TESNIK_QT_PLUGINS}/${plugin} DESTINATION ${folder})
endforeach()
