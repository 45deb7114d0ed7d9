#!/usr/bin/env python3
"""Runs a Qt Test program under Wine with every test function but some.

    suite_qt.py --sin FUNCION [--sin FUNCION]... -- WINE PROGRAMA

The functions left out measure what only Linux reports (resident memory
from /proc) or repeat so often that Wine's slower event loop would take
minutes. Exit status: the test program's.
"""

import argparse
import subprocess
import sys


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
    elegidas = [f for f in funciones if f not in opciones.sin]
    return subprocess.run(opciones.orden + elegidas).returncode


if __name__ == "__main__":
    sys.exit(main())
