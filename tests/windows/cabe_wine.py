#!/usr/bin/env python3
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

import argparse
import os
import re
import subprocess
import sys
import time

from programa_wine import ESPERA, Fallo, Sesion, fijar_puntos_por_pulgada, prefijo_propio

CLIENTE = (773, 537)  # layout pixels (twips / 15), both windows
# Centres of the controls, in twips.
SALIR = (1200 + 3495 / 2, 6480 + 975 / 2)  # Form2 Command1
CONTINUAR = (6840 + 3495 / 2, 6480 + 975 / 2)  # Form2 Command2
INICIAR = (600 + 2055 / 2, 6000 + 735 / 2)  # Form1 Command1
REGRESAR = (1560 + 3255 / 2, 7080 + 735 / 2)  # Form1 Command2
BARRA = (840 + 1935 / 2, 1440 + 375 / 2)  # Form1 HScroll1
SUELO = (8400, 7375)  # Form1 Line1, 5 pixels wide
PELOTA = (8160, 480)  # the ball's left and size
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

    def comprobar_tamano(self, ventana):
        x, y, ancho, alto = self.geometria(ventana)
        if x < 0 or y < 0 or x + ancho > self.pantalla[0] or y + alto > self.pantalla[1]:
            raise Fallo("área de cliente en (%d, %d) %dx%d: no cabe en la pantalla de %dx%d"
                        % (x, y, ancho, alto, *self.pantalla))

    def punto(self, ventana, twips):
        """A point of the layout as a point of the window as drawn."""
        razon = self.geometria(ventana)[2] / CLIENTE[0]
        return round(twips[0] / 15 * razon), round(twips[1] / 15 * razon)

    def pixeles(self, ventana):
        _, _, ancho, _ = self.geometria(ventana)
        return ancho, self.orden("import", "-window", str(ventana), "-depth", "8", "rgb:-")


def color(imagen, x, y):
    ancho, datos = imagen
    i = 3 * (y * ancho + x)
    return tuple(datos[i:i + 3])


def cabe_y_funciona(s):
    form2 = s.esperar_ventana()
    s.clic(form2, s.punto(form2, CONTINUAR))
    form1 = s.esperar_ventana(distinta_de=form2)
    time.sleep(0.6)  # not the second half of a double click
    s.clic(form1, s.punto(form1, BARRA))
    s.orden(s.opciones.xdotool, "key", "--delay", "30", "Home", *["Right"] * 50)
    s.clic(form1, s.punto(form1, INICIAR))
    inicio = time.monotonic()
    suelo = s.punto(form1, SUELO)
    izquierda, lado = (s.punto(form1, (t, 0))[0] for t in PELOTA)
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
    s.clic(form1, s.punto(form1, REGRESAR))
    if s.esperar_ventana(distinta_de=form1) != form2:
        raise Fallo("Regresar no volvió a la ventana de presentación")
    time.sleep(0.6)
    s.clic(form2, s.punto(form2, SALIR))
    estado = s.esperar_fin()
    if estado != 0:
        raise Fallo("Salir terminó con estado %d" % estado)


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--wine", required=True)
    argumentos.add_argument("--programa", required=True)
    argumentos.add_argument("--ventanas-x", required=True)
    argumentos.add_argument("--ventanas-windows", required=True)
    argumentos.add_argument("--pantalla", required=True)
    argumentos.add_argument("--ppp", type=int, required=True)
    argumentos.add_argument("--xdotool", default="xdotool")
    argumentos.add_argument("--xvfb", default="Xvfb")
    argumentos.set_defaults(capturas=None)
    opciones = argumentos.parse_args()
    pantalla = tuple(int(n) for n in opciones.pantalla.split("x"))

    lectura, escritura = os.pipe()
    xvfb = subprocess.Popen([opciones.xvfb, "-screen", "0", opciones.pantalla + "x24",
                             "-nolisten", "tcp", "-displayfd", str(escritura)],
                            pass_fds=(escritura,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(escritura)
    with os.fdopen(lectura) as tubo:
        numero = tubo.readline().strip()
    primera = os.environ.get("DISPLAY")
    sesion = None
    try:
        if not numero:
            raise Fallo("Xvfb no se puso en marcha")
        os.environ["DISPLAY"] = ":" + numero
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
        xvfb.terminate()
        xvfb.wait()
    print("%s a %d ppp: correcto" % (opciones.pantalla, opciones.ppp))
    return 0


if __name__ == "__main__":
    sys.exit(main())
