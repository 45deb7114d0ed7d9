#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows quorvis-tabla.exe under Wine against the Linux quorvis-tabla:
for each case the same bytes on standard output and on standard error, and
the same exit status, for good input and for input the tool must refuse;
and a help that offers only what the Windows build does.

    tabla_wine.py --wine WINE --windows quorvis-tabla.exe --linux quorvis-tabla
        [--consola pantalla_consola.exe]

With --consola, the tool also runs in a Wine console on the display, and
what the console's screen shows must be the Linux tool's text, character
for character.
"""

import argparse
import os
import subprocess
import sys
import tempfile

CASOS = [
    # Tables, steps and the cut-off, as a worksheet would ask for them.
    ["-c", "0.5"],
    ["--coeficiente=0,57", "--pasos"],
    ["-c", "0"],
    ["-c", "0.99"],
    ["-c", "1", "--pasos", "--pasos-max", "300"],
    ["-c", "1.10", "--pasos-max=5000"],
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


# Run in a console: a table, and refusals that quote accented text as typed.
EN_CONSOLA = [
    ["-c", "0,85"],
    ["-c", "ñ"],
    ["--coeficiénte", "0,8"],
]


def correr(orden, entorno):
    return subprocess.run(orden, capture_output=True, env=entorno, timeout=120)


def fallo(mensaje):
    print("FALLO " + mensaje, file=sys.stderr)
    return 1


# The build draws no plots: its help names no --svg and none of what a plot's
# file meets on Linux, and keeps every other option.
def comprobar_ayuda(opciones, entorno):
    windows = correr([opciones.wine, opciones.windows, "--help"], entorno)
    linux = correr([opciones.linux, "--help"], entorno).stdout.decode()
    ayuda = windows.stdout.decode()
    fallos = 0
    if windows.returncode != 0 or windows.stderr:
        fallos += fallo("--help: status %d, %r" % (windows.returncode, windows.stderr))
    for ajeno in ("--svg", "/dev/null", "enlaces duros", "permisos"):
        if ajeno in ayuda:
            fallos += fallo("--help on Windows offers %r" % ajeno)
    for linea in linux.splitlines():
        if linea.lstrip().startswith("-") and "--svg" not in linea and linea not in ayuda:
            fallos += fallo("--help on Windows lacks %r" % linea)
    return fallos


# The screen of a console that ran the case, against the Linux tool's
# standard output and error as a terminal shows them.
def comprobar_consola(opciones, entorno, caso):
    linux = subprocess.run([opciones.linux] + caso, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, env=entorno, timeout=120)
    esperado = ["estado %d" % linux.returncode]
    esperado += [l.rstrip() for l in linux.stdout.decode().splitlines()]
    with tempfile.TemporaryDirectory() as carpeta:
        pantalla = os.path.join(carpeta, "pantalla.txt")
        subprocess.run([opciones.wine, "wineconsole", opciones.consola, "Z:" + pantalla,
                        "Z:" + os.path.abspath(opciones.windows)] + caso,
                       env=entorno, timeout=120, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        try:
            with open(pantalla, encoding="utf-8") as archivo:
                visto = archivo.read().splitlines()
        except FileNotFoundError:
            return fallo("%s: the console wrote no screen" % caso)
    if visto != esperado:
        distintas = [(e, v) for e, v in zip(esperado, visto) if e != v]
        return fallo("%s: the console shows %d lines for %d, first differences:\n%s"
                     % (caso, len(visto), len(esperado),
                        "\n".join("  Linux:   %r\n  consola: %r" % d for d in distintas[:3])))
    return 0


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--wine", required=True)
    argumentos.add_argument("--windows", required=True)
    argumentos.add_argument("--linux", required=True)
    argumentos.add_argument("--consola")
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
    fallos += comprobar_ayuda(opciones, entorno)
    casos = len(CASOS) + 1
    if opciones.consola:
        # Wine reads the command line in the locale's encoding.
        utf8 = dict(os.environ, LC_ALL="C.UTF-8")
        for caso in EN_CONSOLA:
            fallos += comprobar_consola(opciones, utf8, caso)
        casos += len(EN_CONSOLA)
    print("%d cases, %d differences" % (casos, fallos))
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
