#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind student hears: the real program driven by keyboard alone
under a real screen reader (Orca), on a private desktop with a window
manager, in Spanish, and what the reader said, taken from the speech server.

    lector_de_pantalla.py --programa QUORVIS --ventanas-x VENTANAS_X
                          --orca ORCA --speech-dispatcher SPEECH_DISPATCHER
                          --espeak-ng ESPEAK_NG --openbox OPENBOX --xprop XPROP
                          [--xvfb XVFB] [--xdotool XDOTOOL]
                          [--dbus-daemon DBUS_DAEMON] [--transcripcion FILE] CASO

The speech server's output module writes each utterance to a log, with the
time it began, and renders it with espeak-ng for as long as it would take to
say, so that the next one cuts it off as a real synthesizer would; the sound
goes to ALSA's null device. Everything runs with a HOME of its own.

Exit status 0 when the case holds; the transcript of what was spoken is
printed either way, and written to FILE when given.
"""

import os
import re
import subprocess
import sys
import time

from escritorio import (SONDEO, Escritorio, Fallo, Programa, argumentos_de_caso, esperar,
                        salir_limpio_con_sigterm)

# Spain's regional settings for the program and Orca. Neither needs the
# locale generated: Qt reads the variables, Orca's messages come through
# Python's gettext, which does too. (The speech server would not start in a
# locale that is not there; it runs in C.UTF-8, built into the C library.)
REGION = "es_ES.UTF-8"
EN_ESPANOL = {"LANG": REGION, "LC_ALL": REGION, "LANGUAGE": "es"}
# Orca starts slowly on a loaded machine, and speech lags behind keys there.
ESPERA_LECTOR = 90.0  # s
ESPERA_VOZ = 30.0  # s
# Between two looks at the speech server, the bus listener or the window
# coming up: each look starts no process, or one xdotool.
SONDEO_LECTOR = SONDEO * 25  # s

# The output module: one line per utterance, then the time it takes to say.
DECIR = r'''#!/usr/bin/env python3
import subprocess, sys, time
texto = " ".join(sys.stdin.read().split())
with open(%(registro)r, "a") as registro:
    registro.write("%%.3f\t%%s\n" %% (time.monotonic(), texto))
onda = subprocess.run([%(espeak)r, "-v", "es", "--stdout", "--stdin"], input=texto.encode(),
                      stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
time.sleep(max(0, len(onda) - 44) / 44100)  # 22050 Hz, 16 bits, one channel
'''

# What reaches the accessibility bus: one line per text change, with the time
# and the name of the object whose text changed; "listo" once listening.
ESCUCHA = r'''#!/usr/bin/python3
import sys, time
import pyatspi
salida = open(sys.argv[1], "a", buffering=1)
def cambio(evento):
    salida.write("%.3f\t%s\n" % (time.monotonic(), evento.source.name if evento.source else ""))
pyatspi.Registry.registerEventListener(cambio, "object:text-changed")
salida.write("listo\n")
pyatspi.Registry.start()
'''

# Every text box and scroll bar of the program on the accessibility bus, each
# with what it is labelled by: name, then each label's name and role.
ROTULOS = r'''
import pyatspi
escritorio = pyatspi.Registry.getDesktop(0)
for i in range(escritorio.childCount):
    aplicacion = escritorio.getChildAtIndex(i)
    if aplicacion is None or aplicacion.name != "Quorvis":
        continue
    for control in pyatspi.findAllDescendants(aplicacion, lambda o: o.getRole() in (
            pyatspi.ROLE_TEXT, pyatspi.ROLE_SCROLL_BAR)):
        campos = [control.name]
        for relacion in control.getRelationSet():
            if relacion.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for j in range(relacion.getNTargets()):
                    rotulo = relacion.getTarget(j)
                    campos += [rotulo.name, rotulo.getRoleName()]
        print("\t".join(campos))
'''

MODULO = '''GenericExecuteSynth "printf %%s \\'$DATA\\' | %(decir)s"
GenericCmdDependency "%(espeak)s"
GenericLanguage "es" "es" "utf-8"
AddVoice "es" "MALE1" "es"
DefaultVoice "es"
'''

SERVIDOR = '''AudioOutputMethod "alsa"
AddModule "registro" "sd_generic" "registro.conf"
DefaultModule registro
DefaultLanguage "es"
DisableAutoSpawn
'''


class Voz:
    """What the speech server was given to say, in order, from its log."""

    def __init__(self, ruta):
        self.ruta = ruta
        open(ruta, "w").close()

    def todo(self):
        with open(self.ruta) as registro:
            lineas = [linea.rstrip("\n").split("\t", 1) for linea in registro]
        return [(float(t), texto) for t, texto in lineas if texto]

    def marca(self):
        """Where the log stands now: what is said after this is new."""
        return len(self.todo())

    def desde(self, marca):
        return [texto for _, texto in self.todo()[marca:]]

    def esperar(self, patron, marca, que, espera=ESPERA_VOZ, vivo=None):
        """What was said after marca up to the utterance with which it all,
        joined by spaces, matches patron; fails with the transcript when
        nothing matches in time."""
        limite = time.monotonic() + espera
        while True:
            dichos = self.desde(marca)
            for i in range(len(dichos)):
                if re.search(patron, " ".join(dichos[:i + 1])):
                    return dichos[:i + 1]
            if vivo is not None:
                vivo()
            if time.monotonic() > limite:
                raise Fallo("%s: nada dicho que case con %r; se dijo %s"
                            % (que, patron, dichos))
            time.sleep(0.05)

    def callada(self, silencio, espera=ESPERA_VOZ):
        """Waits until nothing new has been said for silencio seconds."""
        limite = time.monotonic() + espera
        while True:
            dichos = self.todo()
            ultimo = dichos[-1][0] if dichos else 0.0
            if time.monotonic() - ultimo >= silencio:
                return
            if time.monotonic() > limite:
                raise Fallo("el lector no calla; dice %s" % [t for _, t in dichos[-5:]])
            time.sleep(0.05)


def preparar_casa(escritorio, opciones):
    """A HOME of the session's own: ALSA's null device, the speech server's
    configuration and its logging output module, empty Orca settings."""
    casa = os.path.join(escritorio.temporal.name, "casa")
    config = os.path.join(casa, ".config")
    datos = os.path.join(casa, ".local", "share")
    servidor = os.path.join(config, "speech-dispatcher")
    os.makedirs(os.path.join(servidor, "modules"))
    os.makedirs(datos)
    with open(os.path.join(casa, ".asoundrc"), "w") as asound:
        asound.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
    registro = os.path.join(casa, "dicho.log")
    decir = os.path.join(casa, "decir")
    with open(decir, "w") as programa:
        programa.write(DECIR % {"registro": registro, "espeak": opciones.espeak_ng})
    os.chmod(decir, 0o755)
    with open(os.path.join(servidor, "modules", "registro.conf"), "w") as modulo:
        modulo.write(MODULO % {"decir": decir, "espeak": opciones.espeak_ng})
    with open(os.path.join(servidor, "speechd.conf"), "w") as conf:
        conf.write(SERVIDOR)
    enchufe = os.path.join(casa, "speechd.sock")
    entorno = {
        "HOME": casa,
        "XDG_CONFIG_HOME": config,
        "XDG_DATA_HOME": datos,
        "XDG_CACHE_HOME": os.path.join(casa, ".cache"),
        "SPEECHD_ADDRESS": "unix_socket:" + enchufe,
        "LANG": "C.UTF-8",
        "LC_ALL": "C.UTF-8",
        "NO_AT_BRIDGE": "0",
    }
    return casa, servidor, enchufe, Voz(registro), entorno


class Sesion:
    """A desktop with a window manager, an accessibility bus, a speech server
    and Orca, and the program on it."""

    def __init__(self, escritorio, opciones):
        self.escritorio = escritorio
        self.opciones = opciones
        self.casa, servidor, enchufe, self.voz, self.extra = preparar_casa(escritorio, opciones)
        escritorio.entorno.update(self.extra)
        escritorio.iniciar_gestor(opciones.openbox, opciones.xprop, opciones.xdotool)
        escritorio.iniciar_accesibilidad()
        self.servidor = escritorio.iniciar(
            [opciones.speech_dispatcher, "--run-single", "--timeout", "0", "--config-dir",
             servidor, "--communication-method", "unix_socket", "--socket-path", enchufe,
             "--log-dir", os.path.join(self.casa, "speechd"), "--pid-file",
             os.path.join(self.casa, "speechd.pid")],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        esperar(lambda: self.servidor.poll() is None and os.path.exists(enchufe),
                "speech-dispatcher no se puso en marcha", sondeo=SONDEO_LECTOR)
        self.orca = None
        self.programa = None

    def iniciar_orca(self):
        """Starts Orca and waits until it has said that it is on."""
        marca = self.voz.marca()
        # Orca looks for other instances of itself with pgrep among all of
        # this user's processes, on every display: it would refuse to start
        # beside another desktop's, and with --replace kill it. Here pgrep
        # finds none, so that sessions run side by side.
        solo = os.path.join(self.casa, "solo")
        os.mkdir(solo)
        with open(os.path.join(solo, "pgrep"), "w") as pgrep:
            pgrep.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(solo, "pgrep"), 0o755)
        camino = solo + os.pathsep + self.escritorio.entorno.get("PATH", os.defpath)
        # Without a debug file: writing one slows Orca down badly.
        self.orca = self.escritorio.iniciar([self.opciones.orca], {"PATH": camino, **EN_ESPANOL},
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.voz.esperar(r"(?i)lector de pantalla", marca, "Orca no dijo que arrancaba",
                         espera=ESPERA_LECTOR, vivo=self.orca_vivo)

    def orca_vivo(self):
        if self.orca is not None and self.orca.poll() is not None:
            raise Fallo("Orca terminó con estado %d" % self.orca.returncode)
        if self.programa is not None:
            self.programa.seguir_vivo()

    def iniciar_programa(self, extra=None):
        self.programa = Programa(self.escritorio, self.opciones.programa,
                                 self.opciones.ventanas_x, self.opciones.xdotool,
                                 extra={**EN_ESPANOL, **(extra or {})})
        return self.programa

    def teclas(self, *teclas):
        self.programa.teclas(*teclas)

    def decir(self, teclas, patron, que, espera=ESPERA_VOZ):
        """Presses the keys and waits for the reader to say something that
        matches patron; gives everything said since the keys, up to and
        including it."""
        marca = self.voz.marca()
        if teclas:
            self.teclas(*teclas)
        return self.voz.esperar(patron, marca, que, espera=espera, vivo=self.orca_vivo)

    def escuchar_bus(self):
        """Starts a listener of the text changes on the accessibility bus;
        gives the file it writes them to, once it listens."""
        escucha = os.path.join(self.casa, "escucha")
        with open(escucha, "w") as programa:
            programa.write(ESCUCHA)
        os.chmod(escucha, 0o755)
        registro = os.path.join(self.casa, "cambios.log")
        open(registro, "w").close()
        proceso = self.escritorio.iniciar([escucha, registro], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
        esperar(lambda: proceso.poll() is None and "listo" in open(registro).read(),
                "no se pudo escuchar el bus de accesibilidad", espera=ESPERA_LECTOR,
                sondeo=SONDEO_LECTOR)
        return registro

    def transcripcion(self):
        dichos = self.voz.todo()
        inicio = dichos[0][0] if dichos else 0.0
        return "\n".join("%7.2f  %s" % (t - inicio, texto) for t, texto in dichos)

    def mostrar_transcripcion(self, ruta=None):
        """Prints what was said, and writes it to ruta when given."""
        transcripcion = self.transcripcion()
        print("lo que se dijo:\n" + transcripcion)
        if ruta:
            with open(ruta, "w") as archivo:
                archivo.write(transcripcion + "\n")


def sin_charla(dichos, que):
    """Entering or leaving a read-out says neither that its text is selected
    nor that it is no longer."""
    for texto in dichos:
        if re.search(r"(?i)seleccionado", texto):
            raise Fallo("%s: se dijo %r (todo: %s)" % (que, texto, dichos))


def numero(valor):
    """A read-out's text as a pattern: every digit, nothing cut off after it."""
    return re.escape(valor) + r"(?![\d,])"


# The simulation window's read-outs in their tab order after the scroll bar,
# with what a run at e = 0.50 leaves in them, and their units.
LECTURAS_050 = [
    ("Tiempo Total", "6,05", "segundos"),
    ("Altura Máxima", "0,00", "metros"),
    ("Rapidez de Llegada", "0,31", "metros por segundo"),
    ("Tiempo Teórico", "6,06", "segundos"),
    ("Rapidez de Rebote", "0,15", "metros por segundo"),
]


def llevar_barra(s, pasos):
    """Page Down on the scroll bar, one key at a time, each once the reader
    has said the new value; gives what it said last, the value in it."""
    for _ in range(pasos - 1):
        s.decir(["Page_Down"], r"(?i)avance de página|\d", "avance de página en la barra")
    return s.decir(["Page_Down"], r"\d", "avance de página en la barra")


# Role names ("botón de pulsación") are the accessibility library's, and
# Spanish only where the Spanish locale is generated; nothing here needs them.
#
# The coefficient 0.5 as the bar tells it. With Qt 6.8 and later the bar
# gives its value's text as the box beside it shows it, which the reader says;
# before, the reader writes the number itself (Orca 43 with a full stop and as
# many decimals as the bar's step has).
def coeficiente_050(s):
    return r"0,5\.?" if s.opciones.qt >= (6, 8) else r"0[.,]50?\.?"


def rotulos_en_el_bus(s):
    """Each read-out and the scroll bar, on the accessibility bus, is labelled
    by one label: its caption."""
    resultado = s.escritorio.ejecutar(["/usr/bin/python3", "-c", ROTULOS], timeout=ESPERA_VOZ)
    if resultado.returncode != 0:
        raise Fallo("no se pudieron leer las relaciones: " + resultado.stderr.strip()[-500:])
    vistos = [linea.split("\t") for linea in resultado.stdout.splitlines()]
    nombres = ["Coeficiente de Restitución"] * 2 + [e for e, _, _ in LECTURAS_050]
    if sorted(v[0] for v in vistos) != sorted(nombres):
        raise Fallo("en el bus hay estos controles: %s" % vistos)
    for campos in vistos:
        if len(campos) != 3 or campos[1] != campos[0] or campos[2] != "label":
            raise Fallo("%s no lo rotula su etiqueta: %s" % (campos[0], campos))


def al_form1(s):
    """From the intro window to the simulation window by keyboard: Tab onto
    Continuar, Space."""
    s.decir(["Tab"], r"Continuar", "Tab en la presentación")
    s.decir(["space"], r"Regresar", "Continuar con la barra espaciadora")


def lecturas_tras_una_corrida(s):
    """The whole simulation window by keyboard after a run at e = 0.50: the
    coefficient from the scroll bar, as it moves and on Where Am I; the end of
    the run announced; every read-out's label, then its whole value, then its
    unit; Enter on Regresar."""
    s.iniciar_orca()
    s.iniciar_programa()
    s.decir([], r"Salir", "la ventana de presentación al empezar", espera=ESPERA_LECTOR)
    al_form1(s)
    s.decir(["Tab"], r"Iniciar Movimiento", "Tab a Iniciar Movimiento")
    dichos = s.decir(["Tab"], r"Coeficiente de Restitución .* 0\.?$", "Tab al coeficiente")
    sin_charla(dichos, "Tab al coeficiente")
    dichos = s.decir(["Tab"], r"de 0 a 1,1", "Tab a la barra")
    sin_charla(dichos, "al dejar el coeficiente")
    # At 0 the coefficient reads 0 however a reader writes it: Orca 43 as
    # "0.00", with the bar's step's decimals, Orca 48 as "0".
    if not re.search(r"Coeficiente de Restitución .*(?<![\d,.])0(?:[.,]00)?(?![\d,])",
                     " ".join(dichos)):
        raise Fallo("Tab a la barra dijo %s" % dichos)
    # 25 large steps of 2: 50, that is e = 0.5.
    dichos = llevar_barra(s, 25)
    if not re.fullmatch(coeficiente_050(s), dichos[-1]):
        raise Fallo("la barra en 50 dijo %s" % dichos)
    s.voz.callada(1.0)
    dichos = s.decir(["KP_Enter"], r"de 0 a 1,1", "¿Dónde estoy? en la barra")
    if not re.search(r"Coeficiente de Restitución .*(?<![\d,.])" + coeficiente_050(s),
                     " ".join(dichos)):
        raise Fallo("¿Dónde estoy? en la barra dijo %s" % dichos)
    # Nothing the bar said was its raw position.
    for texto in s.voz.desde(0):
        if re.search(r"(?<![\d,.])(?:[1-9]\d*[02468]|[2468])(?![\d,.]|\s*porciento)", texto):
            raise Fallo("se dijo la posición de la barra: %r" % texto)

    s.decir(["shift+Tab", "shift+Tab"], r"Iniciar Movimiento", "vuelta a Iniciar Movimiento")
    s.voz.callada(1.0)
    marca = s.voz.marca()
    s.decir(["Return"], r"Movimiento terminado.*tiempo total 6,05 segundos",
            "el fin de la corrida")
    fin = [t for t in s.voz.desde(marca) if re.search("Movimiento terminado", t)]
    s.voz.callada(1.5)
    if len([t for t in s.voz.desde(marca) if re.search("Movimiento terminado", t)]) != 1:
        raise Fallo("el fin de la corrida se dijo más de una vez: %s" % s.voz.desde(marca))
    print("fin anunciado: %s" % fin)
    rotulos_en_el_bus(s)

    # Iniciar Movimiento has the focus again: Tab to the read-outs.
    s.decir(["Tab"], r"Coeficiente de Restitución.* 0,5\.?$", "Tab al coeficiente")
    s.decir(["Tab"], r"de 0 a 1,1", "Tab a la barra")
    for etiqueta, valor, unidad in LECTURAS_050:
        s.voz.callada(0.5)
        dichos = s.decir(["Tab"], unidad, "Tab a %s" % etiqueta)
        sin_charla(dichos, "Tab a %s" % etiqueta)
        todo = " ".join(dichos)
        patron = re.escape(etiqueta) + r".*" + numero(valor) + r".*" + unidad
        if not re.search(patron, todo) or re.search(numero(valor) + r".*" + re.escape(etiqueta),
                                                    todo):
            raise Fallo("Tab a %s dijo %s; se esperaba la etiqueta, luego %s, luego %s"
                        % (etiqueta, dichos, valor, unidad))
    # Leaving the last read-out for Detener Movimiento, disabled, then Regresar.
    dichos = s.decir(["Tab"], r"Regresar", "Tab a Regresar")
    sin_charla(dichos, "al dejar Rapidez de Rebote")
    # The intro window is heard as it comes back: Orca 43 says what it is,
    # Orca 48 says only its focused button, which no other window has.
    s.decir(["Return"], r"Presentación|Continuar|Salir", "Intro en Regresar")


def cambios_de(registro, nombre, desde, hasta):
    """The times of the text changes of the object named nombre between two
    moments, from the listener's file."""
    with open(registro) as cambios:
        lineas = [linea.rstrip("\n").split("\t", 1) for linea in cambios if "\t" in linea]
    return [float(t) for t, quien in lineas if quien == nombre and desde <= float(t) <= hasta]


def corrida_con_foco_en_lectura(s):
    """A run at e = 0.80 with the focus on a read-out: first on Rapidez de
    Rebote, which changes at every bounce, then on Tiempo Total, which
    changes at every step. Few text changes a second reach the bus, the
    reader says few values during the run, then the end, and nothing is left
    queued after it."""
    registro = s.escuchar_bus()
    s.iniciar_orca()
    s.iniciar_programa()
    s.decir([], r"Salir", "la ventana de presentación al empezar", espera=ESPERA_LECTOR)
    al_form1(s)
    s.decir(["Tab"], r"Iniciar Movimiento", "Tab a Iniciar Movimiento")
    s.decir(["Tab", "Tab"], r"de 0 a 1,1", "Tab a la barra")
    llevar_barra(s, 40)
    s.decir(["shift+Tab", "shift+Tab"], r"Iniciar Movimiento", "vuelta a Iniciar Movimiento")
    s.voz.callada(1.0)
    s.decir(["Return"], r"Detener Movimiento", "Intro en Iniciar Movimiento")
    marca = s.voz.marca()
    s.decir(["shift+Tab"], r"Rapidez de Rebote.*metros por segundo", "Mayús+Tab a Rapidez de Rebote")
    for etiqueta in ("Tiempo Teórico", "Rapidez de Llegada", "Altura Máxima", "Tiempo Total"):
        s.decir(["shift+Tab"], re.escape(etiqueta), "Mayús+Tab a %s" % etiqueta)
    con_foco = time.monotonic()
    # 18.19 s of run at e = 0.80, and a loaded machine.
    s.decir([], r"Movimiento terminado", "el fin de la corrida", espera=120)
    fin = time.monotonic()
    s.voz.callada(3.0)
    dichos = s.voz.todo()[marca:]
    durante = [texto for _, texto in dichos]
    tarde = [texto for t, texto in dichos if t > fin + 1.0]
    valores = [texto for texto in durante if re.fullmatch(r"[\d,.]+\.?", texto)]
    print("con el foco en las lecturas se dijo: %s" % durante)
    if len(valores) > 8 or tarde:
        raise Fallo("%d valores dichos durante la corrida, %d cosas tras el fin: %s"
                    % (len(valores), len(tarde), durante))
    cambios = cambios_de(registro, "Tiempo Total", con_foco, fin)
    ritmo = len(cambios) / max(fin - con_foco, 1.0)
    print("cambios de Tiempo Total en el bus con el foco en él: %d en %.1f s, %.1f por segundo"
          % (len(cambios), fin - con_foco, ritmo))
    # Five told changes a second at most, each a deletion and an insertion.
    if ritmo > 12:
        raise Fallo("%.1f cambios de texto por segundo de Tiempo Total en el bus" % ritmo)


def estado_de_accesibilidad(s, propiedad):
    """A property of org.a11y.Status (IsEnabled, ScreenReaderEnabled), as the
    desktop's accessibility bus launcher gives it to every program that asks."""
    resultado = s.escritorio.ejecutar(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status",
         "string:" + propiedad])
    if resultado.returncode != 0:
        raise Fallo("no se pudo leer %s: %s" % (propiedad, resultado.stderr.strip()))
    return "boolean true" in resultado.stdout


def iniciado_tras_el_programa(s):
    """A screen reader started after the program: the program starts with
    accessibility off on the desktop (no reader, org.a11y.Status saying
    neither enabled nor a screen reader), then Orca starts, and reads the
    focused button of the intro window and a Tab, with no restart."""
    s.escritorio.entorno.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    for propiedad in ("IsEnabled", "ScreenReaderEnabled"):
        if estado_de_accesibilidad(s, propiedad):
            raise Fallo("%s ya es verdadero antes del programa" % propiedad)
    programa = s.iniciar_programa()
    # Under the window manager the program's window is a child of its frame.
    esperar(lambda: programa.seguir_vivo() or programa.xdotool(
        "search", "--onlyvisible", "--name", "^Quorvis$", comprobar=False).strip(),
        "la ventana de presentación no apareció", sondeo=SONDEO_LECTOR)
    s.iniciar_orca()
    # Orca, starting, presents the active window's focused control by itself.
    s.decir([], r"Salir", "el botón con el foco al arrancar Orca", espera=ESPERA_LECTOR)
    s.decir(["Tab"], r"Continuar", "Tab en la presentación")


CASOS = {
    "lecturas_tras_una_corrida": lecturas_tras_una_corrida,
    "corrida_con_foco_en_lectura": corrida_con_foco_en_lectura,
    "iniciado_tras_el_programa": iniciado_tras_el_programa,
}


def main():
    argumentos = argumentos_de_caso()
    argumentos.add_argument("--orca", required=True)
    argumentos.add_argument("--speech-dispatcher", required=True)
    argumentos.add_argument("--espeak-ng", required=True)
    argumentos.add_argument("--openbox", required=True)
    argumentos.add_argument("--xprop", required=True)
    argumentos.add_argument("--transcripcion")
    argumentos.add_argument("--qt", default="6.4", help="the version of Qt the program uses",
                            type=lambda v: tuple(int(n) for n in v.split(".")[:2]))
    argumentos.add_argument("caso", choices=sorted(CASOS))
    opciones = argumentos.parse_args()

    salir_limpio_con_sigterm()
    with Escritorio(opciones.xvfb, opciones.dbus_daemon) as escritorio:
        sesion = None
        inicio = time.monotonic()
        try:
            sesion = Sesion(escritorio, opciones)
            CASOS[opciones.caso](sesion)
            estado = 0
        except (Fallo, subprocess.TimeoutExpired) as error:
            print("FALLO %s: %s" % (opciones.caso, error), file=sys.stderr)
            if sesion is not None and sesion.programa is not None:
                salida = sesion.programa.salida_de_errores()
                if salida:
                    print("salida de errores del programa:\n" + salida, file=sys.stderr)
            estado = 1
        if sesion is not None:
            sesion.mostrar_transcripcion(opciones.transcripcion)
        if estado == 0:
            print("%s: correcto en %.1f s" % (opciones.caso, time.monotonic() - inicio))
        return estado


if __name__ == "__main__":
    sys.exit(main())
