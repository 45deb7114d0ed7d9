# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# What the two static Qt builds share (tools/windows/qt-windows.sh for Windows,
# tools/web/qt-web.sh for the browser): Qt from Debian's own qt6-base source
# package, built once into a cache folder and reused. Sourced, not run.

# qt_preparar CACHE_DIR FILE...
# Names the prefix after the archive's Qt version and a hash of the files
# given (the calling script, its inputs) and of this file, so that a change to
# any of them, or a newer Qt, builds a new one. Where that prefix is complete,
# prints it and ends the calling script; otherwise leaves the source unpacked
# in a fresh work folder, named in $fuente, and the prefix in $prefijo.
qt_preparar() {
    cache=$1
    shift
    version=$(apt-cache showsrc qt6-base | sed -n 's/^Version: //p' | sort -V | tail -n 1)
    [ -n "$version" ] || {
        echo "qt6-base: no source package (is there a deb-src entry?)" >&2
        exit 1
    }
    clave=$(cat "$@" "$qt_debian" | sha256sum | cut -c1-12)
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
}

# qt_construir CONFIGURE_OPTION... -- [CMAKE_OPTION...]
# Configures a static release Qt compiled for size, with its third-party
# libraries built in and neither examples nor tests, builds and installs it
# into $prefijo with Qt's licences, removes the work folder and marks the
# prefix complete. Prints the prefix.
qt_construir() {
    mkdir "$trabajo/build"
    cd "$trabajo/build"
    "$fuente/configure" -prefix "$prefijo" -release -optimize-size -static -qt-host-path /usr \
        -nomake examples -nomake tests -no-icu -no-libjpeg \
        -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre \
        "$@" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2
    cmake --build . --parallel "${QUORVIS_NUCLEOS:-$(nproc)}" >&2
    cmake --install . >&2
    # The licences of Qt and of the libraries it builds in, for the packages.
    cp -r "$fuente/LICENSES" "$prefijo/licencias-qt"
    rm -f "$prefijo/licencias-qt/LicenseRef-Qt-Commercial.txt"
    cd /
    rm -rf "$trabajo"
    touch "$prefijo/.completo"
    echo "$prefijo"
}

qt_debian=$(cd "$(dirname "$0")/.." && pwd)/qt-debian.sh
