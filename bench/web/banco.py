#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build's figures: what a server sends (raw, gzip -9, brotli -q 11);
the time from navigation to the first painted window in headless Chromium,
against a bare Qt program with one button built with the same Qt and flags
(bench/web/boton, built here into BUILD_DIR-boton and put in the same
page); the CPU of the whole browser animating a run at e = 1.00 at device
pixel ratios 1 and 3, against a page that does the same work by hand in a 2D
canvas (bench/web/lienzo), in alternating rounds; the device pixels that the
page puts into its window's canvas per frame, against the whole window; the
CPU with no screen reader and with Chromium's accessibility on as for one
(the page's accessible copy of the window then reaches a reader); and the
desktop program animating the same run on Xvfb, measured as bench/comparar.py
does.

  banco.py BUILD_DIR [--escritorio DESKTOP_BUILD_DIR] [--arranques N] [--segundos S]
                     [--rondas R]

BUILD_DIR is the web build's folder (build/web); DESKTOP_BUILD_DIR, with the
program and tests/escritorio/ventanas_x, is build/release unless given."""

import argparse
import gzip
import pathlib
import re
import statistics
import subprocess
import sys
import tempfile
import time

RAIZ = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(RAIZ / "tests" / "web"))
sys.path.insert(0, str(RAIZ / "bench"))
import navegador  # noqa: E402
# pagina.py takes its build folder from the command line as it is imported:
# this script's arguments are its own.
_argumentos, sys.argv[1:] = sys.argv[1:], []
import pagina  # noqa: E402
sys.argv[1:] = _argumentos
import comparar  # noqa: E402

ARCHIVOS = ["index.html", "quorvis.js", "qtloader.js", "quorvis.wasm", "quorvis.png"]
# A window counts as painted once this many pixels of the windows' background
# show: most of a 773 x 537 client area, in Quorvis and in the bare program alike.
PINTADA = 100000


def tamanos(sitio):
    total = [0, 0, 0]
    for nombre in ARCHIVOS:
        datos = (sitio / nombre).read_bytes()
        brotli = subprocess.run(["brotli", "-c", "-q", "11"], input=datos, check=True,
                                capture_output=True).stdout
        fila = [len(datos), len(gzip.compress(datos, 9)), len(brotli)]
        total = [a + b for a, b in zip(total, fila)]
        print(f"web  {nombre:14} raw {fila[0]:>9} B  gzip {fila[1]:>8} B  brotli {fila[2]:>8} B")
    print(f"web  {'sent in all':14} raw {total[0]:>9} B  gzip {total[1]:>8} B  "
          f"brotli {total[2]:>8} B")


def construir_boton(obra):
    """The bare program, with the web build's own Qt and toolchain, in the
    Debian 13 root where that build runs; then the same page around it.
    Configured afresh each time: CMake keeps the toolchain a folder was first
    configured with, and the web build's Qt may have changed since."""
    cache = (obra / "CMakeCache.txt").read_text()
    cadena = re.search(r"^CMAKE_TOOLCHAIN_FILE:FILEPATH=(.*)$", cache, re.M).group(1)
    qt = pathlib.Path(cadena).parents[3]
    almacen = qt.parent  # ~/.cache/quorvis/web, where raiz.sh keeps the root
    salida = obra.parent / f"{obra.name}-boton"  # build/web-boton beside build/web
    subprocess.run(
        [str(RAIZ / "tools" / "web" / "raiz.sh"), str(almacen), "env",
         f"EMSDK={almacen / 'emsdk'}", "sh", "-c",
         'cmake --fresh -S "$0/bench/web/boton" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release '
         '-DCMAKE_TOOLCHAIN_FILE="$2" >/dev/null && cmake --build "$1" >/dev/null',
         str(RAIZ), str(salida), cadena],
        check=True, cwd=RAIZ, stdout=sys.stderr)
    subprocess.run(
        [sys.executable, str(RAIZ / "app" / "web" / "sitio.py"), "--programa", str(salida),
         "--pagina", str(RAIZ / "app" / "web" / "quorvis.html"),
         "--servicio", str(RAIZ / "app" / "web" / "servicio.js"),
         "--accesible", str(RAIZ / "app" / "web" / "accesible.js"),
         "--icono", str(RAIZ / "app" / "iconos" / "32" / "quorvis.png"),
         "--licencia", str(RAIZ / "LICENSE"), "--licencias-qt", str(qt / "licencias-qt"),
         "--version", "banco", "--salida", str(salida / "pagina")], check=True)
    return salida / "pagina" / "sitio"


def hasta_la_ventana(url):
    """Seconds from navigation to the first screenshot with the window painted
    (the screenshots' own time, some tens of ms, is in the figure)."""
    chromium = navegador.Chromium()
    try:
        inicio = time.monotonic()
        chromium.pagina("Page.navigate", url=url)
        while True:
            try:
                if chromium.captura()[2].count(bytes(pagina.FONDO)) > PINTADA:
                    return time.monotonic() - inicio
            except navegador.ErrorDelProtocolo:
                pass  # no page to capture while the navigation starts
            if time.monotonic() - inicio > 120:
                raise SystemExit(f"banco: no window painted at {url}")
    finally:
        chromium.cerrar()


def arranques(quorvis, boton, veces):
    tiempos = {"quorvis": [], "boton": []}
    for _ in range(veces):
        # Alternating, so that a change in the machine's load falls on both.
        tiempos["quorvis"].append(hasta_la_ventana(quorvis))
        tiempos["boton"].append(hasta_la_ventana(boton))
    q, b = (statistics.median(tiempos[k]) for k in ("quorvis", "boton"))
    for nombre, clave, mediana in (("Quorvis", "quorvis", q), ("one-button Qt", "boton", b)):
        print(f"web  navigation to first painted window, {nombre:13}: median {mediana:.3f} s "
              f"(min {min(tiempos[clave]):.3f}, max {max(tiempos[clave]):.3f}, {veces} runs)")
    print(f"web  start-up ratio Quorvis / one-button Qt: {q / b:.2f}")


def por_tipo(raiz):
    """Chromium's processes by their --type (the browser itself has none)."""
    grupos = {}
    for pid in comparar.arbol(raiz):
        try:
            # Chromium rewrites its processes' titles: one line, words apart.
            orden = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes().replace(b"\0", b" ")
        except OSError:
            continue
        tipo = re.search(rb"--type=(\S+)", orden)
        tipo = tipo.group(1).decode() if tipo else "browser"
        grupos.setdefault(tipo, []).append(pid)
    return grupos


def cpu_por_tipo(raiz):
    return {tipo: comparar.segundos_cpu(pids) for tipo, pids in por_tipo(raiz).items()}


def animando(url, escala=1, lector=False, guion=None, en_reposo=None):
    """The page with the simulation window animating a run at e = 1.00, past
    its first bounce; en_reposo(page), if given, runs before the run starts."""
    p = pagina.Pagina(url, escala=escala, accesible=lector, guion=guion)
    try:
        p.clic_en(*pagina.CONTINUAR)
        # The simulation window painted: the intro window's blue gone, the background there.
        limite = time.monotonic() + 120
        while True:
            datos = p.captura()[2]
            if datos.count(bytes(pagina.AZUL)) < 100 and datos.count(bytes(pagina.FONDO)) > PINTADA:
                break
            if time.monotonic() > limite:
                raise SystemExit("banco: the simulation window never showed")
            time.sleep(0.1)
        # Coefficient 1.00: the ball bounces for ever, the page animates throughout.
        x, y, w, h = pagina.twips(*pagina.BARRA)
        x0, y0 = p.origen()
        p.chromium.clic(x0 + x + w / 2, y0 + y + h / 2)
        p.chromium.tecla("Home", "Home", 36)
        for _ in range(100):
            p.chromium.tecla("ArrowRight", "ArrowRight", 39)
        if p.leer(pagina.COEFICIENTE) != "1":
            raise SystemExit("banco: the coefficient is not 1.00")
        if en_reposo:
            en_reposo(p)
        p.clic_en(*pagina.INICIAR)
        time.sleep(comparar.CALENTAR)  # past the first bounce, as on the desktop
    except BaseException:
        p.cerrar()
        raise
    return p


def cpu_en_chromium(url, segundos, lector=False, escala=1):
    """The CPU by process type with the simulation window at rest, and
    animating. With lector, Chromium's accessibility is on, as with a screen
    reader running."""
    reposo = {}
    p = animando(url, escala=escala, lector=lector,
                 en_reposo=lambda p: reposo.update(medir(p.chromium.proceso.pid, segundos)))
    try:
        return reposo, medir(p.chromium.proceso.pid, segundos)
    finally:
        p.cerrar()


def cpu_del_lienzo(url, segundos, escala):
    """The whole browser's CPU showing the hand-written page, animating from its start."""
    chromium = navegador.Chromium(escala=escala)
    try:
        chromium.pagina("Page.navigate", url=url)
        chromium.esperar("document.readyState === 'complete'")
        time.sleep(comparar.CALENTAR)
        return sum(medir(chromium.proceso.pid, segundos).values())
    finally:
        chromium.cerrar()


def contra_el_lienzo(quorvis, lienzo, segundos, rondas):
    """Quorvis against the hand-written page, at each ratio, in alternating
    rounds: each round's ratio, and the median of those."""
    for escala in (1, 3):
        razones, q, l = [], [], []
        for _ in range(rondas):
            q.append(sum(cpu_en_chromium(quorvis, segundos, escala=escala)[1].values()))
            l.append(cpu_del_lienzo(lienzo, segundos, escala))
            razones.append(q[-1] / l[-1])
        print(f"web  CPU animating, whole browser, device pixel ratio {escala}: Quorvis "
              f"{statistics.median(q):.1f} %, hand-written 2D canvas {statistics.median(l):.1f} %, "
              f"ratio {statistics.median(razones):.2f} (rounds {', '.join(f'{r:.2f}' for r in razones)}; "
              f"goal <= 1.2)")


def puesto_por_cuadro(url, segundos):
    """What the page puts into its shown window's canvas per frame while animating."""
    for escala in (1, 3):
        p = animando(url, escala=escala, guion=pagina.CONTADOR)
        try:
            cero = p.chromium.evaluar("({...quorvisPuesto})")
            time.sleep(segundos)
            fin = p.chromium.evaluar("({...quorvisPuesto})")
            entero = p.chromium.evaluar("quorvisLienzo().width * quorvisLienzo().height")
        finally:
            p.cerrar()
        cuadros = fin["cuadros"] - cero["cuadros"]
        pixeles = (fin["pixeles"] - cero["pixeles"]) / max(cuadros, 1)
        llamadas = (fin["llamadas"] - cero["llamadas"]) / max(cuadros, 1)
        print(f"web  put into the canvas, device pixel ratio {escala}: {pixeles:.0f} device pixels "
              f"per frame in {llamadas:.1f} rectangles, of a window of {entero} "
              f"({pixeles / entero:.3f}); {cuadros / segundos:.1f} frames with a put per s")


def medir(raiz, segundos):
    antes, reloj = cpu_por_tipo(raiz), time.monotonic()
    time.sleep(segundos)
    despues, reloj = cpu_por_tipo(raiz), time.monotonic() - reloj
    return {tipo: 100 * (despues[tipo] - antes.get(tipo, 0)) / reloj for tipo in despues}


def cpu_en_el_escritorio(compilacion, segundos):
    """The desktop program animating the same run on Xvfb: comparar.py's way."""
    with tempfile.TemporaryFile("w+") as registro:
        opciones = argparse.Namespace(
            xvfb="Xvfb", registro=registro,
            ventanas_x=str(compilacion / "tests" / "escritorio" / "ventanas_x"))
        corrida = comparar.Animacion("quorvis", opciones, [str(compilacion / "app" / "quorvis")],
                                     "Quorvis", False)
        try:
            time.sleep(comparar.CALENTAR)
            antes = corrida.marcar()
            time.sleep(segundos)
            despues = corrida.marcar()
        finally:
            corrida.cerrar()
    return comparar.porcentaje(antes, despues, "programa")


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("obra", nargs="?", default="build/web")
    argumentos.add_argument("--escritorio", default=None)
    argumentos.add_argument("--arranques", type=int, default=7)
    argumentos.add_argument("--segundos", type=float, default=10)
    argumentos.add_argument("--rondas", type=int, default=3)
    opciones = argumentos.parse_args()
    obra = pathlib.Path(opciones.obra).resolve()
    escritorio = pathlib.Path(opciones.escritorio or obra.parent / "release").resolve()
    sitio = obra / "sitio"
    comparar.salir_limpio_con_sigterm()

    tamanos(sitio)
    boton = construir_boton(obra)
    servidores = [navegador.Servidor(sitio), navegador.Servidor(boton),
                  navegador.Servidor(RAIZ / "bench" / "web" / "lienzo")]
    try:
        arranques(servidores[0].url, servidores[1].url, opciones.arranques)
        contra_el_lienzo(servidores[0].url, servidores[2].url, opciones.segundos, opciones.rondas)
        puesto_por_cuadro(servidores[0].url, 3)
        cpu = {lector: cpu_en_chromium(servidores[0].url, opciones.segundos, lector)
               for lector in (False, True)}
    finally:
        for servidor in servidores:
            servidor.cerrar()
    for lector, (reposo, corriendo) in cpu.items():
        como = "accessibility on, as for a screen reader" if lector else "no screen reader"
        tipos = sorted(corriendo, key=lambda t: -corriendo[t])
        print(f"web  Chromium CPU over {opciones.segundos:g} s, {como}, % of one core: "
              + ", ".join(f"{t} {reposo.get(t, 0):.1f} idle / {corriendo[t]:.1f} animating"
                          for t in tipos[:2]))
        print(f"web  Chromium CPU, whole browser, {como}: idle {sum(reposo.values()):.1f} %, "
              f"animating a run at e = 1.00 {sum(corriendo.values()):.1f} %")
    reposo, corriendo = cpu[False]
    if (escritorio / "app" / "quorvis").exists():
        desktop = cpu_en_el_escritorio(escritorio, opciones.segundos)
        print(f"web  desktop program animating the same run on Xvfb: {desktop:.1f} % "
              f"(renderers / desktop: {corriendo.get('renderer', 0) / desktop:.1f}, "
              f"whole browser / desktop: {sum(corriendo.values()) / desktop:.1f})")
    else:
        print(f"web  desktop program: not built in {escritorio}, no desktop figure")
    print("web  Headless Chromium here draws WebGL on the CPU (SwiftShader) with no GPU and no")
    print("web  screen to show: the figures are of this machine's software rendering, an upper")
    print("web  bound of what a browser with a GPU spends, and not a user's frame rate.")


if __name__ == "__main__":
    main()
