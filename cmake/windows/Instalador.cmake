# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages: `cpack` in the Windows build tree makes the installer
# quorvis-<version>-win64-setup.exe (NSIS) and the portable archive
# quorvis-<version>-win64.zip from what `cmake --install` puts in place.

set(CPACK_GENERATOR NSIS ZIP)
unset(CPACK_PACKAGING_INSTALL_PREFIX)

# Both programs sit in the installation folder (app/CMakeLists.txt) with
# Quorvis's licence; the licences of what the program files carry inside them
# (Qt and the libraries Qt builds in, the GCC runtime, MinGW-w64's C runtime
# and the compiled-in font) are together under licencias\.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
if(QUORVIS_FUENTE_RESERVA AND QUORVIS_LICENCIA_FUENTE)
    install(FILES ${QUORVIS_LICENCIA_FUENTE}
        DESTINATION licencias RENAME LiberationSans-BoldItalic.txt)
endif()
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright
    DESTINATION licencias RENAME gcc-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright
    DESTINATION licencias RENAME mingw-w64.txt)
cmake_path(GET Qt6_DIR PARENT_PATH qt_lib_cmake)
cmake_path(GET qt_lib_cmake PARENT_PATH qt_lib)
cmake_path(GET qt_lib PARENT_PATH qt_prefijo)
if(IS_DIRECTORY ${qt_prefijo}/licencias-qt)
    install(DIRECTORY ${qt_prefijo}/licencias-qt/ DESTINATION licencias/qt)
else()
    install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION licencias/qt RENAME LGPL-3.0-only.txt)
endif()
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorvis)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quorvis)
# Each generator names its own file; CPack reads this per generator.
configure_file(${CMAKE_CURRENT_LIST_DIR}/nombres.cmake.in
    ${PROJECT_BINARY_DIR}/CPackNombres.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackNombres.cmake)

set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_EXECUTABLES quorvis Quorvis) # the Start-menu entry
set(CPACK_NSIS_PACKAGE_NAME Quorvis)
set(CPACK_NSIS_DISPLAY_NAME Quorvis)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME quorvis.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/app/quorvis.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/app/quorvis.ico)
set(CPACK_NSIS_URL_INFO_ABOUT ${PROJECT_HOMEPAGE_URL})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)

set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")

# Run from the Start menu or the list of programs, the uninstaller copies
# itself into a folder of its own under %TEMP% and works from there, so that
# it can delete Uninstall.exe. Neither the running copy nor its folder can go
# before the copy ends, so NSIS has Windows delete both at the next start;
# but it asks for the folder first, which then still holds the copy and
# stays, empty, for good. Asked once more after the copy, the folder goes
# too. The reboot flag these requests set is cleared: nothing needs a
# restart now. An uninstaller run in place (by the installer, with _?=) has
# its folder in $INSTDIR and is left alone. (No quotes: CPack writes these
# lines into its configuration as they are, and NSIS expands the variables
# when the uninstaller runs, spaces and all.)
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [[
  StrCmp $EXEDIR $INSTDIR quorvis_copia_hecha
    Delete /REBOOTOK $EXEPATH
    RMDir /REBOOTOK $EXEDIR
    SetRebootFlag false
  quorvis_copia_hecha:
]])

# CMake's own NSIS template, found first on the module path, with four
# changes: the installer is a 64-bit program like the one it installs (so it
# writes to the 64-bit Program Files and registry, and runs where Quorvis
# runs); it speaks Spanish only, the uninstaller's Start-menu entry too
# ("Desinstalar"); and its uninstaller also removes the vendor's registry key
# once that is empty, which CMake's leaves behind.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in plantilla)
# After its first line, a comment that starts with a byte-order mark.
string(FIND "${plantilla}" "\n" fin_de_linea)
math(EXPR fin_de_linea "${fin_de_linea} + 1")
string(SUBSTRING "${plantilla}" 0 ${fin_de_linea} primera)
string(SUBSTRING "${plantilla}" ${fin_de_linea} -1 resto)
set(plantilla "${primera}Target amd64-unicode\n${resto}")
string(REGEX REPLACE "(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+"
    "  !insertmacro MUI_LANGUAGE \"Spanish\"\n" plantilla "${plantilla}")
set(clave_programa
    "DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"")
string(REPLACE "${clave_programa}"
    "${clave_programa}\n  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\""
    plantilla "${plantilla}")
string(REPLACE "\\Uninstall.lnk\"" "\\Desinstalar.lnk\"" plantilla "${plantilla}")
file(WRITE ${PROJECT_BINARY_DIR}/nsis/NSIS.template.in "${plantilla}")
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_BINARY_DIR}/nsis)
