#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the built Debian package with apt, starts the installed program on
Xvfb and leaves it by "Salir", then removes the package.

    paquete_apt.py --paquetes DIR --apt-get APT_GET --programa-py PROGRAMA_PY
                   --ventanas-x VENTANAS_X --xvfb XVFB --xdotool XDOTOOL

DIR holds the one .deb that app.paquete_deb built. Installing needs
root: as another user, or where a quorvis package is already installed (which
the test will not replace), it exits with status 77, which CTest reports as
skipped. Otherwise exit status 0 when every step holds.
"""

import argparse
import fcntl
import glob
import os
import subprocess
import sys
import tempfile

from escritorio import Fallo

OMITIDA = 77
PAQUETE = "quorvis"
PROGRAMA = "/usr/bin/quorvis"


def instalado():
    estado = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status}", PAQUETE],
                            capture_output=True, text=True)
    return estado.returncode == 0 and estado.stdout == "installed"


def apt(apt_get, *argumentos):
    entorno = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    orden = [apt_get, "-y", "-q", "-o", "DPkg::Lock::Timeout=600", *argumentos]
    hecho = subprocess.run(orden, env=entorno, capture_output=True, text=True)
    if hecho.returncode != 0:
        raise Fallo("%s terminó con estado %d:\n%s%s" % (" ".join(orden), hecho.returncode,
                                                          hecho.stdout, hecho.stderr))


def probar(opciones, paquete):
    apt(opciones.apt_get, "install", "--no-install-recommends", paquete)
    try:
        if not instalado() or not os.access(PROGRAMA, os.X_OK):
            raise Fallo("apt terminó bien, pero %s no quedó instalado" % PROGRAMA)
        corrida = subprocess.run(
            [sys.executable, opciones.programa_py, "--programa", PROGRAMA,
             "--ventanas-x", opciones.ventanas_x, "--xvfb", opciones.xvfb,
             "--xdotool", opciones.xdotool, "salir"])
        if corrida.returncode != 0:
            raise Fallo("el programa instalado no arrancó y terminó bien")
    finally:
        apt(opciones.apt_get, "purge", PAQUETE)
    if instalado() or os.path.exists(PROGRAMA):
        raise Fallo("apt purge dejó %s en la máquina" % PROGRAMA)


def main():
    argumentos = argparse.ArgumentParser()
    for opcion in ("--paquetes", "--apt-get", "--programa-py", "--ventanas-x", "--xvfb",
                   "--xdotool"):
        argumentos.add_argument(opcion, required=True)
    opciones = argumentos.parse_args()

    paquetes = glob.glob(os.path.join(opciones.paquetes, "*.deb"))
    if len(paquetes) != 1:
        print("FALLO: se esperaba un paquete en %s: %s" % (opciones.paquetes, paquetes),
              file=sys.stderr)
        return 1
    if os.geteuid() != 0:
        print("omitida: instalar con apt necesita root")
        return OMITIDA

    # Two builds' suites on one machine install the same package name: one
    # at a time.
    with open(os.path.join(tempfile.gettempdir(), "quorvis-paquete-apt.lock"), "w") as cerrojo:
        fcntl.flock(cerrojo, fcntl.LOCK_EX)
        if instalado():
            print("omitida: el paquete %s ya está instalado en esta máquina y la prueba no lo "
                  "reemplaza" % PAQUETE)
            return OMITIDA
        try:
            probar(opciones, os.path.abspath(paquetes[0]))
        except Fallo as error:
            print("FALLO: %s" % error, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
