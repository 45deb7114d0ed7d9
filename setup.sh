#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a fresh Debian 12 or 13 machine for Quorvis and builds it.
#   ./setup.sh run    install what is missing, build, start the program
#   ./setup.sh test   install what is missing, check the formatting, make the
#                     locale the tests need, build, run every test, then
#                     build again with the sanitizers and run every test again
#   ./setup.sh bench  install what is missing, build, run the benchmarks
#   ./setup.sh windows  install what is missing, build a static Windows Qt
#                     once (cached), cross-build quorvis.exe, quorvis-tabla.exe,
#                     the installer and the zip, and test them under Wine
#   ./setup.sh web    install what is missing, build a static Qt for
#                     WebAssembly once (cached), build the page into build/web
#                     and test it under node, in Chromium and in Firefox
# Run it as root, or as a normal user with sudo rights: it asks sudo only for
# the package installation and the locale, and builds as the user who runs it.
set -eu
cd "$(dirname "$0")"

accion=${1:-}
case "$accion" in
run | test | bench | windows | web) ;;
*)
    echo "uso: $0 run|test|bench|windows|web" >&2
    exit 2
    ;;
esac

if [ "$(id -u)" -eq 0 ]; then como_root=""; else como_root="sudo"; fi

listas=tools/paquetes-debian.txt
[ "$accion" != windows ] || listas="$listas tools/paquetes-windows.txt"
[ "$accion" != web ] || listas="$listas tools/paquetes-web.txt"

instalar_paquetes() {
    faltan=""
    for paquete in $(cat $listas | grep -v '^#'); do
        dpkg-query -W -f='${db:Status-Status}' "$paquete" 2>/dev/null | grep -qx installed ||
            faltan="$faltan $paquete"
    done
    [ -n "$faltan" ] || return 0
    $como_root apt-get update
    $como_root env DEBIAN_FRONTEND=noninteractive apt-get install -y $faltan
}

# The Windows Qt is built from Debian's qt6-base source package, which apt
# fetches only with a deb-src entry. Where there is none, one is added as a
# file of its own in the deb822 format, which Debian 12 and 13 both read,
# for the archive the machine already uses.
fuentes_debian() {
    apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Version:' && return 0
    . /etc/os-release
    archivo=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
        sed -n 's/^URIs: *\([^ ]*\).*/\1/p' | grep -v security | head -n 1)
    [ -n "$archivo" ] || archivo=$(grep -hs '^deb ' /etc/apt/sources.list |
        sed 's/\[[^]]*\] *//' | awk '$2 !~ /security/ {print $2; exit}')
    [ -n "$archivo" ] || archivo=http://deb.debian.org/debian
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
        "$archivo" "$VERSION_CODENAME" /usr/share/keyrings/debian-archive-keyring.gpg |
        $como_root tee /etc/apt/sources.list.d/quorvis-fuentes.sources >/dev/null
    $como_root apt-get update
}

# Runs a command and then prints how long it took, whether it passed or not,
# so that a slow machine's budget shows in the log.
cronometrar() {
    que=$1
    shift
    inicio=$(date +%s)
    estado=0
    "$@" || estado=$?
    echo "== wall time of $que: $(($(date +%s) - inicio)) s"
    return $estado
}

# The benchmarks are built for the bench command alone.
if [ "$accion" = bench ]; then bancos=ON; else bancos=OFF; fi

# compilar PRESET [CMAKE_OPTION]...: configures and builds one preset. A
# build folder made by another generator (an older checkout's Makefiles) is
# configured afresh, since CMake will not switch one in place.
compilar() {
    preset=$1
    shift
    fresco=""
    cache_cmake=build/$preset/CMakeCache.txt
    [ ! -f "$cache_cmake" ] || grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache_cmake" || fresco=--fresh
    cmake --preset "$preset" $fresco "$@" && cmake --build --preset "$preset" --parallel "$(nproc)"
}

# Every C++ file as the repository's .clang-format writes it (Debian 12's
# clang-format 14 and Debian 13's 19 agree on this tree): a fault in the
# formatting fails the test command before anything is built.
comprobar_formato() {
    find app bench sim tabla tests ui \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 clang-format --dry-run --Werror
}

# A locale that writes numbers with a comma, so that the table tool's test of
# its point-only output runs instead of being skipped. Generated once, where
# the machine does not have it yet.
region_con_coma() {
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && return 0
    if grep -qx '# *de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        $como_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
    elif ! grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'de_DE.UTF-8 UTF-8' | $como_root tee -a /etc/locale.gen >/dev/null
    fi
    $como_root locale-gen
}

instalar_paquetes
if [ "$accion" = test ]; then
    comprobar_formato
    region_con_coma
fi
[ "$accion" != windows ] || fuentes_debian
# The web's Qt source comes from Debian 13: this machine's archive there, a
# Debian 13 root's own on an older Debian.
[ "$accion" != web ] || ! grep -qx 'VERSION_CODENAME=trixie' /etc/os-release || fuentes_debian
cronometrar "the release build" compilar release -DQUORVIS_BENCHMARKS=$bancos

case "$accion" in
run)
    exec build/release/app/quorvis
    ;;
test)
    cronometrar "the release suite" ctest --preset release --parallel "$(nproc)"
    # The same suite under AddressSanitizer, LeakSanitizer and
    # UndefinedBehaviorSanitizer; any report fails its test.
    cronometrar "the sanitizers build" compilar sanitizers
    cronometrar "the sanitizers suite" ctest --preset sanitizers --parallel "$(nproc)"
    ;;
bench)
    build/release/bench/bench_simulacion
    python3 bench/comparar.py --compilacion build/release
    # The browser build's row, where ./setup.sh web has built it.
    [ ! -f build/web/sitio/index.html ] || python3 bench/web/banco.py build/web
    ;;
windows)
    cronometrar "the Windows build and suite" tools/windows/construir.sh
    ;;
web)
    cronometrar "the web build and suite" tools/web/construir.sh
    ;;
esac
