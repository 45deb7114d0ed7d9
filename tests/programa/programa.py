#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real quorvis executable on a private desktop (escritorio.py), as
a person would: clicks through xdotool, window closes through the window
system, and checks how the process ends.

    programa.py --programa QUORVIS --ventanas-x VENTANAS_X [--xvfb XVFB]
                [--xdotool XDOTOOL] [--dbus-daemon DBUS_DAEMON] CASO

CASO is one of the cases in CASOS below. Exit status 0 when the case holds.
"""

import sys

from escritorio import (CONTINUAR, REGRESAR, SALIR, Escritorio, Fallo, Programa,
                        argumentos_de_caso, probar, salir_limpio_con_sigterm)


class Sesion(Programa):
    """One run of the program on a desktop of its own."""

    def __init__(self, escritorio, opciones):
        super().__init__(escritorio, opciones.programa, opciones.ventanas_x, opciones.xdotool)
        self.tope_kib = opciones.tope_kib

    def memoria_kib(self):
        with open("/proc/%d/status" % self.pid) as estado:
            for linea in estado:
                if linea.startswith("VmRSS:"):
                    return int(linea.split()[1])
        raise Fallo("sin VmRSS en /proc/%d/status" % self.pid)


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
    argumentos = argumentos_de_caso()
    # 0: no bound, for builds whose allocator holds freed memory back on
    # purpose (AddressSanitizer's quarantine); the figures are still printed.
    argumentos.add_argument("--tope-kib", type=int, default=2048)
    argumentos.add_argument("caso", choices=sorted(CASOS))
    opciones = argumentos.parse_args()

    salir_limpio_con_sigterm()
    with Escritorio(opciones.xvfb, opciones.dbus_daemon) as escritorio:
        return probar(opciones.caso, CASOS[opciones.caso], Sesion(escritorio, opciones))


if __name__ == "__main__":
    sys.exit(main())
