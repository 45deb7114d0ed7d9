#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real quorvis.exe under Wine on a screen too small for its windows at
the Windows display setting: both are drawn smaller and whole, every button
works when clicked at its centre as drawn, and after a run at 0.50 the floor
and the resting ball are on screen; Salir ends the program.

    cabe_wine.py --wine WINE --programa quorvis.exe --ventanas-x VENTANAS_X
                 --ventanas-windows VENTANAS_WINDOWS.exe --pantalla 1366x768
                 --ppp 144 [--xdotool XDOTOOL] [--xvfb XVFB]

It runs in the prefix that entorno_wine.sh set up, on an Xvfb display of the
given size of its own: Wine's server is restarted on that display with the
setting (so the test runs alone), and afterwards on the first display at 96.
Exit status 0 when the case holds.
"""

import os
import re
import subprocess
import sys
import time

from escritorio import (BARRA_DISENO, CONTINUAR_DISENO, INICIAR_DISENO, PELOTA_DISENO,
                        REGRESAR_DISENO, SALIR_DISENO, SUELO_DISENO, Fallo, en_pixeles,
                        iniciar_xvfb)
from wine import ESPERA, Sesion, argumentos_de_wine, fijar_puntos_por_pulgada, prefijo_propio

TIEMPO_TEORICO = 6.06  # s, at 0.50


class SesionEnPantalla(Sesion):
    """A run of the program whose windows must lie wholly on a screen."""

    def __init__(self, opciones, pantalla):
        self.pantalla = pantalla
        super().__init__(opciones)

    def geometria(self, ventana):
        """Left, top, width and height of the client area (without a window
        manager, Wine's X window is the client area alone)."""
        salida = self.orden(self.opciones.xdotool, "getwindowgeometry", str(ventana)).decode()
        x, y = re.search(r"Position: (-?\d+),(-?\d+)", salida).groups()
        ancho, alto = re.search(r"Geometry: (\d+)x(\d+)", salida).groups()
        return int(x), int(y), int(ancho), int(alto)

    def tamano_equivocado(self, ventana):
        x, y, ancho, alto = self.geometria(ventana)
        if x < 0 or y < 0 or x + ancho > self.pantalla[0] or y + alto > self.pantalla[1]:
            return ("área de cliente en (%d, %d) %dx%d: no cabe en la pantalla de %dx%d"
                    % (x, y, ancho, alto, *self.pantalla))
        return None

    def punto(self, ventana, twips):
        """A point of the layout as a point of the window as drawn."""
        return en_pixeles(twips, self.geometria(ventana)[2])

    def pixeles(self, ventana):
        _, _, ancho, _ = self.geometria(ventana)
        return ancho, self.orden("import", "-window", str(ventana), "-depth", "8", "rgb:-")


def color(imagen, x, y):
    ancho, datos = imagen
    i = 3 * (y * ancho + x)
    return tuple(datos[i:i + 3])


def cabe_y_funciona(s):
    form2 = s.esperar_ventana()
    s.clic(form2, s.punto(form2, CONTINUAR_DISENO))
    form1 = s.esperar_ventana(distinta_de=form2)
    time.sleep(0.6)  # not the second half of a double click
    s.clic(form1, s.punto(form1, BARRA_DISENO))
    s.orden(s.opciones.xdotool, "key", "--delay", "30", "Home", *["Right"] * 50)
    s.clic(form1, s.punto(form1, INICIAR_DISENO))
    inicio = time.monotonic()
    suelo = s.punto(form1, SUELO_DISENO)
    izquierda, lado = (s.punto(form1, (t, 0))[0] for t in PELOTA_DISENO)
    anterior = None
    while True:
        time.sleep(0.5)
        imagen = s.pixeles(form1)
        if sum(color(imagen, *suelo)) > 60:
            raise Fallo("el suelo no se ve en (%d, %d) de la ventana" % suelo)
        encima = [color(imagen, izquierda + lado // 2, suelo[1] - d) for d in range(2, lado + 2)]
        amarillos = [c for c in encima if c[0] > 200 and c[1] > 200 and c[2] < 200]
        transcurrido = time.monotonic() - inicio
        if transcurrido > TIEMPO_TEORICO and encima == anterior and len(amarillos) > lado // 4:
            break
        if transcurrido > TIEMPO_TEORICO + ESPERA:
            raise Fallo("la pelota no quedó sobre el suelo a la vista")
        anterior = encima
    s.clic(form1, s.punto(form1, REGRESAR_DISENO))
    if s.esperar_ventana(distinta_de=form1) != form2:
        raise Fallo("Regresar no volvió a la ventana de presentación")
    time.sleep(0.6)
    s.clic(form2, s.punto(form2, SALIR_DISENO))
    estado = s.esperar_fin()
    if estado != 0:
        raise Fallo("Salir terminó con estado %d" % estado)


def main():
    argumentos = argumentos_de_wine()
    argumentos.add_argument("--pantalla", required=True)
    argumentos.add_argument("--ppp", type=int, required=True)
    argumentos.add_argument("--xvfb", default="Xvfb")
    argumentos.set_defaults(capturas=None)
    opciones = argumentos.parse_args()
    pantalla = tuple(int(n) for n in opciones.pantalla.split("x"))

    primera = os.environ.get("DISPLAY")
    xvfb = sesion = None
    try:
        xvfb, os.environ["DISPLAY"] = iniciar_xvfb(opciones.xvfb, opciones.pantalla + "x24")
        with prefijo_propio(opciones):
            fijar_puntos_por_pulgada(opciones, opciones.ppp)
            sesion = SesionEnPantalla(opciones, pantalla)
            try:
                cabe_y_funciona(sesion)
            finally:
                sesion.cerrar()
                sesion = None
    except (Fallo, subprocess.TimeoutExpired) as error:
        print("FALLO %s a %d ppp: %s" % (opciones.pantalla, opciones.ppp, error), file=sys.stderr)
        return 1
    finally:
        if sesion is not None:
            sesion.cerrar()
        if primera is not None:
            os.environ["DISPLAY"] = primera
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()
    print("%s a %d ppp: correcto" % (opciones.pantalla, opciones.ppp))
    return 0


if __name__ == "__main__":
    sys.exit(main())
