#!/usr/bin/env python3
"""The Windows quorvis-tabla.exe under Wine against the Linux quorvis-tabla:
for each case the same bytes on standard output and on standard error, and
the same exit status, for good input and for input the tool must refuse.

    tabla_wine.py --wine WINE --windows quorvis-tabla.exe --linux quorvis-tabla
"""

import argparse
import os
import subprocess
import sys

CASOS = [
    # Tables, steps and the cut-off, as a worksheet would ask for them.
    ["-c", "0.5"],
    ["--coeficiente=0,57", "--pasos"],
    ["-c", "0"],
    ["-c", "0.99"],
    ["-c", "1", "--pasos", "--pasos-max", "300"],
    ["-c", "1.10", "--pasos-max=5000"],
    ["--help"],
    ["--version"],
    # Input the tool refuses, each with its message and status.
    [],
    ["-c", "1.11"],
    ["-c", "0.555"],
    ["-c", "medio"],
    ["-c"],
    ["--nada"],
    ["-c", "0.5", "--pasos-max", "0"],
    ["-c", "0.5", "--pasos", "--svg", "-"],
]


def correr(orden, entorno):
    return subprocess.run(orden, capture_output=True, env=entorno, timeout=120)


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--wine", required=True)
    argumentos.add_argument("--windows", required=True)
    argumentos.add_argument("--linux", required=True)
    opciones = argumentos.parse_args()
    entorno = dict(os.environ, LC_ALL="C")
    fallos = 0
    for caso in CASOS:
        linux = correr([opciones.linux] + caso, entorno)
        windows = correr([opciones.wine, opciones.windows] + caso, entorno)
        for que, a, b in (("status", linux.returncode, windows.returncode),
                          ("standard output", linux.stdout, windows.stdout),
                          ("standard error", linux.stderr, windows.stderr)):
            if a != b:
                fallos += 1
                print("FALLO %s: %s differs\n  Linux:   %r\n  Windows: %r"
                      % (caso, que, a[:300] if isinstance(a, bytes) else a,
                         b[:300] if isinstance(b, bytes) else b), file=sys.stderr)
        if linux.returncode == 0 and not linux.stdout:
            fallos += 1
            print("FALLO %s: the Linux tool wrote nothing" % caso, file=sys.stderr)
    print("%d cases, %d differences" % (len(CASOS), fallos))
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
