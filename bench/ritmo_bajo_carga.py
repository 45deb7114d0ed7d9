#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The animation's pace on a busy computer: one whole run at e = 0.90 of the
real program, timed against the wall clock while CPU hogs share its core.

    ritmo_bajo_carga.py [--nucleo N] [--cargas 0,4,12] [--rondas R]
                        [--ventanas-x VENTANAS_X] PROGRAMA...

Each PROGRAMA is a quorvis executable, given as NAME=PATH or as PATH; with
two or more (a build before a change and one after) the runs take turns, so
that both meet the same machine. The program and the hogs (busy shell loops)
are pinned with taskset to core N (14 unless given); the X server, the
session bus and this script keep off it.

The program is driven on a private desktop as a person would drive it:
"Continuar", the scroll bar to 0.90 with End and twenty times Left, then
"Iniciar Movimiento". The run ends when "Iniciar Movimiento" is drawn enabled
again; the wall time from the click to then is measured by looking at that
button, every few milliseconds. The run shows 38.36 s as its last total time
(step 3837; step 3838 ends it), so the ratio is 38.36 / wall seconds, and a
program on the wall clock's pace gives 0.9995.

Prints one line per run, and then the median ratio of each program at each
load.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "escritorio"))
from escritorio import BARRA, CONTINUAR, Escritorio, Fallo, Programa  # noqa: E402

SIMULADO = 38.36  # s: the last total time that the run at e = 0.90 shows
INICIAR = (40, 400, 137, 49)  # Form1 Command1: left, top, width, height (client pixels)
CALENTAR = 1.0  # s the hogs run before the click
LIMITE = 300.0  # s a run may take before the measurement gives up
BUCLE = "while :; do :; done"


def aspecto(escritorio, ventana, recorte):
    """The pixels of a part of a window, raw."""
    orden = ["import", "-window", str(ventana), "-crop",
             "%dx%d+%d+%d" % (recorte[2], recorte[3], recorte[0], recorte[1]), "+repage",
             "rgb:-"]
    resultado = subprocess.run(orden, env=escritorio.entorno, capture_output=True,
                               timeout=30)
    if resultado.returncode != 0 or not resultado.stdout:
        raise Fallo("import falló: " + resultado.stderr.decode(errors="replace").strip())
    return resultado.stdout


def medir(quorvis, ventanas_x, nucleo, cargas):
    """Wall seconds of one run at e = 0.90 with cargas hogs on the core."""
    with Escritorio() as escritorio:
        programa = Programa(escritorio, "taskset", ventanas_x,
                            argumentos=["-c", str(nucleo), quorvis])
        form2 = programa.primera_ventana()
        time.sleep(0.5)
        programa.clic(form2, CONTINUAR)
        form1 = programa.esperar_ventana(distinta_de=form2)
        time.sleep(0.5)  # past the double-click interval of the click that showed it
        programa.clic(form1, BARRA)
        time.sleep(0.2)
        programa.teclas("End", *["Left"] * 20)
        time.sleep(0.3)
        for _ in range(cargas):
            escritorio.iniciar(["taskset", "-c", str(nucleo), "sh", "-c", BUCLE])
        time.sleep(CALENTAR)
        centro = (INICIAR[0] + INICIAR[2] // 2, INICIAR[1] + INICIAR[3] // 2)
        programa.clic(form1, centro)
        inicio = time.monotonic()
        time.sleep(1.0)
        corriendo = aspecto(escritorio, form1, INICIAR)  # the button disabled
        anterior = time.monotonic()
        while True:
            programa.seguir_vivo()
            visto = aspecto(escritorio, form1, INICIAR)
            ahora = time.monotonic()
            if visto != corriendo:
                # The change came between the last two looks.
                return (anterior + ahora) / 2 - inicio
            if ahora - inicio > LIMITE:
                raise Fallo("la corrida no terminó en %g s" % LIMITE)
            anterior = ahora


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("programas", nargs="+", metavar="PROGRAMA")
    parser.add_argument("--nucleo", type=int, default=14)
    parser.add_argument("--cargas", default="0,4,12")
    parser.add_argument("--rondas", type=int, default=2)
    parser.add_argument("--ventanas-x", help="tests/escritorio/ventanas_x of a build "
                        "(by default the one beside the first program's build)")
    opciones = parser.parse_args()

    programas = []
    for dado in opciones.programas:
        nombre, _, ruta = dado.rpartition("=")
        programas.append((nombre or ruta, os.path.abspath(ruta)))
    ventanas_x = opciones.ventanas_x or os.path.join(
        os.path.dirname(os.path.dirname(programas[0][1])), "tests", "escritorio", "ventanas_x")
    cargas = [int(c) for c in opciones.cargas.split(",")]
    # This script, the X server and the screen looks stay off the measured core.
    os.sched_setaffinity(0, os.sched_getaffinity(0) - {opciones.nucleo})

    ratios = {}
    try:
        for carga in cargas:
            for ronda in range(opciones.rondas):
                for nombre, ruta in programas:
                    reloj = medir(ruta, ventanas_x, opciones.nucleo, carga)
                    ratios.setdefault((nombre, carga), []).append(SIMULADO / reloj)
                    print("%-10s hogs=%-2d round=%d wall_s=%.2f ratio=%.4f"
                          % (nombre, carga, ronda + 1, reloj, SIMULADO / reloj), flush=True)
    except Fallo as fallo:
        print("ritmo_bajo_carga: %s" % fallo, file=sys.stderr)
        return 1

    print()
    print("simulated s per wall-clock s, run at e = 0.90 (%.2f s simulated), core %d, median "
          "of %d" % (SIMULADO, opciones.nucleo, opciones.rondas))
    print("%-10s" % "hogs" + "".join("%10d" % c for c in cargas))
    for nombre, _ in programas:
        print("%-10s" % nombre + "".join("%10.4f" % statistics.median(ratios[(nombre, c)])
                                         for c in cargas))
    return 0


if __name__ == "__main__":
    sys.exit(main())
