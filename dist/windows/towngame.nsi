; towngame's per-user installer, built by scripts/package-windows with
; makensis: the zip's folder installed to %LOCALAPPDATA%\Programs\towngame
; without administrator rights, with a Start-menu entry and an entry under
; Installed apps whose uninstaller removes the program and keeps the
; player's settings and screenshots unless asked. /S installs and
; uninstalls silently.
;
; package-windows defines VERSION, SIZE_KB (the installed files' size),
; ICON, OUTFILE and the two lists of files it writes beside the folder it
; packs: INSTALL_LIST (SetOutPath and File lines) and REMOVE_LIST (Delete
; and RMDir lines), so that the uninstaller removes only what the installer
; put there.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No build time or file dates in the installer: two builds of one source
; give the same bytes.
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\towngame"
!define PUBLISHER "The towngame developers"

Name "towngame ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\towngame"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "towngame ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "towngame"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "towngame ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\towngame.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start towngame"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "The program is removed. Your settings \
    (%APPDATA%\towngame) and screenshots (Pictures\towngame) are kept unless \
    you tick them here."
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Section "towngame" Program
    SectionIn RO
    !include "${INSTALL_LIST}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\towngame.lnk" "$INSTDIR\towngame.exe" "" \
        "$INSTDIR\towngame.exe" 0 SW_SHOWNORMAL "" "towngame ${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "towngame"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\towngame.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "un.The program" UninstallProgram
    SectionIn RO
    Delete "$SMPROGRAMS\towngame.lnk"
    Delete "$INSTDIR\uninstall.exe"
    !include "${REMOVE_LIST}"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; Off unless the player ticks it, and so never in a silent uninstall.
Section /o "un.Settings and screenshots" UninstallPlayerFiles
    RMDir /r "$APPDATA\towngame"
    RMDir /r "$PICTURES\towngame"
SectionEnd
