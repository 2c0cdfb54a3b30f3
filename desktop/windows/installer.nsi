; The Windows installer of Tesnik: a 64-bit installer for the current user alone (no
; administrator rights), with a Start menu entry, .tps presets opened by a double click in the
; editor, and an uninstaller that removes what was installed and nothing else.
; makensis is run by cmake/windows_package_run.cmake, which defines VERSION, SOURCE (the
; installed folder to pack), OUTFILE, ICON and FILES (the include files that install and remove
; exactly the files of SOURCE).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tesnik"
!define PRESET_TYPE "Tesnik.Preset"

Name "Tesnik ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tesnik"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Tesnik ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tesnik-editor.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Tesnik"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Tesnik"
  !include "${FILES}/install_files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\Tesnik.lnk" "$INSTDIR\tesnik-editor.exe" "" "$INSTDIR\tesnik-editor.exe" 0

  ; A double-clicked preset starts the editor itself (not the console command line).
  WriteRegStr HKCU "Software\Classes\.tps" "" "${PRESET_TYPE}"
  WriteRegStr HKCU "Software\Classes\${PRESET_TYPE}" "" "Tesnik preset"
  WriteRegStr HKCU "Software\Classes\${PRESET_TYPE}\DefaultIcon" "" "$INSTDIR\tesnik-editor.exe,0"
  WriteRegStr HKCU "Software\Classes\${PRESET_TYPE}\shell\open\command" "" '"$INSTDIR\tesnik-editor.exe" "%1"'

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tesnik"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tesnik"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tesnik-editor.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; Explorer shows the new icon and opener at once (SHCNE_ASSOCCHANGED).
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Tesnik.lnk"
  ; The preset type is removed only while it is still Tesnik's.
  ReadRegStr $0 HKCU "Software\Classes\.tps" ""
  StrCmp $0 "${PRESET_TYPE}" 0 +2
    DeleteRegKey HKCU "Software\Classes\.tps"
  DeleteRegKey HKCU "Software\Classes\${PRESET_TYPE}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  ; Only the files the installer put there, then each folder if it is empty: a folder chosen
  ; by the user keeps whatever else it holds.
  !include "${FILES}/uninstall_files.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The per-user programs folder, if the install made it and nothing else is in it.
  RMDir "$LOCALAPPDATA\Programs"
SectionEnd
