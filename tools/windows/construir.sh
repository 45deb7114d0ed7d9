#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Quorvis for 64-bit Windows, packs the installer and the zip,
# and runs the Windows tests under Wine. Called by `./setup.sh windows` once
# the packages are installed and the Linux build is done (its quorvis-tabla
# is what the Windows one is compared with).
set -eu
cd "$(dirname "$0")/../.."
nucleos=$(nproc)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/quorvis/windows
mkdir -p "$cache"
qt=$(tools/windows/qt-windows.sh "$cache")

# The windows preset (CMakePresets.json) holds the build's settings; what
# this script finds is the Qt's prefix, and the Wine loader where it is not
# the preset's: Debian 12 and 13 both install the 64-bit one there, and plain
# `wine` would look for the 32-bit one first and complain when it is missing.
export QUORVIS_QT_WINDOWS="$qt"
set --
[ -x /usr/lib/wine/wine64 ] || set -- -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)"

obra=build/windows
# A build tree keeps the toolchain it was first configured with; one made
# against another Windows Qt starts afresh.
cadena="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
if [ -f "$obra/CMakeCache.txt" ] &&
    ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$cadena" "$obra/CMakeCache.txt"; then
    rm -rf "$obra"
fi
cmake --preset windows "$@"
cmake --build --preset windows --parallel "$nucleos"
(cd "$obra" && cpack -C Release)
tests/windows/entorno_wine.sh ctest --preset windows --parallel "$nucleos"
