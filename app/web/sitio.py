#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the browser build together from the linked program.

  sitio.py --programa DIR --pagina quorvis.html --accesible accesible.js
           --servicio servicio.js --icono quorvis.png --icono-app LADO=PNG...
           --licencia TEXT... --licencias-qt DIR --version V --salida DIR

Writes, under the output folder: sitio/ (the page as index.html, the
program's .js and .wasm, Qt's loader, the page's accessible copy of the
windows, the icons, the web app manifest, the service worker that keeps the
page's files for use offline, the licences),
the same folder as quorvis-V-web.zip, and quorvis-V.html, one file holding
everything, which a browser opens from the disk (no manifest nor service
worker there: a page opened from the disk has neither)."""

import argparse
import base64
import hashlib
import json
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
    opciones.add_argument("--servicio", type=pathlib.Path, required=True)
    opciones.add_argument("--icono", type=pathlib.Path, required=True)
    opciones.add_argument("--icono-app", action="append", default=[])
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
    pagina_sitio = pagina.replace("@INCLUIDO@", "false")
    pagina = pagina.replace("@INCLUIDO@", "true")

    sitio = a.salida / "sitio"
    if sitio.exists():
        shutil.rmtree(sitio)
    (sitio / "licencias").mkdir(parents=True)
    # The WebAssembly is asked for as the page's head is read, not once the
    # scripts before the page's fetch have come and run: the page's fetch
    # (same origin, CORS mode) takes what the preload brought.
    precarga = ('<link rel="preload" href="quorvis.wasm" as="fetch" type="application/wasm" '
                'crossorigin>\n</head>')
    (sitio / "index.html").write_text(
        pagina_sitio.replace("@ICONO@", "quorvis.png")
        .replace("@MANIFIESTO@", '<link rel="manifest" href="quorvis.webmanifest">')
        .replace("</head>", precarga, 1)
        .replace("@ACCESIBLE@", '<script src="accesible.js"></script>')
        .replace("@SCRIPTS@",
                 '<script src="quorvis.js"></script>\n<script src="qtloader.js"></script>'),
        encoding="utf-8")
    (sitio / "quorvis.wasm").write_bytes(wasm)
    (sitio / "quorvis.js").write_text(js, encoding="utf-8")
    (sitio / "qtloader.js").write_text(cargador, encoding="utf-8")
    (sitio / "accesible.js").write_text(accesible, encoding="utf-8")
    (sitio / "quorvis.png").write_bytes(icono)
    iconos = []
    for icono_app in a.icono_app:
        lado, ruta = icono_app.split("=", 1)
        nombre_icono = f"quorvis-{lado}.png"
        shutil.copy(ruta, sitio / nombre_icono)
        iconos.append({"src": nombre_icono, "sizes": f"{lado}x{lado}", "type": "image/png"})
    manifiesto = {
        "name": "Quorvis",
        "short_name": "Quorvis",
        "description": "Una pelota soltada desde 20 m rebota con el coeficiente de restitución "
                       "que usted elige: cuánto tarda en dejar de rebotar.",
        "lang": "es",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": "#d4d0c8",
        "theme_color": "#000080",
        "icons": iconos,
    }
    (sitio / "quorvis.webmanifest").write_text(
        json.dumps(manifiesto, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
    # What the service worker keeps, and a digest of it all for its cache's name.
    guardados = ["./", "index.html", "quorvis.js", "quorvis.wasm", "qtloader.js", "accesible.js",
                 "quorvis.png", "quorvis.webmanifest", *(i["src"] for i in iconos)]
    resumen = hashlib.sha256()
    for nombre_guardado in guardados[1:]:
        resumen.update(nombre_guardado.encode() + b"\0" + (sitio / nombre_guardado).read_bytes())
    (sitio / "servicio.js").write_text(
        a.servicio.read_text(encoding="utf-8")
        .replace("@VERSION@", f"{a.version}-{resumen.hexdigest()[:16]}")
        .replace("@ARCHIVOS@", json.dumps(guardados)), encoding="utf-8")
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
        pagina.replace("@ICONO@", icono_en_linea).replace("@MANIFIESTO@", "")
        .replace("@ACCESIBLE@", guion_en_linea(accesible))
        .replace("@SCRIPTS@", guiones)
        .replace("<html lang=\"es\">", licencias + "<html lang=\"es\">", 1),
        encoding="utf-8")


if __name__ == "__main__":
    main()
