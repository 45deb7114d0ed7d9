#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a Qt Test program under Wine, with every test function but some,
and prints its report.

    suite_qt.py [--sin FUNCION]... -- WINE PROGRAMA [ARGUMENTO]...

The functions left out measure what only Linux reports (resident memory
from /proc) or repeat so often that Wine's slower event loop would take
minutes. The report goes through a file: what Qt Test writes to a pipe
under Wine does not arrive. Exit status: the test program's.
"""

import argparse
import os
import subprocess
import sys
import tempfile


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--sin", action="append", default=[])
    argumentos.add_argument("orden", nargs="+")
    opciones = argumentos.parse_args()
    listado = subprocess.run(opciones.orden + ["-functions"], capture_output=True,
                             text=True, check=True).stdout
    funciones = [linea.strip().removesuffix("()") for linea in listado.splitlines()
                 if linea.strip().endswith("()")]
    for funcion in opciones.sin:
        if funcion not in funciones:
            print("no such test function: %s" % funcion, file=sys.stderr)
            return 1
    elegidas = [f for f in funciones if f not in opciones.sin] if opciones.sin else []
    with tempfile.TemporaryDirectory(prefix="quorvis-suite-") as carpeta:
        informe = os.path.join(carpeta, "informe.txt")
        estado = subprocess.run(opciones.orden + ["-o", informe + ",txt"] + elegidas).returncode
        if os.path.exists(informe):
            with open(informe, "rb") as archivo:
                sys.stdout.write(archivo.read().decode("utf-8", "replace"))
    return estado


if __name__ == "__main__":
    sys.exit(main())
