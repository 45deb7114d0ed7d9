#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program under a window manager (openbox) and on screens too small
for its windows at the display's scale: that they are drawn smaller and
whole, and work; that a scale below 1 is taken as 1; where the windows
stand, also once the screen has shrunk under them, that they come back at
once when minimized, that the intro window cannot be dragged, and that the
accessibility bus places the windows and controls where the X server has
them at a scale.

    gestor_de_ventanas.py --programa QUORVIS --ventanas-x VENTANAS_X
                          --openbox OPENBOX --xprop XPROP --xwininfo XWININFO
                          --xephyr XEPHYR --xrandr XRANDR
                          [--xvfb XVFB] [--xdotool XDOTOOL]
                          [--dbus-daemon DBUS_DAEMON] CASO

The case whose screen shrinks runs on an Xephyr nested in the Xvfb, whose
screen xrandr can resize.

Exit status 0 when the case holds. Nothing that a case starts outlives it.
"""

import json
import re
import subprocess
import sys
import time

from escritorio import (BARRA_DISENO, CLIENTE, CONTINUAR, CONTINUAR_DISENO, ESPERA,
                        INICIAR_DISENO, PELOTA_DISENO, REGRESAR, REGRESAR_DISENO, SALIR,
                        SALIR_DISENO, SONDEO, SUELO_DISENO, TRAS_DOBLE_CLIC, Escritorio, Fallo,
                        Programa, argumentos_de_caso, en_pixeles, esperar, probar,
                        salir_limpio_con_sigterm)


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


def en_cliente(s, ventana, twips):
    """A point of the layout, in twips, as a point of the window's client area
    on the screen as drawn."""
    return en_pixeles(twips, s.cliente(ventana)[2])


def pixeles_de_pantalla(s):
    """The screen as (width, height, rgb bytes)."""
    resultado = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                               env=s.escritorio.entorno, capture_output=True, timeout=ESPERA)
    if resultado.returncode != 0:
        raise Fallo("import falló: " + resultado.stderr.decode(errors="replace").strip())
    cabecera = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", resultado.stdout)
    if not cabecera:
        raise Fallo("import no dio una imagen PPM de 8 bits")
    return int(cabecera.group(1)), int(cabecera.group(2)), resultado.stdout[cabecera.end():]


def color(pantalla, x, y):
    ancho, alto, datos = pantalla
    if not (0 <= x < ancho and 0 <= y < alto):
        raise Fallo("el punto (%d, %d) cae fuera de la pantalla" % (x, y))
    i = 3 * (y * ancho + x)
    return tuple(datos[i:i + 3])


def cabe_entera(s):
    """At a scale where the windows would not fit their screen, both are drawn
    smaller and whole, frame and all: every button works when clicked at its
    centre, and after a run at 0.50 the floor and the resting ball are on
    screen; Salir ends the program."""
    ancho, alto = (int(n) for n in s.tamano.split("x")[:2])

    def entera(ventana, nombre):
        marco = estable(s, ventana, nombre)
        if fuera_de(marco, ancho, alto):
            raise Fallo("%s con su marco en (%d, %d) %dx%d: no cabe en la pantalla de %dx%d"
                        % (nombre, *marco, ancho, alto))

    form2 = s.primera_ventana()
    entera(form2, "Form2")
    s.clic(form2, en_cliente(s, form2, CONTINUAR_DISENO))
    form1 = s.esperar_ventana(distinta_de=form2)
    entera(form1, "Form1")
    time.sleep(TRAS_DOBLE_CLIC)
    # The scroll bar to 50: a click gives it the focus, then the keys.
    s.clic(form1, en_cliente(s, form1, BARRA_DISENO))
    s.teclas("Home", *["Right"] * 50)
    s.clic(form1, en_cliente(s, form1, INICIAR_DISENO))
    inicio = time.monotonic()
    x, y, _, _ = s.cliente(form1)
    suelo = en_cliente(s, form1, SUELO_DISENO)
    izquierda, lado = (en_cliente(s, form1, (t, 0))[0] for t in PELOTA_DISENO)
    # The run at 0.50 lasts 6.06 s; then the ball rests just above the floor,
    # yellow and white blended where drawn smaller, and stays there.
    anterior = None
    while True:
        time.sleep(0.5)
        pantalla = pixeles_de_pantalla(s)
        if sum(color(pantalla, x + suelo[0], y + suelo[1])) > 60:
            raise Fallo("el suelo no se ve en (%d, %d)" % (x + suelo[0], y + suelo[1]))
        encima = [color(pantalla, x + izquierda + lado // 2, y + suelo[1] - d)
                  for d in range(2, lado + 2)]
        amarillos = [c for c in encima if c[0] > 200 and c[1] > 200 and c[2] < 200]
        if time.monotonic() - inicio > 6.06 and encima == anterior and len(amarillos) > lado // 4:
            break
        if time.monotonic() - inicio > 6.06 + ESPERA:
            raise Fallo("la pelota no quedó sobre el suelo a la vista")
        anterior = encima
    s.clic(form1, en_cliente(s, form1, REGRESAR_DISENO))
    if s.esperar_ventana(distinta_de=form1) != form2:
        raise Fallo("Regresar no volvió a la ventana de presentación")
    time.sleep(TRAS_DOBLE_CLIC)
    s.clic(form2, en_cliente(s, form2, SALIR_DISENO))
    estado = s.esperar_fin()
    if estado != 0:
        raise Fallo("Salir terminó con estado %d" % estado)


def escala_menor_que_1(s):
    """A scale factor below 1, which Qt cannot draw, or one that is no number
    above 0, is taken as 1 with a Spanish line on standard error: the intro
    window is drawn whole, the blue title and the captions of its buttons, and
    Salir works."""
    form2 = s.primera_ventana()
    estable(s, form2, "Form2")
    x, y, ancho, alto = s.cliente(form2)
    if (ancho, alto) != CLIENTE:
        raise Fallo("Form2 mide %dx%d, no %dx%d" % (ancho, alto, *CLIENTE))

    def colores(pantalla, izquierda, arriba, derecha, abajo):
        return {color(pantalla, x + round(h / 15), y + round(v / 15))
                for h in range(izquierda, derecha, 15) for v in range(arriba, abajo, 15)}

    # The window may be drawn a moment after it stands where it goes.
    limite = time.monotonic() + ESPERA
    while True:
        pantalla = pixeles_de_pantalla(s)
        titulo = (0, 0, 255) in colores(pantalla, 720, 4080, 720 + 9735, 4080 + 855)
        salir = colores(pantalla, 1200 + 1200, 6480 + 300, 1200 + 2300, 6480 + 700)
        rotulo = any(sum(c) < 150 for c in salir)
        if titulo and rotulo:
            break
        if time.monotonic() > limite:
            raise Fallo("no se ve %s" % ("el rótulo de Salir" if titulo else "el título azul"))
        time.sleep(SONDEO)
    s.clic(form2, en_cliente(s, form2, SALIR_DISENO))
    estado = s.esperar_fin()
    if estado != 0:
        raise Fallo("Salir terminó con estado %d" % estado)
    errores = s.salida_de_errores()
    try:
        razon = "pide una escala menor que 1" if 0 < float(s.factor) < 1 else None
    except ValueError:
        razon = None
    razon = razon or "no es un número mayor que 0"
    if "QT_SCALE_FACTOR=%s %s" % (s.factor, razon) not in errores:
        raise Fallo("el programa no dijo que toma la escala por 1: %r" % errores)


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


# The program's windows and some of their controls as the accessibility bus
# gives them to screen readers and magnifiers, in screen pixels: the showing
# window, then each control asked for (by role and name) with what the bus
# finds at its centre (role and name), as a reader's mouse review looks; for
# a text, where its first character is, and which one is at that place.
EXTENSIONES = r"""
import json, sys
import pyatspi

def rectangulo(objeto):
    e = objeto.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return [e.x, e.y, e.width, e.height]

# By role, not by the role's name, which newer AT-SPI libraries spell
# otherwise ("button"); a one-line box is a text or an entry as Qt sees fit.
ROLES = {pyatspi.ROLE_PUSH_BUTTON: "push button", pyatspi.ROLE_SCROLL_BAR: "scroll bar",
         pyatspi.ROLE_TEXT: "text", pyatspi.ROLE_ENTRY: "text"}

def clave(objeto):
    return "%s %s" % (ROLES.get(objeto.getRole(), objeto.getRoleName()), objeto.name)

def en(objeto, x, y):
    while True:
        hijo = objeto.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if hijo is None:
            return clave(objeto)
        objeto = hijo

salida = {}
escritorio = pyatspi.Registry.getDesktop(0)
for i in range(escritorio.childCount):
    aplicacion = escritorio.getChildAtIndex(i)
    if aplicacion is None or aplicacion.name != "Quorvis":
        continue
    for ventana in aplicacion:
        if not ventana.getState().contains(pyatspi.STATE_SHOWING):
            continue
        salida["ventana"] = rectangulo(ventana)
        for control in ventana:
            if clave(control) in sys.argv[1:]:
                x, y, ancho, alto = rectangulo(control)
                centro = en(ventana, x + ancho // 2, y + alto // 2)
                salida[clave(control)] = [x, y, ancho, alto, centro]
                if ROLES.get(control.getRole()) == "text":
                    texto = control.queryText()
                    cx, cy, cancho, calto = texto.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
                    salida[clave(control)] += [[cx, cy, cancho, calto], texto.getOffsetAtPoint(
                        cx + cancho // 2, cy + calto // 2, pyatspi.DESKTOP_COORDS)]
print(json.dumps(salida))
"""

# Controls of each window, by role and name, and where the layout puts them
# in twips: left, top, width, height.
CONTROLES_FORM2 = {
    "push button Salir": (1200, 6480, 3495, 975),
    "push button Continuar": (6840, 6480, 3495, 975),
}
CONTROLES_FORM1 = {
    "push button Iniciar Movimiento": (600, 6000, 2055, 735),
    "push button Regresar": (1560, 7080, 3255, 735),
    "scroll bar Coeficiente de Restitución": (840, 1440, 1935, 375),
    "text Coeficiente de Restitución": (3960, 1440, 1815, 375),
}


def extensiones_accesibles(s):
    """At a scale, both windows and their controls on the accessibility bus
    where the X server has them, in its pixels: each window's client area as
    xwininfo gives it, each control where the layout puts it in that area as
    drawn (to a pixel where the scale is fractional), at each control's centre
    the bus finds that control, and a read-out's first character lies within
    the read-out and is found at its own place."""

    def comprobar(ventana, nombre, controles):
        estable(s, ventana, nombre)
        cliente = s.cliente(ventana)
        factor = cliente[2] / CLIENTE[0]
        margen = 0 if float(factor).is_integer() else 1
        limite = time.monotonic() + ESPERA
        while True:
            resultado = s.escritorio.ejecutar(["/usr/bin/python3", "-c", EXTENSIONES, *controles])
            if resultado.returncode != 0:
                raise Fallo("no se pudo leer el bus: " + resultado.stderr.strip()[-500:])
            vistos = json.loads(resultado.stdout)
            if "ventana" in vistos and all(c in vistos for c in controles):
                break
            if time.monotonic() > limite:
                raise Fallo("%s no está entera en el bus: %s" % (nombre, vistos))
            time.sleep(0.2)
        if tuple(vistos["ventana"]) != cliente:
            raise Fallo("%s en el bus en %s; el servidor X la tiene en %s"
                        % (nombre, vistos["ventana"], cliente))
        for clave, (izquierda, arriba, ancho, alto) in controles.items():
            desde = (cliente[0] + round(izquierda / 15 * factor),
                     cliente[1] + round(arriba / 15 * factor))
            hasta = (cliente[0] + round((izquierda + ancho) / 15 * factor),
                     cliente[1] + round((arriba + alto) / 15 * factor))
            esperado = (*desde, hasta[0] - desde[0], hasta[1] - desde[1])
            visto, en_su_centro, texto = vistos[clave][:4], vistos[clave][4], vistos[clave][5:]
            if max(abs(v - e) for v, e in zip(visto, esperado)) > margen:
                raise Fallo("%s de %s en el bus en %s; dibujado en %s"
                            % (clave, nombre, visto, list(esperado)))
            if en_su_centro != clave:
                raise Fallo("en el centro de %s de %s el bus encuentra %r"
                            % (clave, nombre, en_su_centro))
            if texto:
                (cx, cy, cancho, calto), en_el_caracter = texto
                x, y, ancho, alto = visto
                if (cancho <= 0 or calto <= 0 or cx < x or cy < y or cx + cancho > x + ancho
                        or cy + calto > y + alto):
                    raise Fallo("el primer carácter de %s de %s en %s, fuera de %s"
                                % (clave, nombre, texto[0], visto))
                if en_el_caracter != 0:
                    raise Fallo("en el primer carácter de %s de %s el bus encuentra el %d"
                                % (clave, nombre, en_el_caracter))

    form2 = s.primera_ventana()
    comprobar(form2, "Form2", CONTROLES_FORM2)
    s.clic(form2, en_cliente(s, form2, CONTINUAR_DISENO))
    form1 = s.esperar_ventana(distinta_de=form2)
    comprobar(form1, "Form1", CONTROLES_FORM1)


# Scale 2 with the accessibility bridge on: on a screen where the windows fit
# at 2, and on one where they are fitted at a fractional scale below it.
ACCESIBLE_A_ESCALA_2 = {"QT_SCALE_FACTOR": "2", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

# Each case: what it does, the screen it starts on, what it adds to the
# program's environment, and whether that screen is an Xephyr that can change
# size.
CASOS = {
    "centrada_con_marco": (centrada_con_marco, "1280x1024x24", {}, False),
    "cabe_en_640x480": (cabe_entera, "640x480x24", {}, False),
    "cabe_en_800x600": (cabe_entera, "800x600x24", {}, False),
    "cabe_a_escala_3": (cabe_entera, "1280x1024x24", {"QT_SCALE_FACTOR": "3"}, False),
    "cabe_a_escala_1_5": (cabe_entera, "1366x768x24", {"QT_SCALE_FACTOR": "1.5"}, False),
    "escala_0_5": (escala_menor_que_1, "1280x1024x24", {"QT_SCALE_FACTOR": "0.5"}, False),
    "escala_0_75": (escala_menor_que_1, "1280x1024x24", {"QT_SCALE_FACTOR": "0.75"}, False),
    "escala_0_9": (escala_menor_que_1, "1280x1024x24", {"QT_SCALE_FACTOR": "0.9"}, False),
    "escala_0": (escala_menor_que_1, "1280x1024x24", {"QT_SCALE_FACTOR": "0"}, False),
    "escala_menos_1": (escala_menor_que_1, "1280x1024x24", {"QT_SCALE_FACTOR": "-1"}, False),
    "escala_nan": (escala_menor_que_1, "1280x1024x24", {"QT_SCALE_FACTOR": "nan"}, False),
    "escala_inf": (escala_menor_que_1, "1280x1024x24", {"QT_SCALE_FACTOR": "inf"}, False),
    "cabe_a_escala_20": (cabe_entera, "1280x1024x24", {"QT_SCALE_FACTOR": "20"}, False),
    "cabe_a_escala_1e9": (cabe_entera, "1280x1024x24", {"QT_SCALE_FACTOR": "1e9"}, False),
    "pantalla_reducida": (pantalla_reducida, "1280x1024x24", {}, True),
    "minimizada_vuelve": (minimizada_vuelve, "1280x1024x24", {}, False),
    "no_se_arrastra": (no_se_arrastra, "1280x1024x24", {}, False),
    "extensiones_a_escala_2": (extensiones_accesibles, "2560x1600x24", ACCESIBLE_A_ESCALA_2,
                               False),
    "extensiones_a_escala_ajustada": (extensiones_accesibles, "1280x1024x24",
                                      ACCESIBLE_A_ESCALA_2, False),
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
        escritorio.iniciar_gestor(opciones.openbox, opciones.xprop, opciones.xdotool)
        if "QT_LINUX_ACCESSIBILITY_ALWAYS_ON" in entorno:
            escritorio.iniciar_accesibilidad()
        sesion = ProgramaConGestor(escritorio, opciones, entorno)
        sesion.tamano = pantalla
        sesion.factor = entorno.get("QT_SCALE_FACTOR")
        return probar(opciones.caso, caso, sesion)


if __name__ == "__main__":
    sys.exit(main())
