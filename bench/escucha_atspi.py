#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A listening screen reader, as far as the program's cost goes: an AT-SPI
client that subscribes to text changes and takes every one that arrives.

    escucha_atspi.py

Runs until SIGTERM. At each SIGUSR1 it prints one line: the monotonic clock,
the text changes received so far, and the "Tiempo Total" read-out of the
program's simulation window as a number (nan where there is none), read
through AT-SPI at that moment, so that two lines give the pace of the run.
Needs the program started with accessibility on, on the same session bus.
"""

import math
import signal
import sys
import time

import pyatspi
from gi.repository import GLib

APLICACION = "Quorvis"
LECTURA = "Tiempo Total"

recibidos = 0
lectura = None


def al_cambiar_texto(_evento):
    global recibidos
    recibidos += 1


def nodos(raiz):
    pendientes = [raiz]
    while pendientes:
        nodo = pendientes.pop()
        if nodo is None:
            continue
        yield nodo
        pendientes.extend(nodo[i] for i in range(nodo.childCount))


def buscar_lectura():
    for aplicacion in pyatspi.Registry.getDesktop(0):
        if aplicacion is None or aplicacion.name != APLICACION:
            continue
        for nodo in nodos(aplicacion):
            if nodo.getRole() == pyatspi.ROLE_TEXT and nodo.name == LECTURA:
                return nodo
    return None


def numero(texto):
    # The program runs in the C locale: 1,234.56
    try:
        return float(texto.replace(",", ""))
    except ValueError:
        return math.nan


def marcar():
    global lectura
    if lectura is None:
        lectura = buscar_lectura()
    antes = time.monotonic()
    valor = numero(lectura.queryText().getText(0, -1)) if lectura is not None else math.nan
    reloj = (antes + time.monotonic()) / 2
    print(f"reloj={reloj:.4f} recibidos={recibidos} simulado={valor}", flush=True)
    return GLib.SOURCE_CONTINUE


def terminar():
    pyatspi.Registry.stop()
    return GLib.SOURCE_REMOVE


def principal():
    pyatspi.Registry.registerEventListener(al_cambiar_texto, "object:text-changed")
    GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGUSR1, marcar)
    GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGTERM, terminar)
    print("escuchando", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    sys.exit(principal())
