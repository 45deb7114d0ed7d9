#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program under what a careless classroom does to it, each case on
its own Xvfb display: the display going away or missing, Qt's own options on
the command line, a double click on a button that switches windows, closed
standard descriptors, a start that cannot show a window, too few colours.

    clase_descuidada.py --programa QUORVIS --ventanas-x VENTANAS_X
                        [--xvfb XVFB] [--xdotool XDOTOOL]
                        [--dbus-daemon DBUS_DAEMON] CASO

Exit status 0 when the case holds. Nothing that a case starts outlives it.
"""

import glob
import os
import subprocess
import sys
import time

from escritorio import (CONTINUAR, ESPERA, REGRESAR, SALIR, TRAS_DOBLE_CLIC, Escritorio, Fallo,
                        Programa, argumentos_de_caso, probar, salir_limpio_con_sigterm)

PERDIDA = "Quorvis: se perdió la conexión con la pantalla gráfica"


def sin_rastro_de_fallo(s):
    salida = s.salida_de_errores()
    for rastro in ("AddressSanitizer", "runtime error", "Segmentation", "core dumped"):
        if rastro in salida:
            raise Fallo("el programa falló al terminar:\n" + salida)
    return salida


def pantalla_perdida(s):
    form2 = s.primera_ventana()
    s.clic(form2, CONTINUAR)
    s.esperar_ventana(distinta_de=form2)
    s.escritorio.xvfb.kill()
    s.escritorio.xvfb.wait()
    estado = s.esperar_fin()
    salida = sin_rastro_de_fallo(s)
    if estado != 1:
        raise Fallo("sin pantalla el programa terminó con estado %d, no 1" % estado)
    if "%s «%s»" % (PERDIDA, s.escritorio.pantalla) not in salida:
        raise Fallo("falta la línea en español en la salida de errores:\n" + salida)
    if "X11" in salida:
        raise Fallo("una línea de Qt en inglés acompaña a la española:\n" + salida)


# A display number that no Xvfb started with -displayfd takes: those take the
# lowest free numbers, and other tests start them at the same time.
NINGUNA = ":65000"


def _con_cambios(entorno, cambios):
    """A copy of the environment with each variable set, or removed where its
    value is None."""
    nuevo = dict(entorno)
    for variable, valor in cambios.items():
        if valor is None:
            nuevo.pop(variable, None)
        else:
            nuevo[variable] = valor
    return nuevo


def sin_pantalla(s):
    """The program started with no display, and with one that is not there."""
    casos = (
        ({"DISPLAY": None}, "no se pudo abrir ninguna pantalla gráfica: la variable DISPLAY"),
        ({"DISPLAY": NINGUNA}, "no se pudo abrir la pantalla gráfica «%s» (plataforma xcb)"
         % NINGUNA),
    )
    s.terminar()
    for cambios, esperado in casos:
        entorno = _con_cambios(s.escritorio.entorno, cambios)
        # run() kills the program should it hang, so nothing outlives the case.
        fin = subprocess.run([s.programa], env=entorno, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, timeout=ESPERA)
        salida = fin.stderr.decode(errors="replace")
        if fin.returncode != 1:
            raise Fallo("%s: estado %d, no 1:\n%s" % (cambios, fin.returncode, salida))
        if ("Quorvis: " + esperado) not in salida or "Reinstalling" in salida:
            raise Fallo("%s: falta «%s» en:\n%s" % (cambios, esperado, salida))


def opciones_de_qt(s):
    """Started with Qt's options: -display would point Qt at no display at
    all, -qwindowtitle would retitle the window that visibles() looks for."""
    s.primera_ventana()
    s.seguir_vivo()


def doble_clic_en_regresar(s):
    form2 = s.primera_ventana()
    s.clic(form2, CONTINUAR)
    form1 = s.esperar_ventana(distinta_de=form2)
    # "Salir" stands where "Regresar" stood: the second click lands on it.
    s.xdotool("mousemove", "--window", str(form1), str(REGRESAR[0]), str(REGRESAR[1]),
              "click", "--repeat", "2", "--delay", "120", "1")
    if s.esperar_ventana(distinta_de=form1) != form2:
        raise Fallo("Regresar no volvió a la ventana de presentación")
    time.sleep(TRAS_DOBLE_CLIC)
    if s.visibles() != [form2]:
        raise Fallo("tras el doble clic se ven %s" % s.visibles())
    s.seguir_vivo()
    s.clic(form2, SALIR)
    estado = s.esperar_fin()
    if estado != 0:
        raise Fallo("Salir, pulsado con calma, terminó con estado %d" % estado)


# A session manager that cannot be reached, as after su, sudo or ssh -X: Qt
# then writes a warning to standard error while it connects to the display.
SIN_GESTOR_DE_SESION = ("local/nowhere:@/tmp/.ICE-unix/99999,"
                        "unix/nowhere:/tmp/.ICE-unix/99999")


def descriptores_cerrados(s):
    """Started with standard input, output or error closed, or all three:
    each closed one is /dev/null in the program, not the display's connection,
    and the intro window comes and "Salir" ends the program."""
    s.terminar()
    for cerrados in ((0,), (1,), (2,), (0, 1, 2)):
        cierre = " ".join("%d>&-" % d for d in cerrados)
        programa = Programa(s.escritorio, "sh", s.ventanas_x, s.orden_xdotool,
                            extra={"SESSION_MANAGER": SIN_GESTOR_DE_SESION},
                            argumentos=("-c", 'exec "$0" ' + cierre, s.programa))
        try:
            form2 = programa.primera_ventana()
            for d in cerrados:
                destino = os.readlink("/proc/%d/fd/%d" % (programa.pid, d))
                if destino != "/dev/null":
                    raise Fallo("%s: el descriptor %d es %s, no /dev/null" % (cierre, d, destino))
            programa.clic(form2, SALIR)
            estado = programa.esperar_fin()
            if estado != 0:
                raise Fallo("%s: Salir terminó con estado %d" % (cierre, estado))
        finally:
            programa.terminar()


def _una_linea(orden, entorno, esperado, quien):
    """Runs the program to its end; it must end with status 1 and write
    exactly the Spanish line given, and nothing else, to standard error."""
    # run() kills the program should it not end, so nothing outlives the case.
    fin = subprocess.run(orden, env=entorno, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         timeout=ESPERA)
    salida = fin.stderr.decode(errors="replace")
    if fin.returncode != 1:
        raise Fallo("%s: estado %d, no 1:\n%s" % (quien, fin.returncode, salida))
    if salida != "Quorvis: " + esperado + "\n":
        raise Fallo("%s: se esperaba solo «Quorvis: %s», y se vio:\n%s"
                    % (quien, esperado, salida))


def arranque_fallido(s):
    """Where the program cannot show a window, it ends at once with one Spanish
    line of its own, none of Qt's English ones before it."""
    s.terminar()
    casos = [
        ({"DISPLAY": None}, "no se pudo abrir ninguna pantalla gráfica: la variable DISPLAY "
         "no nombra ninguna. Inicie el programa desde el escritorio."),
        ({"DISPLAY": NINGUNA}, "no se pudo abrir la pantalla gráfica «%s» (plataforma xcb). "
         "Compruebe que la sesión gráfica está en marcha." % NINGUNA),
        # No window at all, so no message box that nobody could close.
        ({"QT_QPA_PLATFORM": "minimal"}, "Error inesperado: no se pudo cargar la fuente de "
         "reserva. El programa se cerrará."),
    ]
    if not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland*"):
        casos.append(({"QT_QPA_PLATFORM": "wayland"}, "no se encontró el complemento de Qt para "
                      "la plataforma gráfica «wayland», que pide la variable QT_QPA_PLATFORM. "
                      "Instale ese complemento o inicie el programa sin esa variable."))
    else:
        print("arranque_fallido: sin el caso wayland, cuyo complemento está instalado")
    for cambios, esperado in casos:
        entorno = _con_cambios(s.escritorio.entorno, cambios)
        _una_linea([s.programa], entorno, esperado, cambios)


# The address space that the program may take, in KiB, in steps over the
# range where a start runs out of memory on Debian 12 and 13: below, the
# dynamic loader itself cannot map the libraries; above, every start shows
# its window.
ESCALERA_DE_MEMORIA = range(80000, 210000, 10000)


def _ventana_o_una_linea(s, quien, orden, extra=None):
    """Starts the program; it must either show a window, and is then ended,
    or end by itself with status 1 (never a signal) and a Spanish line of its
    own as the last line on standard error."""
    programa = Programa(s.escritorio, orden[0], s.ventanas_x, s.orden_xdotool, extra=extra,
                        argumentos=orden[1:])
    try:
        limite = time.monotonic() + ESPERA
        while programa.proceso.poll() is None and not programa.visibles():
            if time.monotonic() > limite:
                raise Fallo("%s: ni ventana ni fin" % quien)
            time.sleep(0.1)
        estado = programa.proceso.poll()
        if estado is None:
            print("%s: ventana" % quien)
            return
        salida = programa.salida_de_errores()
        lineas = salida.strip().splitlines()
        print("%s: estado %d, «%s»" % (quien, estado, lineas[-1] if lineas else ""))
        if estado != 1:
            raise Fallo("%s: estado %d, no 1:\n%s" % (quien, estado, salida))
        if not lineas or not lineas[-1].startswith("Quorvis: ") or "terminate" in salida:
            raise Fallo("%s: falta la línea en español al final de:\n%s" % (quien, salida))
    finally:
        programa.terminar()


def sin_ventana_posible(s):
    """Platforms with no screen, and too little memory at every step of a
    ladder: each start shows a window or ends with status 1 and the Spanish
    line, never with a signal."""
    s.terminar()
    plataformas = ["linuxfb", "linuxfb:fb=/dev/null"]
    if glob.glob("/usr/lib/*/qt6/plugins/platforms/libqvkkhrdisplay*"):
        plataformas.append("vkkhrdisplay")  # windows for Vulkan surfaces only
    for plataforma in plataformas:
        _ventana_o_una_linea(s, plataforma, [s.programa], {"QT_QPA_PLATFORM": plataforma})
    if not s.escalera_de_memoria:
        print("sin_ventana_posible: sin la escalera de memoria, que un programa con "
              "AddressSanitizer no sube")
        return
    for kib in ESCALERA_DE_MEMORIA:
        _ventana_o_una_linea(s, "ulimit -v %d" % kib,
                             ["sh", "-c", 'ulimit -v %d && exec "$0"' % kib, s.programa])


def lineas_de_qt(s):
    """Starts that succeed where Qt would write an English line of its own:
    no XDG_RUNTIME_DIR, one that others may read, a list of platforms whose
    first is missing. The window comes, Salir ends the program, and standard
    error holds only the program's Spanish line, if any."""
    s.terminar()
    abierta = os.path.join(s.escritorio.temporal.name, "abierta")
    os.mkdir(abierta, 0o755)
    casos = (
        ({"XDG_RUNTIME_DIR": ""}, ""),
        ({"XDG_RUNTIME_DIR": abierta}, ""),
        ({"QT_QPA_PLATFORM": "ninguna;xcb"}, "Quorvis: no se encontró el complemento de Qt para "
         "la plataforma gráfica «ninguna»; se usa «xcb».\n"),
    )
    for extra, esperado in casos:
        # In a UTF-8 session, as a desktop's is: in the C locale Qt 6.8 adds a
        # line of its own on the locale, which these cases are not about.
        extra = {"LC_ALL": "C.UTF-8", **extra}
        programa = Programa(s.escritorio, s.programa, s.ventanas_x, s.orden_xdotool, extra=extra)
        try:
            programa.clic(programa.primera_ventana(), SALIR)
            estado = programa.esperar_fin()
            salida = programa.salida_de_errores()
            if estado != 0 or salida != esperado:
                raise Fallo("%s: estado %d, y en la salida de errores:\n%s" % (extra, estado,
                                                                            salida))
        finally:
            programa.terminar()


def pocos_colores(s):
    """On a display of 256 colours the windows cannot be drawn: the program
    says so and ends, instead of showing a black window."""
    s.terminar()
    xvfb, dbus_daemon = s.escritorio.xvfb.args[0], s.escritorio.bus.args[0]
    with Escritorio(xvfb, dbus_daemon, pantalla="640x480x8") as escritorio:
        _una_linea([s.programa], escritorio.entorno,
                   "la pantalla gráfica «%s» muestra 8 bits de color por punto y el programa "
                   "necesita al menos 16. Elija más colores en la configuración de la pantalla."
                   % escritorio.pantalla, "8 bits")


CASOS = {
    "pantalla_perdida": (pantalla_perdida, ()),
    "sin_pantalla": (sin_pantalla, ()),
    "opciones_de_qt": (opciones_de_qt, ("-display", NINGUNA, "-qwindowtitle", "Otro",
                                        "-style", "windows")),
    "doble_clic_en_regresar": (doble_clic_en_regresar, ()),
    "descriptores_cerrados": (descriptores_cerrados, ()),
    "arranque_fallido": (arranque_fallido, ()),
    "pocos_colores": (pocos_colores, ()),
    "sin_ventana_posible": (sin_ventana_posible, ()),
    "lineas_de_qt": (lineas_de_qt, ()),
}


def main():
    argumentos = argumentos_de_caso()
    argumentos.add_argument("--escalera-de-memoria", action="store_true")
    argumentos.add_argument("caso", choices=sorted(CASOS))
    opciones = argumentos.parse_args()
    caso, argumentos_del_programa = CASOS[opciones.caso]

    salir_limpio_con_sigterm()
    with Escritorio(opciones.xvfb, opciones.dbus_daemon) as escritorio:
        sesion = Programa(escritorio, opciones.programa, opciones.ventanas_x, opciones.xdotool,
                          argumentos=argumentos_del_programa)
        sesion.escalera_de_memoria = opciones.escalera_de_memoria
        return probar(opciones.caso, caso, sesion)


if __name__ == "__main__":
    sys.exit(main())
