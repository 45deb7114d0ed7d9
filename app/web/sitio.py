#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the browser build together from the linked program.

  sitio.py --programa DIR --pagina quorvis.html --accesible accesible.js --icono quorvis.png
           --licencia TEXT... --licencias-qt DIR --version V --salida DIR

Writes, under the output folder: sitio/ (the page as index.html, the
program's .js and .wasm, Qt's loader, the page's accessible copy, the icon,
the licences), the same folder as quorvis-V-web.zip, and quorvis-V.html, one
file holding everything, which a browser opens from the disk."""

import argparse
import base64
import pathlib
import shutil
import zipfile


def guion_en_linea(texto):
    # A script inside the page ends at the first "</script": none may appear.
    return "<script>\n" + texto.replace("</script", "<\\/script") + "\n</script>"


def main():
    opciones = argparse.ArgumentParser()
    opciones.add_argument("--programa", type=pathlib.Path, required=True)
    opciones.add_argument("--pagina", type=pathlib.Path, required=True)
    opciones.add_argument("--accesible", type=pathlib.Path, required=True)
    opciones.add_argument("--icono", type=pathlib.Path, required=True)
    opciones.add_argument("--licencia", type=pathlib.Path, action="append", default=[])
    opciones.add_argument("--licencias-qt", type=pathlib.Path, required=True)
    opciones.add_argument("--version", required=True)
    opciones.add_argument("--salida", type=pathlib.Path, required=True)
    a = opciones.parse_args()

    pagina = a.pagina.read_text(encoding="utf-8")
    wasm = (a.programa / "quorvis.wasm").read_bytes()
    js = (a.programa / "quorvis.js").read_text(encoding="utf-8")
    cargador = (a.programa / "qtloader.js").read_text(encoding="utf-8")
    accesible = a.accesible.read_text(encoding="utf-8")
    icono = a.icono.read_bytes()
    pagina = pagina.replace("@TAMANO_WASM@", str(len(wasm)))

    sitio = a.salida / "sitio"
    if sitio.exists():
        shutil.rmtree(sitio)
    (sitio / "licencias").mkdir(parents=True)
    (sitio / "index.html").write_text(
        pagina.replace("@ICONO@", "quorvis.png")
        .replace("@ACCESIBLE@", '<script src="accesible.js"></script>').replace(
            "@SCRIPTS@",
            '<script src="quorvis.js"></script>\n<script src="qtloader.js"></script>'),
        encoding="utf-8")
    (sitio / "quorvis.wasm").write_bytes(wasm)
    (sitio / "quorvis.js").write_text(js, encoding="utf-8")
    (sitio / "qtloader.js").write_text(cargador, encoding="utf-8")
    (sitio / "accesible.js").write_text(accesible, encoding="utf-8")
    (sitio / "quorvis.png").write_bytes(icono)
    for texto in a.licencia:
        shutil.copy(texto, sitio / "licencias" / texto.name)
    shutil.copytree(a.licencias_qt, sitio / "licencias" / "qt")

    nombre = f"quorvis-{a.version}-web"
    with zipfile.ZipFile(a.salida / f"{nombre}.zip", "w", zipfile.ZIP_DEFLATED) as zip_:
        for archivo in sorted(sitio.rglob("*")):
            zip_.write(archivo, f"{nombre}/{archivo.relative_to(sitio)}")

    icono_en_linea = "data:image/png;base64," + base64.b64encode(icono).decode("ascii")
    guiones = "\n".join([
        '<script type="application/octet-stream" id="wasm">'
        + base64.b64encode(wasm).decode("ascii") + "</script>",
        guion_en_linea(js),
        guion_en_linea(cargador),
    ])
    licencias = ("<!-- Quorvis: GPL-3.0-or-later. It holds Qt (LGPL-3.0-only or "
                 "GPL-3.0-only, with the licences of the libraries Qt builds in) and "
                 "Liberation Sans (SIL Open Font License 1.1); the texts are in the "
                 f"licencias folder of {nombre}.zip. -->\n")
    (a.salida / f"quorvis-{a.version}.html").write_text(
        pagina.replace("@ICONO@", icono_en_linea).replace("@ACCESIBLE@", guion_en_linea(accesible))
        .replace("@SCRIPTS@", guiones)
        .replace("<html lang=\"es\">", licencias + "<html lang=\"es\">", 1),
        encoding="utf-8")


if __name__ == "__main__":
    main()
