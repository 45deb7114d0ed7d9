#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quorvis for the browser into build/web (the folder for a web server
# in build/web/sitio, its zip, and the one-file page) and runs the web tests:
# the simulation's suite under node, then the page in Chromium and Firefox,
# then the page as screen readers get it, and as Orca speaks it.
# Called by `./setup.sh web`. The Qt for WebAssembly and, on a Debian older
# than 13, the Debian 13 root it is built in are made once, in a cache.
set -eu
cd "$(dirname "$0")/../.."
nucleos=${QUORVIS_NUCLEOS:-$(nproc)}

cache=${XDG_CACHE_HOME:-$HOME/.cache}/quorvis/web
mkdir -p "$cache"
qt=$(QUORVIS_NUCLEOS=$nucleos tools/web/raiz.sh "$cache" tools/web/qt-web.sh "$cache")

# A build folder configured against another Qt (an older list of features,
# say) is configured afresh: CMake would keep the old Qt's paths in its cache.
fresco=""
grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    build/web/CMakeCache.txt 2>/dev/null || fresco=--fresh
tools/web/raiz.sh "$cache" env QUORVIS_QT_WEB="$qt" EMSDK="$cache/emsdk" sh -c "
    cmake --preset web $fresco &&
    cmake --build --preset web --parallel $nucleos &&
    ctest --preset web --parallel $nucleos"
python3 tests/web/pagina.py build/web
python3 tests/web/movil.py build/web
python3 tests/web/accesible.py build/web
python3 tests/web/lector.py build/web --transcripcion build/web/lector.txt
