#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build's figures: what a server sends (raw, gzip -9, brotli -q 11),
the time from navigation to the intro window painted in headless Chromium,
and the CPU that Chromium spends while the page animates a run.

  banco.py BUILD_DIR     (the web build's folder: build/web)"""

import gzip
import os
import pathlib
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
import navegador  # noqa: E402
import pagina  # noqa: E402

OBRA = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web").resolve()
SITIO = OBRA / "sitio"
ARCHIVOS = ["index.html", "quorvis.js", "qtloader.js", "quorvis.wasm", "quorvis.png"]


def tamanos():
    total = [0, 0, 0]
    for nombre in ARCHIVOS:
        datos = (SITIO / nombre).read_bytes()
        brotli = subprocess.run(["brotli", "-c", "-q", "11"], input=datos, check=True,
                                capture_output=True).stdout
        fila = [len(datos), len(gzip.compress(datos, 9)), len(brotli)]
        total = [a + b for a, b in zip(total, fila)]
        print(f"web  {nombre:14} raw {fila[0]:>9} B  gzip {fila[1]:>8} B  brotli {fila[2]:>8} B")
    print(f"web  {'sent in all':14} raw {total[0]:>9} B  gzip {total[1]:>8} B  "
          f"brotli {total[2]:>8} B")


def tiempo_de_arranque(servidor, veces=5):
    """Navigation to the intro window's blue painted, by screenshots (their own
    time, some tens of ms, is in the figure)."""
    tiempos = []
    for _ in range(veces):
        chromium = navegador.Chromium()
        try:
            inicio = time.monotonic()
            chromium.pagina("Page.navigate", url=servidor.url)
            while True:
                try:
                    # The pure blue of the intro's "Quorvis": counted fast, on the raw bytes.
                    if chromium.captura()[2].count(bytes(pagina.AZUL)) > 200:
                        break
                except navegador.ErrorDelProtocolo:
                    pass  # no page to capture while the navigation starts
                if time.monotonic() - inicio > 120:
                    raise SystemExit("the intro window was never painted")
            tiempos.append(time.monotonic() - inicio)
        finally:
            chromium.cerrar()
    tiempos.sort()
    print(f"web  start to intro window painted: median {tiempos[len(tiempos) // 2]:.3f} s "
          f"(min {tiempos[0]:.3f}, max {tiempos[-1]:.3f}, {veces} runs)")


def cpu_del_arbol(pid):
    """User plus system CPU seconds of a process and all its descendants."""
    hijos = {}
    for entrada in os.listdir("/proc"):
        if entrada.isdigit():
            try:
                campos = open(f"/proc/{entrada}/stat").read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            hijos.setdefault(int(campos[1]), []).append(int(entrada))
    total, pendientes = 0, [pid]
    while pendientes:
        actual = pendientes.pop()
        try:
            campos = open(f"/proc/{actual}/stat").read().rsplit(")", 1)[1].split()
            total += int(campos[11]) + int(campos[12])
        except OSError:
            pass
        pendientes += hijos.get(actual, [])
    return total / os.sysconf("SC_CLK_TCK")


def cpu_de_una_carrera(servidor):
    p = pagina.Pagina(servidor.url)
    try:
        p.clic_en(*pagina.CONTINUAR)
        p.esperar_boton("Iniciar Movimiento")
        # Coefficient 1: the ball bounces for ever, the page animates throughout.
        x, y, w, h = pagina.twips(*pagina.BARRA)
        x0, y0 = p.origen()
        p.chromium.clic(x0 + x + w / 2, y0 + y + h / 2)
        p.chromium.tecla("Home", "Home", 36)
        for _ in range(100):
            p.chromium.tecla("ArrowRight", "ArrowRight", 39)
        proceso = p.chromium.proceso.pid
        reposo_antes = cpu_del_arbol(proceso)
        time.sleep(5)
        reposo = cpu_del_arbol(proceso) - reposo_antes
        p.clic_en(*pagina.INICIAR)
        antes = cpu_del_arbol(proceso)
        time.sleep(10)
        corriendo = cpu_del_arbol(proceso) - antes
        print(f"web  Chromium CPU, whole browser: idle {100 * reposo / 5:.1f} %, "
              f"animating a run {100 * corriendo / 10:.1f} % of one core (headless, no GPU)")
    finally:
        p.cerrar()


def main():
    tamanos()
    servidor = navegador.Servidor(SITIO)
    try:
        tiempo_de_arranque(servidor)
        cpu_de_una_carrera(servidor)
    finally:
        servidor.cerrar()


if __name__ == "__main__":
    main()
