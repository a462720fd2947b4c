# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT

# The packages, built by CPack from what the install rules put in place. On Linux the Debian package:
#   cpack -G DEB --config <build>/CPackConfig.cmake -B <output folder>
# On Windows (cross-built) the installer and the portable zip:
#   cpack -G NSIS (or ZIP) --config <build>/CPackConfig.cmake -B <output folder>
# A release package comes from a Release build with CHENGYU_TEST_HOOKS=OFF (tools/package.sh and
# tools/package-windows.sh make one), so that no test-only hook ships.

set(CPACK_PACKAGE_NAME chengyu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The chengyu authors")
set(CPACK_PACKAGE_CONTACT "The chengyu authors")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://chengyu-dict.github.io/chengyu/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fast dictionary of Chinese idioms (成语词典)")
set(CPACK_PACKAGE_DESCRIPTION
"成语词典 looks up Chinese idioms (chengyu) among more than thirty thousand entries.
Type a few Chinese characters or the pinyin initials of an idiom and the list
fills with the idioms that begin with them at every keystroke; search for every
idiom that contains a word; read an idiom's reading, meaning, source, example,
synonyms, antonyms, allegorical saying, riddle, usage, English gloss and story;
play idiom chaining (成语接龙).
.
The package holds the window program, chengyu, and its terminal companion,
chengyu-cli. The idiom database is built into both; it is distributed under
CC BY-SA 4.0 and contains data from CC-CEDICT.")

if(WIN32)
    # A 64-bit installer: Debian's makensis makes a 32-bit one unless told otherwise, and the
    # programs are 64-bit only. It installs into Program Files\chengyu (or the folder given with
    # /D=), makes the Start-menu folder 成语词典 with the shortcut 成语词典 to chengyu.exe and one to
    # the uninstaller, and registers the uninstaller under the key chengyu in the system's list of
    # programs, which a later version reuses: installing over an existing install runs its
    # uninstaller first. Silent use: <installer>.exe /S [/D=C:\some\folder], Uninstall.exe /S.
    # The zip is the portable form: one folder holding the same programs and licences.
    set(CPACK_GENERATOR NSIS ZIP)
    # The generated uninstaller removes the program's key below the vendor's and leaves the
    # vendor's key itself behind, empty: removed here once the uninstall has succeeded, when empty.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode
Function un.onUninstSuccess
  DeleteRegKey /ifempty SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}'
FunctionEnd")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_PACKAGE_INSTALL_DIRECTORY chengyu)
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY chengyu)
    # The installer's title and the Start-menu folder; the name in the list of installed programs.
    set(CPACK_NSIS_PACKAGE_NAME "成语词典")
    set(CPACK_NSIS_DISPLAY_NAME "成语词典 (chengyu)")
    set(CPACK_NSIS_URL_INFO_ABOUT ${CPACK_PACKAGE_HOMEPAGE_URL})
    set(CPACK_NSIS_CONTACT ${CPACK_PACKAGE_CONTACT})
    set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
    set(CPACK_NSIS_MODIFY_PATH OFF)
    set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
    set(CPACK_RESOURCE_FILE_LICENSE ${CHENGYU_WINDOWS_LICENCE_PAGE})
    # The installer and the uninstaller wear the program's icon.
    set(chengyu_icon ${PROJECT_SOURCE_DIR}/resources/icons/chengyu.ico)
    if(EXISTS ${chengyu_icon})
        set(CPACK_NSIS_MUI_ICON ${chengyu_icon})
        set(CPACK_NSIS_MUI_UNIICON ${chengyu_icon})
    endif()
    # The shortcut names the program directly in the install root. These lines pass through
    # CPackConfig.cmake before they reach the installer's script, hence four backslashes for one.
    if(TARGET chengyu)
        set(CPACK_NSIS_INSTALLED_ICON_NAME chengyu.exe)
        set(CPACK_NSIS_CREATE_ICONS_EXTRA
            "CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\成语词典.lnk' '$INSTDIR\\\\chengyu.exe'")
        set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\成语词典.lnk'")
    endif()
    set(CPACK_STRIP_FILES ON)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The chengyu authors")
    set(CPACK_DEBIAN_PACKAGE_SECTION text)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # Depends comes from the shared libraries the programs link (dpkg-shlibdeps).
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # Idioms, entries and chains are Chinese text: without a CJK font they show as boxes.
    # The toolkit's standard menus (an edit box's 复制, 全选, ...) in Chinese; English without it.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")
    # The window on a Wayland session without going through XWayland.
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS qt6-wayland)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

# cpack --config CPackSourceConfig.cmake: the sources without history, build folders, caches or
# downloaded modules (what .gitignore leaves out).
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES
    "/\\.git/" "/build/" "/out/" "/\\.cache/" "/node_modules/" "/fuzz/corpus-work/" "\\.swp$")

include(CPack)
