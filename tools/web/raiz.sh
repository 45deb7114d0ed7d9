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
    # en_raiz USER:GROUP HOME COMMAND [ARG...]: runs the command in the root,
    # in the current folder, with /proc and /dev for the package scripts and
    # the compilers, and the source tree and the cache bound at the same
    # paths as outside. The mounts are made in a mount namespace of the
    # command's own: nothing else sees them, and they vanish with its last
    # process however it ends, so none is ever left in the root, where a
    # bound source tree or cache would be emptied by whoever deletes it.
    en_raiz() {
        $como_root unshare --mount --propagation private sh -euc '
            raiz=$1 fuente=$2 cache=$3 usuario=$4 casa=$5 carpeta=$6
            shift 6
            for punto in /proc /dev "$fuente" "$cache"; do
                mkdir -p "$raiz$punto"
                mount --bind "$punto" "$raiz$punto"
            done
            exec chroot --userspec="$usuario" "$raiz" \
                env HOME="$casa" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
                sh -c "cd \"\$0\" && exec \"\$@\"" "$carpeta" "$@"
        ' en_raiz "$raiz" "$raiz_fuente" "$cache" "$@"
    }
    instalar() { en_raiz 0:0 /root "$PWD" "$@"; }

    if [ ! -f "$raiz/.completa" ]; then
        # A root left half made is made again, unless something is still
        # mounted in it (by an older version of this script).
        if awk -v r="$raiz/" 'index($5, r) == 1 { f = 1 } END { exit !f }' /proc/self/mountinfo; then
            echo "$raiz: something is still mounted in it; unmount it first" >&2
            exit 1
        fi
        $como_root rm -rf "$raiz"
        mkdir -p "$cache"
        # debootstrap mounts /proc and /sys in the root for its second stage:
        # in a namespace of its own, these go with it, even if it fails.
        $como_root unshare --mount --propagation private \
            debootstrap --variant=minbase trixie "$raiz" http://deb.debian.org/debian >&2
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
