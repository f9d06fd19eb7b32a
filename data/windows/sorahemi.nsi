; The per-user installer of ソラヘミ for 64-bit Windows, in Japanese: no administrator rights,
; installed where the user can write, so that the diary sorahemi.ini lives beside sorahemi.exe as
; it always did. makensis is given VERSION, STAGE (the folder to install), ICON (the program's
; icon) and OUTFILE; UNINSTALL_LIST is a file of Delete and RMDir lines for what STAGE holds.
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define NAME "ソラヘミ"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\sorahemi"
!define README "はじめにお読みください.txt"
; Held by ソラヘミ and sorahemi-cli while they run.
!define RUNNING_MARK "Local\sorahemi-running"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\sorahemi"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\sorahemi.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\${README}"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "「${README}」を開く"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; Waits while ソラヘミ runs, whose files are not to be replaced or removed under it: the user
; closes it and retries, or stops here; run silently, it stops at once with status 2.
!macro WAIT_WHILE_RUNNING
  retry:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0'
    IntPtrCmp $0 0 not_running
    System::Call 'kernel32::CloseHandle(p r0)'
    IfSilent 0 +3
      SetErrorLevel 2
      Quit
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "${NAME} が起動しています。${NAME} を終了してから「再試行」を押してください。" IDRETRY retry
    Quit
  not_running:
!macroend

Function .onInit
  !insertmacro WAIT_WHILE_RUNNING
FunctionEnd

Function un.onInit
  !insertmacro WAIT_WHILE_RUNNING
FunctionEnd

Section
  SetShellVarContext current
  ; An earlier version's files go first, by its own uninstaller run in place, so that none of
  ; them stays beside the new ones; it keeps the diary, as every uninstall does.
  IfFileExists "$INSTDIR\uninstall.exe" 0 +2
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\sorahemi.exe" "" "$INSTDIR\sorahemi.exe" 0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\sorahemi.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; What the installer put there, and never the diary: the folder stays when sorahemi.ini is in it.
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\sorahemi.lock"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
