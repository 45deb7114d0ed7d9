#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that no process the test suite started is still running.

    sin_procesos_restantes.py [--espera S] VARIABLE=VALUE

Every test runs with VARIABLE=VALUE in its environment, and every process it
starts inherits it: bus daemons, what they activate (the accessibility bus
launcher and its own bus), Xvfb, the program. Exit status 0 when no process
carries it any more; otherwise the processes are listed and the status is 1.
A process that is ending is given S seconds (10 unless told) to go: a bus
daemon's activated services leave once they see the bus close.
"""

import argparse
import os
import sys
import time

SONDEO = 0.1  # s


def marcados(marca):
    """The (pid, command line) of every process whose environment holds marca."""
    encontrados = []
    for nombre in os.listdir("/proc"):
        if not nombre.isdigit() or int(nombre) == os.getpid():
            continue
        try:
            with open(f"/proc/{nombre}/environ", "rb") as archivo:
                entorno = archivo.read().split(b"\0")
            with open(f"/proc/{nombre}/cmdline", "rb") as archivo:
                orden = archivo.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue  # gone meanwhile, or another user's
        if marca in entorno:
            encontrados.append((int(nombre), orden))
    return encontrados


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--espera", type=float, default=10.0)
    argumentos.add_argument("marca")
    opciones = argumentos.parse_args()
    if "=" not in opciones.marca:
        argumentos.error("the mark is VARIABLE=VALUE")
    marca = opciones.marca.encode()
    limite = time.monotonic() + opciones.espera
    restantes = marcados(marca)
    while restantes and time.monotonic() < limite:
        time.sleep(SONDEO)
        restantes = marcados(marca)
    for pid, orden in restantes:
        print(f"still running: pid {pid}: {orden}")
    return 1 if restantes else 0


if __name__ == "__main__":
    sys.exit(main())
