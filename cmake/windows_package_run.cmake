# Run by the windows_package target: installs the build into a folder of its own, zips it and
# packs it into the NSIS installer. Takes BUILD_DIR, SOURCE_DIR, VERSION and MAKENSIS.
set(name tesnik-${VERSION}-win64)
set(stage ${BUILD_DIR}/windows-package)
set(folder ${stage}/${name})
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${folder} --strip
                COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)

file(REMOVE ${BUILD_DIR}/${name}.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${BUILD_DIR}/${name}.zip --format=zip ${name}
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Made ${BUILD_DIR}/${name}.zip")

if(NOT MAKENSIS)
  message(FATAL_ERROR "makensis (Debian's nsis) is needed for the installer")
endif()
# The installer installs exactly the folder's files, and its uninstaller removes exactly them,
# deepest folders last.
file(GLOB_RECURSE files RELATIVE ${folder} ${folder}/*)
list(SORT files)
set(install_lines "")
set(uninstall_lines "")
set(folders "")
foreach(file IN LISTS files)
  get_filename_component(subfolder ${file} DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(REPLACE "/" "\\" windows_folder "${subfolder}")
  if(subfolder STREQUAL "")
    string(APPEND install_lines "SetOutPath \"$INSTDIR\"\n")
  else()
    string(APPEND install_lines "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
    list(APPEND folders ${windows_folder})
  endif()
  string(APPEND install_lines "File \"${folder}/${file}\"\n")
  string(APPEND uninstall_lines "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
string(APPEND install_lines "SetOutPath \"$INSTDIR\"\n")
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(windows_folder IN LISTS folders)
  string(APPEND uninstall_lines "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
file(WRITE ${stage}/install_files.nsh "${install_lines}")
file(WRITE ${stage}/uninstall_files.nsh "${uninstall_lines}")

execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DSOURCE=${folder}
                        -DOUTFILE=${BUILD_DIR}/${name}-setup.exe -DICON=${SOURCE_DIR}/resources/tesnik.ico
                        -DFILES=${stage} ${SOURCE_DIR}/desktop/windows/installer.nsi
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Made ${BUILD_DIR}/${name}-setup.exe")
