#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Quorvis against bare Qt programs, side by side on private desktops
(escritorio.py): start-up, resident memory, CPU while idle and while
animating, with and without a listening screen reader, and the pacing of the
animation. Prints a table with every goal and whether it is met.

    comparar.py [--compilacion BUILD_DIR] [--rondas N] [--segundos S]
                [--arranques N] [--reposo S] [--sonda S]

BUILD_DIR is build/release unless given. The program is driven as a person
would drive it: "Continuar" on the intro window, the scroll bar set to 100
with End and ten times Left, then "Iniciar Movimiento". Screenshots of the
states reached go to BUILD_DIR/bench/capturas.
"""

import argparse
import math
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

AQUI = os.path.dirname(os.path.abspath(__file__))
# The private desktop that every driver shares lives in tests/escritorio.
sys.path.insert(0, os.path.join(AQUI, "..", "tests", "escritorio"))
from escritorio import (BARRA, CONTINUAR, INICIAR, TEXT2, Escritorio, Fallo,
                        Programa, salir_limpio_con_sigterm)

RAIZ = os.path.dirname(AQUI)
ESCUCHA = os.path.join(AQUI, "escucha_atspi.py")
PYTHON_CON_ATSPI = "/usr/bin/python3"  # Debian's, which has pyatspi
CALENTAR = 4.0  # s from the start of a run to its measurement: past the first bounce
ACCESIBILIDAD = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def campos_stat(pid):
    with open("/proc/%d/stat" % pid) as stat:
        return stat.read().rsplit(")", 1)[1].split()


def segundos_cpu(pids):
    """CPU time of the processes, all their threads, in seconds, to the
    nanosecond that the scheduler counts (utime and stime count in ticks of
    10 ms, too coarse for a few per cent over seconds); gone ones count 0."""
    total = 0
    for pid in pids:
        try:
            hilos = os.listdir("/proc/%d/task" % pid)
        except FileNotFoundError:
            continue
        for hilo in hilos:
            try:
                with open("/proc/%d/task/%s/schedstat" % (pid, hilo)) as schedstat:
                    total += int(schedstat.read().split()[0])
            except (FileNotFoundError, ProcessLookupError):
                pass
    return total / 1e9


def arbol(raiz):
    """The process and all its descendants."""
    hijos = {}
    for nombre in os.listdir("/proc"):
        if nombre.isdigit():
            try:
                hijos.setdefault(int(campos_stat(int(nombre))[1]), []).append(int(nombre))
            except (FileNotFoundError, ProcessLookupError):
                pass
    pendientes, todos = [raiz], []
    while pendientes:
        pid = pendientes.pop()
        todos.append(pid)
        pendientes.extend(hijos.get(pid, []))
    return todos


def kib(pid, campo):
    with open("/proc/%d/status" % pid) as estado:
        for linea in estado:
            if linea.startswith(campo + ":"):
                return int(linea.split()[1])
    raise Fallo("sin %s en /proc/%d/status" % (campo, pid))


def captura(escritorio, archivo, recorte=None, ventana="root"):
    """A screenshot of the desktop, or of a part of one window of it."""
    orden = ["import", "-window", str(ventana)]
    if recorte:
        orden += ["-crop", "%dx%d+%d+%d" % (recorte[2], recorte[3], recorte[0], recorte[1]),
                  "+repage"]
    resultado = escritorio.ejecutar(orden + [archivo])
    if resultado.returncode != 0:
        raise Fallo("import falló: " + resultado.stderr.strip())


def abrir_corrida_de_quorvis(programa):
    """From the intro window to the unending run at e = 1.00."""
    form2 = programa.primera_ventana()
    time.sleep(0.5)
    programa.clic(form2, CONTINUAR)
    form1 = programa.esperar_ventana(distinta_de=form2)
    # Past the double-click interval of the click that showed the window.
    time.sleep(0.5)
    programa.clic(form1, BARRA)
    time.sleep(0.2)
    programa.teclas("End", *["Left"] * 10)
    time.sleep(0.3)
    programa.clic(form1, INICIAR)
    return form1


class Animacion:
    """One program animating on a desktop of its own, with or without a
    listening screen reader, measured over a window of time. Given bus and no
    reader, the desktop has an accessibility bus, as a desktop session does,
    with accessibility off (the desktop's settings left at their defaults,
    whatever this user's are) and no reader listening."""

    def __init__(self, nombre, opciones, orden, titulo, lector, bus=False):
        self.nombre = nombre
        self.es_quorvis = titulo == "Quorvis"
        self.escritorio = Escritorio(opciones.xvfb)
        self.escucha = None
        self.lanzador = None
        try:
            extra = {}
            if bus and not lector:
                self.escritorio.entorno["GSETTINGS_BACKEND"] = "memory"
            if lector or bus:
                self.lanzador = self.escritorio.iniciar_accesibilidad()
            if bus and not lector and self.accesibilidad_encendida():
                raise Fallo("%s: la accesibilidad del escritorio está encendida" % nombre)
            if lector:
                self.escucha = self.escritorio.iniciar(
                    [PYTHON_CON_ATSPI, ESCUCHA], stdout=subprocess.PIPE,
                    stderr=opciones.registro, text=True)
                if self.escucha.stdout.readline().strip() != "escuchando":
                    raise Fallo("el lector de pantalla no arrancó")
                extra = ACCESIBILIDAD
            self.programa = Programa(self.escritorio, orden[0], opciones.ventanas_x,
                                     extra=extra, argumentos=orden[1:], titulo=titulo)
            if self.es_quorvis:
                self.ventana = abrir_corrida_de_quorvis(self.programa)
            else:
                self.ventana = self.programa.primera_ventana()
        except BaseException:
            self.escritorio.cerrar()
            raise

    def accesibilidad_encendida(self):
        """Whether the desktop tells programs that assistive technology is on."""
        resultado = self.escritorio.ejecutar(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status",
             "string:IsEnabled"])
        if resultado.returncode != 0:
            raise Fallo("no se pudo leer IsEnabled: " + resultado.stderr.strip())
        return "boolean true" in resultado.stdout

    def accesibilidad(self):
        if self.lanzador is None:
            return []
        escucha = [] if self.escucha is None else [self.escucha.pid]
        return [*arbol(self.escritorio.bus.pid), *arbol(self.lanzador.pid), *escucha]

    def marcar(self):
        """A snapshot: wall clock, CPU ticks of the program and of the
        accessibility processes, and what the screen reader saw so far."""
        marca = {"reloj": time.monotonic(), "programa": segundos_cpu([self.programa.pid]),
                 "accesibilidad": segundos_cpu(self.accesibilidad()),
                 "anon": kib(self.programa.pid, "RssAnon"),
                 "rss": kib(self.programa.pid, "VmRSS")}
        if self.escucha is not None:
            self.escucha.send_signal(signal.SIGUSR1)
            linea = self.escucha.stdout.readline()
            valores = dict(par.split("=") for par in linea.split())
            marca.update({k: float(v) for k, v in valores.items()})
        return marca

    def comprobar_que_anima(self, temporal):
        """The run must be going: Tiempo Total differs between two looks."""
        if not self.es_quorvis:
            return
        primera = os.path.join(temporal, self.nombre + "-a.png")
        segunda = os.path.join(temporal, self.nombre + "-b.png")
        captura(self.escritorio, primera, TEXT2, self.ventana)
        time.sleep(0.3)
        captura(self.escritorio, segunda, TEXT2, self.ventana)
        distintos = self.escritorio.ejecutar(["compare", "-metric", "AE", primera, segunda,
                                              "null:"]).stderr.split()
        if not distintos or distintos[0] == "0":
            raise Fallo("%s: Tiempo Total no avanza; la corrida no empezó" % self.nombre)

    def cerrar(self):
        self.escritorio.cerrar()


def porcentaje(antes, despues, clave):
    return 100.0 * (despues[clave] - antes[clave]) / (despues["reloj"] - antes["reloj"])


def por_segundo(antes, despues, clave):
    return (despues[clave] - antes[clave]) / (despues["reloj"] - antes["reloj"])


def medir_animaciones(opciones, temporal, capturas):
    b = opciones.compilacion
    quorvis = [os.path.join(b, "app", "quorvis")]
    suelo = os.path.join(b, "bench", "suelo_animado")
    variantes = [
        ("quorvis", quorvis, "Quorvis", False),
        ("quorvis_lector", quorvis, "Quorvis", True),
        ("quorvis_bus", quorvis, "Quorvis", False, True),
        ("mismo", [suelo, "mismo-trabajo"], "Suelo", False),
        ("mismo_lector", [suelo, "mismo-trabajo"], "Suelo", True),
        ("opaca", [suelo, "opaca"], "Suelo", False),
        ("reloj", [suelo, "reloj"], "Suelo", False),
    ]
    resultados = {nombre: [] for nombre, *_ in variantes}
    for ronda in range(opciones.rondas):
        # Each round starts them in another order, so none always goes first.
        giro = variantes[ronda % len(variantes):] + variantes[:ronda % len(variantes)]
        corridas = []
        try:
            for nombre, orden, titulo, *modo in giro:
                corridas.append(Animacion(nombre, opciones, orden, titulo, *modo))
            time.sleep(CALENTAR)
            for corrida in corridas:
                corrida.comprobar_que_anima(temporal)
            antes = {c.nombre: c.marcar() for c in corridas}
            time.sleep(opciones.segundos)
            despues = {c.nombre: c.marcar() for c in corridas}
            for c in corridas:
                resultados[c.nombre].append((antes[c.nombre], despues[c.nombre]))
                if ronda == 0 and c.es_quorvis:
                    captura(c.escritorio, os.path.join(capturas, "animacion-%s.png" % c.nombre))
        finally:
            for corrida in corridas:
                corrida.cerrar()
        print("ronda %d de %d hecha" % (ronda + 1, opciones.rondas), file=sys.stderr)
    return resultados


def medir_arranques(opciones):
    b = opciones.compilacion
    programas = {
        "quorvis": [os.path.join(b, "app", "quorvis")],
        "vacia": [os.path.join(b, "bench", "ventana_vacia")],
        "etiqueta": [os.path.join(b, "bench", "ventana_vacia"), "--etiqueta"],
    }
    arranque = os.path.join(b, "bench", "arranque")
    medidas = {nombre: [] for nombre in programas}
    with Escritorio(opciones.xvfb) as escritorio:
        for ronda in range(opciones.arranques + 1):
            for nombre, orden in programas.items():
                resultado = escritorio.ejecutar([arranque, *orden], timeout=60)
                if resultado.returncode != 0:
                    raise Fallo("arranque de %s falló: %s" % (nombre, resultado.stderr.strip()))
                # The first round only warms the caches.
                if ronda > 0:
                    medidas[nombre].append(
                        {k: float(v) for k, v in (p.split("=") for p in resultado.stdout.split())})
    return {nombre: {clave: statistics.median(m[clave] for m in lista)
                     for clave in ("mapeada_ms", "pintada_ms")}
            for nombre, lista in medidas.items()}


def medir_memoria(opciones, capturas):
    b = opciones.compilacion
    memoria = {}
    with Escritorio(opciones.xvfb) as escritorio:
        for nombre, argumentos in (("vacia", []), ("etiqueta", ["--etiqueta"])):
            programa = Programa(escritorio, os.path.join(b, "bench", "ventana_vacia"),
                                opciones.ventanas_x, argumentos=argumentos,
                                titulo="Ventana vac\u00eda")
            esperar_mapeo(programa)
            time.sleep(1)
            memoria[nombre] = kib(programa.pid, "VmRSS")
            programa.terminar()
        programa = Programa(escritorio, os.path.join(b, "app", "quorvis"), opciones.ventanas_x)
        form2 = programa.primera_ventana()
        time.sleep(1)
        memoria["intro"] = kib(programa.pid, "VmRSS")
        captura(escritorio, os.path.join(capturas, "intro.png"))
        programa.clic(form2, CONTINUAR)
        programa.esperar_ventana(distinta_de=form2)
        time.sleep(1)
        memoria["simulacion"] = kib(programa.pid, "VmRSS")
        captura(escritorio, os.path.join(capturas, "simulacion.png"))
        antes, reloj = segundos_cpu([programa.pid]), time.monotonic()
        time.sleep(opciones.reposo)
        memoria["cpu_reposo"] = 100.0 * (segundos_cpu([programa.pid]) - antes) / (
            time.monotonic() - reloj)
    return memoria


def esperar_mapeo(programa):
    """For windows whose title the X name may not carry: the process's own
    first window through xdotool."""
    limite = time.monotonic() + 15
    while time.monotonic() < limite:
        programa.seguir_vivo()
        resultado = programa.escritorio.ejecutar(
            ["xdotool", "search", "--onlyvisible", "--pid", str(programa.pid)])
        if resultado.stdout.split():
            return
        time.sleep(0.02)
    raise Fallo("la ventana de %d no apareció" % programa.pid)


def medir_pasos(opciones):
    """The in-process pacing probe, alone on a desktop of its own."""
    with Escritorio(opciones.xvfb) as escritorio:
        sonda = escritorio.ejecutar([os.path.join(opciones.compilacion, "bench", "sonda_pasos"),
                                     "%g" % opciones.sonda], timeout=opciones.sonda + 60)
    if sonda.returncode != 0:
        raise Fallo("la sonda de pasos falló: " + sonda.stderr.strip()[-500:])
    return {k: float(v) for k, v in (p.split("=") for p in sonda.stdout.split())}


def mediana(valores):
    valores = [v for v in valores if not math.isnan(v)]
    return statistics.median(valores) if valores else math.nan


class Tabla:
    def __init__(self):
        self.filas = []

    def fila(self, medida, valor, patron="", patron_valor=None, meta=None, unidades="%.2f",
             razon=None):
        """meta: (text, predicate on the ratio, or on the value when there is no
        yardstick); razon: the ratio where it is not valor / patron_valor."""
        if razon is None and patron_valor:
            razon = valor / patron_valor
        cumple = ""
        if meta is not None:
            cumple = "yes" if meta[1](razon if razon is not None else valor) else "NO"
        self.filas.append((medida, unidades % valor,
                           patron, "" if patron_valor is None else unidades % patron_valor,
                           "" if razon is None else "%.2f" % razon,
                           "" if meta is None else meta[0], cumple))

    def imprimir(self):
        cabecera = ("measure", "quorvis", "against", "value", "ratio", "goal", "met")
        anchos = [max(len(f[i]) for f in [cabecera, *self.filas]) for i in range(7)]
        for f in [cabecera, *self.filas]:
            print(("%-*s  %*s  %-*s  %*s  %*s  %-*s  %s" % (
                anchos[0], f[0], anchos[1], f[1], anchos[2], f[2], anchos[3], f[3],
                anchos[4], f[4], anchos[5], f[5], f[6])).rstrip())


def informe(opciones, arranques, memoria, animaciones, sonda):
    def cpu(nombre, clave="programa"):
        return mediana([porcentaje(a, d, clave) for a, d in animaciones[nombre]])

    def junto(nombre):
        return mediana([porcentaje(a, d, "programa") + porcentaje(a, d, "accesibilidad")
                        for a, d in animaciones[nombre]])

    def ritmo(nombre, clave):
        return mediana([por_segundo(a, d, clave) for a, d in animaciones[nombre]])

    # Ratios of the animations: the median of each round's own ratio, since
    # both figures of a round were taken over the same seconds.
    def razon(medida, patron):
        return mediana([medida(*q) / patron(*p)
                        for q, p in zip(animaciones[medida.nombre], animaciones[patron.nombre])])

    def de(nombre, funcion):
        funcion.nombre = nombre
        return funcion

    def programa(nombre):
        return de(nombre, lambda a, d: porcentaje(a, d, "programa"))

    def con_lector(nombre):
        return de(nombre, lambda a, d: porcentaje(a, d, "programa")
                  + porcentaje(a, d, "accesibilidad"))

    def lector(nombre):
        return de(nombre, lambda a, d: porcentaje(a, d, "accesibilidad"))

    def avisos(nombre):
        return de(nombre, lambda a, d: por_segundo(a, d, "recibidos"))

    mib = 1024.0
    ultima = animaciones["quorvis"][-1]
    t = Tabla()
    q, v, e = arranques["quorvis"], arranques["vacia"], arranques["etiqueta"]
    t.fila("start-up to window mapped, ms", q["mapeada_ms"], "bare window", v["mapeada_ms"],
           unidades="%.1f")
    t.fila("start-up to window painted, ms", q["pintada_ms"], "bare window", v["pintada_ms"],
           ("<= 1.3", lambda r: r <= 1.3), unidades="%.1f")
    t.fila("start-up to window painted, ms", q["pintada_ms"], "window with a label",
           e["pintada_ms"], unidades="%.1f")
    t.fila("RSS, intro window shown, MiB", memoria["intro"] / mib, "bare window",
           memoria["vacia"] / mib, unidades="%.1f")
    t.fila("RSS, simulation window shown, MiB", memoria["simulacion"] / mib, "bare window",
           memoria["vacia"] / mib, ("<= 1.2", lambda r: r <= 1.2), unidades="%.1f")
    t.fila("RSS, simulation window shown, MiB", memoria["simulacion"] / mib,
           "window with a label", memoria["etiqueta"] / mib, unidades="%.1f")
    t.fila("RSS, after the animation, MiB", ultima[1]["rss"] / mib, "bare window",
           memoria["vacia"] / mib, unidades="%.1f")
    t.fila("growth over %g s of animation, anon KiB" % opciones.segundos,
           ultima[1]["anon"] - ultima[0]["anon"], meta=("0", lambda x: x <= 0), unidades="%d")
    t.fila("CPU idle, simulation window, % of a core", memoria["cpu_reposo"])
    t.fila("CPU animating, % of a core", cpu("quorvis"), '"same work" program', cpu("mismo"),
           ("<= 0.7", lambda r: r <= 0.7), razon=razon(programa("quorvis"), programa("mismo")))
    t.fila("CPU animating, % of a core", cpu("quorvis"), "opaque picture", cpu("opaca"),
           razon=razon(programa("quorvis"), programa("opaca")))
    t.fila("CPU animating, % of a core", cpu("quorvis"), "10 ms timer only", cpu("reloj"),
           razon=razon(programa("quorvis"), programa("reloj")))
    t.fila("accessibility bus, no reader: program, %", cpu("quorvis_bus"), "no bus",
           cpu("quorvis"), razon=razon(programa("quorvis_bus"), programa("quorvis")))
    t.fila("accessibility bus, no reader: both, %", junto("quorvis_bus"), "no bus",
           cpu("quorvis"), razon=razon(con_lector("quorvis_bus"), programa("quorvis")))
    t.fila("reader listening: program, %", cpu("quorvis_lector"), '"same work" program',
           cpu("mismo_lector"),
           razon=razon(programa("quorvis_lector"), programa("mismo_lector")))
    t.fila("reader listening: accessibility, %", cpu("quorvis_lector", "accesibilidad"),
           '"same work" program', cpu("mismo_lector", "accesibilidad"),
           razon=razon(lector("quorvis_lector"), lector("mismo_lector")))
    t.fila("reader listening: both, %", junto("quorvis_lector"), '"same work", no reader',
           cpu("mismo"), ("<= 1.0", lambda r: r <= 1.0),
           razon=razon(con_lector("quorvis_lector"), programa("mismo")))
    t.fila("reader listening: both, %", junto("quorvis_lector"), '"same work", reader',
           junto("mismo_lector"),
           razon=razon(con_lector("quorvis_lector"), con_lector("mismo_lector")))
    t.fila("reader listening: text changes per s", ritmo("quorvis_lector", "recibidos"),
           '"same work" program', ritmo("mismo_lector", "recibidos"), unidades="%.1f",
           razon=razon(avisos("quorvis_lector"), avisos("mismo_lector")))
    t.fila("pacing, simulated s per s (AT-SPI)", ritmo("quorvis_lector", "simulado"),
           meta=("1.00 +- 0.02", lambda x: abs(x - 1) <= 0.02), unidades="%.4f")
    t.fila("pacing, simulated s per s (in-process)", sonda["ritmo"],
           meta=("1.00 +- 0.02", lambda x: abs(x - 1) <= 0.02), unidades="%.4f")
    t.fila("step interval p50, ms (%d steps)" % sonda["pasos"], sonda["p50_ms"],
           unidades="%.3f")
    t.fila("step interval p99, ms", sonda["p99_ms"], meta=("<= 12", lambda x: x <= 12),
           unidades="%.3f")
    t.fila("step interval max, ms", sonda["max_ms"], unidades="%.3f")

    print()
    print("Quorvis against bare Qt programs on Xvfb (1280x1024x24), each program on a private")
    print("display and session bus. Start-up: medians of %d alternating start-ups. Animation at"
          % opciones.arranques)
    print("e = 1.00: medians of %d rounds of %g s in which all seven animations run at once, each on"
          % (opciones.rondas, opciones.segundos))
    print("its own display, from %g s after the start. The machine may be shared with other work:"
          % CALENTAR)
    print("CPU figures move with its load, so each ratio of the animation is the median of the")
    print("ratios of the rounds, each taken over the same seconds.")
    print("The pacing probe runs alone afterwards, %g s in the program itself." % opciones.sonda)
    print()
    t.imprimir()


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--compilacion", default=os.path.join(RAIZ, "build", "release"))
    argumentos.add_argument("--rondas", type=int, default=4)
    argumentos.add_argument("--segundos", type=float, default=20)
    argumentos.add_argument("--arranques", type=int, default=15)
    argumentos.add_argument("--reposo", type=float, default=5)
    argumentos.add_argument("--sonda", type=float, default=30)
    argumentos.add_argument("--xvfb", default="Xvfb")
    opciones = argumentos.parse_args()
    opciones.compilacion = os.path.abspath(opciones.compilacion)
    opciones.ventanas_x = os.path.join(opciones.compilacion, "tests", "escritorio", "ventanas_x")
    for programa in ("app/quorvis", "bench/ventana_vacia", "bench/suelo_animado",
                     "bench/arranque", "bench/sonda_pasos", "tests/escritorio/ventanas_x"):
        if not os.access(os.path.join(opciones.compilacion, programa), os.X_OK):
            sys.exit("comparar: falta %s/%s: compile primero" % (opciones.compilacion, programa))

    salir_limpio_con_sigterm()
    capturas = os.path.join(opciones.compilacion, "bench", "capturas")
    os.makedirs(capturas, exist_ok=True)
    print("Measuring: %d start-ups of each program, %d rounds of %g s of animation, "
          "%g s of pacing probe (about %d s)." % (
              opciones.arranques, opciones.rondas, opciones.segundos, opciones.sonda,
              opciones.rondas * (opciones.segundos + 15) + opciones.sonda
              + opciones.arranques + 20), file=sys.stderr)
    with tempfile.TemporaryDirectory(prefix="quorvis-comparar-") as temporal, \
            open(os.path.join(temporal, "programas.log"), "w+") as registro:
        opciones.registro = registro
        try:
            arranques = medir_arranques(opciones)
            memoria = medir_memoria(opciones, capturas)
            animaciones = medir_animaciones(opciones, temporal, capturas)
            sonda = medir_pasos(opciones)
        except (Fallo, subprocess.TimeoutExpired) as error:
            registro.seek(0)
            print("comparar: %s\n%s" % (error, registro.read()[-2000:]), file=sys.stderr)
            return 1
    informe(opciones, arranques, memoria, animaciones, sonda)
    print()
    print("Screenshots of the states reached: " + capturas)
    return 0


if __name__ == "__main__":
    sys.exit(main())
