#!/usr/bin/env python3
"""The real program under a window manager (openbox) and at scale factors
where a window barely fits or does not fit its screen: where the windows
stand, also once the screen has shrunk under them, that they come back at
once when minimized, and that the intro window cannot be dragged.

    gestor_de_ventanas.py --programa QUORVIS --ventanas-x VENTANAS_X
                          --openbox OPENBOX --xprop XPROP --xwininfo XWININFO
                          --xephyr XEPHYR --xrandr XRANDR
                          [--xvfb XVFB] [--xdotool XDOTOOL]
                          [--dbus-daemon DBUS_DAEMON] CASO

The case whose screen shrinks runs on an Xephyr nested in the Xvfb, whose
screen xrandr can resize.

Exit status 0 when the case holds. Nothing that a case starts outlives it.
"""

import os
import re
import subprocess
import sys
import time

# The private desktop that every driver shares lives in tests/escritorio.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "escritorio"))
from escritorio import (CONTINUAR, ESPERA, REGRESAR, SALIR, SONDEO, TRAS_DOBLE_CLIC, Escritorio,
                        Fallo, Programa, argumentos_de_caso, probar, salir_limpio_con_sigterm)


def iniciar_openbox(escritorio, openbox, xprop):
    """Starts openbox on the desktop and waits until it manages the screen."""
    gestor = escritorio.iniciar([openbox, "--sm-disable"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    limite = time.monotonic() + ESPERA
    while "window id" not in escritorio.ejecutar([xprop, "-root",
                                                  "_NET_SUPPORTING_WM_CHECK"]).stdout:
        if gestor.poll() is not None or time.monotonic() > limite:
            raise Fallo("openbox no se puso en marcha")
        time.sleep(SONDEO)


class ProgramaConGestor(Programa):
    """The program on a desktop that a window manager runs."""

    def __init__(self, escritorio, opciones, extra):
        super().__init__(escritorio, opciones.programa, opciones.ventanas_x, opciones.xdotool,
                         extra=extra)
        self.orden_xprop = opciones.xprop
        self.orden_xwininfo = opciones.xwininfo
        self.orden_xrandr = opciones.xrandr

    def visibles(self):
        """The program's mapped windows; under a window manager they are
        children of its frames, not of the root window."""
        salida = self.xdotool("search", "--onlyvisible", "--name", "^Quorvis$",
                              comprobar=False)
        return sorted(int(linea) for linea in salida.split())

    def xprop(self, *argumentos):
        return self.escritorio.ejecutar([self.orden_xprop, *argumentos]).stdout

    def cliente(self, ventana):
        """The client area's left, top, width and height on the screen.
        (xdotool's getwindowgeometry adds the frame once more.)"""
        salida = self.escritorio.ejecutar([self.orden_xwininfo, "-id", str(ventana)]).stdout
        valores = [int(re.search(r"%s:\s+(-?\d+)" % campo, salida).group(1))
                   for campo in ("Absolute upper-left X", "Absolute upper-left Y", "Width",
                                 "Height")]
        return tuple(valores)

    def marco(self, ventana):
        """The framed window's left, top, width and height on the screen,
        once the window manager has said how wide its frame is."""
        limite = time.monotonic() + ESPERA
        while True:
            extensiones = re.search(r"= (\d+), (\d+), (\d+), (\d+)",
                                    self.xprop("-id", str(ventana), "_NET_FRAME_EXTENTS"))
            if extensiones:
                break
            if time.monotonic() > limite:
                raise Fallo("la ventana %d no tiene marco" % ventana)
            time.sleep(SONDEO)
        izquierda, derecha, arriba, abajo = (int(n) for n in extensiones.groups())
        x, y, ancho, alto = self.cliente(ventana)
        return x - izquierda, y - arriba, ancho + izquierda + derecha, alto + arriba + abajo


def esperar(condicion, que):
    limite = time.monotonic() + ESPERA
    while not condicion():
        if time.monotonic() > limite:
            raise Fallo(que)
        time.sleep(SONDEO)


def estable(s, ventana, que):
    """The frame once it has stood still for a moment: the program may still
    be placing the window when the manager first reports it."""
    anterior = None
    limite = time.monotonic() + ESPERA
    while True:
        ahora = s.marco(ventana)
        if ahora == anterior:
            return ahora
        if time.monotonic() > limite:
            raise Fallo("%s no se queda quieta" % que)
        anterior = ahora
        time.sleep(0.2)


def centrada_con_marco(s):
    """Both windows, frame and all, in the middle of a 1280 x 1024 screen."""
    form2 = s.primera_ventana()
    for nombre, ventana in (("Form2", form2), ("Form1", None)):
        if ventana is None:
            s.clic(form2, CONTINUAR)
            ventana = s.esperar_ventana(distinta_de=form2)
        x, y, ancho, alto = estable(s, ventana, nombre)
        desvio = (2 * x + ancho - 1280, 2 * y + alto - 1024)  # twice the offset
        if max(abs(d) for d in desvio) > 2:
            raise Fallo("%s con su marco en (%d, %d) %dx%d: no está centrada"
                        % (nombre, x, y, ancho, alto))


def siempre_en_pantalla(s):
    """At a scale where the window is taller than its screen, its title bar
    stays on screen, at the top; across, it is centred where it fits and at
    the left edge where it does not."""
    x, y, ancho, _ = estable(s, s.primera_ventana(), "Form2")
    pantalla = int(s.tamano.split("x")[0])
    izquierda = max(0, (pantalla - ancho) // 2)
    if y != 0 or abs(x - izquierda) > 1:
        raise Fallo("la ventana, más alta que la pantalla, empieza en (%d, %d), no en (%d, 0)"
                    % (x, y, izquierda))


def tamano_de_pantalla(s):
    salida = s.escritorio.ejecutar([s.orden_xwininfo, "-root"]).stdout
    return tuple(int(re.search(r"%s:\s+(\d+)" % campo, salida).group(1))
                 for campo in ("Width", "Height"))


def fuera_de(rectangulo, ancho, alto):
    x, y, w, h = rectangulo
    return x < 0 or y < 0 or x + w > ancho or y + h > alto


def pantalla_reducida(s):
    """The screen shrinks from 1280 x 1024 to 800 x 600 while the simulation
    window shows. That window comes onto the small screen, where Regresar
    can be clicked; the intro window, centred on the large screen and hidden
    meanwhile, comes back wholly on the small one; Salir ends the program."""
    form2 = s.primera_ventana()
    estable(s, form2, "Form2")
    s.clic(form2, CONTINUAR)
    form1 = s.esperar_ventana(distinta_de=form2)
    resultado = s.escritorio.ejecutar([s.orden_xrandr, "-s", "800x600"])
    if resultado.returncode != 0:
        raise Fallo("xrandr no cambió la pantalla: " + resultado.stderr.strip())
    esperar(lambda: tamano_de_pantalla(s) == (800, 600), "la pantalla no se redujo")
    # openbox keeps only a corner of a shown window on a screen that shrank,
    # and Regresar may be past it; the program brings the window back.
    limite = time.monotonic() + ESPERA
    while fuera_de(estable(s, form1, "Form1"), 800, 600):
        if time.monotonic() > limite:
            raise Fallo("Form1 con su marco en (%d, %d) %dx%d no vuelve a la pantalla de "
                        "800x600" % s.marco(form1))
        time.sleep(SONDEO)
    time.sleep(TRAS_DOBLE_CLIC)
    s.clic(form1, REGRESAR)
    if s.esperar_ventana(distinta_de=form1) != form2:
        raise Fallo("Regresar no volvió a la ventana de presentación")
    for que, rectangulo in (("con su marco", estable(s, form2, "Form2")),
                            ("su área cliente", s.cliente(form2))):
        if fuera_de(rectangulo, 800, 600):
            raise Fallo("Form2 %s en (%d, %d) %dx%d: no está entera en la pantalla de 800x600"
                        % (que, *rectangulo))
    s.clic(form2, SALIR)
    estado = s.esperar_fin()
    if estado != 0:
        raise Fallo("Salir terminó con estado %d" % estado)


def minimizada_vuelve(s):
    form2 = s.primera_ventana()
    s.clic(form2, CONTINUAR)
    form1 = s.esperar_ventana(distinta_de=form2)
    s.xdotool("windowminimize", str(form1))
    esperar(lambda: "Iconic" in s.xprop("-id", str(form1), "WM_STATE") or
            s.visibles() == [form1], "la ventana no se minimizó")
    esperar(lambda: s.visibles() == [form1] and "Normal" in s.xprop("-id", str(form1),
                                                                   "WM_STATE"),
            "la ventana minimizada no volvió a la pantalla")


def no_se_arrastra(s):
    form2 = s.primera_ventana()
    x, y, ancho, _ = estable(s, form2, "Form2")
    antes = s.cliente(form2)
    titulo = (x + ancho // 3, y + 5)  # on the title bar, away from its buttons
    s.xdotool("mousemove", str(titulo[0]), str(titulo[1]), "mousedown", "1")
    try:
        for paso in range(1, 6):
            s.xdotool("mousemove", str(titulo[0] + 40 * paso), str(titulo[1] + 30 * paso))
            time.sleep(0.05)
        durante = s.cliente(form2)
    finally:
        s.xdotool("mouseup", "1")
    if durante != antes:
        raise Fallo("la ventana de presentación siguió al puntero: %s, luego %s"
                    % (antes, durante))


# Each case: what it does, the screen it starts on, what it adds to the
# program's environment, and whether that screen is an Xephyr that can change
# size.
CASOS = {
    "centrada_con_marco": (centrada_con_marco, "1280x1024x24", {}, False),
    "en_pantalla_a_escala_3": (siempre_en_pantalla, "1280x1024x24", {"QT_SCALE_FACTOR": "3"},
                               False),
    "en_pantalla_a_escala_1_5": (siempre_en_pantalla, "1366x768x24",
                                 {"QT_SCALE_FACTOR": "1.5"}, False),
    "pantalla_reducida": (pantalla_reducida, "1280x1024x24", {}, True),
    "minimizada_vuelve": (minimizada_vuelve, "1280x1024x24", {}, False),
    "no_se_arrastra": (no_se_arrastra, "1280x1024x24", {}, False),
}


def main():
    argumentos = argumentos_de_caso()
    argumentos.add_argument("--openbox", required=True)
    argumentos.add_argument("--xprop", required=True)
    argumentos.add_argument("--xwininfo", required=True)
    argumentos.add_argument("--xephyr", required=True)
    argumentos.add_argument("--xrandr", required=True)
    argumentos.add_argument("caso", choices=sorted(CASOS))
    opciones = argumentos.parse_args()
    caso, pantalla, entorno, anidada = CASOS[opciones.caso]

    salir_limpio_con_sigterm()
    with Escritorio(opciones.xvfb, opciones.dbus_daemon, pantalla=pantalla,
                    xephyr=opciones.xephyr if anidada else None) as escritorio:
        iniciar_openbox(escritorio, opciones.openbox, opciones.xprop)
        sesion = ProgramaConGestor(escritorio, opciones, entorno)
        sesion.tamano = pantalla
        return probar(opciones.caso, caso, sesion)


if __name__ == "__main__":
    sys.exit(main())
