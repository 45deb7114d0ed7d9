#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Quorvis's pictures pixel by pixel and writes them into the tree.

    python3 tools/dibujos.py [CARPETA]

Writes the ball sprite, the window icon (PNG and .ico), the desktop icons and
the intro logo under CARPETA, the repository's root when it is not given,
each at its path in the tree. Standard library only; the output is the same
bytes on every run, so the generated files stay committed and a re-run leaves
git clean.
"""

import argparse
import math
import os
import struct
import zlib

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# ---------------------------------------------------------------------------
# File formats
# ---------------------------------------------------------------------------

def _trozo_png(tipo, datos):
    crc = zlib.crc32(tipo + datos) & 0xFFFFFFFF
    return struct.pack(">I", len(datos)) + tipo + datos + struct.pack(">I", crc)


def png_indexado_4bits(indices, ancho, alto, paleta):
    """A 4-bit palette PNG whose index 0 is fully transparent."""
    assert len(paleta) <= 16 and len(indices) == ancho * alto
    crudo = bytearray()
    for y in range(alto):
        crudo.append(0)  # filter type None on every row
        fila = indices[y * ancho:(y + 1) * ancho]
        for x in range(0, ancho, 2):
            alto_nib = fila[x]
            bajo_nib = fila[x + 1] if x + 1 < ancho else 0
            crudo.append((alto_nib << 4) | bajo_nib)
    ihdr = struct.pack(">IIBBBBB", ancho, alto, 4, 3, 0, 0, 0)
    plte = b"".join(bytes(c) for c in paleta)
    trns = b"\x00"  # entries past the first stay opaque
    return (b"\x89PNG\r\n\x1a\n"
            + _trozo_png(b"IHDR", ihdr)
            + _trozo_png(b"PLTE", plte)
            + _trozo_png(b"tRNS", trns)
            + _trozo_png(b"IDAT", zlib.compress(bytes(crudo), 9))
            + _trozo_png(b"IEND", b""))


def ico_4bits(indices, lado, paleta):
    """A one-image .ico: a 16-colour BMP plus its AND mask; index 0 is
    transparent and its colour must be black for the XOR to leave the
    screen untouched."""
    assert len(paleta) <= 16 and tuple(paleta[0]) == (0, 0, 0)
    tabla = b"".join(bytes((b, g, r, 0)) for r, g, b in paleta)
    tabla += b"\x00" * (64 - len(tabla))
    bytes_fila_xor = (lado * 4 + 31) // 32 * 4
    bytes_fila_and = (lado + 31) // 32 * 4
    xor = bytearray()
    mascara = bytearray()
    for y in range(lado - 1, -1, -1):  # bottom-up
        fila = indices[y * lado:(y + 1) * lado]
        linea = bytearray()
        for x in range(0, lado, 2):
            linea.append((fila[x] << 4) | (fila[x + 1] if x + 1 < lado else 0))
        xor += linea + b"\x00" * (bytes_fila_xor - len(linea))
        bits = bytearray(bytes_fila_and)
        for x in range(lado):
            if fila[x] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mascara += bits
    cabecera = struct.pack("<IiiHHIIiiII", 40, lado, lado * 2, 1, 4, 0,
                           len(xor) + len(mascara), 0, 0, 16, 0)
    imagen = cabecera + tabla + bytes(xor) + bytes(mascara)
    directorio = struct.pack("<HHH", 0, 1, 1)
    entrada = struct.pack("<BBBBHHII", lado % 256, lado % 256, 16, 0, 1, 4,
                          len(imagen), 6 + 16)
    return directorio + entrada + imagen


def lzw_gif(indices, bits_minimos=8):
    """GIF-flavoured LZW: codes grow from bits_minimos+1 up to 12 bits and a
    clear code restarts the table when it fills. Returns the packed bytes
    (without the sub-block framing)."""
    limpiar = 1 << bits_minimos
    fin = limpiar + 1
    salida = bytearray()
    acumulado = 0
    n_bits = 0

    # The code width is tracked the way a decoder will see it: the decoder
    # adds its table entry one code later than we do, so following its
    # count keeps both sides in step, the end-of-information code included.
    ancho = bits_minimos + 1
    siguiente_lector = fin + 1
    hay_previo = False

    def emitir(codigo):
        nonlocal acumulado, n_bits, ancho, siguiente_lector, hay_previo
        acumulado |= codigo << n_bits
        n_bits += ancho
        while n_bits >= 8:
            salida.append(acumulado & 0xFF)
            acumulado >>= 8
            n_bits -= 8
        if codigo == limpiar:
            ancho = bits_minimos + 1
            siguiente_lector = fin + 1
            hay_previo = False
        elif codigo != fin:
            if hay_previo and siguiente_lector < 4096:
                siguiente_lector += 1
                if siguiente_lector == (1 << ancho) and ancho < 12:
                    ancho += 1
            hay_previo = True

    def tabla_nueva():
        return {(i,): i for i in range(limpiar)}

    tabla = tabla_nueva()
    siguiente = fin + 1
    emitir(limpiar)
    cadena = ()
    for indice in indices:
        prueba = cadena + (indice,)
        if prueba in tabla:
            cadena = prueba
            continue
        emitir(tabla[cadena])
        tabla[prueba] = siguiente
        siguiente += 1
        if siguiente == 4096:
            emitir(limpiar)
            tabla = tabla_nueva()
            siguiente = fin + 1
        cadena = (indice,)
    if cadena:
        emitir(tabla[cadena])
    emitir(fin)
    if n_bits:
        salida.append(acumulado & 0xFF)
    return bytes(salida)


def gif_256(indices, ancho, alto, paleta, transparente=255):
    """A single-frame GIF89a, 256-colour global table, one transparent
    index, not interlaced."""
    assert len(paleta) == 256 and len(indices) == ancho * alto
    cabecera = b"GIF89a" + struct.pack("<HHBBB", ancho, alto, 0xF7,
                                       transparente, 0)
    tabla = b"".join(bytes(c) for c in paleta)
    control = struct.pack("<BBBBHBB", 0x21, 0xF9, 4, 0x01, 0, transparente, 0)
    descriptor = struct.pack("<BHHHHB", 0x2C, 0, 0, ancho, alto, 0)
    datos = lzw_gif(indices, 8)
    bloques = bytearray([8])
    for i in range(0, len(datos), 255):
        trozo = datos[i:i + 255]
        bloques.append(len(trozo))
        bloques += trozo
    bloques.append(0)
    return cabecera + tabla + control + descriptor + bytes(bloques) + b"\x3B"


# ---------------------------------------------------------------------------
# Drawing helpers
# ---------------------------------------------------------------------------

TRANSPARENTE = 0
NEGRO = 1
AMARILLO = 2
BLANCO = 3
GRIS = 4


def disco(lado_x, lado_y, cx, cy, r):
    """The pixels whose centres fall inside the circle, as a set of (x, y)."""
    dentro = set()
    for y in range(lado_y):
        for x in range(lado_x):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                dentro.add((x, y))
    return dentro


def pintar_bola(lienzo, lado, cx, cy, r, desfase_sombra):
    """The checkered ball: yellow and white squares one pixel each, a one
    pixel black rim and a grey crescent along the lower right inside it.
    The crescent is what is left of the inner disc once a copy of it,
    moved up and left by desfase_sombra, is taken away."""
    bola = disco(lado, lado, cx, cy, r)
    vecinos = ((1, 0), (-1, 0), (0, 1), (0, -1))
    borde = {(x, y) for (x, y) in bola
             if any((x + dx, y + dy) not in bola for dx, dy in vecinos)}
    tapa = disco(lado, lado, cx - desfase_sombra, cy - desfase_sombra, r - 1)
    for (x, y) in bola:
        if (x, y) in borde:
            color = NEGRO
        elif (x, y) not in tapa:
            color = GRIS
        else:
            color = AMARILLO if (x + y) % 2 == 0 else BLANCO
        lienzo[y * lado + x] = color


# ---------------------------------------------------------------------------
# The ball sprite
# ---------------------------------------------------------------------------

PALETA_PELOTA = [
    (0, 0, 0),        # transparent
    (0, 0, 0),        # rim
    (255, 255, 0),    # yellow squares
    (255, 255, 255),  # white squares
    (128, 128, 128),  # shadow
]


def dibujar_pelota():
    lado = 32
    lienzo = [TRANSPARENTE] * (lado * lado)
    pintar_bola(lienzo, lado, 16.0, 16.0, 15.8, 2.0)
    return png_indexado_4bits(lienzo, lado, lado, PALETA_PELOTA)


# ---------------------------------------------------------------------------
# The icon: a checkered ball, its dotted bounces and the floor
# ---------------------------------------------------------------------------

AZUL = 5
SUELO = 6
SUELO_CANTO = 7

PALETA_ICONO = PALETA_PELOTA + [
    (30, 96, 232),    # bounce dots
    (52, 58, 74),     # floor
    (150, 160, 180),  # floor top edge
]
PALETA_ICONO += [(0, 0, 0)] * (16 - len(PALETA_ICONO))

# Geometry in fractions of the icon's side, shared by every size. The ball
# is drawn at the top of a flight, with the way it came in on its left and
# its next bounces on its right.
ICONO_BOLA = (0.30, 0.21, 0.175)   # centre x, centre y, radius
ICONO_SUELO = (0.05, 0.95, 0.845, 0.905)   # x0, x1, y top, y bottom
ICONO_REBOTE = 0.65                # coefficient of restitution drawn
ICONO_ARCOS = 2                    # bounces after the fall
ICONO_FIN = 0.95                   # where the last bounce lands


def tramos_de_rebote(x0, y0, y_suelo, e, k, n):
    """The path of the ball's centre as parabolic pieces: the fall from the
    apex (x0, y0) and n bounces, each apex e**2 as high as the one before.
    Each piece is (xa, xb, kind, height) with kind 'caida' or 'arco';
    horizontal reach is k*sqrt(height) per half flight."""
    h = y_suelo - y0
    tramos = []
    xa = x0
    xb = x0 + k * math.sqrt(h)
    tramos.append((xa, xb, "caida", h))
    for _ in range(n):
        h *= e * e
        xa, xb = xb, xb + 2 * k * math.sqrt(h)
        tramos.append((xa, xb, "arco", h))
    return tramos


def altura_en(tramo, x, y_suelo):
    xa, xb, tipo, h = tramo
    t = (x - xa) / (xb - xa)
    if tipo == "caida":
        return y_suelo - h * (1 - t * t)
    return y_suelo - 4 * h * t * (1 - t)


def camino_en_pixeles(tramo, y_suelo, lado):
    """The pixels one piece of path crosses on a lado x lado grid, in order."""
    xa, xb = tramo[0], tramo[1]
    muestras = 40 * lado
    cruzados = []
    for i in range(muestras + 1):
        ux = xa + (xb - xa) * i / muestras
        p = (math.floor(ux * lado),
             math.floor(altura_en(tramo, ux, y_suelo) * lado))
        if not cruzados or cruzados[-1] != p:
            cruzados.append(p)
    return cruzados


def adelgazar(camino):
    """Drops the corner pixel of every L step, leaving a one pixel line."""
    fino = []
    for i, p in enumerate(camino):
        if fino and i < len(camino) - 1:
            a, b = fino[-1], camino[i + 1]
            if abs(a[0] - b[0]) <= 1 and abs(a[1] - b[1]) <= 1:
                continue
        if not fino or fino[-1] != p:
            fino.append(p)
    return fino


def dibujar_icono(lado):
    s = lado
    lienzo = [TRANSPARENTE] * (s * s)

    x0, x1, y_top, y_bot = ICONO_SUELO
    for y in range(s):
        for x in range(s):
            px, py = (x + 0.5) / s, (y + 0.5) / s
            if x0 <= px <= x1 and y_top <= py <= y_bot:
                lienzo[y * s + x] = SUELO
    canto = min(y for y in range(s) if lienzo[y * s + s // 2] == SUELO)
    for x in range(s):
        if lienzo[canto * s + x] == SUELO:
            lienzo[canto * s + x] = SUELO_CANTO

    # The ball's centre sits on a pixel corner so the ball, and the path
    # mirrored about it, stay symmetric.
    bx, by, br = ICONO_BOLA
    cx, cy = round(bx * s), round(by * s)
    ux, uy = cx / s, cy / s
    y_camino = (canto - 1.5) / s  # one free pixel row above the floor
    h = y_camino - uy
    anchos = 1 + 2 * sum(ICONO_REBOTE ** i for i in range(1, ICONO_ARCOS + 1))
    alcance = (ICONO_FIN - ux) / (math.sqrt(h) * anchos)
    tramos = tramos_de_rebote(ux, uy, y_camino, ICONO_REBOTE, alcance,
                              ICONO_ARCOS)
    # Dotted: every other pixel of the path, spread so that each bounce
    # point gets a dot. The way in is the fall mirrored about the ball.
    caida = adelgazar(camino_en_pixeles(tramos[0], y_camino, s))
    piezas = [caida, [(2 * cx - 1 - x, y) for (x, y) in caida]]
    piezas += [adelgazar(camino_en_pixeles(t, y_camino, s)) for t in tramos[1:]]
    for n_pieza, pieza in enumerate(piezas):
        ultimo = len(pieza) - 1
        if n_pieza < 2:
            # Counted from the floor; the apex end is under the ball.
            elegidos = range(ultimo, -1, -2)
        else:
            huecos = max(1, ultimo // 2)
            elegidos = [round(i * ultimo / huecos) for i in range(huecos + 1)]
        for i in elegidos:
            x, y = pieza[i]
            if not (0 <= x < s and 0 <= y < s):
                continue
            if math.hypot(x + 0.5 - cx, y + 0.5 - cy) < br * s + 1.5:
                continue  # under the ball or crowding its rim
            if any(lienzo[(y + dy) * s + x + dx] == AZUL
                   for dy in (-1, 0, 1) for dx in (-1, 0, 1)
                   if 0 <= x + dx < s and 0 <= y + dy < s):
                continue  # where two pieces meet, one dot is enough
            lienzo[y * s + x] = AZUL

    pintar_bola(lienzo, s, cx, cy, br * s, 0.8 * s / 32)
    return png_indexado_4bits(lienzo, s, s, PALETA_ICONO), lienzo


# ---------------------------------------------------------------------------
# The intro logo
# ---------------------------------------------------------------------------

LOGO_ANCHO, LOGO_ALTO = 162, 142
LOGO_CENTRO = (81.0, 71.0)
LOGO_ARO = (61.0, 69.0)       # ring inner and outer radius
LOGO_FILO = 59.4              # the thin yellow line inside the ring
LOGO_SUELO = 103.0
LOGO_BOLA = (48.0, 38.0, 10.5)
LOGO_TRAZO = 1.7              # half-width of the trajectory
LOGO_REBOTE = 0.64            # coefficient of restitution drawn
LOGO_ALCANCE = 2.4            # horizontal reach per sqrt(pixel) of height
LOGO_CELDA = 4.0


def _mezcla(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def _trazo_logo():
    """The trajectory as a fine polyline, bucketed on a grid of
    LOGO_CELDA pixel cells for the distance test."""
    bx, by, _ = LOGO_BOLA
    tramos = tramos_de_rebote(bx, by, LOGO_SUELO, LOGO_REBOTE, LOGO_ALCANCE, 4)
    puntos = []
    for tramo in tramos:
        xa, xb = tramo[0], tramo[1]
        muestras = 1000
        puntos += [(xa + (xb - xa) * i / muestras,
                    altura_en(tramo, xa + (xb - xa) * i / muestras, LOGO_SUELO))
                   for i in range(muestras + 1)]
    celdas = {}
    for a, b in zip(puntos, puntos[1:]):
        if a == b:
            continue
        for cx in range(int(min(a[0], b[0]) // LOGO_CELDA) - 1,
                        int(max(a[0], b[0]) // LOGO_CELDA) + 2):
            for cy in range(int(min(a[1], b[1]) // LOGO_CELDA) - 1,
                            int(max(a[1], b[1]) // LOGO_CELDA) + 2):
                celdas.setdefault((cx, cy), []).append((a, b))
    return celdas


def _cerca_del_trazo(x, y, celdas):
    for (ax, ay), (bx, by) in celdas.get((int(x // LOGO_CELDA),
                                          int(y // LOGO_CELDA)), ()):
        vx, vy = bx - ax, by - ay
        t = ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)
        t = min(1.0, max(0.0, t))
        if math.hypot(x - ax - t * vx, y - ay - t * vy) <= LOGO_TRAZO:
            return True
    return False


def _muestra_logo(x, y, trazo):
    """The colour at one point of the logo, or None outside it."""
    cx, cy = LOGO_CENTRO
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    dentro, fuera = LOGO_ARO
    if r > fuera:
        return None
    if r > dentro:
        # Lit from the upper left.
        t = ((dx + dy) / (r * math.sqrt(2)) + 1) / 2 if r else 0.5
        color = _mezcla((120, 185, 250), (22, 64, 150), t)
        # A darker lip on both edges keeps the ring crisp on any background.
        if r > fuera - 1.0 or r < dentro + 0.8:
            color = _mezcla(color, (10, 30, 80), 0.55)
        return color
    if r > LOGO_FILO:
        return (255, 205, 40)

    if y < LOGO_SUELO:
        color = _mezcla((14, 34, 88), (40, 96, 178), (y - 12) / (LOGO_SUELO - 12))
    elif y < LOGO_SUELO + 2.2:
        color = (120, 180, 245)
    else:
        color = _mezcla((18, 44, 104), (10, 24, 62), (y - LOGO_SUELO) / 30)

    # The trajectory, a yellow line of even width that stops at the floor.
    if y < LOGO_SUELO and _cerca_del_trazo(x, y, trazo):
        color = (255, 214, 60)

    # The ball, a shaded yellow sphere with a dark rim.
    bx, by, br = LOGO_BOLA
    ex, ey = (x - bx) / br, (y - by) / br
    d2 = ex * ex + ey * ey
    if d2 <= 1:
        if d2 > (1 - 1.3 / br) ** 2:
            return (12, 28, 70)
        nz = math.sqrt(1 - d2)
        lx, ly, lz = -0.45, -0.55, 0.70
        norma = math.sqrt(lx * lx + ly * ly + lz * lz)
        difusa = max(0.0, (ex * lx + ey * ly + nz * lz) / norma)
        color = _mezcla((150, 90, 0), (255, 214, 40), 0.2 + 0.9 * difusa)
        hx, hy, hz = lx / norma, ly / norma, lz / norma + 1
        hn = math.sqrt(hx * hx + hy * hy + hz * hz)
        brillo = max(0.0, (ex * hx + ey * hy + nz * hz) / hn) ** 40
        color = _mezcla(color, (255, 255, 240), brillo)
    return color


def _cuantizar(colores, n):
    """Median cut down to n colours; returns the palette, sorted."""
    unicos = sorted(set(colores))
    if len(unicos) <= n:
        return unicos
    cuenta = {}
    for c in colores:
        cuenta[c] = cuenta.get(c, 0) + 1
    cajas = [unicos]
    while len(cajas) < n:
        mejor = None
        for i, caja in enumerate(cajas):
            if len(caja) < 2:
                continue
            for canal in range(3):
                valores = [c[canal] for c in caja]
                rango = max(valores) - min(valores)
                peso = sum(cuenta[c] for c in caja)
                clave = (rango * math.sqrt(peso), -i, -canal)
                if mejor is None or clave > mejor[0]:
                    mejor = (clave, i, canal)
        if mejor is None or mejor[0][0] == 0:
            break
        _, i, canal = mejor
        caja = sorted(cajas[i], key=lambda c: (c[canal], c))
        total = sum(cuenta[c] for c in caja)
        acumulado = 0
        corte = 1
        for j, c in enumerate(caja[:-1]):
            acumulado += cuenta[c]
            corte = j + 1
            if acumulado * 2 >= total:
                break
        cajas[i:i + 1] = [caja[:corte], caja[corte:]]
    paleta = []
    for caja in cajas:
        peso = sum(cuenta[c] for c in caja)
        paleta.append(tuple(round(sum(c[k] * cuenta[c] for c in caja) / peso)
                            for k in range(3)))
    return sorted(set(paleta))


def dibujar_logo():
    ancho, alto = LOGO_ANCHO, LOGO_ALTO
    trazo = _trazo_logo()
    sub = 4
    pixeles = []
    for y in range(alto):
        for x in range(ancho):
            suma = [0.0, 0.0, 0.0]
            llenas = 0
            for j in range(sub):
                for i in range(sub):
                    c = _muestra_logo(x + (i + 0.5) / sub, y + (j + 0.5) / sub,
                                      trazo)
                    if c is not None:
                        llenas += 1
                        suma[0] += c[0]
                        suma[1] += c[1]
                        suma[2] += c[2]
            if llenas * 2 <= sub * sub:
                pixeles.append(None)
            else:
                pixeles.append(tuple(min(255, max(0, round(v / llenas)))
                                     for v in suma))
    opacos = [p for p in pixeles if p is not None]
    paleta = _cuantizar(opacos, 255)
    cercano = {}

    def indice_de(c):
        if c not in cercano:
            cercano[c] = min(range(len(paleta)), key=lambda k: (
                sum((paleta[k][m] - c[m]) ** 2 for m in range(3)), k))
        return cercano[c]

    indices = [255 if p is None else indice_de(p) for p in pixeles]
    tabla = list(paleta) + [(0, 0, 0)] * (255 - len(paleta)) + [(255, 255, 255)]
    return gif_256(indices, ancho, alto, tabla, 255)


# ---------------------------------------------------------------------------

def escribir(carpeta, ruta_relativa, datos):
    ruta = os.path.join(carpeta, ruta_relativa)
    os.makedirs(os.path.dirname(ruta), exist_ok=True)
    with open(ruta, "wb") as f:
        f.write(datos)
    print(f"{ruta_relativa}: {len(datos)} bytes")


def main():
    argumentos = argparse.ArgumentParser(
        description="Draws the pictures of Quorvis.")
    argumentos.add_argument(
        "carpeta", nargs="?", default=RAIZ,
        help="where to write them, each at its path in the tree "
             "(the repository root when not given)")
    carpeta = argumentos.parse_args().carpeta

    escribir(carpeta, "ui/imagenes/pelota.png", dibujar_pelota())
    icono_32, indices_32 = dibujar_icono(32)
    icono_48, _ = dibujar_icono(48)
    escribir(carpeta, "ui/imagenes/icono.png", icono_32)
    escribir(carpeta, "app/iconos/32/quorvis.png", icono_32)
    escribir(carpeta, "app/iconos/48/quorvis.png", icono_48)
    # The browser page's, for a phone's or a Chromebook's app launcher.
    for lado in (192, 512):
        escribir(carpeta, f"app/iconos/{lado}/quorvis.png", dibujar_icono(lado)[0])
    escribir(carpeta, "app/quorvis.ico",
             ico_4bits(indices_32, 32, PALETA_ICONO))
    escribir(carpeta, "ui/imagenes/logo.gif", dibujar_logo())


if __name__ == "__main__":
    main()
