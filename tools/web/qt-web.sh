#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static, single-threaded Qt for WebAssembly from Debian's own
# qt6-base source package with Debian's emscripten, once, into a cache
# folder outside the source tree. Runs where Debian 13's packages are
# installed (tools/web/raiz.sh gives such a place).
#   tools/web/qt-web.sh CACHE_DIR
# Prints the installed prefix, and nothing else, on standard output. The
# prefix is named after the Qt version and a hash of this script and of the
# list of Qt's features (tools/qt-funciones.txt), so a change to either, or a
# newer Qt in the archive, builds a new one; an existing prefix is reused as
# it stands.
set -eu
aqui=$(cd "$(dirname "$0")" && pwd)
funciones="$aqui/../qt-funciones.txt"
cache=$1

version=$(apt-cache showsrc qt6-base | sed -n 's/^Version: //p' | sort -V | tail -n 1)
[ -n "$version" ] || {
    echo "qt6-base: no source package (is there a deb-src entry?)" >&2
    exit 1
}
clave=$(cat "$0" "$funciones" | sha256sum | cut -c1-12)
prefijo="$cache/qt-$version-$clave"
if [ -f "$prefijo/.completo" ]; then
    echo "$prefijo"
    exit 0
fi

# Qt looks for emscripten only under $EMSDK, as the upstream SDK lays itself
# out, and reads the folder under it from the SDK's configuration file;
# Debian's emscripten lives in /usr/share/emscripten, its libraries prebuilt.
emsdk="$cache/emsdk"
mkdir -p "$emsdk/upstream"
ln -sfn /usr/share/emscripten "$emsdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
export EMSDK="$emsdk"

trabajo="$cache/obra-$version-$clave"
rm -rf "$trabajo" "$prefijo"
mkdir -p "$trabajo"
cd "$trabajo"
apt-get source --download-only qt6-base="$version" >&2
tar xf qt6-base_*.orig.tar.xz
fuente=$(echo "$trabajo"/qtbase-everywhere-src-*)

# Only what the program uses: the modules and features of the shared list,
# Core, Gui, Widgets and the wasm platform, with OpenGL ES kept (the wasm
# platform draws through WebGL even for widgets). No threads, so the page
# needs no cross-origin isolation. Besides the list, the page has no use for
# Qt's test library, the session manager, the desktop services, or the BMP,
# PPM and XBM readers (its pictures are PNG and GIF). Qt is compiled for size:
# what is sent is what a class waits for, and the program's drawing is as
# quick either way. Neither examples nor tests are built.
set -f
opciones=$(sed -e 's/#.*//' "$funciones")
mkdir build
cd build
# shellcheck disable=SC2086 # one configure flag per word of the list
"$fuente/configure" -prefix "$prefijo" -release -optimize-size -static \
    -platform wasm-emscripten -qt-host-path /usr \
    -nomake examples -nomake tests \
    -no-feature-thread -no-icu -no-libjpeg \
    -no-feature-testlib -no-feature-sessionmanager -no-feature-desktopservices \
    -no-feature-imageformat_bmp -no-feature-imageformat_ppm -no-feature-imageformat_xbm \
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre \
    $opciones \
    -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2
set +f
cmake --build . --parallel "${QUORVIS_NUCLEOS:-$(nproc)}" >&2
cmake --install . >&2
# The licences of Qt and of the libraries it builds in, for the page's folder.
cp -r "$fuente/LICENSES" "$prefijo/licencias-qt"
rm -f "$prefijo/licencias-qt/LicenseRef-Qt-Commercial.txt"
cd /
rm -rf "$trabajo"
touch "$prefijo/.completo"
echo "$prefijo"
