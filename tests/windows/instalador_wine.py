#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installer under Wine, in a prefix of its own copied from the one that
entorno_wine.sh set up: installs silently, finds the programs and the
Start-menu entries "Quorvis" and "Desinstalar", starts the installed program
and leaves it by "Salir", uninstalls silently, and checks that the prefix
holds no file and no registry key more than before the installation, that
after a restart no folder of the uninstaller is left in %TEMP%, and that
nothing appeared or changed in the user's data, configuration and desktop
folders, where a desktop finds its menu entries, icons and launchers.

    instalador_wine.py --wine WINE --setup SETUP.exe --ventanas-x VENTANAS_X
                       --ventanas-windows VENTANAS_WINDOWS.exe [--xdotool XDOTOOL]
"""

import os
import subprocess
import sys

import wine
from escritorio import Fallo, esperar

CARPETA = r"C:\Program Files\Quorvis"
CLAVES = [r"HKLM\Software\Quorvis",
          r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvis",
          r"HKCU\Software\Quorvis"]
# What Wine itself writes while programs run, not what the installer leaves.
VOLATILES = ("windows/temp/", "users/", "windows/logs/", "windows/inf/",
             "windows/system32/drivers/etc/")
# The uninstaller's work, done by a copy of itself, is awaited this long, with
# this much between two looks: each walks the whole drive.
ESPERA_DESINSTALACION = 120  # s
SONDEO_DESINSTALACION = 0.2  # s


def archivos(unidad):
    encontrados = set()
    for raiz, carpetas, nombres in os.walk(unidad):
        for nombre in carpetas + nombres:
            ruta = os.path.relpath(os.path.join(raiz, nombre), unidad).lower()
            if not ruta.startswith(VOLATILES) or "quorvis" in ruta:
                encontrados.add(ruta)
    return encontrados


def unix(opciones, ruta_windows):
    resultado = wine.correr([opciones.wine, "winepath", "-u", ruta_windows])
    if resultado.returncode != 0:
        raise Fallo("winepath no tradujo %s" % ruta_windows)
    return resultado.stdout.decode().strip()


def clave_existe(opciones, clave):
    return wine.consultar_registro(opciones, clave) is not None


def carpetas_del_usuario():
    """The user's data, configuration and desktop folders, as the desktop
    finds them: XDG_DATA_HOME, XDG_CONFIG_HOME, and XDG_DESKTOP_DIR from the
    configuration's user-dirs.dirs, each with its usual default."""
    casa = os.path.expanduser("~")
    datos = os.environ.get("XDG_DATA_HOME") or os.path.join(casa, ".local", "share")
    configuracion = os.environ.get("XDG_CONFIG_HOME") or os.path.join(casa, ".config")
    escritorio = os.path.join(casa, "Desktop")
    try:
        with open(os.path.join(configuracion, "user-dirs.dirs")) as archivo:
            for linea in archivo:
                if linea.startswith("XDG_DESKTOP_DIR="):
                    escritorio = linea.split("=", 1)[1].strip().strip('"').replace("$HOME", casa)
    except FileNotFoundError:
        pass
    return datos, configuracion, escritorio


def contenido(carpetas):
    """Each path under the folders, with its size and modification time."""
    hallado = {}
    for carpeta in carpetas:
        for raiz, subcarpetas, nombres in os.walk(carpeta):
            for nombre in subcarpetas + nombres:
                ruta = os.path.join(raiz, nombre)
                try:
                    estado = os.lstat(ruta)
                except FileNotFoundError:
                    continue
                hallado[ruta] = (estado.st_size, estado.st_mtime_ns)
    return hallado


def copia_del_desinstalador():
    """Whether the uninstaller's copy of itself in %TEMP% still runs in this
    prefix: Wine shows a program's Windows command line in /proc."""
    prefijo = ("WINEPREFIX=" + os.environ["WINEPREFIX"]).encode()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                linea = f.read().lower()
            with open("/proc/%s/environ" % pid, "rb") as f:
                entorno = f.read().split(b"\0")
        except OSError:
            continue
        if b"\\~nsu" in linea and prefijo in entorno:
            return True
    return False


def probar(opciones):
    unidad = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    # The prefix as this test expects it, said before the test's own checks.
    if os.path.exists(unix(opciones, CARPETA)) or any(clave_existe(opciones, c) for c in CLAVES):
        raise Fallo("Quorvis ya está instalado en el prefijo antes de instalarlo")
    wine.comprobar_prefijo(opciones, 96)
    del_usuario = carpetas_del_usuario()
    antes_del_usuario = contenido(del_usuario)
    antes = archivos(unidad)
    if subprocess.run([opciones.wine, opciones.setup, "/S"], timeout=300).returncode != 0:
        raise Fallo("la instalación falló")
    carpeta = unix(opciones, CARPETA)
    # The silent installer returns once its work is done; the uninstaller
    # below hands over to a copy of itself and returns at once.
    for nombre in ("quorvis.exe", "quorvis-tabla.exe", "LICENSE.txt", "Uninstall.exe",
                   "licencias/qt/LGPL-3.0-only.txt", "licencias/gcc-runtime.txt",
                   "licencias/mingw-w64.txt", "licencias/LiberationSans-BoldItalic.txt"):
        if not os.path.isfile(os.path.join(carpeta, nombre)):
            raise Fallo("no se instaló %s" % nombre)
    nuevos = archivos(unidad) - antes
    accesos = [r for r in nuevos if r.endswith("/quorvis/quorvis.lnk")
               and "start menu/programs/" in r]
    if not accesos:
        raise Fallo("no hay entrada «Quorvis» en el menú Inicio")
    if not any(a[:-len("quorvis.lnk")] + "desinstalar.lnk" in nuevos for a in accesos):
        raise Fallo("no hay entrada «Desinstalar» junto a «Quorvis» en el menú Inicio")
    if not clave_existe(opciones, CLAVES[1]):
        raise Fallo("Quorvis no figura entre los programas instalados")

    opciones.programa = os.path.join(carpeta, "quorvis.exe")
    sesion = None
    try:
        sesion = wine.Sesion(opciones)
        sesion.salir()
    finally:
        if sesion is not None:
            sesion.cerrar()

    desinstalar = [opciones.wine, os.path.join(carpeta, "Uninstall.exe"), "/S"]
    if subprocess.run(desinstalar, timeout=300).returncode != 0:
        raise Fallo("la desinstalación falló")
    desinstalado = dict(espera=ESPERA_DESINSTALACION, sondeo=SONDEO_DESINSTALACION)
    esperar(lambda: not os.path.exists(carpeta), "la carpeta de Quorvis sigue ahí", **desinstalado)
    esperar(lambda: archivos(unidad) <= antes,
            "quedan archivos: %s" % sorted(archivos(unidad) - antes), **desinstalado)
    for clave in CLAVES:
        if clave_existe(opciones, clave):
            raise Fallo("queda la clave %s" % clave)
    # The uninstaller's copy of itself in %TEMP% and its folder go when
    # Windows next starts, as the restart of the prefix does, once the copy
    # has ended.
    esperar(lambda: not copia_del_desinstalador(), "la copia del desinstalador sigue en marcha",
            **desinstalado)
    temporal = unix(opciones, wine.correr(
        [opciones.wine, "cmd", "/c", "echo %TEMP%"]).stdout.decode().strip())
    if wine.correr([opciones.wine, "wineboot", "--restart"], timeout=300).returncode:
        raise Fallo("no se pudo reiniciar el prefijo")
    restos = sorted(n for n in os.listdir(temporal) if n.lower().startswith("~nsu"))
    if restos:
        raise Fallo("quedan en %%TEMP%% las carpetas del desinstalador: %s" % restos)
    ahora = contenido(del_usuario)
    cambios = sorted(r for r in ahora if antes_del_usuario.get(r) != ahora[r])
    if cambios:
        raise Fallo("%d cambios en las carpetas del usuario (%s): %s"
                    % (len(cambios), ", ".join(del_usuario), cambios[:12]))


def main():
    # The program is the one the installer puts in place.
    argumentos = wine.argumentos_de_wine(programa=False)
    argumentos.add_argument("--setup", required=True)
    argumentos.set_defaults(capturas=None)
    opciones = argumentos.parse_args()
    try:
        with wine.prefijo_propio(opciones):
            probar(opciones)
    except (Fallo, subprocess.TimeoutExpired, subprocess.CalledProcessError) as error:
        print("FALLO: %s" % error, file=sys.stderr)
        return 1
    print("instalado, usado y desinstalado sin dejar nada")
    return 0


if __name__ == "__main__":
    sys.exit(main())
