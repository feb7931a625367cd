; The installer of the Windows edition. For the current user without
; administrator rights by default; /AllUsers, run elevated, for everyone.
; /S installs (and the uninstaller uninstalls) silently.
;   makensis -INPUTCHARSET UTF8 -DVERSION=… -DEXE=… -DICON=… -DLICENSE_TXT=…
;            -DNOTICES_TXT=… -DNAMES=names.nsh -DOUTFILE=… [-DSIGN=…] quarvelle.nsi
; NAMES defines DESCRIPTION, FULL_SCREEN_DESCRIPTION and FULL_SCREEN_NAME.
; SIGN, when given, is a command that signs the file named after it in place:
; the uninstaller inside and the installer itself.
;
; An install, update or removal either completes or changes nothing and ends
; with a status other than 0 (see docs/windows.md for the statuses). The
; program holds no data, so an open Quarvelle is closed first (asked about
; when not silent).
;
; A 64-bit installer, as the program it installs: Wine and Windows alike run it
; without 32-bit support.
!include "${NAMES}"
Target amd64-unicode
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

!define NAME "Quarvelle"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarvelle"
; Written by the MSI: a copy installed by it is left to it.
!define MSI_KEY "Software\Tolmeric\Quarvelle"
; The class of the program's main window (src/windows/main_window.cpp).
!define WINDOW_CLASS "Quarvelle"
!define OLDEST_BUILD 14393

; Exit statuses besides NSIS' own (1 cancelled, 2 aborted).
!define EXIT_PROGRAM_OPEN 32       ; ERROR_SHARING_VIOLATION
!define EXIT_DECLINED 1602         ; ERROR_INSTALL_USEREXIT
!define EXIT_OTHER_COPY 1638       ; ERROR_PRODUCT_VERSION
!define EXIT_OLD_WINDOWS 1150      ; ERROR_OLD_WIN_VERSION
!define EXIT_NOT_ADMIN 740         ; ERROR_ELEVATION_REQUIRED

Name "${NAME}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
RequestExecutionLevel user
SetCompressor /SOLID lzma
; The same files give the same installer: no file dates packed.
SetDateSave off
ManifestDPIAware true
ManifestSupportedOS Win10
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1041 "FileDescription" "${NAME} のインストーラー"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "CompanyName" "Tolmeric"
VIAddVersionKey /LANG=1041 "LegalCopyright" "Copyright (c) 2027 Tolmeric. MIT ライセンス"
!ifdef SIGN
  !finalize '${SIGN} "%1"' = 0
  !uninstfinalize '${SIGN} "%1"' = 0
!endif

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Var allUsers

; Refuses Windows before 10 version 1607: the program calls functions that
; came with it. The version as Windows tells it to the installer itself.
!macro REFUSE_OLD_WINDOWS
  GetWinVer $0 Major
  GetWinVer $1 Build
  ${If} $0 < 10
  ${OrIf} $1 < ${OLDEST_BUILD}
    MessageBox MB_ICONSTOP "Quarvelle には Windows 10 バージョン 1607 以降が必要です。$\nこの Windows（ビルド $1）には入れられません。$\n(Quarvelle needs Windows 10 version 1607 or later.)" /SD IDOK
    SetErrorLevel ${EXIT_OLD_WINDOWS}
    Quit
  ${EndIf}
!macroend

; Fails, changing nothing more, with a message and a status.
!macro FAIL status text
  MessageBox MB_ICONSTOP "${text}" /SD IDOK
  SetErrorLevel ${status}
  Quit
!macroend

; Closes every open Quarvelle (asking first when not silent), then waits
; until the installed program may be replaced. Quits with a status when it
; may not: nothing has been changed yet.
!macro CLOSE_PROGRAM prefix
Function ${prefix}CloseProgram
  FindWindow $0 "${WINDOW_CLASS}"
  ${If} $0 <> 0
    MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "Quarvelle が開いています。$\n「OK」を押すと Quarvelle を閉じて続けます。$\n(Quarvelle is open: OK closes it and goes on.)" /SD IDOK IDOK close
    SetErrorLevel ${EXIT_DECLINED}
    Quit
    close:
    StrCpy $1 0
    ${Do}
      FindWindow $0 "${WINDOW_CLASS}"
      ${If} $0 = 0
      ${OrIf} $1 >= 100
        ${ExitDo}
      ${EndIf}
      SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
      Sleep 100
      IntOp $1 $1 + 1
    ${Loop}
  ${EndIf}
  ; The window goes before the process ends: the file is free only then.
  ${If} ${FileExists} "$INSTDIR\quarvelle.exe"
    StrCpy $1 0
    ${Do}
      ClearErrors
      FileOpen $2 "$INSTDIR\quarvelle.exe" a
      ${IfNot} ${Errors}
        FileClose $2
        ${ExitDo}
      ${EndIf}
      ${If} $1 >= 100
        !insertmacro FAIL ${EXIT_PROGRAM_OPEN} "Quarvelle を閉じられませんでした。何も変更していません。$\nQuarvelle を閉じてから、もう一度実行してください。$\n(Quarvelle could not be closed; nothing was changed.)"
      ${EndIf}
      Sleep 100
      IntOp $1 $1 + 1
    ${Loop}
  ${EndIf}
FunctionEnd
!macroend
!insertmacro CLOSE_PROGRAM ""
!insertmacro CLOSE_PROGRAM "un."

Function .onInit
  !insertmacro REFUSE_OLD_WINDOWS
  StrCpy $allUsers 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AllUsers" $1
  ${IfNot} ${Errors}
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
      !insertmacro FAIL ${EXIT_NOT_ADMIN} "すべてのユーザーに入れるには、管理者として実行してください。$\n(/AllUsers needs the installer run as administrator.)"
    ${EndIf}
    StrCpy $allUsers 1
    SetShellVarContext all
    StrCpy $INSTDIR "$PROGRAMFILES64\${NAME}"
  ${EndIf}

  ; One copy at a time: never two entries of the same name in the Start menu.
  ReadRegStr $0 HKLM "${MSI_KEY}" "MsiProductCode"
  ${If} $0 != ""
    !insertmacro FAIL ${EXIT_OTHER_COPY} "Quarvelle は MSI パッケージで入っています。$\nMSI で更新するか、先に「インストールされているアプリ」から削除してください。$\n(Quarvelle is installed from its MSI package: update or remove it there.)"
  ${EndIf}
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $allUsers == 0
    !insertmacro FAIL ${EXIT_OTHER_COPY} "Quarvelle はすべてのユーザー用に入っています（$0）。$\n更新するには、管理者として /AllUsers で実行してください。$\n(Quarvelle is installed for all users: update it with /AllUsers, run as administrator.)"
  ${EndIf}
  ; An update goes where the copy it updates is.
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${ElseIf} $allUsers == 0
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${IfThen} $0 != "" ${|} StrCpy $INSTDIR $0 ${|}
  ${EndIf}
FunctionEnd

; Installing for all users where this user has a copy of their own: that copy
; is removed first, by its own uninstaller, waited for.
Function RemoveCopyOfThisUser
  ${If} $allUsers == 1
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\uninstall.exe"
      ClearErrors
      ExecWait '"$0\uninstall.exe" /S _?=$0' $1
      ${If} ${Errors}
      ${OrIf} $1 <> 0
      ${OrIf} ${FileExists} "$0\quarvelle.exe"
        !insertmacro FAIL ${EXIT_OTHER_COPY} "このユーザー用の Quarvelle（$0）を削除できませんでした。何も変更していません。$\n(The copy of this user could not be removed; nothing was changed.)"
      ${EndIf}
      ; Run in place, an uninstaller leaves itself behind.
      Delete "$0\uninstall.exe"
      RMDir "$0"
    ${EndIf}
  ${EndIf}
FunctionEnd

Section
  Call CloseProgram
  Call RemoveCopyOfThisUser
  SetOutPath "$INSTDIR"
  ; The new program beside the old one first, then the old one replaced: a
  ; program started meanwhile leaves the copy as it was.
  ClearErrors
  File "/oname=quarvelle.exe.new" "${EXE}"
  ${If} ${Errors}
    Delete "$INSTDIR\quarvelle.exe.new"
    RMDir "$INSTDIR"
    !insertmacro FAIL 2 "Quarvelle を書き込めませんでした（$INSTDIR）。何も変更していません。$\n(Could not write the program; nothing was changed.)"
  ${EndIf}
  ClearErrors
  Delete "$INSTDIR\quarvelle.exe"
  ${If} ${FileExists} "$INSTDIR\quarvelle.exe"
    Delete "$INSTDIR\quarvelle.exe.new"
    !insertmacro FAIL ${EXIT_PROGRAM_OPEN} "Quarvelle が開いているため、置き換えられませんでした。何も変更していません。$\n(Quarvelle is open; nothing was changed.)"
  ${EndIf}
  Rename "$INSTDIR\quarvelle.exe.new" "$INSTDIR\quarvelle.exe"
  File "/oname=LICENSE.txt" "${LICENSE_TXT}"
  File "/oname=THIRD-PARTY-NOTICES.txt" "${NOTICES_TXT}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\quarvelle.exe" "" "$INSTDIR\quarvelle.exe" 0 SW_SHOWNORMAL "" "${DESCRIPTION}"
  CreateShortcut "$SMPROGRAMS\${FULL_SCREEN_NAME}.lnk" "$INSTDIR\quarvelle.exe" "--full-screen" "$INSTDIR\quarvelle.exe" 0 SW_SHOWNORMAL "" "${FULL_SCREEN_DESCRIPTION}"

  ; Listed under the installed apps of this user (or of every user), last:
  ; the entry names only what is on disk.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Tolmeric"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quarvelle.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  ; Returns only when everything is removed: the uninstaller run in place
  ; (_?=; else it runs a copy of itself and returns at once), then, if it
  ; succeeded, itself and the folder removed (a folder holding something of
  ; the user's stays); its status when it failed. ("if not errorlevel 1":
  ; Wine's cmd runs what follows && whatever the status.)
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$SYSDIR\cmd.exe" /c ""$INSTDIR\uninstall.exe" /S _?=$INSTDIR& if not errorlevel 1 (del "$INSTDIR\uninstall.exe" & rmdir "$INSTDIR" 2>nul & ver >nul)"'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  ; Installed for every user when the machine's entry names this folder.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $allUsers 1
    SetShellVarContext all
  ${Else}
    StrCpy $allUsers 0
  ${EndIf}
FunctionEnd

Section Uninstall
  Call un.CloseProgram
  ; The program first: while it cannot go, nothing else goes either.
  Delete "$INSTDIR\quarvelle.exe"
  ${If} ${FileExists} "$INSTDIR\quarvelle.exe"
    !insertmacro FAIL ${EXIT_PROGRAM_OPEN} "Quarvelle が開いているため、削除できませんでした。何も変更していません。$\n(Quarvelle is open; nothing was removed.)"
  ${EndIf}
  Delete "$INSTDIR\quarvelle.exe.new"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$SMPROGRAMS\${FULL_SCREEN_NAME}.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; Run in place (_?=) it cannot delete itself: whoever ran it so deletes it
  ; once it has ended (the entry's QuietUninstallString does).
  ${If} $EXEDIR != $INSTDIR
    Delete "$INSTDIR\uninstall.exe"
  ${EndIf}
  RMDir "$INSTDIR"
SectionEnd
