#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static, single-threaded Qt for WebAssembly from Debian's own
# qt6-base source package with Debian's emscripten, once, into a cache
# folder outside the source tree. Runs where Debian 13's packages are
# installed (tools/web/raiz.sh gives such a place).
#   tools/web/qt-web.sh CACHE_DIR
# Prints the installed prefix, and nothing else, on standard output. The
# prefix is named after the Qt version and a hash of this script, so a change
# to it, or a newer Qt in the archive, builds a new one; an existing prefix is
# reused as it stands.
set -eu
cache=$1

version=$(apt-cache showsrc qt6-base | sed -n 's/^Version: //p' | sort -V | tail -n 1)
[ -n "$version" ] || {
    echo "qt6-base: no source package (is there a deb-src entry?)" >&2
    exit 1
}
clave=$(sha256sum <"$0" | cut -c1-12)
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

# Only what the program uses: Core, Gui, Widgets and the wasm platform, with
# OpenGL ES kept (the wasm platform draws through WebGL even for widgets).
# No threads, so the page needs no cross-origin isolation.
mkdir build
cd build
"$fuente/configure" -prefix "$prefijo" -release -static \
    -platform wasm-emscripten -qt-host-path /usr \
    -nomake examples -nomake tests \
    -no-feature-thread -no-dbus -no-icu -no-libjpeg \
    -no-feature-network -no-feature-sql -no-feature-printsupport \
    -no-feature-xml -no-feature-concurrent -no-feature-testlib \
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter \
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre \
    -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2
cmake --build . --parallel "${QUORVIS_NUCLEOS:-$(nproc)}" >&2
cmake --install . >&2
# The licences of Qt and of the libraries it builds in, for the page's folder.
cp -r "$fuente/LICENSES" "$prefijo/licencias-qt"
rm -f "$prefijo/licencias-qt/LicenseRef-Qt-Commercial.txt"
cd /
rm -rf "$trabajo"
touch "$prefijo/.completo"
echo "$prefijo"
