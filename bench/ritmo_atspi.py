#!/usr/bin/python3
"""Pacing of a running animation, read from outside through the AT-SPI tree.

    ritmo_atspi.py SEGUNDOS

Finds the simulation window of the running program, checks that the run is
the unending one (scroll bar at 100, "Tiempo Infinito"), reads the "Tiempo
Total" text box twice, SEGUNDOS apart, and prints the simulated seconds per
wall-clock second. Needs the program started with accessibility on, on the
same session bus.
"""

import sys
import time

import pyatspi

APLICACION = "Quorvis"


def nodos(raiz):
    pendientes = [raiz]
    while pendientes:
        nodo = pendientes.pop()
        if nodo is None:
            continue
        yield nodo
        pendientes.extend(nodo[i] for i in range(nodo.childCount))


def uno(raiz, rol, nombre):
    hallados = [n for n in nodos(raiz) if n.getRole() == rol and n.name == nombre]
    if len(hallados) != 1:
        sys.exit(f"ritmo_atspi: {len(hallados)} controles '{nombre}' en vez de uno")
    return hallados[0]


def texto(nodo):
    return nodo.queryText().getText(0, -1)


def numero(cadena):
    # The program runs in the C.UTF-8 locale: 1,234.56
    return float(cadena.replace(",", ""))


def lectura(nodo):
    """The box's number and the monotonic instant at the middle of the read."""
    antes = time.monotonic()
    valor = numero(texto(nodo))
    despues = time.monotonic()
    return valor, (antes + despues) / 2


def ventana_de_simulacion():
    limite = time.monotonic() + 15
    while time.monotonic() < limite:
        for aplicacion in pyatspi.Registry.getDesktop(0):
            if aplicacion is None or aplicacion.name != APLICACION:
                continue
            for ventana in aplicacion:
                if ventana is None:
                    continue
                visible = ventana.getState().contains(pyatspi.STATE_SHOWING)
                if visible and any(n.name == "Tiempo Total" for n in nodos(ventana)):
                    return ventana
        time.sleep(0.2)
    sys.exit("ritmo_atspi: no se halló la ventana de simulación")


def principal():
    if len(sys.argv) != 2 or float(sys.argv[1]) <= 0:
        sys.exit("uso: ritmo_atspi.py SEGUNDOS")
    segundos = float(sys.argv[1])
    ventana = ventana_de_simulacion()
    barra = uno(ventana, pyatspi.ROLE_SCROLL_BAR, "Coeficiente de Restitución")
    valor_barra = barra.queryValue().currentValue
    teorico = texto(uno(ventana, pyatspi.ROLE_TEXT, "Tiempo Teórico"))
    if valor_barra != 100 or teorico != "Tiempo Infinito":
        sys.exit(f"ritmo_atspi: la corrida no es la de e = 1.00 "
                 f"(barra {valor_barra}, tiempo teórico '{teorico}')")
    total = uno(ventana, pyatspi.ROLE_TEXT, "Tiempo Total")
    simulado1, reloj1 = lectura(total)
    time.sleep(segundos)
    simulado2, reloj2 = lectura(total)
    if simulado2 <= simulado1:
        sys.exit("ritmo_atspi: el tiempo total no avanzó")
    print(f"segundos_reloj={reloj2 - reloj1:.3f} segundos_simulados={simulado2 - simulado1:.2f} "
          f"ritmo={(simulado2 - simulado1) / (reloj2 - reloj1):.4f}")


if __name__ == "__main__":
    principal()
