# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the drivers of quorvis.exe under Wine share, on the display and in
the Wine prefix that entorno_wine.sh set up: commands run with their output
read through files, the program as the Linux drivers' Programa drives it
(Sesion), a Wine prefix of a test's own, and the prefix's display setting
read and set through Wine's registry.

Without a window manager Wine's X window is the client area alone.
"""

import argparse
import contextlib
import os
import subprocess
import tempfile
import time

# The windows' title and the points of their controls in client pixels, as
# the Linux drivers have them.
from escritorio import CLIENTE, SALIR, TITULO, Fallo, Programa

ESPERA = 30.0  # s; a bound for what takes a second or two under Wine


def correr(orden, timeout=ESPERA, entorno=None):
    """Runs a command and gives its status and output. The output goes
    through files, not pipes: a Wine program may start one of Wine's own
    processes (the desktop's, explorer.exe, when it is the first program to
    need it), which inherits its output and holds it open long after the
    program ended."""
    with tempfile.TemporaryFile() as salida, tempfile.TemporaryFile() as errores:
        estado = subprocess.run(orden, stdin=subprocess.DEVNULL, stdout=salida, stderr=errores,
                                timeout=timeout, env=entorno).returncode
        salida.seek(0)
        errores.seek(0)
        return subprocess.CompletedProcess(orden, estado, salida.read(), errores.read())


def con_errores_de_wine():
    """The environment with Wine's error messages on: the run silences Wine,
    but a window probe that fails keeps them, as they say why when the probe
    itself could not. (Read at each call: a test may move to a prefix of its
    own.)"""
    return dict(os.environ, WINEDEBUG="-all,err+all")


def estado(codigo):
    """How a process ended, in words: a signal, or its exit status (Wine
    gives the low byte of the Windows exit code)."""
    if codigo < 0:
        return "señal %d" % -codigo
    return "estado %d" % codigo


class PantallaWine:
    """The display and the Wine prefix that entorno_wine.sh set up, offered
    to escritorio.Programa as the Linux drivers offer it their private
    desktop: programs start in the run's environment, and commands run with
    their output read through files (correr)."""

    def iniciar(self, orden, extra=None, **opciones):
        return subprocess.Popen(orden, env=dict(os.environ, **(extra or {})), **opciones)

    def ejecutar(self, orden, **opciones):
        resultado = correr(orden, timeout=opciones.pop("timeout", ESPERA))
        return subprocess.CompletedProcess(orden, resultado.returncode,
                                           resultado.stdout.decode(errors="replace"),
                                           resultado.stderr.decode(errors="replace"))


class Sesion(Programa):
    """quorvis.exe under Wine: the Linux drivers' Programa, with the windows
    counted as Windows shows them, their client area checked, and the
    display's scale applied to every point."""

    espera = ESPERA

    def __init__(self, opciones, escala=1):
        super().__init__(PantallaWine(), opciones.wine, opciones.ventanas_x, opciones.xdotool,
                         argumentos=(opciones.programa,))
        self.opciones = opciones
        self.escala = escala

    def orden(self, *argumentos, entorno=None):
        resultado = correr(argumentos, entorno=entorno)
        if resultado.returncode != 0:
            raise Fallo("%s falló (%s): %s" % (" ".join(argumentos), estado(resultado.returncode),
                                               resultado.stderr.decode(errors="replace")))
        return resultado.stdout

    def visibles(self):
        """The program's shown windows: mapped on the X server, visible to
        Windows (newer Wine leaves hidden windows mapped), and of this process
        (Wine gives each X window the process id)."""
        visibles = self.orden(self.opciones.wine, self.opciones.ventanas_windows, TITULO,
                              entorno=con_errores_de_wine()).split()
        return [v for v in super().visibles()
                if str(v).encode() in visibles and self.pid_de(v) == self.pid]

    def pid_de(self, ventana):
        salida = self.xdotool("getwindowpid", str(ventana), comprobar=False).strip()
        return int(salida) if salida.isdigit() else None

    def esperar_ventana(self, distinta_de=None):
        """Waits until exactly one window of the program is mapped, it is
        not distinta_de, and its client area is as it should be. Wine maps
        and unmaps X windows after the program has shown and hidden them, so
        for a moment two may be seen; and a window just mapped may not have
        its last size yet."""
        limite = time.monotonic() + self.espera
        while True:
            self.seguir_vivo()
            ventanas = self.visibles()
            falta = "ninguna otra ventana apareció; visibles: %s" % ventanas
            if len(ventanas) == 1 and ventanas[0] != distinta_de:
                falta = self.tamano_equivocado(ventanas[0])
                if falta is None:
                    return ventanas[0]
            if time.monotonic() > limite:
                raise Fallo(falta)
            time.sleep(0.02)

    def tamano_equivocado(self, ventana):
        """What is wrong with the window's client area, or None."""
        salida = self.xdotool("getwindowgeometry", str(ventana))
        tamano = salida.split("Geometry:")[1].split()[0]
        esperado = "%dx%d" % (CLIENTE[0] * self.escala, CLIENTE[1] * self.escala)
        if tamano != esperado:
            return "área de cliente %s, no %s" % (tamano, esperado)
        return None

    def clic(self, ventana, punto, veces=1):
        self.xdotool("mousemove", "--window", str(ventana), str(punto[0] * self.escala),
                     str(punto[1] * self.escala), "click", "--repeat", str(veces), "--delay",
                     "30", "1")

    def imagen(self, ventana):
        return self.orden("import", "-window", str(ventana), "rgb:-")

    def capturar(self, ventana, nombre):
        if self.opciones.capturas:
            time.sleep(1.0)  # a window just mapped may not be painted yet
            self.orden("import", "-window", str(ventana),
                       os.path.join(self.opciones.capturas, nombre))

    def cerrar(self):
        if self.proceso.poll() is None:
            self.proceso.kill()
            self.proceso.wait()

    def salir(self):
        """"Salir" on the intro window ends the program with status 0."""
        self.clic(self.esperar_ventana(), SALIR)
        comprobar_estado(self.esperar_fin())


def comprobar_estado(estado):
    if estado != 0:
        raise Fallo("el programa terminó con estado %d" % estado)


NADA = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def servidor():
    return os.environ.get("WINESERVER", "wineserver")


def arrancar_wine(opciones):
    """Starts the prefix's Wine server and Wine's services with their output
    going nowhere, as entorno_wine.sh does for the run's prefix: started by
    a `wine` whose output a test reads, they would hold it open."""
    subprocess.run([servidor(), "-p"], check=True, **NADA)
    subprocess.run([opciones.wine, "cmd", "/c", "exit"], **NADA)


def parar_wine():
    """Ends the prefix's Wine server and every program of that prefix, and
    waits until the server is gone."""
    subprocess.run([servidor(), "-k"], **NADA)
    subprocess.run([servidor(), "-w"], timeout=ESPERA, **NADA)


@contextlib.contextmanager
def prefijo_propio(opciones):
    """A Wine prefix of the test's own while the block lasts, for a test
    that changes its prefix: a copy of the one that entorno_wine.sh made
    before any test ran, with a Wine server of its own. Whatever the test
    does there, and however it ends, reaches no other test: afterwards the
    server and its programs are ended and the copy is removed."""
    compartido = os.environ["WINEPREFIX"]
    with tempfile.TemporaryDirectory(prefix="quorvis-prefijo-") as carpeta:
        prefijo = os.path.join(carpeta, "prefijo")
        subprocess.run(["cp", "-a", os.environ["QUORVIS_PREFIJO_BASE"], prefijo], check=True)
        os.environ["WINEPREFIX"] = prefijo
        try:
            arrancar_wine(opciones)
            yield prefijo
        finally:
            parar_wine()
            os.environ["WINEPREFIX"] = compartido


def consultar_registro(opciones, clave, existe=False):
    """The values of a registry key as `wine reg query` lists them, or None
    when the key does not exist (reg's status 1), unless existe says it
    must. A `wine reg` that fails otherwise (one that meets a server still
    starting, or a Wine that could not start) is tried again for a while and
    then said, with its output: a look that failed is never taken for an
    answer."""
    orden = [opciones.wine, "reg", "query", clave]
    limite = time.monotonic() + ESPERA
    while True:
        resultado = correr(orden, entorno=con_errores_de_wine())
        if resultado.returncode == 0:
            return resultado.stdout.decode(errors="replace")
        if resultado.returncode == 1 and not existe:
            return None
        if time.monotonic() > limite:
            raise Fallo("wine reg query %s falló (%s): %s" % (
                clave, estado(resultado.returncode),
                (resultado.stdout + resultado.stderr).decode(errors="replace").strip()))
        time.sleep(0.5)


CLAVE_ESCRITORIO = r"HKCU\Control Panel\Desktop"


def puntos_por_pulgada(opciones):
    """The prefix's display setting, in dots per inch; 96 when unset. The
    whole key is read (every prefix has it), so that a value that is not
    there is told from a query that failed."""
    for linea in consultar_registro(opciones, CLAVE_ESCRITORIO, existe=True).splitlines():
        campos = linea.split()
        if len(campos) == 3 and campos[0] == "LogPixels":
            return int(campos[2], 16)
    return 96


def fijar_puntos_por_pulgada(opciones, puntos):
    """Sets the display setting of the test's own prefix. Newer Wine reads
    it when its server starts, so the server and Wine's services start anew.
    A `wine reg` that meets a server still starting fails: it is tried
    again for a while, and the value is read back once the server is new."""
    orden = [opciones.wine, "reg", "add", CLAVE_ESCRITORIO, "/v", "LogPixels", "/t", "REG_DWORD",
             "/d", str(puntos), "/f"]
    limite = time.monotonic() + ESPERA
    while True:
        resultado = correr(orden)
        if resultado.returncode == 0:
            break
        if time.monotonic() > limite:
            raise Fallo("no se pudo fijar %d puntos por pulgada: %s" % (
                puntos, (resultado.stdout + resultado.stderr).decode(errors="replace").strip()))
        time.sleep(0.5)
    parar_wine()
    arrancar_wine(opciones)
    if puntos_por_pulgada(opciones) != puntos:
        raise Fallo("el prefijo no quedó a %d puntos por pulgada" % puntos)


def comprobar_prefijo(opciones, puntos):
    """Says so, before the test's own checks, when the prefix is not at the
    display setting that the test expects."""
    hallados = puntos_por_pulgada(opciones)
    if hallados != puntos:
        raise Fallo("el prefijo está a %d puntos por pulgada, no a %d como espera esta prueba"
                    % (hallados, puntos))


def argumentos_de_wine(programa=True):
    """The options that every driver of quorvis.exe takes: Wine, the program
    (unless programa is false, for a driver that finds it itself), the two
    window probes, and xdotool; the driver adds its own."""
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--wine", required=True)
    if programa:
        argumentos.add_argument("--programa", required=True)
    argumentos.add_argument("--ventanas-x", required=True)
    argumentos.add_argument("--ventanas-windows", required=True)
    argumentos.add_argument("--xdotool", default="xdotool")
    return argumentos
