#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a Qt Test program under Wine with the Windows display setting of the
prefix at the given dots per inch (120 for 125 %, 144 for 150 %, 168 for
175 %), in a copy of the prefix of its own, so no other test meets the
setting.

    escala_wine.py --wine WINE --ppp N -- PROGRAMA [ARGUMENTO]...

Exit status: the test program's.
"""

import argparse
import os
import subprocess
import sys
import types

from wine import fijar_puntos_por_pulgada, prefijo_propio


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("--wine", required=True)
    argumentos.add_argument("--ppp", type=int, required=True)
    argumentos.add_argument("orden", nargs="+")
    opciones = argumentos.parse_args()
    suite = os.path.join(os.path.dirname(os.path.abspath(__file__)), "suite_qt.py")
    wine = types.SimpleNamespace(wine=opciones.wine)
    with prefijo_propio(wine):
        fijar_puntos_por_pulgada(wine, opciones.ppp)
        orden = [sys.executable, suite, "--", opciones.wine, *opciones.orden]
        return subprocess.run(orden).returncode


if __name__ == "__main__":
    sys.exit(main())
