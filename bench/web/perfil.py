#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the page's main thread spends its time while a run at e = 1.00
animates: a sampling CPU profile through the DevTools protocol (Profiler),
in headless Chromium, as bench/web/banco.py drives the page; prints the
functions by self time, and by self and callee time (inclusive).

  perfil.py BUILD_DIR [--segundos S] [--escala R] [--filas N] [--lienzo]
                  [--guardar FILE.cpuprofile]

For names of the program's and Qt's functions, BUILD_DIR is a build linked
with --profiling-funcs (configure a folder of its own with
-DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs; never shipped). With --lienzo the
hand-written page (bench/web/lienzo) is profiled instead."""

import argparse
import collections
import json
import pathlib
import sys
import time

RAIZ = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(RAIZ / "bench" / "web"))
_argumentos, sys.argv[1:] = sys.argv[1:], []
import banco  # noqa: E402
sys.argv[1:] = _argumentos
import navegador  # noqa: E402


def perfilar(chromium, segundos):
    chromium.pagina("Profiler.enable")
    chromium.pagina("Profiler.setSamplingInterval", interval=200)  # microseconds
    chromium.pagina("Profiler.start")
    time.sleep(segundos)
    return chromium.pagina("Profiler.stop")["profile"]


def tablas(perfil):
    """Self and inclusive microseconds by function, and the total sampled."""
    nodos = {n["id"]: n for n in perfil["nodes"]}
    padre = {h: n["id"] for n in perfil["nodes"] for h in n.get("children", [])}

    def nombre(nodo):
        marco = nodo["callFrame"]
        fuente = marco.get("url", "").rsplit("/", 1)[-1]
        return f"{marco['functionName'] or '(anonymous)'} [{fuente}]" if fuente else \
            marco["functionName"]

    propio, incluido = collections.Counter(), collections.Counter()
    total = 0
    for muestra, delta in zip(perfil["samples"], perfil["timeDeltas"]):
        total += delta
        propio[nombre(nodos[muestra])] += delta
        vistos, nodo = set(), muestra
        while nodo is not None:
            n = nombre(nodos[nodo])
            if n not in vistos:
                vistos.add(n)
                incluido[n] += delta
            nodo = padre.get(nodo)
    return propio, incluido, total


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("obra", nargs="?", default="build/web")
    argumentos.add_argument("--segundos", type=float, default=10)
    argumentos.add_argument("--escala", type=float, default=1)
    argumentos.add_argument("--filas", type=int, default=30)
    argumentos.add_argument("--lienzo", action="store_true")
    argumentos.add_argument("--guardar", help="also write the profile, as Chromium gives it, here")
    opciones = argumentos.parse_args()
    carpeta = (RAIZ / "bench" / "web" / "lienzo" if opciones.lienzo
               else pathlib.Path(opciones.obra).resolve() / "sitio")
    servidor = navegador.Servidor(carpeta)
    try:
        if opciones.lienzo:
            chromium = navegador.Chromium(escala=opciones.escala)
            chromium.pagina("Page.navigate", url=servidor.url)
            chromium.esperar("document.readyState === 'complete'")
            time.sleep(banco.comparar.CALENTAR)
            cerrar = chromium.cerrar
        else:
            pagina = banco.animando(servidor.url, escala=opciones.escala)
            chromium, cerrar = pagina.chromium, pagina.cerrar
        try:
            perfil = perfilar(chromium, opciones.segundos)
        finally:
            cerrar()
    finally:
        servidor.cerrar()
    if opciones.guardar:
        pathlib.Path(opciones.guardar).write_text(json.dumps(perfil))
    propio, incluido, total = tablas(perfil)
    inactivo = propio["(idle)"] + propio["(program)"]
    print(f"sampled {total / 1e6:.2f} s of the main thread; busy {100 * (total - inactivo) / total:.1f} % "
          f"((idle) {100 * propio['(idle)'] / total:.1f} %, (program) "
          f"{100 * propio['(program)'] / total:.1f} %, (garbage collector) "
          f"{100 * propio['(garbage collector)'] / total:.1f} %)")
    for titulo, tabla in (("self", propio), ("inclusive", incluido)):
        print(f"\n{titulo} time, % of the sampled time:")
        for funcion, tiempo in tabla.most_common(opciones.filas):
            print(f"{100 * tiempo / total:6.2f}  {funcion[:150]}")


if __name__ == "__main__":
    main()
