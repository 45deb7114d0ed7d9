# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for driving the real quorvis executable as a person
would: an Xvfb display and a D-Bus session bus of its own, the program started
on them, its windows found and its controls clicked through the X server.
The program tests and the benchmark both drive the program through this;
the Wine driver takes the controls' points from here.
Where a case needs a screen that changes size while the program runs, the
display is an Xephyr nested in the Xvfb: Xvfb's screen has a fixed size,
Xephyr's can be resized through RandR (xrandr -s).

Run as a program, it runs one command on such a desktop and gives its status:

    escritorio.py [--xvfb XVFB] [--dbus-daemon DBUS_DAEMON] [--accesibilidad]
                  -- ORDEN [ARGUMENTOS...]

--accesibilidad starts the accessibility bus first, as a desktop session
does for screen readers.
"""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

TITULO = "Quorvis"

LANZADOR_ACCESIBILIDAD = "/usr/libexec/at-spi-bus-launcher"

ESPERA = 15.0  # s; only a bound for things that should take milliseconds
SONDEO = 0.002  # s between two looks at the screen
# The interval within which the program takes a second click for the second
# half of a double click: Qt's default on X11, 400 ms, and some margin.
TRAS_DOBLE_CLIC = 0.6

# The layout in twips, 15 to a pixel at scale factor 1: the client area of
# both windows, the centres of the controls, the floor mark's middle (it is
# 5 pixels wide) and the ball's left and size.
CLIENTE = (773, 537)  # pixels: 11595 x 8055 twips
SALIR_DISENO = (1200 + 3495 / 2, 6480 + 975 / 2)  # Form2 Command1
CONTINUAR_DISENO = (6840 + 3495 / 2, 6480 + 975 / 2)  # Form2 Command2
INICIAR_DISENO = (600 + 2055 / 2, 6000 + 735 / 2)  # Form1 Command1
REGRESAR_DISENO = (1560 + 3255 / 2, 7080 + 735 / 2)  # Form1 Command2
BARRA_DISENO = (840 + 1935 / 2, 1440 + 375 / 2)  # Form1 HScroll1
SUELO_DISENO = (8400, 7375)  # Form1 Line1
PELOTA_DISENO = (8160, 480)


def en_pixeles(twips, ancho=CLIENTE[0]):
    """A point of the layout, in twips, as a point of a client area drawn
    ancho pixels wide (the width tells the scale it is drawn at)."""
    razon = ancho / CLIENTE[0]
    return round(twips[0] / 15 * razon), round(twips[1] / 15 * razon)


def _pixel(twips):
    """The client pixel, at scale factor 1, that holds a point of the layout."""
    return int(twips[0] // 15), int(twips[1] // 15)


# Points of the controls in client pixels at scale factor 1; without a window
# manager the client area is the whole X window.
SALIR = _pixel(SALIR_DISENO)
CONTINUAR = _pixel(CONTINUAR_DISENO)
REGRESAR = _pixel(REGRESAR_DISENO)
INICIAR = _pixel(INICIAR_DISENO)
BARRA = _pixel(BARRA_DISENO)  # on the scroll bar's track
FLECHA_DERECHA = (56 + 129 - 6, 96 + 25 // 2)  # Form1 HScroll1's right arrow: one small step
TEXT2 = (264, 136, 121, 25)  # Form1 Text2: left, top, width, height

# What would change how the program looks or where its windows go.
VARIABLES_DE_PANTALLA = ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR",
                         "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                         "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")


class Fallo(Exception):
    """What a case, or the desktop under it, found not as expected: a
    Spanish line that names it."""


def esperar(condicion, que, espera=ESPERA, sondeo=SONDEO):
    """Waits until condicion() holds, looking every sondeo seconds; fails
    with que once espera seconds have passed without it. A condicion may
    itself raise Fallo, for a process it depends on that has ended."""
    limite = time.monotonic() + espera
    while not condicion():
        if time.monotonic() > limite:
            raise Fallo(que)
        time.sleep(sondeo)


def _leer_linea(descriptor, quien):
    """The first line written to a pipe, for servers that say where they are."""
    linea = b""
    with os.fdopen(descriptor, "rb") as tubo:
        while not linea.endswith(b"\n"):
            trozo = tubo.read(1)
            if not trozo:
                raise Fallo("%s terminó sin decir dónde escucha" % quien)
            linea += trozo
    return linea.decode().strip()


def _servidor(orden, opcion_fd, quien, entorno=None):
    """Starts a server that writes its address to the descriptor given by
    opcion_fd; gives the process and that address."""
    lectura, escritura = os.pipe()
    proceso = subprocess.Popen([*orden, opcion_fd % escritura], pass_fds=(escritura,),
                               env=entorno, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    os.close(escritura)
    try:
        return proceso, _leer_linea(lectura, quien)
    except BaseException:
        proceso.kill()
        proceso.wait()
        raise


def iniciar_xvfb(xvfb, pantalla):
    """Starts an Xvfb on a free display with one screen of the given size
    (WIDTHxHEIGHTxDEPTH); gives the process and the display's name."""
    proceso, numero = _servidor([xvfb, "-screen", "0", pantalla, "-nolisten", "tcp", "-noreset",
                                 "-displayfd"], "%d", "Xvfb")
    return proceso, ":" + numero


class Escritorio:
    """One Xvfb server and one session bus, and the processes started on them.
    Everything started here ends in cerrar(), the servers last.

    Given xephyr, the program's display is an Xephyr (self.xephyr) whose
    screen is pantalla and may be resized, shown on the Xvfb (self.xvfb)
    whose screen is exterior; otherwise self.xephyr is None."""

    def __init__(self, xvfb="Xvfb", dbus_daemon="dbus-daemon", pantalla="1280x1024x24",
                 xephyr=None, exterior="1600x1200x24"):
        self.temporal = tempfile.TemporaryDirectory(prefix="quorvis-escritorio-")
        self.procesos = []
        self.servidores = []
        self.xephyr = None
        try:
            self.xvfb, self.pantalla = iniciar_xvfb(xvfb, exterior if xephyr else pantalla)
            self.servidores.append(self.xvfb)
            if xephyr:
                anfitrion = {k: v for k, v in os.environ.items()
                             if k not in VARIABLES_DE_PANTALLA}
                anfitrion["DISPLAY"] = self.pantalla
                self.xephyr, numero = _servidor(
                    [xephyr, "-screen", pantalla, "-resizeable", "-nolisten", "tcp",
                     "-noreset", "-displayfd"],
                    "%d", "Xephyr", anfitrion)
                self.servidores.append(self.xephyr)
                self.pantalla = ":" + numero
            bus, direccion = _servidor([dbus_daemon, "--session", "--nofork", "--nosyslog"],
                                       "--print-address=%d", "dbus-daemon")
            self.servidores.append(bus)
            self.bus = bus
            runtime = os.path.join(self.temporal.name, "runtime")
            os.mkdir(runtime, 0o700)
            self.entorno = {k: v for k, v in os.environ.items()
                            if k not in VARIABLES_DE_PANTALLA}
            self.entorno.update({
                "DISPLAY": self.pantalla,
                "DBUS_SESSION_BUS_ADDRESS": direccion,
                "QT_QPA_PLATFORM": "xcb",
                "XDG_RUNTIME_DIR": runtime,
                "LC_ALL": "C",
            })
        except BaseException:
            self.cerrar()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.cerrar()

    def iniciar(self, orden, extra=None, **opciones):
        """Starts a process on this desktop; extra adds to its environment."""
        entorno = dict(self.entorno)
        entorno.update(extra or {})
        proceso = subprocess.Popen(orden, env=entorno, **opciones)
        self.procesos.append(proceso)
        return proceso

    def iniciar_accesibilidad(self):
        """Starts the accessibility bus on the session bus, as a desktop
        session does; programs started with accessibility on then use it."""
        lanzador = self.iniciar([LANZADOR_ACCESIBILIDAD, "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        limite = time.monotonic() + ESPERA
        while not self._registrado("org.a11y.Bus"):
            if lanzador.poll() is not None or time.monotonic() > limite:
                raise Fallo("el bus de accesibilidad no arrancó")
            time.sleep(0.02)
        return lanzador

    def iniciar_gestor(self, openbox, xprop, xdotool):
        """Starts openbox on this desktop and waits until it handles events.
        It names itself on the root window while it is still starting, and
        the events it reads from the server meanwhile wait until another one
        reaches it: a window mapped in that moment may stay unmanaged, and so
        unshown, for good. So it is asked for one virtual desktop more, then
        for as many as before, and each count is awaited on the root window:
        only its running event loop answers, and the request wakes that loop.
        (A count, not a switch of desktop: the settings may give just one.)"""
        gestor = self.iniciar([openbox, "--sm-disable"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        que = "openbox no se puso en marcha"

        def escritorios():
            if gestor.poll() is not None:
                raise Fallo("%s: terminó con estado %d" % (que, gestor.returncode))
            salida = self.ejecutar([xprop, "-root", "-notype", "_NET_NUMBER_OF_DESKTOPS"]).stdout
            valor = salida.split("=")[-1].strip()
            return int(valor) if valor.isdigit() else None

        def cuenta(numero):
            """Whether the root window counts numero desktops; asks for
            them when it does not."""
            if escritorios() == numero:
                return True
            self.ejecutar([xdotool, "set_num_desktops", str(numero)])
            return False

        esperar(lambda: escritorios() is not None, que)
        antes = escritorios()
        for numero in (antes + 1, antes):
            esperar(lambda: cuenta(numero), que)
        return gestor

    def _registrado(self, nombre):
        resultado = self.ejecutar(["dbus-send", "--session", "--print-reply",
                                   "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus.NameHasOwner", "string:" + nombre])
        return resultado.returncode == 0 and "boolean true" in resultado.stdout

    def ejecutar(self, orden, **opciones):
        return subprocess.run(orden, env=self.entorno, capture_output=True, text=True,
                              timeout=opciones.pop("timeout", ESPERA), **opciones)

    def cerrar(self):
        for proceso in [*reversed(self.procesos), *reversed(self.servidores)]:
            if proceso.poll() is None:
                proceso.terminate()
                try:
                    proceso.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    proceso.kill()
                    proceso.wait()
        self.procesos, self.servidores = [], []
        self.temporal.cleanup()


class Programa:
    """One run of the program on a desktop, with its windows and controls."""

    espera = ESPERA  # s; the bound of each wait for the program

    def __init__(self, escritorio, programa, ventanas_x, xdotool="xdotool", extra=None,
                 argumentos=(), titulo=TITULO):
        self.escritorio = escritorio
        self.programa = programa
        self.ventanas_x = ventanas_x
        self.orden_xdotool = xdotool
        self.titulo = titulo
        self.errores = tempfile.TemporaryFile()
        self.proceso = escritorio.iniciar([programa, *argumentos], extra,
                                          stdout=subprocess.DEVNULL, stderr=self.errores)
        self.pid = self.proceso.pid

    def xdotool(self, *argumentos, comprobar=True):
        """xdotool's output; fails when xdotool does, unless comprobar is false."""
        resultado = self.escritorio.ejecutar([self.orden_xdotool, *argumentos])
        if comprobar and resultado.returncode != 0:
            raise Fallo("xdotool %s falló: %s" % (" ".join(argumentos),
                                                 resultado.stderr.strip()))
        return resultado.stdout

    def visibles(self):
        """The ids of the program's windows that are mapped, in one look."""
        resultado = self.escritorio.ejecutar([self.ventanas_x, "visibles", self.titulo])
        if resultado.returncode != 0:
            raise Fallo("no se pudo ver la pantalla: " + resultado.stderr.strip())
        return [int(linea) for linea in resultado.stdout.split()]

    def esperar_ventana(self, distinta_de=None):
        """Waits until exactly one window of the program is mapped and it is
        not distinta_de; returns its id."""
        limite = time.monotonic() + self.espera
        while True:
            self.seguir_vivo()
            ventanas = self.visibles()
            if len(ventanas) == 1 and ventanas[0] != distinta_de:
                return ventanas[0]
            if len(ventanas) > 1:
                raise Fallo("%d ventanas del programa visibles a la vez" % len(ventanas))
            if time.monotonic() > limite:
                raise Fallo("ninguna %s apareció; visibles: %s"
                            % ("ventana del programa" if distinta_de is None else "otra ventana",
                               ventanas))
            time.sleep(SONDEO)

    def primera_ventana(self):
        ventana = self.esperar_ventana()
        pid = int(self.xdotool("getwindowpid", str(ventana)))
        if pid != self.pid:
            raise Fallo("la ventana %d es del proceso %d, no del programa" % (ventana, pid))
        return ventana

    def clic(self, ventana, punto):
        self.xdotool("mousemove", "--window", str(ventana), str(punto[0]), str(punto[1]),
                     "click", "--delay", "0", "1")

    def teclas(self, *teclas):
        self.xdotool("key", "--delay", "20", *teclas)

    def cerrar_ventana(self, ventana):
        resultado = self.escritorio.ejecutar([self.ventanas_x, "cerrar", str(ventana)])
        if resultado.returncode != 0:
            raise Fallo("no se pudo pedir el cierre: " + resultado.stderr.strip())

    def seguir_vivo(self):
        estado = self.proceso.poll()
        if estado is not None:
            raise Fallo("el programa terminó antes de tiempo con estado %d" % estado)

    def esperar_fin(self):
        """The program's exit status; fails when it does not end by itself."""
        try:
            return self.proceso.wait(timeout=self.espera)
        except subprocess.TimeoutExpired:
            raise Fallo("el programa sigue en marcha; ventanas visibles: %s" % self.visibles())

    def salida_de_errores(self):
        self.errores.seek(0)
        return self.errores.read().decode(errors="replace")

    def terminar(self):
        if self.proceso.poll() is None:
            self.proceso.terminate()
            self.proceso.wait(timeout=self.espera)


def argumentos_de_caso():
    """The options that every program driver takes: the program, its window
    probe and the desktop's tools; the driver adds its own and the case."""
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--programa", required=True)
    argumentos.add_argument("--ventanas-x", required=True)
    argumentos.add_argument("--xvfb", default="Xvfb")
    argumentos.add_argument("--xdotool", default="xdotool")
    argumentos.add_argument("--dbus-daemon", default="dbus-daemon")
    return argumentos


def probar(nombre, caso, programa):
    """Runs one case on a running program; gives the test runner's status,
    with the program's standard error when the case fails."""
    inicio = time.monotonic()
    try:
        caso(programa)
    except (Fallo, subprocess.TimeoutExpired) as error:
        print("FALLO %s: %s" % (nombre, error), file=sys.stderr)
        salida = programa.salida_de_errores()
        if salida:
            print("salida de errores del programa:\n" + salida, file=sys.stderr)
        return 1
    print("%s: correcto en %.1f s" % (nombre, time.monotonic() - inicio))
    return 0


def salir_limpio_con_sigterm():
    """A test runner that gives up on us sends SIGTERM: leave through the
    clean-up of the with blocks, so that no server or program is left behind."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--xvfb", default="Xvfb")
    argumentos.add_argument("--dbus-daemon", default="dbus-daemon")
    argumentos.add_argument("--accesibilidad", action="store_true")
    argumentos.add_argument("orden", nargs=argparse.REMAINDER)
    opciones = argumentos.parse_args()
    orden = opciones.orden[1:] if opciones.orden[:1] == ["--"] else opciones.orden
    if not orden:
        argumentos.error("falta la orden que ejecutar")
    salir_limpio_con_sigterm()
    with Escritorio(opciones.xvfb, opciones.dbus_daemon) as escritorio:
        if opciones.accesibilidad:
            escritorio.iniciar_accesibilidad()
        proceso = escritorio.iniciar(orden)
        return proceso.wait()


if __name__ == "__main__":
    sys.exit(main())
