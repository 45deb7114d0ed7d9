#!/usr/bin/env python3
"""Drives the real quorvis executable on its own Xvfb display, as a person
would: clicks through xdotool, window closes through the window system, and
checks how the process ends.

    programa.py --programa QUORVIS --ventanas-x VENTANAS_X [--xvfb XVFB]
                [--xdotool XDOTOOL] CASO

CASO is one of the cases in CASOS below. Exit status 0 when the case holds.
"""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

TITULO = "Quorvis"

# Centres of the buttons in client pixels; without a window manager the
# client area is the whole X window.
SALIR = (80 + 233 // 2, 432 + 65 // 2)
CONTINUAR = (456 + 233 // 2, 432 + 65 // 2)
REGRESAR = (104 + 217 // 2, 472 + 49 // 2)

ESPERA = 15.0  # s; only a bound for things that should take milliseconds
SONDEO = 0.002  # s between two looks at the screen


class Fallo(Exception):
    pass


class Sesion:
    """One Xvfb server and one run of the program on it."""

    def __init__(self, opciones, pantalla="1280x1024x24", argumentos=(), entorno=None):
        self.ventanas_x = opciones.ventanas_x
        self.tope_kib = opciones.tope_kib
        self.orden_xvfb = opciones.xvfb
        self.orden_xdotool = opciones.xdotool
        self.temporal = tempfile.TemporaryDirectory(prefix="quorvis-programa-")
        self.xvfb = None
        self.proceso = None
        self.errores_programa = None
        try:
            self._iniciar_xvfb(pantalla)
            self.entorno.update(entorno or {})
            self._iniciar_programa(opciones.programa, argumentos)
        except BaseException:
            self.cerrar()
            raise

    def _iniciar_xvfb(self, pantalla):
        lectura, escritura = os.pipe()
        self.xvfb = subprocess.Popen(
            [self.orden_xvfb, "-displayfd", str(escritura), "-screen", "0", pantalla,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(escritura,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(escritura)
        numero = b""
        with os.fdopen(lectura, "rb") as tubo:
            while not numero.endswith(b"\n"):
                trozo = tubo.read(1)
                if not trozo:
                    raise Fallo("Xvfb terminó sin dar un número de pantalla")
                numero += trozo
        self.pantalla = ":" + numero.decode().strip()
        self.entorno = dict(os.environ)
        for variable in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR",
                         "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR"):
            self.entorno.pop(variable, None)
        runtime = os.path.join(self.temporal.name, "runtime")
        os.mkdir(runtime, 0o700)
        self.entorno.update({
            "DISPLAY": self.pantalla,
            "QT_QPA_PLATFORM": "xcb",
            "XDG_RUNTIME_DIR": runtime,
            "LC_ALL": "C",
        })

    def _iniciar_programa(self, programa, argumentos):
        self.errores_programa = open(os.path.join(self.temporal.name, "stderr"), "w+b")
        self.proceso = subprocess.Popen([programa, *argumentos], env=self.entorno,
                                        stdout=subprocess.DEVNULL,
                                        stderr=self.errores_programa)

    def xdotool(self, *argumentos, comprobar=True):
        resultado = subprocess.run([self.orden_xdotool, *argumentos], env=self.entorno,
                                   capture_output=True, text=True, timeout=ESPERA)
        if comprobar and resultado.returncode != 0:
            raise Fallo("xdotool %s falló: %s" % (" ".join(argumentos),
                                                 resultado.stderr.strip()))
        return resultado

    def visibles(self):
        """The ids of the program's windows that are mapped, in one look."""
        resultado = subprocess.run([self.ventanas_x, "visibles", TITULO], env=self.entorno,
                                   capture_output=True, text=True, timeout=ESPERA)
        if resultado.returncode != 0:
            raise Fallo("no se pudo ver la pantalla: " + resultado.stderr.strip())
        return [int(linea) for linea in resultado.stdout.split()]

    def esperar_ventana(self, distinta_de=None):
        """Waits until exactly one window of the program is mapped and it is
        not distinta_de; returns its id."""
        limite = time.monotonic() + ESPERA
        while True:
            self.seguir_vivo()
            ventanas = self.visibles()
            if len(ventanas) == 1 and ventanas[0] != distinta_de:
                return ventanas[0]
            if len(ventanas) > 1:
                raise Fallo("%d ventanas del programa visibles a la vez" % len(ventanas))
            if time.monotonic() > limite:
                raise Fallo("ninguna otra ventana apareció; visibles: %s" % ventanas)
            time.sleep(SONDEO)

    def primera_ventana(self):
        ventana = self.esperar_ventana()
        pid = int(self.xdotool("getwindowpid", str(ventana)).stdout)
        if pid != self.proceso.pid:
            raise Fallo("la ventana %d es del proceso %d, no del programa" % (ventana, pid))
        return ventana

    def clic(self, ventana, punto):
        self.xdotool("mousemove", "--window", str(ventana), str(punto[0]), str(punto[1]),
                     "click", "--delay", "0", "1")

    def cerrar_ventana(self, ventana):
        resultado = subprocess.run([self.ventanas_x, "cerrar", str(ventana)], env=self.entorno,
                                   capture_output=True, text=True, timeout=ESPERA)
        if resultado.returncode != 0:
            raise Fallo("no se pudo pedir el cierre: " + resultado.stderr.strip())

    def seguir_vivo(self):
        estado = self.proceso.poll()
        if estado is not None:
            raise Fallo("el programa terminó antes de tiempo con estado %d" % estado)

    def esperar_fin(self):
        """The program's exit status; fails when it does not end by itself."""
        try:
            return self.proceso.wait(timeout=ESPERA)
        except subprocess.TimeoutExpired:
            raise Fallo("el programa sigue en marcha; ventanas visibles: %s" % self.visibles())

    def memoria_kib(self):
        with open("/proc/%d/status" % self.proceso.pid) as estado:
            for linea in estado:
                if linea.startswith("VmRSS:"):
                    return int(linea.split()[1])
        raise Fallo("sin VmRSS en /proc/%d/status" % self.proceso.pid)

    def salida_de_errores(self):
        self.errores_programa.seek(0)
        return self.errores_programa.read().decode(errors="replace")

    def cerrar(self):
        for proceso in (self.proceso, self.xvfb):
            if proceso is not None and proceso.poll() is None:
                proceso.kill()
                proceso.wait()
        if self.errores_programa is not None:
            self.errores_programa.close()
        self.temporal.cleanup()


def comprobar_estado(estado):
    if estado != 0:
        raise Fallo("el programa terminó con estado %d, se esperaba 0" % estado)


def salir_al_empezar(s):
    form2 = s.primera_ventana()
    s.clic(form2, SALIR)
    comprobar_estado(s.esperar_fin())


def continuar_regresar_salir(s):
    form2 = s.primera_ventana()
    s.clic(form2, CONTINUAR)
    form1 = s.esperar_ventana(distinta_de=form2)
    s.clic(form1, REGRESAR)
    if s.esperar_ventana(distinta_de=form1) != form2:
        raise Fallo("Regresar no volvió a mostrar la ventana de presentación")
    s.clic(form2, SALIR)
    comprobar_estado(s.esperar_fin())


def cerrar_form2(s):
    s.cerrar_ventana(s.primera_ventana())
    comprobar_estado(s.esperar_fin())


def cerrar_form1(s):
    form2 = s.primera_ventana()
    s.clic(form2, CONTINUAR)
    s.cerrar_ventana(s.esperar_ventana(distinta_de=form2))
    comprobar_estado(s.esperar_fin())


def mil_cambios(s):
    vueltas, medida_en, tope_kib = 1000, 50, s.tope_kib
    form2 = s.primera_ventana()
    form1 = None
    antes = None
    for vuelta in range(1, vueltas + 1):
        s.clic(form2, CONTINUAR)
        form1 = s.esperar_ventana(distinta_de=form2)
        s.clic(form1, REGRESAR)
        if s.esperar_ventana(distinta_de=form1) != form2:
            raise Fallo("vuelta %d: Regresar mostró otra ventana" % vuelta)
        if vuelta == medida_en:
            antes = s.memoria_kib()
    despues = s.memoria_kib()
    print("VmRSS tras %d vueltas: %d KiB; tras %d: %d KiB; crecimiento %d KiB (tope %d)"
          % (medida_en, antes, vueltas, despues, despues - antes, tope_kib))
    s.clic(form2, SALIR)
    comprobar_estado(s.esperar_fin())
    if tope_kib > 0 and despues - antes >= tope_kib:
        raise Fallo("la memoria creció %d KiB en %d vueltas" % (despues - antes,
                                                              vueltas - medida_en))


CASOS = {
    "salir": salir_al_empezar,
    "continuar_regresar_salir": continuar_regresar_salir,
    "cerrar_form2": cerrar_form2,
    "cerrar_form1": cerrar_form1,
    "mil_cambios": mil_cambios,
}


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--programa", required=True)
    argumentos.add_argument("--ventanas-x", required=True)
    argumentos.add_argument("--xvfb", default="Xvfb")
    argumentos.add_argument("--xdotool", default="xdotool")
    # 0: no bound, for builds whose allocator holds freed memory back on
    # purpose (AddressSanitizer's quarantine); the figures are still printed.
    argumentos.add_argument("--tope-kib", type=int, default=2048)
    argumentos.add_argument("caso", choices=sorted(CASOS))
    opciones = argumentos.parse_args()

    # A test runner that gives up on us sends SIGTERM: leave through the
    # clean-up below, so that no Xvfb or program is left behind.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    inicio = time.monotonic()
    sesion = Sesion(opciones)
    try:
        CASOS[opciones.caso](sesion)
    except (Fallo, subprocess.TimeoutExpired) as error:
        print("FALLO %s: %s" % (opciones.caso, error), file=sys.stderr)
        salida = sesion.salida_de_errores()
        if salida:
            print("salida de errores del programa:\n" + salida, file=sys.stderr)
        return 1
    finally:
        sesion.cerrar()
    print("%s: correcto en %.1f s" % (opciones.caso, time.monotonic() - inicio))
    return 0


if __name__ == "__main__":
    sys.exit(main())
