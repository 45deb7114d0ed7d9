#!/bin/sh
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

# Debian 12 and 13 both install the 64-bit loader here; `wine` itself would
# look for the 32-bit one first and complain when it is missing.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine)

version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt | head -n 1)
obra=build/windows
# A build tree keeps the toolchain it was first configured with; one made
# against another Windows Qt starts afresh.
cadena="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
if [ -f "$obra/CMakeCache.txt" ] &&
    ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$cadena" "$obra/CMakeCache.txt"; then
    rm -rf "$obra"
fi
cmake -S . -B "$obra" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$cadena" \
    -DCMAKE_BUILD_TYPE=Release \
    -DQUORVIS_BENCHMARKS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
    -DQUORVIS_TABLA_LINUX="$PWD/build/release/tabla/quorvis-tabla" \
    -DQUORVIS_VENTANAS_X="$PWD/build/release/tests/programa/ventanas_x" \
    -DQUORVIS_SETUP="$PWD/$obra/quorvis-$version-win64-setup.exe"
cmake --build "$obra" --parallel "$nucleos"
(cd "$obra" && cpack -C Release)
tests/windows/entorno_wine.sh ctest --test-dir "$obra" --output-on-failure --parallel "$nucleos"
