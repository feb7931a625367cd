; The installer of the Windows edition. For the current user without
; administrator rights by default; /AllUsers, run elevated, for everyone.
; /S installs (and the uninstaller uninstalls) silently.
;   makensis -INPUTCHARSET UTF8 -DVERSION=… -DEXE=… -DICON=… -DLICENSE_TXT=…
;            -DNOTICES_TXT=… -DNAMES=names.nsh -DOUTFILE=… [-DSIGN=…] quarvelle.nsi
; NAMES defines DESCRIPTION, FULL_SCREEN_DESCRIPTION, FULL_SCREEN_NAME,
; SETUP_DESCRIPTION and UNINSTALLER_DESCRIPTION.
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
!define EXIT_FOLDER_REFUSED 267    ; ERROR_DIRECTORY
!define EXIT_DECLINED 1602         ; ERROR_INSTALL_USEREXIT
!define EXIT_OTHER_COPY 1638       ; ERROR_PRODUCT_VERSION
!define EXIT_OLD_WINDOWS 1150      ; ERROR_OLD_WIN_VERSION
!define EXIT_NOT_ADMIN 740         ; ERROR_ELEVATION_REQUIRED

; The highest folder the first install created ("" when the folder was there
; already): its uninstall removes the folders up to it, when empty.
!define CREATED_VALUE "QuarvelleCreatedFolder"

Name "${NAME}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
RequestExecutionLevel user
SetCompressor /SOLID lzma
; The same files give the same installer: no file dates packed.
SetDateSave off
ManifestDPIAware true
; Debian's NSIS stubs are linked without relocations (IMAGE_FILE_RELOCS_STRIPPED):
; Windows loads them at their one base address whatever the header says, so
; the header does not claim ASLR (DYNAMIC_BASE, HIGH_ENTROPY_VA) either.
PEDllCharacteristics 0 0x60
ManifestSupportedOS Win10
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1041 "FileDescription" "${SETUP_DESCRIPTION}"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "CompanyName" "Tolmeric"
VIAddVersionKey /LANG=1041 "LegalCopyright" "Copyright (c) 2027 Tolmeric. MIT ライセンス"
; The uninstaller carries the installer's version resource: its description
; rewritten (before it is signed).
!uninstfinalize '/usr/bin/python3 "${__FILEDIR__}/uninstaller_description.py" "%1" "${NAMES}"' = 0
!ifdef SIGN
  !finalize '${SIGN} "%1"' = 0
  !uninstfinalize '${SIGN} "%1"' = 0
!endif

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Var allUsers
Var existing   ; the folder of the copy this install updates, or ""
Var asked      ; the folder /D= named, or ""
Var created    ; the highest folder the install created, or ""
Var owned      ; 1 when an entry names the uninstaller's folder
Var quoted     ; ForCmd's results
Var bare
Var percents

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


; Each of the files with a suffix, through a macro taking the name.
!macro FOREACH_FILE macro suffix
  !insertmacro ${macro} quarvelle.exe${suffix}
  !insertmacro ${macro} LICENSE.txt${suffix}
  !insertmacro ${macro} THIRD-PARTY-NOTICES.txt${suffix}
  !insertmacro ${macro} uninstall.exe${suffix}
!macroend
!macro DELETE_SUFFIXED name
  Delete "$INSTDIR\${name}"
!macroend

; Folder helpers, for the installer and the uninstaller alike.
!macro FOLDER_FUNCTIONS prefix
; The folder on the stack without a trailing backslash and, when it exists,
; as Windows spells it in full, so that two spellings of one folder compare
; equal (case aside: == ignores it).
Function ${prefix}Normalised
  Exch $0
  Push $1
  ${Do}
    StrCpy $1 $0 1 -1
    ${If} $1 != "\"
      ${ExitDo}
    ${EndIf}
    StrLen $1 $0
    ${If} $1 <= 3
      ${ExitDo}
    ${EndIf}
    StrCpy $0 $0 -1
  ${Loop}
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\*.*"
    ClearErrors
    GetFullPathName $1 $0
    ${IfNot} ${Errors}
    ${AndIf} $1 != ""
      StrCpy $0 $1
    ${EndIf}
  ${EndIf}
  Pop $1
  Exch $0
FunctionEnd

; Removes the folders from the one on the stack up to CREATED (an ancestor
; or the folder itself), each only when empty, stopping at the first that
; is not: only what the install created goes, and nothing of anyone else's.
Function ${prefix}RemoveCreatedFolders
  Exch $0
  Push $1
  ${If} $created != ""
    ${Do}
      ClearErrors
      RMDir $0
      ${If} ${Errors}
      ${OrIf} $0 == $created
        ${ExitDo}
      ${EndIf}
      StrCpy $1 $0
      ${GetParent} $1 $0
      ${If} $0 == ""
      ${OrIf} $0 == $1
        ${ExitDo}
      ${EndIf}
    ${Loop}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; CREATED kept only when it is the folder on the stack or one of its
; ancestors: a value from the registry never names another place.
Function ${prefix}CheckCreated
  Exch $0
  Push $1
  Push $2
  ${If} $created != ""
  ${AndIf} $created != $0
    StrLen $1 "$created\"
    StrCpy $2 $0 $1
    ${If} $2 != "$created\"
      StrCpy $created ""
    ${EndIf}
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro FOLDER_FUNCTIONS ""
!insertmacro FOLDER_FUNCTIONS "un."

!macro NORMALISED prefix var
  Push ${var}
  Call ${prefix}Normalised
  Pop ${var}
!macroend

; A folder's path for cmd, in $quoted and $bare: inside quotes as it is;
; bare, every character cmd treats specially there after a caret. cmd
; expands %NAME% even inside quotes, and no escape keeps it from doing so
; on its command line: a folder with one "%" at most is taken (ChooseFolder),
; so that whatever lies between two "%" of the command holds a quote
; character, which no variable's name does. $percents: how many "%".
Function ForCmd
  Exch $0
  Push $1
  Push $2
  StrCpy $quoted ""
  StrCpy $bare ""
  StrCpy $percents 0
  StrCpy $1 0
  ${Do}
    StrCpy $2 $0 1 $1
    ${If} $2 == ""
      ${ExitDo}
    ${EndIf}
    ${If} $2 == "%"
      IntOp $percents $percents + 1
    ${EndIf}
    StrCpy $quoted "$quoted$2"
    ${If} $2 == "^"
    ${OrIf} $2 == "&"
    ${OrIf} $2 == "|"
    ${OrIf} $2 == "<"
    ${OrIf} $2 == ">"
    ${OrIf} $2 == "("
    ${OrIf} $2 == ")"
    ${OrIf} $2 == "!"
      StrCpy $bare "$bare^"
    ${EndIf}
    StrCpy $bare "$bare$2"
    IntOp $1 $1 + 1
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; 1 on the stack when the path on it has a "." or ".." part or a "/": a
; folder is taken only as a plain full path, so that where it lies is what
; it says.
Function HasRelativePart
  Exch $0
  Push $1
  Push $2
  Push $3
  StrCpy $1 0
  StrCpy $3 0
  ${Do}
    StrCpy $2 $0 1 $1
    ${If} $2 == ""
      ${ExitDo}
    ${ElseIf} $2 == "/"
      StrCpy $3 1
    ${ElseIf} $2 == "\"
      IntOp $1 $1 + 1
      StrCpy $2 $0 2 $1
      ${If} $2 == ".\"
      ${OrIf} $2 == "."
        StrCpy $3 1
      ${ElseIf} $2 == ".."
        IntOp $2 $1 + 2
        StrCpy $2 $0 1 $2
        ${If} $2 == "\"
        ${OrIf} $2 == ""
          StrCpy $3 1
        ${EndIf}
      ${EndIf}
      IntOp $1 $1 - 1
    ${EndIf}
    IntOp $1 $1 + 1
  ${Loop}
  StrCpy $0 $3
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; 1 on the stack when the folder on it is missing or empty.
Function IsEmptyFolder
  Exch $0
  Push $1
  Push $2
  StrCpy $1 1
  ClearErrors
  FindFirst $2 $0 "$0\*"
  ${DoUntil} ${Errors}
    ${If} $0 != "."
    ${AndIf} $0 != ".."
      StrCpy $1 0
      ${ExitDo}
    ${EndIf}
    FindNext $2 $0
  ${Loop}
  FindClose $2
  StrCpy $0 $1
  Pop $2
  Pop $1
  Exch $0
FunctionEnd


; The copy an entry names, when its folder still holds it; "" otherwise.
!macro EXISTING_COPY root var
  ReadRegStr ${var} ${root} "${UNINSTALL_KEY}" "InstallLocation"
  ${If} ${var} != ""
    ${IfNot} ${FileExists} "${var}\quarvelle.exe"
    ${AndIfNot} ${FileExists} "${var}\uninstall.exe"
      StrCpy ${var} ""
    ${EndIf}
  ${EndIf}
  !insertmacro NORMALISED "" ${var}
!macroend

Function .onInit
  !insertmacro REFUSE_OLD_WINDOWS
  StrCpy $allUsers 0
  ; /D= leaves $INSTDIR other than InstallDir's.
  StrCpy $asked ""
  ${If} $INSTDIR != "$LOCALAPPDATA\Programs\${NAME}"
    StrCpy $asked $INSTDIR
    !insertmacro NORMALISED "" $asked
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AllUsers" $1
  ${IfNot} ${Errors}
    ; Whether it may is told by writing the files (below): the UserInfo
    ; plugin would be unpacked into the user's temporary folder, which
    ; anything of the user's may write, and run from there elevated.
    StrCpy $allUsers 1
    SetShellVarContext all
    ${If} $asked == ""
      StrCpy $INSTDIR "$PROGRAMFILES64\${NAME}"
    ${EndIf}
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
  ; A copy of this user's is left to this user: whatever their registry or
  ; their folder holds is never run with an administrator's rights.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $allUsers == 1
    !insertmacro FAIL ${EXIT_OTHER_COPY} "このユーザー用の Quarvelle が入っています（$0）。$\n先に、このユーザーのまま（管理者としてではなく）「インストールされているアプリ」から削除してから、もう一度実行してください。$\n(This user has a copy of their own: remove it first from Installed apps, as this user, not as administrator.)"
  ${EndIf}
  ; An update goes where the copy it updates is.
  ${If} $allUsers == 1
    !insertmacro EXISTING_COPY HKLM $existing
  ${Else}
    !insertmacro EXISTING_COPY HKCU $existing
  ${EndIf}
  ${If} $existing != ""
  ${AndIf} $asked == ""
    StrCpy $INSTDIR $existing
  ${EndIf}
FunctionEnd

; The folder, as the command line or the folder page left it, honoured or
; refused before anything is changed: an update stays where its copy is; a
; machine-wide install stays under Program Files, whose rights let only
; administrators write; a new install never shares a folder with files of
; others (it makes a Quarvelle folder inside), nor leaves a folder name its
; uninstall could not handle.
Function ChooseFolder
  !insertmacro NORMALISED "" $INSTDIR
  ${If} $existing != ""
    ${If} $INSTDIR != $existing
      !insertmacro FAIL ${EXIT_OTHER_COPY} "Quarvelle はすでに別のフォルダーに入っています（$existing）。$\n別のフォルダーに入れるには、先にそれを削除してください。何も変更していません。$\n(Quarvelle is installed elsewhere: remove that copy first; nothing was changed.)"
    ${EndIf}
    StrCpy $INSTDIR $existing
    ReadRegStr $created SHCTX "${UNINSTALL_KEY}" "${CREATED_VALUE}"
    !insertmacro NORMALISED "" $created
    Push $INSTDIR
    Call CheckCreated
    Return
  ${EndIf}
  Push $INSTDIR
  Call HasRelativePart
  Pop $0
  ${If} $0 == 1
    !insertmacro FAIL ${EXIT_FOLDER_REFUSED} "フォルダーは「C:\…」のような完全なパスで指定してください（$INSTDIR）。何も変更していません。$\n(Give the folder as a full path without . or .. parts; nothing was changed.)"
  ${EndIf}
  Push $INSTDIR
  Call ForCmd
  ${If} $percents > 1
    !insertmacro FAIL ${EXIT_FOLDER_REFUSED} "「%」が 2 つ以上ある名前のフォルダーには入れられません（$INSTDIR）。何も変更していません。$\n(A folder name with more than one % is not taken; nothing was changed.)"
  ${EndIf}
  ${If} $allUsers == 1
    StrLen $0 "$PROGRAMFILES64\"
    StrCpy $1 $INSTDIR $0
    ${If} $1 != "$PROGRAMFILES64\"
      !insertmacro FAIL ${EXIT_FOLDER_REFUSED} "すべてのユーザー用には「$PROGRAMFILES64」の中にだけ入れられます（管理者だけが書き換えられる場所）。何も変更していません。$\n(An install for all users goes under $PROGRAMFILES64 only; nothing was changed.)"
    ${EndIf}
  ${EndIf}
  Push $INSTDIR
  Call IsEmptyFolder
  Pop $0
  ${If} $0 != 1
    StrCpy $INSTDIR "$INSTDIR\${NAME}"
    Push $INSTDIR
    Call IsEmptyFolder
    Pop $0
    ${If} $0 != 1
      !insertmacro FAIL ${EXIT_FOLDER_REFUSED} "「$INSTDIR」にはほかのファイルがあります。空のフォルダーを選んでください。何も変更していません。$\n(The folder holds other files: choose an empty one; nothing was changed.)"
    ${EndIf}
  ${EndIf}
  ; The highest folder this install is to create.
  StrCpy $created ""
  StrCpy $0 $INSTDIR
  ${Do}
    ${If} ${FileExists} "$0\*.*"
      ${ExitDo}
    ${EndIf}
    StrCpy $created $0
    StrCpy $1 $0
    ${GetParent} $1 $0
    ${If} $0 == ""
    ${OrIf} $0 == $1
      ${ExitDo}
    ${EndIf}
  ${Loop}
FunctionEnd

; The swap of one file, NAME.new for NAME, the old one kept as NAME.old
; until all are swapped; every rename checked. $R9 counts the files swapped.
!macro SWAP name
  ${If} ${FileExists} "$INSTDIR\${name}"
    ClearErrors
    Rename "$INSTDIR\${name}" "$INSTDIR\${name}.old"
    ${If} ${Errors}
      Goto swap_failed
    ${EndIf}
  ${EndIf}
  ClearErrors
  Rename "$INSTDIR\${name}.new" "$INSTDIR\${name}"
  ${If} ${Errors}
    Goto swap_failed
  ${EndIf}
  IntOp $R9 $R9 + 1
!macroend

; Back to what was there: NAME where NAME.old is, else (a file this install
; added) none.
!macro UNSWAP name
  ${If} ${FileExists} "$INSTDIR\${name}.old"
    Delete "$INSTDIR\${name}"
    Rename "$INSTDIR\${name}.old" "$INSTDIR\${name}"
  ${ElseIf} $R9 > 0
  ${AndIf} ${FileExists} "$INSTDIR\${name}.new"
    ; Not yet swapped: NAME is the old one.
  ${ElseIf} $R8 == 1
    Delete "$INSTDIR\${name}"
  ${EndIf}
  Delete "$INSTDIR\${name}.new"
!macroend

; A file left by an update that was interrupted goes first; one that cannot
; go is held by something, which would hold the update too.
!macro CLEAR_LEFTOVER name
  Delete "$INSTDIR\${name}"
  ${If} ${FileExists} "$INSTDIR\${name}"
    !insertmacro FAIL ${EXIT_PROGRAM_OPEN} "「$INSTDIR\${name}」がほかのプログラムに使われているため、更新できませんでした。何も変更していません。$\n(Something holds ${name}; nothing was changed.)"
  ${EndIf}
!macroend

Section
  Call ChooseFolder
  Call CloseProgram
  !insertmacro FOREACH_FILE CLEAR_LEFTOVER .new
  !insertmacro FOREACH_FILE CLEAR_LEFTOVER .old
  ; $R8: 1 when each file is new here (nothing to go back to).
  StrCpy $R8 0
  ${IfNot} ${FileExists} "$INSTDIR\quarvelle.exe"
    StrCpy $R8 1
  ${EndIf}
  SetOutPath "$INSTDIR"
  ; Everything new beside the old first, then swapped in: on any failure the
  ; old files are put back and nothing has changed.
  ClearErrors
  File "/oname=quarvelle.exe.new" "${EXE}"
  File "/oname=LICENSE.txt.new" "${LICENSE_TXT}"
  File "/oname=THIRD-PARTY-NOTICES.txt.new" "${NOTICES_TXT}"
  WriteUninstaller "$INSTDIR\uninstall.exe.new"
  StrCpy $R9 0
  ${If} ${Errors}
    StrCpy $R9 -1
    Goto swap_failed
  ${EndIf}
  !insertmacro SWAP quarvelle.exe
  !insertmacro SWAP LICENSE.txt
  !insertmacro SWAP THIRD-PARTY-NOTICES.txt
  !insertmacro SWAP uninstall.exe
  Goto swapped
  swap_failed:
    !insertmacro UNSWAP quarvelle.exe
    !insertmacro UNSWAP LICENSE.txt
    !insertmacro UNSWAP THIRD-PARTY-NOTICES.txt
    !insertmacro UNSWAP uninstall.exe
    SetOutPath "$TEMP"
    Push $INSTDIR
    Call RemoveCreatedFolders
    ${If} $R9 < 0
    ${AndIf} $allUsers == 1
      !insertmacro FAIL ${EXIT_NOT_ADMIN} "Quarvelle を書き込めませんでした（$INSTDIR）。何も変更していません。$\nすべてのユーザーに入れるには、管理者として実行してください。$\n(Could not write the program; /AllUsers needs the installer run as administrator.)"
    ${EndIf}
    ${If} $R9 < 0
      !insertmacro FAIL 2 "Quarvelle を書き込めませんでした（$INSTDIR）。何も変更していません。$\n(Could not write the program; nothing was changed.)"
    ${EndIf}
    !insertmacro FAIL ${EXIT_PROGRAM_OPEN} "Quarvelle のファイルがほかのプログラムに使われているため、置き換えられませんでした。何も変更していません。$\n(A file of Quarvelle is in use; nothing was changed.)"
  swapped:
  !insertmacro FOREACH_FILE DELETE_SUFFIXED .old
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
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "${CREATED_VALUE}" "$created"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  ; Returns only when everything is removed: the uninstaller run in place
  ; (_?=, which takes the rest of its command line unquoted; without it the
  ; uninstaller runs a copy of itself and returns at once), then, if it
  ; succeeded, itself and the folders the install created (a folder holding
  ; something of the user's stays); its status when it failed. The folder
  ; written for cmd (ForCmd), which cmd gives to the uninstaller as it is.
  ; (/s: the outer quotes are cmd's own; /v:off: "!" is only a character;
  ; "if not errorlevel 1": Wine's cmd runs what follows && whatever the
  ; status.)
  Push $INSTDIR
  Call ForCmd
  StrCpy $1 $quoted
  StrCpy $2 $bare
  StrCpy $3 ""
  ${If} $created != ""
    StrCpy $4 $INSTDIR
    ${Do}
      Push $4
      Call ForCmd
      StrCpy $3 '$3&rmdir "$quoted" 2>nul'
      ${If} $4 == $created
        ${ExitDo}
      ${EndIf}
      StrCpy $5 $4
      ${GetParent} $5 $4
      ${If} $4 == ""
      ${OrIf} $4 == $5
        ${ExitDo}
      ${EndIf}
    ${Loop}
  ${EndIf}
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$SYSDIR\cmd.exe" /d /s /v:off /c ""$1\uninstall.exe" /S _?=$2&if not errorlevel 1 (del "$1\uninstall.exe"$3&ver>nul)"'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd


Function un.onInit
  !insertmacro NORMALISED "un." $INSTDIR
  ; Installed for every user when the machine's entry names this folder,
  ; for this user when theirs does; else a copy, whose files alone go.
  StrCpy $owned 0
  StrCpy $allUsers 0
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  !insertmacro NORMALISED "un." $0
  ${If} $0 != ""
  ${AndIf} $0 == $INSTDIR
    StrCpy $allUsers 1
    StrCpy $owned 1
    SetShellVarContext all
  ${Else}
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    !insertmacro NORMALISED "un." $0
    ${If} $0 != ""
    ${AndIf} $0 == $INSTDIR
      StrCpy $owned 1
    ${EndIf}
  ${EndIf}
  StrCpy $created ""
  ${If} $owned == 1
    ReadRegStr $created SHCTX "${UNINSTALL_KEY}" "${CREATED_VALUE}"
    !insertmacro NORMALISED "un." $created
    Push $INSTDIR
    Call un.CheckCreated
  ${EndIf}
FunctionEnd

Section Uninstall
  Call un.CloseProgram
  ; The program first: while it cannot go, nothing else goes either.
  Delete "$INSTDIR\quarvelle.exe"
  ${If} ${FileExists} "$INSTDIR\quarvelle.exe"
    !insertmacro FAIL ${EXIT_PROGRAM_OPEN} "Quarvelle が開いているため、削除できませんでした。何も変更していません。$\n(Quarvelle is open; nothing was removed.)"
  ${EndIf}
  !insertmacro FOREACH_FILE DELETE_SUFFIXED .new
  !insertmacro FOREACH_FILE DELETE_SUFFIXED .old
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  ${If} $owned == 1
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "$SMPROGRAMS\${FULL_SCREEN_NAME}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
  ; Run in place (_?=) it cannot delete itself: whoever ran it so deletes it
  ; once it has ended (the entry's QuietUninstallString does), and the
  ; folders with it.
  ${If} $EXEDIR != $INSTDIR
    Delete "$INSTDIR\uninstall.exe"
    SetOutPath "$TEMP"
    Push $INSTDIR
    Call un.RemoveCreatedFolders
  ${EndIf}
SectionEnd
