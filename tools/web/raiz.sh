#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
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
    # en_raiz USER:GROUP HOME FOLDER COMMAND [ARG...]: runs the command in
    # the root, in FOLDER, with /proc and /dev for the package scripts and the
    # compilers, and the source tree and the cache bound at the same paths as
    # outside. The mounts go when the command ends, however it ends: a bound
    # source tree or cache left in the root would be emptied by whoever
    # deletes it. Where it can, the script makes them in a mount namespace of
    # their own (unshare), which nothing else sees and which vanishes with its
    # last process even if killed; inside a chroot, whose / is no mount point,
    # that cannot be made private, and they are unmounted on the way out.
    entrar='
        raiz=$1 fuente=$2 cache=$3 usuario=$4 casa=$5 carpeta=$6
        shift 6
        montados=""
        desmontar() {
            for punto in $montados; do umount "$punto" 2>/dev/null || umount -l "$punto" || true; done
        }
        trap desmontar EXIT
        trap "exit 130" INT TERM HUP
        for punto in /proc /dev "$fuente" "$cache"; do
            mkdir -p "$raiz$punto"
            mount --bind "$punto" "$raiz$punto"
            montados="$raiz$punto $montados"
        done
        estado=0
        chroot --userspec="$usuario" "$raiz" \
            env HOME="$casa" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            sh -c "cd \"\$0\" && exec \"\$@\"" "$carpeta" "$@" || estado=$?
        exit $estado'
    aparte=""
    ! $como_root unshare --mount --propagation private true 2>/dev/null ||
        aparte="unshare --mount --propagation private"
    en_raiz() {
        $como_root $aparte sh -euc "$entrar" en_raiz "$raiz" "$raiz_fuente" "$cache" "$@"
    }
    instalar() { en_raiz 0:0 /root "$PWD" "$@"; }

    if [ ! -f "$raiz/.completa" ]; then
        # A root left half made is made again, unless something is still
        # mounted in it (by a run that was killed).
        if awk -v r="$raiz/" 'index($5, r) == 1 { f = 1 } END { exit !f }' /proc/self/mountinfo; then
            echo "$raiz: something is still mounted in it; unmount it first" >&2
            exit 1
        fi
        $como_root rm -rf "$raiz"
        mkdir -p "$cache"
        # debootstrap mounts /proc and /sys in the root for its second stage,
        # and unmounts them on its way out; in a namespace of its own, where
        # there can be one, they go with it even if it is killed.
        $como_root $aparte debootstrap --variant=minbase trixie "$raiz" http://deb.debian.org/debian >&2
        printf 'Types: deb deb-src\nURIs: http://deb.debian.org/debian\nSuites: trixie\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
            $como_root tee "$raiz/etc/apt/sources.list.d/debian.sources" >/dev/null
        $como_root rm -f "$raiz/etc/apt/sources.list"
        $como_root touch "$raiz/.completa"
    fi
fi

# shellcheck disable=SC2086 # one package a word
instalados=$(instalar dpkg-query -W -f='${db:Status-Status} ${Package}\n' $paquetes 2>/dev/null |
    sed -n 's/^installed //p' || true)
faltan=""
for paquete in $paquetes; do
    echo "$instalados" | grep -qx "$paquete" || faltan="$faltan $paquete"
done
if [ -n "$faltan" ]; then
    instalar apt-get update >&2
    instalar env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $faltan >&2
    instalar apt-get clean >&2
fi
[ "${VERSION_CODENAME:-}" != trixie ] || exec "$@"
en_raiz "$(id -u):$(id -g)" "$cache" "$PWD" "$@"
