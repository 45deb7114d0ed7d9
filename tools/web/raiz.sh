#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with Debian 13's emscripten and Qt host tools at hand.
#   tools/web/raiz.sh CACHE_DIR COMMAND [ARG...]
# On Debian 13 the command runs here, after the packages are installed. On an
# older Debian it runs inside a Debian 13 root that this script makes once
# with debootstrap under CACHE_DIR, and into which it installs whatever of the
# list below is missing, with the source tree and the cache bound at the same
# paths as outside, so that paths read the same on both sides. The command
# runs as the caller in both cases.
set -eu
aqui=$(cd "$(dirname "$0")" && pwd)
raiz_fuente=$(cd "$aqui/../.." && pwd)
cache=$1
shift

# What the web build needs from Debian 13: the compiler, the host Qt whose
# moc, rcc and uic a Qt for WebAssembly uses, the tools to unpack and build
# Qt's source, the face compiled into the program, and GoogleTest's source for
# the simulation's suite under node.
paquetes=$(grep -v '^#' "$aqui/paquetes-trixie.txt")

if [ "$(id -u)" -eq 0 ]; then como_root=""; else como_root="sudo"; fi

. /etc/os-release
if [ "${VERSION_CODENAME:-}" = trixie ]; then
    instalar() { $como_root "$@"; }
else
    raiz="$cache/raiz-trixie"
    if [ ! -f "$raiz/.completa" ]; then
        $como_root rm -rf "$raiz"
        mkdir -p "$cache"
        $como_root debootstrap --variant=minbase trixie "$raiz" http://deb.debian.org/debian >&2
        printf 'Types: deb deb-src\nURIs: http://deb.debian.org/debian\nSuites: trixie\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
            $como_root tee "$raiz/etc/apt/sources.list.d/debian.sources" >/dev/null
        $como_root rm -f "$raiz/etc/apt/sources.list"
        $como_root touch "$raiz/.completa"
    fi
    instalar() { $como_root chroot "$raiz" "$@"; }
fi

faltan=""
for paquete in $paquetes; do
    instalar dpkg-query -W -f='${db:Status-Status}' "$paquete" 2>/dev/null | grep -qx installed ||
        faltan="$faltan $paquete"
done
if [ -n "$faltan" ]; then
    instalar apt-get update >&2
    instalar env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $faltan >&2
    instalar apt-get clean >&2
fi
[ "${VERSION_CODENAME:-}" != trixie ] || exec "$@"

# /proc and /dev for the compilers, and the two folders the build reads and
# writes; each is unmounted again however the command ends.
montados=""
desmontar() {
    for punto in $montados; do $como_root umount -l "$punto" || true; done
}
trap desmontar EXIT
trap 'exit 130' INT TERM
for punto in /proc /dev "$raiz_fuente" "$cache"; do
    $como_root mkdir -p "$raiz$punto"
    $como_root mount --bind "$punto" "$raiz$punto"
    montados="$raiz$punto $montados"
done
$como_root chroot --userspec="$(id -u):$(id -g)" "$raiz" \
    env HOME="$cache" PATH=/usr/local/bin:/usr/bin:/bin \
    sh -c 'cd "$0" && exec "$@"' "$PWD" "$@"
