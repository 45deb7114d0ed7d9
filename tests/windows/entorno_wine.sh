#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with a Wine prefix, an Xvfb display and a home folder of its
# own, then ends every process that Wine and Xvfb started, checks that none
# is left, and removes the prefix and the home folder.
#   tests/windows/entorno_wine.sh COMMAND [ARGUMENT]...
# The exit status is the command's, or 1 when it passed but left a process.
# The prefix gets the fonts that the programs meet on Windows or ship: Wine's
# own faces (Tahoma among them) and Liberation Sans, which has Arial's metrics
# and stands in for Arial. Wine would also take the fonts that fontconfig
# lists on this machine; it is given a configuration that lists none.
set -eu
aqui=$(cd "$(dirname "$0")" && pwd)

# The run, and every Wine process in it, without address space layout
# randomisation. Wine maps the page that Windows keeps at 0x7ffe0000 as it
# starts a process. Randomisation puts the heap of Wine's loader (Debian 12's
# sits at 0x7d000000) anywhere in the gigabyte above it, and about one start in
# ten thousand that heap covers the page: the process ends at once with
# status 1, saying why only on Wine's error channel ("failed to map the
# shared user data", c0000018), and the suite starts Wine thousands of times.
# Without randomisation the heap always starts right above the loader. (Where
# the machine forbids it, as some containers' system call filters do, the
# run goes on as before and says so.)
sin_azar=0x0040000 # ADDR_NO_RANDOMIZE, of personality(2)
if [ $((0x$(cat /proc/self/personality) & sin_azar)) -eq 0 ]; then
    if setarch "$(uname -m)" --addr-no-randomize true 2>/dev/null; then
        exec setarch "$(uname -m)" --addr-no-randomize "$0" "$@"
    fi
    echo "entorno_wine.sh: address randomisation cannot be turned off here;" \
        "a Wine process may fail to start now and then" >&2
fi
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine)
wineserver=/usr/lib/wine/wineserver64
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

temporal=$(mktemp -d "${TMPDIR:-/tmp}/quorvis-wine-XXXXXX")
# Every process of the run carries this mark, Xvfb and the Wine server among
# them: once they are ended, tests/sin_procesos_restantes.py looks for it.
# The folder's name is unique on the machine while the run lasts.
marca="QUORVIS_PRUEBA_DE=$temporal"
export "$marca"
xvfb=""
terminar() {
    estado=$?
    "$wineserver" -k 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    [ -z "$xvfb" ] || wait "$xvfb" 2>/dev/null || true
    python3 "$aqui/../sin_procesos_restantes.py" "$marca" ||
        { [ "$estado" -ne 0 ] || estado=1; }
    rm -rf "$temporal"
    exit "$estado"
}
trap terminar EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display number and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$temporal/pantalla" \
    >/dev/null 2>&1 &
xvfb=$!
while ! grep -q . "$temporal/pantalla" 2>/dev/null; do
    kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
export DISPLAY=":$(cat "$temporal/pantalla")"

printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' \
    "$temporal/fontconfig" >"$temporal/fonts.conf"
export FONTCONFIG_FILE="$temporal/fonts.conf"
export WINEPREFIX="$temporal/prefijo"
export WINESERVER="$wineserver"
export WINEARCH=win64
# One region for every Wine process of the run, the plain C one of CI: Wine
# writes the region of each process it starts into the prefix's regional
# settings (HKCU\Control Panel\International), which the tests running side
# by side share, so a test started in the user's region would change the
# decimal separator under the others. A test that needs another region sets
# its own (windows.tabla's C.UTF-8 is the same Windows region, en-US).
export LC_ALL=C
export WINEDEBUG=-all
# No prompts to install Mono or Gecko, which the programs do not use, and no
# menu builder, which would turn the Start-menu entries that an installer
# makes into the desktop's own menu entries, icons and launchers.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A home folder of its own, with its own data, configuration and desktop
# folders: what Wine or an installer writes for the user stays in the run,
# and windows.instalador checks that nothing lands there.
export HOME="$temporal/casa"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$HOME/Escritorio"
printf 'XDG_DESKTOP_DIR="$HOME/Escritorio"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
# The fonts go in before the prefix is made, when Wine lists them.
fuentes="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fuentes"
# Debian 12 ships Liberation 2 in liberation2/, Debian 13 in liberation/.
liberation=/usr/share/fonts/truetype/liberation2
[ -d "$liberation" ] || liberation=/usr/share/fonts/truetype/liberation
cp /usr/share/wine/fonts/*.ttf "$liberation"/LiberationSans-*.ttf "$fuentes/"
"$wine" wineboot --init >/dev/null 2>&1
# Registered as a Windows installation registers its fonts, which newer Wine
# needs to offer them through DirectWrite.
{
    printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\n'
    for cara in "$fuentes"/*.ttf; do
        nombre=$(basename "$cara")
        printf '"%s (TrueType)"="%s"\n' "${nombre%.ttf}" "$nombre"
    done
} >"$temporal/fuentes.reg"
"$wine" regedit /S "$temporal/fuentes.reg" >/dev/null 2>&1
"$wineserver" -w
# The prefix as it is now, at rest, before any test: a test that changes its
# prefix (the display's scale, an installation) works on a copy of this one
# (wine.prefijo_propio), so that nothing it does reaches another.
cp -a "$WINEPREFIX" "$temporal/prefijo-base"
export QUORVIS_PREFIJO_BASE="$temporal/prefijo-base"

# One server and one set of Wine's own services for the whole run, started
# here with their output going nowhere: started by a test instead, they would
# hold that test's output open, and its runner would wait for them.
"$wineserver" -p </dev/null >/dev/null 2>&1
"$wine" cmd /c exit </dev/null >/dev/null 2>&1

"$@"
