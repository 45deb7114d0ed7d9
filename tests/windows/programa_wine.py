#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real quorvis.exe under Wine, on the display and in the Wine
prefix that entorno_wine.sh set up, as a person would: clicks through
xdotool, a window close as the window system asks for it, and checks how
the process ends.

    programa_wine.py --wine WINE --programa quorvis.exe --ventanas-x VENTANAS_X
                     --ventanas-windows VENTANAS_WINDOWS.exe --icono ICONO.png
                     [--xdotool XDOTOOL] [--xprop XPROP] [--capturas DIR] CASO

With --capturas the windows are saved there as PNG files, as they look.
"""

import contextlib
import hashlib
import struct
import subprocess
import sys
import time
import zlib

from escritorio import CLIENTE, CONTINUAR, FLECHA_DERECHA, INICIAR, REGRESAR, SALIR, Fallo
from wine import (Sesion, argumentos_de_wine, comprobar_estado, comprobar_prefijo,
                  fijar_puntos_por_pulgada, prefijo_propio)


def png_rgba(datos):
    """The pixels of an 8-bit RGBA, non-interlaced PNG as bytes, row by row."""
    posicion, idat = 8, b""
    while posicion < len(datos):
        largo, tipo = struct.unpack(">I4s", datos[posicion:posicion + 8])
        cuerpo = datos[posicion + 8:posicion + 8 + largo]
        if tipo == b"IHDR":
            ancho, alto, bits, color, _, _, entrelazado = struct.unpack(">IIBBBBB", cuerpo)
            if (bits, color, entrelazado) != (8, 6, 0):
                raise Fallo("PNG no RGBA de 8 bits")
        elif tipo == b"IDAT":
            idat += cuerpo
        posicion += 12 + largo
    crudo, fila, anterior, pixeles = zlib.decompress(idat), ancho * 4, bytes(ancho * 4), b""
    for y in range(alto):
        filtro, linea = crudo[y * (fila + 1)], bytearray(crudo[y * (fila + 1) + 1:(y + 1) * (fila + 1)])
        for x in range(fila):
            a = linea[x - 4] if x >= 4 else 0
            b = anterior[x]
            c = anterior[x - 4] if x >= 4 else 0
            if filtro == 1:
                linea[x] = (linea[x] + a) & 255
            elif filtro == 2:
                linea[x] = (linea[x] + b) & 255
            elif filtro == 3:
                linea[x] = (linea[x] + (a + b) // 2) & 255
            elif filtro == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                linea[x] = (linea[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        anterior = bytes(linea)
        pixeles += anterior
    return ancho, alto, pixeles


def mismos_pixeles(a, b):
    """Two RGBA pictures look the same: the same alpha everywhere, the same
    colour wherever a pixel is not fully transparent."""
    for i in range(0, len(a), 4):
        if a[i + 3] != b[i + 3] or (a[i + 3] and a[i:i + 3] != b[i:i + 3]):
            return False
    return len(a) == len(b)


def icono_de_ventana(s, ventana):
    """The 32 x 32 picture of the window's _NET_WM_ICON as RGBA bytes."""
    salida = s.orden(s.opciones.xprop, "-id", str(ventana), "-notype", "32c",
                     "_NET_WM_ICON").decode()
    numeros = [int(n) for n in salida.split("=", 1)[1].replace(",", " ").split()]
    while numeros:
        ancho, alto = numeros[0], numeros[1]
        argb = numeros[2:2 + ancho * alto]
        if (ancho, alto) == (32, 32):
            return b"".join(struct.pack("BBBB", (p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24)
                            for p in argb)
        numeros = numeros[2 + ancho * alto:]
    raise Fallo("la ventana no tiene un icono de 32 x 32")


def icono(s):
    """The intro window shows up with the program's window icon, and the
    window offers neither minimize nor maximize and cannot be resized."""
    ventana = s.esperar_ventana()
    s.capturar(ventana, "windows-form2.png")
    with open(s.opciones.icono, "rb") as archivo:
        ancho, alto, esperado = png_rgba(archivo.read())
    if not mismos_pixeles(icono_de_ventana(s, ventana), esperado):
        raise Fallo("el icono de la ventana no es el del programa")
    motif = s.orden(s.opciones.xprop, "-id", str(ventana), "-notype",
                    "_MOTIF_WM_HINTS").decode().split("=")[1]
    banderas, funciones, decoraciones = [int(n, 16) for n in motif.split(",")[:3]]
    if funciones & (0x2 | 0x8 | 0x10) or decoraciones & (0x4 | 0x20 | 0x40):
        raise Fallo("la ventana deja cambiar su tamaño, minimizarla o maximizarla: %s" % motif)
    tamanos = s.orden(s.opciones.xprop, "-id", str(ventana), "WM_NORMAL_HINTS").decode()
    if tamanos.count("%d by %d" % CLIENTE) != 2:
        raise Fallo("el tamaño no es fijo: %s" % tamanos)
    s.clic(ventana, SALIR)
    comprobar_estado(s.esperar_fin())


def continuar_correr(s):
    """"Continuar" leads to the simulation window; a run at 0.50 moves the
    ball and ends; "Regresar" and "Salir" end the program with status 0."""
    form2 = s.esperar_ventana()
    s.clic(form2, CONTINUAR)
    form1 = s.esperar_ventana(distinta_de=form2)
    s.capturar(form1, "windows-form1.png")
    s.clic(form1, FLECHA_DERECHA, veces=50)
    antes = s.imagen(form1)
    s.clic(form1, INICIAR)
    # The run at 0.50 lasts about 6 s of screen time: the window changes,
    # then stays the same once the ball lies on the floor.
    limite = time.monotonic() + 60
    imagenes = [antes]
    while True:
        time.sleep(1.0)
        s.seguir_vivo()
        imagenes.append(s.imagen(form1))
        if len(imagenes) > 4 and imagenes[-1] == imagenes[-2] == imagenes[-3] != antes:
            break
        if time.monotonic() > limite:
            raise Fallo("la corrida no terminó en 60 s")
    if len(set(hashlib.sha256(i).digest() for i in imagenes)) < 4:
        raise Fallo("la pelota no se movió")
    s.capturar(form1, "windows-form1-e050.png")
    s.clic(form1, REGRESAR)
    form2 = s.esperar_ventana(distinta_de=form1)
    s.clic(form2, SALIR)
    comprobar_estado(s.esperar_fin())


def cerrar(s):
    """The window system's close, on either window, ends it with status 0."""
    form2 = s.esperar_ventana()
    s.clic(form2, CONTINUAR)
    form1 = s.esperar_ventana(distinta_de=form2)
    s.cerrar_ventana(form1)
    comprobar_estado(s.esperar_fin())


def escala_2(s):
    """At 200 % (192 dots per inch) both windows are twice as large in
    pixels, drawn anew at that size, and work as at 100 %."""
    form2 = s.esperar_ventana()
    s.capturar(form2, "windows-form2-200.png")
    s.clic(form2, CONTINUAR)
    form1 = s.esperar_ventana(distinta_de=form2)
    s.capturar(form1, "windows-form1-200.png")
    s.cerrar_ventana(form1)
    comprobar_estado(s.esperar_fin())


CASOS = {"icono": icono, "continuar_correr": continuar_correr, "salir": Sesion.salir,
         "cerrar": cerrar, "escala_2": escala_2}
PUNTOS_POR_PULGADA = {"escala_2": 192}


def main():
    argumentos = argumentos_de_wine()
    argumentos.add_argument("--icono", required=True)
    argumentos.add_argument("--xprop", default="xprop")
    argumentos.add_argument("--capturas")
    argumentos.add_argument("caso", choices=sorted(CASOS))
    opciones = argumentos.parse_args()
    puntos = PUNTOS_POR_PULGADA.get(opciones.caso, 96)
    try:
        with contextlib.ExitStack() as pila:
            # Another scale than the run's is set in a prefix of the case's own.
            if puntos != 96:
                pila.enter_context(prefijo_propio(opciones))
                fijar_puntos_por_pulgada(opciones, puntos)
            comprobar_prefijo(opciones, puntos)
            sesion = Sesion(opciones, escala=puntos // 96)
            pila.callback(sesion.cerrar)
            CASOS[opciones.caso](sesion)
    except (Fallo, subprocess.TimeoutExpired, subprocess.CalledProcessError) as error:
        print("FALLO %s: %s" % (opciones.caso, error), file=sys.stderr)
        return 1
    print("%s: bien" % opciones.caso)
    return 0


if __name__ == "__main__":
    sys.exit(main())
