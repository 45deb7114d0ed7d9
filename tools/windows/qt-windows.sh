#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source
# package, once, into a cache folder outside the source tree.
#   tools/windows/qt-windows.sh CACHE_DIR
# Prints the installed prefix, and nothing else, on standard output. The
# prefix is named after the Qt version and a hash of this script, the toolchain
# file and the list of Qt's features (tools/qt-funciones.txt), so a change to
# any of them, or a newer Qt in the archive, builds a new one; an existing
# prefix is reused as it stands.
set -eu
aqui=$(cd "$(dirname "$0")" && pwd)
raiz=$(cd "$aqui/../.." && pwd)
cache=$1
cadena="$raiz/cmake/windows/mingw-w64-x86_64.cmake"
funciones="$raiz/tools/qt-funciones.txt"

version=$(apt-cache showsrc qt6-base | sed -n 's/^Version: //p' | sort -V | tail -n 1)
[ -n "$version" ] || {
    echo "qt6-base: no source package (is there a deb-src entry?)" >&2
    exit 1
}
clave=$(cat "$0" "$cadena" "$funciones" | sha256sum | cut -c1-12)
prefijo="$cache/qt-$version-$clave"
if [ -f "$prefijo/.completo" ]; then
    echo "$prefijo"
    exit 0
fi

trabajo="$cache/obra-$version-$clave"
rm -rf "$trabajo" "$prefijo"
mkdir -p "$trabajo"
cd "$trabajo"
apt-get source --download-only qt6-base="$version" >&2
tar xf qt6-base_*.orig.tar.xz
fuente=$(echo "$trabajo"/qtbase-everywhere-src-*)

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
mkdir build
cd build
# shellcheck disable=SC2086 # one configure flag per word of the list
"$fuente/configure" -prefix "$prefijo" -release -optimize-size -static -static-runtime \
    -xplatform win32-g++ -qt-host-path /usr \
    -nomake examples -nomake tests \
    -no-opengl -no-icu -no-libjpeg -no-feature-tabletevent -no-feature-vulkan \
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre \
    $opciones \
    -- -DCMAKE_TOOLCHAIN_FILE="$prefijo/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2
set +f
cmake --build . --parallel "${QUORVIS_NUCLEOS:-$(nproc)}" >&2
cmake --install . >&2
# The licences of Qt and of the libraries it builds in, for the packages.
cp -r "$fuente/LICENSES" "$prefijo/licencias-qt"
rm -f "$prefijo/licencias-qt/LicenseRef-Qt-Commercial.txt"
cd /
rm -rf "$trabajo"
touch "$prefijo/.completo"
echo "$prefijo"
