#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind student hears in the browser: the page in Chromium, shown on
a private desktop with a window manager and an accessibility bus, Orca
speaking Spanish through a speech server whose output module writes down
each utterance (as the desktop program's listening tests run), and a lesson
done with the keyboard alone, the keys typed on the desktop as a person
types them, so that they go through Orca first.

  lector.py BUILD_DIR [--transcripcion FILE]

Prints the transcript of what Orca said; fails with a Spanish line naming
what was not heard."""

import argparse
import json
import os
import pathlib
import re
import shutil
import sys
import time

AQUI = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(AQUI))
sys.path.insert(0, str(AQUI.parent / "escritorio"))
sys.path.insert(0, str(AQUI.parent / "programa"))
import navegador  # noqa: E402
from escritorio import Escritorio, Fallo, salir_limpio_con_sigterm  # noqa: E402
from lector_de_pantalla import EN_ESPANOL, Sesion  # noqa: E402


# Orca reads a page through from where its focus is once the page has loaded,
# a chunk at a time, each when the speech server says the last one is done;
# a key pressed meanwhile ends the reading and gives the focus back to the
# control being read. The speech server's logging output module tells the
# end of an utterance late, seconds late on a loaded machine, so the reading
# goes on unheard after the voice has gone quiet, and the first Tab after the
# page is heard moves the focus and then, by that, back again. Here Orca
# does not read the page through on loading: it still says that the page
# has loaded, what it holds and the focused control. Nor does it echo the
# keys typed: an echo cut short by the next key, 20 ms on, can stall the
# speech server's output module for good (Debian 13's), and the lesson is
# about what the page says.
AJUSTES_DE_ORCA = {
    "general": {},
    "profiles": {"default": {"profile": ["Predeterminado", "default"], "sayAllOnLoad": False,
                            "enableKeyEcho": False}},
    "pronunciations": {},
    "keybindings": {},
}


def ajustar_orca(sesion):
    carpeta = os.path.join(sesion.extra["XDG_DATA_HOME"], "orca")
    os.makedirs(carpeta, exist_ok=True)
    with open(os.path.join(carpeta, "user-settings.conf"), "w") as ajustes:
        json.dump(AJUSTES_DE_ORCA, ajustes)


def teclas(sesion, *nombres):
    sesion.escritorio.ejecutar([sesion.opciones.xdotool, "key", "--delay", "150", *nombres])


def oir(sesion, nombres, patron, que):
    """Types the keys and waits for Orca to say something matching patron."""
    marca = sesion.voz.marca()
    if nombres:
        teclas(sesion, *nombres)
    return sesion.voz.esperar(patron, marca, que, vivo=sesion.orca_vivo)


def leccion(sesion, url):
    entorno = dict(sesion.escritorio.entorno)
    entorno.update(EN_ESPANOL)
    chromium = navegador.Chromium(idioma="es-ES", entorno=entorno, accesible=True)
    try:
        # The address typed in the browser's own address bar, as a person
        # does; the page then has the keyboard. What the address bar says
        # (its text selected, say) is not the page's: the lesson is heard
        # from the Return on.
        sesion.voz.callada(1.0)
        teclas(sesion, "ctrl+l")
        sesion.escritorio.ejecutar([sesion.opciones.xdotool, "type", "--delay", "20", url])
        marca = sesion.voz.marca()
        teclas(sesion, "Return")
        chromium.esperar('document.getElementById("aviso").hidden', 120)
        # The page starts with the program's focused button, and says the window.
        sesion.voz.esperar(r"Continuar (bot[oó]n|push button|button)", marca,
                           "al cargar no se oyó el botón Continuar", vivo=sesion.orca_vivo)
        sesion.voz.esperar(r"Presentaci[oó]n", marca, "no se oyó el nombre de la ventana",
                           vivo=sesion.orca_vivo)
        sesion.voz.callada(1.0)
        # From here on only the page speaks: the address bar's own words,
        # late on a loaded machine, are all said by now.
        pagina = sesion.voz.marca()
        oir(sesion, ["Tab"], r"Salir", "Tab no llevó a Salir")
        oir(sesion, ["Tab"], r"Continuar", "Tab no volvió a Continuar")
        sesion.voz.callada(1.0)
        # The new window's name (its live region) and its focused button, in
        # either order: the reader says the focus as it comes, the region
        # once it is done speaking.
        cambio = sesion.voz.marca()
        oir(sesion, ["Return"], r"Simulaci[oó]n del rebote",
            "no se oyó la ventana de la simulación")
        sesion.voz.esperar(r"Regresar", cambio, "no se oyó el botón enfocado de la simulación",
                           vivo=sesion.orca_vivo)
        sesion.voz.callada(1.0)
        oir(sesion, ["Tab"], r"Iniciar Movimiento", "Tab no llevó a Iniciar Movimiento")
        # The coefficient's box, then the bar: caption first, then the value.
        oir(sesion, ["Tab"], r"Coeficiente de Restituci[oó]n.*\b0\b",
            "no se oyó el cuadro del coeficiente")
        oir(sesion, ["Tab"], r"Coeficiente de Restituci[oó]n.*(deslizador|barra)",
            "no se oyó la barra del coeficiente")
        sesion.voz.callada(1.0)
        teclas(sesion, "Home", *["Right"] * 49)
        sesion.voz.callada(1.0)
        oir(sesion, ["Right"], r"(?<![\d,.])0,5(?![\d,])", "la barra no dijo 0,5")
        sesion.voz.callada(1.0)
        oir(sesion, ["shift+Tab", "shift+Tab"], r"Iniciar Movimiento",
            "Mayúsculas+Tab no volvió a Iniciar Movimiento")
        sesion.voz.callada(1.0)
        oir(sesion, ["space"], r"Detener Movimiento", "la corrida no llevó el foco a Detener")
        sesion.voz.esperar(r"Movimiento terminado: tiempo total 6,05 segundos",
                           marca, "no se oyó el final de la corrida", espera=60,
                           vivo=sesion.orca_vivo)
        sesion.voz.callada(1.5)
        oir(sesion, ["Tab", "Tab", "Tab"], r"Tiempo Total.*6,05.*segundos",
            "la lectura del tiempo total no dijo rótulo, valor y unidad")
        # Entering a read-out says its caption, its value and its unit, not
        # that its text is selected.
        seleccion = [d for d in sesion.voz.desde(pagina) if re.search(r"(?i)seleccionado", d)]
        if seleccion:
            raise Fallo("una lectura dijo que su texto estaba seleccionado: %s" % seleccion)
        # The focus never passed through the program's drawing on its way
        # between the copy's controls.
        dibujo = [d for d in sesion.voz.desde(marca) if re.search(r"(?i)\bcanvas\b|lienzo", d)]
        if dibujo:
            raise Fallo("se dijo el dibujo del programa: %s" % dibujo)
        return chromium
    except BaseException:
        chromium.cerrar()
        raise


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("obra", type=pathlib.Path)
    argumentos.add_argument("--transcripcion")
    herramientas = ("orca", "speech-dispatcher", "espeak-ng", "openbox", "xprop", "xdotool",
                    "Xvfb", "dbus-daemon")
    for nombre in herramientas:
        argumentos.add_argument("--" + nombre.lower(), default=shutil.which(nombre) or nombre)
    opciones = argumentos.parse_args()

    salir_limpio_con_sigterm()
    servidor = navegador.Servidor(opciones.obra.resolve() / "sitio")
    estado = 1
    with Escritorio(opciones.xvfb, opciones.dbus_daemon) as escritorio:
        sesion = None
        inicio = time.monotonic()
        chromium = None
        try:
            sesion = Sesion(escritorio, opciones)
            ajustar_orca(sesion)
            sesion.iniciar_orca()
            chromium = leccion(sesion, servidor.url)
            estado = 0
        except Fallo as error:
            print("FALLO: %s" % error, file=sys.stderr)
        finally:
            if chromium is not None:
                chromium.cerrar()
        if sesion is not None:
            sesion.mostrar_transcripcion(opciones.transcripcion)
        if estado == 0:
            print("lección con lector en el navegador: correcta en %.1f s"
                  % (time.monotonic() - inicio))
    servidor.cerrar()
    return estado


if __name__ == "__main__":
    sys.exit(main())
