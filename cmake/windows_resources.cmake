# tesnik_windows_resources(TARGET [ICON]): the Windows resources of a program: the manifest that
# makes its 8-bit texts UTF-8 (every program, the test programs too, so that they run as the
# programs do) and, with ICON, Tesnik's icon as the program file's icon.
function(tesnik_windows_resources target)
  set(TESNIK_MANIFEST ${PROJECT_SOURCE_DIR}/resources/windows/tesnik.manifest)
  set(TESNIK_ICON_LINE "")
  if("ICON" IN_LIST ARGN)
    set(TESNIK_ICON_LINE "1 ICON \"${PROJECT_SOURCE_DIR}/resources/tesnik.ico\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
