#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source
# package, once, into a cache folder outside the source tree.
#   tools/windows/qt-windows.sh CACHE_DIR
# Prints the installed prefix, and nothing else, on standard output. The
# prefix is named after the Qt version and a hash of this script, the toolchain
# file, the list of Qt's features (tools/qt-funciones.txt) and
# tools/qt-debian.sh, so a change to any of them, or a newer Qt in the
# archive, builds a new one; an existing prefix is reused as it stands.
set -eu
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/../.." && pwd)
cache=$1
cadena="$raiz/cmake/windows/mingw-w64-x86_64.cmake"
funciones="$raiz/tools/qt-funciones.txt"

. "$aqui/../qt-debian.sh"
qt_preparar "$cache" "$0" "$cadena" "$funciones"

# The toolchain goes with the prefix: Qt's own toolchain file points at it,
# and the programs built later find it there whatever clone built this Qt.
mkdir -p "$prefijo"
cp "$cadena" "$prefijo/mingw-w64-x86_64.cmake"

# Only what the programs use: the modules and features of the shared list,
# the windows platform plugin and the Windows Vista style. Qt itself is
# compiled for size; the program's drawing is as quick either way. Debian's
# source lacks the tablet headers, so tablet support stays out.
set -f
opciones=$(sed -e 's/#.*//' "$funciones")
# The list is made against Qt 6.4 (Debian 12). From Qt 6.5 on, the Windows
# 11 style is built too, and its code uses widgets and effects whatever the
# features say: there only the modules are turned off.
case "$version" in
6.[0-4].*) ;;
*) opciones=$(printf '%s\n' $opciones | grep -x -e '-no-feature-network' -e '-no-feature-sql' \
    -e '-no-feature-printsupport' -e '-no-feature-xml' -e '-no-feature-concurrent') ;;
esac
# shellcheck disable=SC2086 # one configure flag per word of the list
qt_construir -static-runtime -xplatform win32-g++ \
    -no-opengl -no-feature-tabletevent -no-feature-vulkan \
    $opciones \
    -- -DCMAKE_TOOLCHAIN_FILE="$prefijo/mingw-w64-x86_64.cmake"
set +f
