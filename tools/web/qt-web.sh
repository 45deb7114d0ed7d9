#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static, single-threaded Qt for WebAssembly from Debian's own
# qt6-base source package with Debian's emscripten, once, into a cache
# folder outside the source tree. Runs where Debian 13's packages are
# installed (tools/web/raiz.sh gives such a place).
#   tools/web/qt-web.sh CACHE_DIR
# Prints the installed prefix, and nothing else, on standard output. The
# prefix is named after the Qt version and a hash of this script, of the
# list of Qt's features (tools/qt-funciones.txt), of the patches in
# tools/web/parches and of tools/qt-debian.sh, so a change to any of them, or
# a newer Qt in the archive, builds a new one; an existing prefix is reused as
# it stands.
set -eu
aqui=$(cd "$(dirname "$0")" && pwd)
funciones="$aqui/../qt-funciones.txt"
cache=$1

. "$aqui/../qt-debian.sh"
# Our patches to Qt's wasm platform, applied in the order of their names;
# each says at its top what it mends and why.
parches=$(find "$aqui/parches" -name '*.patch' 2>/dev/null | LC_ALL=C sort)
# shellcheck disable=SC2086 # one file a word; the names have no spaces
qt_preparar "$cache" "$0" "$funciones" $parches
for parche in $parches; do
    patch -d "$fuente" -p1 --forward --batch <"$parche" >&2
done

# Qt looks for emscripten only under $EMSDK, as the upstream SDK lays itself
# out, and reads the folder under it from the SDK's configuration file;
# Debian's emscripten lives in /usr/share/emscripten, its libraries prebuilt.
emsdk="$cache/emsdk"
mkdir -p "$emsdk/upstream"
ln -sfn /usr/share/emscripten "$emsdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$emsdk/.emscripten"
export EMSDK="$emsdk"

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
# shellcheck disable=SC2086 # one configure flag per word of the list
qt_construir -platform wasm-emscripten \
    -no-feature-thread \
    -no-feature-testlib -no-feature-sessionmanager -no-feature-desktopservices \
    -no-feature-imageformat_bmp -no-feature-imageformat_ppm -no-feature-imageformat_xbm \
    $opciones --
set +f
