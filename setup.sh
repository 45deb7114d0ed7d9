#!/bin/sh
# Sets up a fresh Debian 12 or 13 machine for Quorvis and builds it.
#   ./setup.sh run    install what is missing, build, start the program
#   ./setup.sh test   install what is missing, build, run every test, then
#                     build again with the sanitizers and run every test again
#   ./setup.sh bench  install what is missing, build, run the benchmarks
# Run it as root, or as a normal user with sudo rights: it asks sudo only for
# the package installation and builds as the user who runs it.
set -eu
cd "$(dirname "$0")"

accion=${1:-}
case "$accion" in
run | test | bench) ;;
*)
    echo "uso: $0 run|test|bench" >&2
    exit 2
    ;;
esac

instalar_paquetes() {
    faltan=""
    for paquete in $(grep -v '^#' tools/paquetes-debian.txt); do
        dpkg-query -W -f='${db:Status-Status}' "$paquete" 2>/dev/null | grep -qx installed ||
            faltan="$faltan $paquete"
    done
    [ -n "$faltan" ] || return 0
    if [ "$(id -u)" -eq 0 ]; then como_root=""; else como_root="sudo"; fi
    $como_root apt-get update
    $como_root env DEBIAN_FRONTEND=noninteractive apt-get install -y $faltan
}

# The benchmarks are built for the bench command alone.
if [ "$accion" = bench ]; then bancos=ON; else bancos=OFF; fi

instalar_paquetes
cmake --preset release -DQUORVIS_BENCHMARKS=$bancos
cmake --build --preset release --parallel "$(nproc)"

case "$accion" in
run)
    exec build/release/app/quorvis
    ;;
test)
    ctest --preset release --parallel "$(nproc)"
    # The same suite under AddressSanitizer, LeakSanitizer and
    # UndefinedBehaviorSanitizer; any report fails its test.
    cmake --preset sanitizers
    cmake --build --preset sanitizers --parallel "$(nproc)"
    ctest --preset sanitizers --parallel "$(nproc)"
    ;;
bench)
    build/release/bench/bench_simulacion
    python3 tests/programa/comparar.py --compilacion build/release
    ;;
esac
