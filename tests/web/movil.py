#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build's page on phones and tablets: a finger's taps on the
windows and on the page's end, the close button's size and the scroll bar for
a finger, in headless Chromium with device emulation and touch; the windows
refitted as the device turns or the page is resized or zoomed mid-run; a run
through a page frozen, discarded or reloaded; and what the page takes from a
keyboard and says of itself.

  movil.py BUILD_DIR     (the web build's folder: build/web)"""

import functools
import http.server
import json
import pathlib
import sys
import threading
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import navegador  # noqa: E402
import pagina as comun  # noqa: E402  (takes BUILD_DIR from the arguments)

# Phones and tablets as Chromium's device emulation gives them: CSS pixels
# and device pixels per CSS pixel.
TELEFONO_VERTICAL = (390, 844, 3)
TELEFONO_HORIZONTAL = (844, 390, 3)
TABLETA = (820, 1180, 2)
# A small tablet held upright, where the windows are drawn at their smallest
# scale and the page pans, and sideways, where they fit at their full size.
TABLETA_PEQUENA_VERTICAL = (600, 1024, 2)
TABLETA_PEQUENA_HORIZONTAL = (1024, 600, 2)

# The shown window's client area, its close button and its whole frame, in
# CSS pixels of the viewport; and the viewport and the page it pans over.
VENTANA = """(() => {
  const raiz = document.querySelector("#pantalla > div").shadowRoot;
  for (const ventana of raiz.querySelectorAll(".qt-window")) {
    const lienzo = ventana.querySelector("canvas").getBoundingClientRect();
    if (lienzo.width === 0) continue;
    const cerrar = [...ventana.querySelectorAll(".image-button.action-button")]
        .map((boton) => boton.getBoundingClientRect()).find((caja) => caja.width > 0);
    const marco = ventana.getBoundingClientRect();
    const documento = document.documentElement;
    return { cliente: [lienzo.x, lienzo.y, lienzo.width, lienzo.height],
             cerrar: [cerrar.x, cerrar.y, cerrar.width, cerrar.height],
             marco: [marco.x, marco.y, marco.width, marco.height],
             vista: [documento.clientWidth, documento.clientHeight],
             pagina: [documento.scrollWidth - scrollX, documento.scrollHeight - scrollY,
                      scrollX, scrollY] };
  }
  return null;
})()"""
TERMINADO = ('!document.getElementById("aviso").hidden && document.getElementById("mensaje")'
             '.textContent.includes("Quorvis ha terminado")')


class Dispositivo(comun.Pagina):
    """The page in one Chromium that emulates a phone or tablet with touch."""

    def __init__(self, url, ancho, alto, escala):
        self.chromium = navegador.Chromium()
        self.escala = escala
        self.chromium.orden("Browser.grantPermissions", origin=url.rstrip("/"),
                            permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.chromium.pagina("Emulation.setDeviceMetricsOverride", width=ancho, height=alto,
                             deviceScaleFactor=escala, mobile=True)
        self.chromium.pagina("Emulation.setTouchEmulationEnabled", enabled=True,
                             maxTouchPoints=5)
        self.chromium.pagina("Page.navigate", url=url)
        self.chromium.esperar('document.getElementById("aviso").hidden', 120)
        self.chromium.esperar(VENTANA)

    def ventana(self):
        return self.chromium.esperar(VENTANA)

    def toque(self, x, y, radio=1):
        """A finger's tap at a point in CSS pixels; a finger touches a round
        area, radio pixels across each way from its point."""
        self.chromium.pagina("Input.dispatchTouchEvent", type="touchStart",
                             touchPoints=[{"x": x, "y": y, "radiusX": radio, "radiusY": radio}])
        self.chromium.pagina("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def caja(self, izquierda, arriba, ancho, alto):
        """A box of the layout, in twips, as the window draws it: CSS pixels."""
        x0, y0, w, _ = self.ventana()["cliente"]
        escala = w / comun.ANCHO
        return (x0 + izquierda / 15 * escala, y0 + arriba / 15 * escala,
                ancho / 15 * escala, alto / 15 * escala)

    def toque_en(self, *caja):
        """A tap in the middle of a box of the layout, in twips."""
        x, y, w, h = self.caja(*caja)
        self.toque(x + w / 2, y + h / 2)

    def clic_en(self, *caja):
        x, y, w, h = self.caja(*caja)
        self.chromium.clic(x + w / 2, y + h / 2)

    def arrastre(self, desde, hasta, y):
        """A finger put down at x = desde, moved to hasta in ten steps, lifted."""
        self.chromium.pagina("Input.dispatchTouchEvent", type="touchStart",
                             touchPoints=[{"x": desde, "y": y}])
        for i in range(1, 11):
            self.chromium.pagina("Input.dispatchTouchEvent", type="touchMove",
                                 touchPoints=[{"x": desde + (hasta - desde) * i / 10, "y": y}])
        self.chromium.pagina("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


class Tactil(comun.ConElSitio):
    def abrir(self, dispositivo=TELEFONO_VERTICAL):
        pagina = Dispositivo(self.servidor.url, *dispositivo)
        self.addCleanup(pagina.cerrar)
        return pagina

    def test_salir_tapped_on_an_upright_phone_ends_and_stays_ended(self):
        # The tap's click used to land on "Volver a empezar", which appears
        # under the finger as the program ends, and the page started again.
        pagina = self.abrir()
        chromium = pagina.chromium
        chromium.evaluar("window.sinRecargar = true")
        pagina.toque_en(*comun.SALIR)
        chromium.esperar('!document.getElementById("aviso").hidden', 60)
        time.sleep(1.5)
        self.assertEqual(chromium.esperar("window.sinRecargar === true || 'started again'"), True)
        self.assertTrue(chromium.evaluar(TERMINADO))

    def test_an_upright_phone_is_asked_to_turn_and_works_anyway(self):
        girar = 'document.getElementById("girar")'
        pagina = Dispositivo(self.servidor.url, *TELEFONO_VERTICAL)
        self.addCleanup(pagina.cerrar)
        chromium = pagina.chromium
        self.assertFalse(chromium.evaluar(f"{girar}.hidden"))
        self.assertEqual(chromium.evaluar(f"{girar}.textContent"),
                         "Gire el teléfono: en horizontal, la ventana cabe mejor en la pantalla.")
        # On screen whole, above the window, which shows and takes taps.
        self.assertLessEqual(chromium.evaluar(f"{girar}.getBoundingClientRect().right"),
                             TELEFONO_VERTICAL[0])
        self.assertLessEqual(chromium.evaluar(f"{girar}.getBoundingClientRect().bottom"),
                             pagina.ventana()["cerrar"][1])
        pagina.toque_en(*comun.CONTINUAR)
        pagina.esperar_boton("Iniciar Movimiento")
        # Turned, or on a tablet held either way, there is no hint.
        ancho, alto, escala = TELEFONO_HORIZONTAL
        chromium.pagina("Emulation.setDeviceMetricsOverride", width=ancho, height=alto,
                        deviceScaleFactor=escala, mobile=True)
        chromium.esperar(f"{girar}.hidden", 10)
        ancho, alto, escala = TABLETA
        chromium.pagina("Emulation.setDeviceMetricsOverride", width=ancho, height=alto,
                        deviceScaleFactor=escala, mobile=True)
        time.sleep(0.5)
        self.assertTrue(chromium.evaluar(f"{girar}.hidden"))

    def test_the_close_button_is_a_finger_wide_and_takes_only_taps_on_it(self):
        # On a phone held sideways, where the whole title bar is on screen.
        pagina = self.abrir(TELEFONO_HORIZONTAL)
        x, y, w, h = pagina.ventana()["cerrar"]
        self.assertLessEqual(x + w, TELEFONO_HORIZONTAL[0])
        self.assertGreaterEqual((w, h), (24, 24))
        # A finger's tap beside the button (below it, in the window's
        # content, and left of it, in the title bar) is no tap on it.
        for nombre, punto in (("below", (x + w / 2, y + h + 6)), ("left", (x - 6, y + h / 2))):
            with self.subTest(nombre):
                pagina.toque(*punto, radio=10)
                time.sleep(1)
                self.assertTrue(pagina.chromium.evaluar('document.getElementById("aviso").hidden'))
        pagina.toque(x + w / 2, y + h / 2, radio=10)
        pagina.chromium.esperar(TERMINADO, 60)

    def test_a_finger_drags_the_thumb_on_an_upright_phone(self):
        # The bar is 103 x 20 CSS pixels there. A finger put down in the
        # middle of its track brings the thumb there, about half of the
        # range; moved 15 % of the bar to the left, the thumb follows, about
        # a quarter of the range lower. (A press beside the thumb used to
        # step a page, and a drag to run far past the finger.)
        pagina = Dispositivo(self.servidor.url, *TELEFONO_VERTICAL)
        self.addCleanup(pagina.cerrar)
        pagina.toque_en(*comun.CONTINUAR)
        pagina.esperar_boton("Iniciar Movimiento")
        x, y, w, h = pagina.caja(*comun.BARRA)
        for hasta, desde_min, hasta_max in ((x + w / 2, 0.45, 0.65), (x + 0.35 * w, 0.15, 0.4)):
            with self.subTest(hasta=hasta - x):
                pagina.arrastre(x + w / 2, hasta, y + h / 2)
                valor = float(pagina.leer(comun.COEFICIENTE))
                self.assertTrue(desde_min <= valor <= hasta_max, valor)
        # Each arrow, drawn narrower, takes a finger's tap 18 pixels in from
        # its end: one step.
        for punto, paso in ((x + 18, -0.01), (x + w - 18, 0.01), (x + w - 18, 0.01)):
            pagina.toque(punto, y + h / 2)
            nuevo = float(pagina.leer(comun.COEFICIENTE))
            self.assertAlmostEqual(nuevo - valor, paso)
            valor = nuevo


def fuera(caja, ancho, alto, x0=0, y0=0):
    """What of a box (x, y, width, height) lies outside the area from (x0, y0)
    to (ancho, alto), as text; empty when none does."""
    x, y, w, h = caja
    return ", ".join(lado for lado, sale in (("left", x < x0), ("top", y < y0),
                                              ("right", x + w > ancho),
                                              ("bottom", y + h > alto)) if sale)


class Refit(comun.ConElSitio):
    """The windows drawn at the scale that fits the viewport as it changes."""

    def girar(self, pagina, dispositivo, ancho_cliente, movil=True):
        """The viewport changed to a device's, and the window refitted to
        ancho_cliente CSS pixels: its frame and close button on the page,
        within the viewport where the window fits it."""
        ancho, alto, escala = dispositivo
        pagina.chromium.pagina("Emulation.setDeviceMetricsOverride", width=ancho, height=alto,
                               deviceScaleFactor=escala, mobile=movil)
        limite = time.monotonic() + 10
        while round(pagina.ventana()["cliente"][2]) != ancho_cliente:
            self.assertLess(time.monotonic(), limite,
                            f"no refit to {ancho_cliente} px on {dispositivo}: "
                            f"{pagina.ventana()}")
            time.sleep(0.1)
        time.sleep(0.3)  # a move after the resize
        ventana = pagina.ventana()
        vista_ancho, vista_alto = ventana["vista"]
        pagina_ancho, pagina_alto, izquierda, arriba = ventana["pagina"]
        for parte in ("marco", "cerrar"):
            # Within reach, panning the page where need be.
            self.assertEqual(fuera(ventana[parte], pagina_ancho, pagina_alto, -izquierda,
                                   -arriba), "", (parte, ventana))
            if ancho_cliente == comun.ANCHO or vista_ancho >= 635 and vista_alto >= 478:
                self.assertEqual(fuera(ventana[parte], vista_ancho, vista_alto), "",
                                 (parte, ventana))
        return ventana

    def test_a_tablet_turned_mid_run_refits_and_the_run_ends_with_its_figures(self):
        # The scale used to be chosen once, at load: turned sideways, the
        # window kept its smallest scale; turned upright from sideways, it
        # was wider than the page, cut off.
        pagina = Dispositivo(self.servidor.url, *TABLETA_PEQUENA_VERTICAL)
        self.addCleanup(pagina.cerrar)
        chromium = pagina.chromium
        girar = 'document.getElementById("girar").hidden'
        menor = round(comun.ANCHO * 0.8)  # CSS pixels at the smallest scale
        self.assertEqual(round(pagina.ventana()["cliente"][2]), menor)
        self.assertFalse(chromium.evaluar(girar))
        pagina.toque_en(*comun.CONTINUAR)
        pagina.esperar_boton("Iniciar Movimiento")
        # 0.50 by the bar's keys, once a tap on it has given it the focus.
        pagina.toque_en(*comun.BARRA)
        chromium.tecla("Home", "Home", 36)
        for _ in range(50):
            chromium.tecla("ArrowRight", "ArrowRight", 39)
        self.assertEqual(pagina.leer(comun.COEFICIENTE), "0.5")
        pagina.toque_en(*comun.INICIAR)
        pagina.esperar_boton("Iniciar Movimiento", habilitado=False)
        time.sleep(1)
        self.girar(pagina, TABLETA_PEQUENA_HORIZONTAL, comun.ANCHO)
        self.assertTrue(chromium.evaluar(girar))
        time.sleep(1)
        self.girar(pagina, TABLETA_PEQUENA_VERTICAL, menor)
        self.assertFalse(chromium.evaluar(girar))
        self.assertIn("Iniciar Movimiento", pagina.botones())
        pagina.esperar_boton("Iniciar Movimiento", habilitado=True, espera=120)
        self.assertEqual(pagina.figuras(), comun.FIGURAS_050)

    def test_a_resized_or_zoomed_page_refits(self):
        # A browser window made smaller, the page zoomed to 200 % (half the
        # CSS pixels, each two device pixels), and back: the window fits each.
        pagina = comun.Pagina(self.servidor.url)
        self.addCleanup(pagina.cerrar)
        pagina.ventana = lambda: pagina.chromium.esperar(VENTANA)
        for nombre, dispositivo, ancho_cliente in (
                ("resized", (700, 520, 1), 673),
                ("zoomed 200 %", (512, 384, 2), round(comun.ANCHO * 0.8)),
                ("back", (1024, 768, 1), comun.ANCHO)):
            with self.subTest(nombre):
                self.girar(pagina, dispositivo, ancho_cliente, movil=False)


DETENER = (3600, 6000, 2175, 735)  # "Detener Movimiento", in twips


class Ciclo(comun.ConElSitio):
    """A run through what a phone's browser does to a page in the background."""

    ir_a_form1 = comun.EnChromium.ir_a_form1
    poner_coeficiente = comun.EnChromium.poner_coeficiente
    correr = comun.EnChromium.correr

    def test_a_page_frozen_mid_run_goes_on_from_where_it_was(self):
        # A phone freezes a page in the background: no timer, no frame. The
        # run once came back 2 s ahead, as if the 2 s had been run at once.
        pagina = comun.Pagina(self.servidor.url)
        self.addCleanup(pagina.cerrar)
        chromium = pagina.chromium
        chromium.evaluar("""window.ciclo = []; window.hueco = 0; window.corrida = 0;
            for (const evento of ["freeze", "resume"])
              document.addEventListener(evento, () => ciclo.push(evento));
            // The time the page ran, as the run's frames see it: each gap
            // between two frames, but no gap longer than a late timer's 0.25 s.
            let cuadro = performance.now();
            requestAnimationFrame(function paso(ahora) {
              corrida += Math.min(ahora - cuadro, 250) / 1000; cuadro = ahora;
              requestAnimationFrame(paso); });
            let antes = performance.now();
            setInterval(() => { const ahora = performance.now();
                                hueco = Math.max(hueco, ahora - antes); antes = ahora; }, 50)""")

        def congelar():
            desde = chromium.evaluar("corrida")
            antes = float(pagina.leer(comun.CAJAS["Tiempo Total"]))
            chromium.pagina("Page.setWebLifecycleState", state="frozen")
            time.sleep(2)
            chromium.pagina("Page.setWebLifecycleState", state="active")
            # The page takes the keyboard back, as a tab the user returns to.
            chromium.pagina("Page.bringToFront")
            despues = float(pagina.leer(comun.CAJAS["Tiempo Total"]))
            # The time the page ran between the two readings, at most, by its
            # own frames (a loaded machine takes its time to carry the
            # commands, and the page runs meanwhile), the freeze's gap
            # counted as one late timer's 0.25 s.
            activa = chromium.evaluar("corrida") - desde
            # Frozen it was: told so, and no timer ran for the 2 s.
            self.assertEqual(chromium.evaluar("ciclo"), ["freeze", "resume"])
            self.assertGreater(chromium.evaluar("hueco"), 1800)
            # The run went on at the clock's pace while the page ran (the
            # readings' own time), and made up at most one late event's
            # 0.25 s for the freeze, which activa holds already.
            self.assertLessEqual(despues - antes, activa + 0.02,
                                 (antes, despues, activa))

        self.assertEqual(self.correr(pagina, 50, congelar), comun.FIGURAS_050)

    def descartar(self, chromium):
        """The page discarded as a phone's browser discards a tab in the
        background, through chrome://discards in another tab (which hides
        this one), and then brought back to the front, which loads it anew."""
        def en(sesion, expresion):
            return chromium.orden("Runtime.evaluate", sesion=sesion, expression=expresion,
                                  returnByValue=True, awaitPromise=True)["result"].get("value")

        def esta():
            return next(t["targetId"] for t in chromium.orden("Target.getTargets")["targetInfos"]
                        if t["type"] == "page" and t["url"] == self.servidor.url)

        otra = chromium.orden("Target.createTarget", url="chrome://chrome-urls")["targetId"]
        sesion = chromium.orden("Target.attachToTarget", targetId=otra, flatten=True)["sessionId"]
        chromium.esperar("document.visibilityState === 'hidden'")
        # Chromium's pages for its developers are off until asked for.
        limite = time.monotonic() + 30
        while not en(sesion, "(() => { const boton = document.querySelector('chrome-urls-app')"
                             "?.shadowRoot.querySelector('cr-button');"
                             "if (boton) boton.click(); return !!boton; })()"):
            self.assertLess(time.monotonic(), limite, "no button for the developers' pages")
            time.sleep(0.2)
        time.sleep(0.5)
        chromium.orden("Page.navigate", sesion=sesion, url="chrome://discards")
        # No tab that DevTools is attached to is discarded.
        chromium.orden("Target.detachFromTarget", sessionId=chromium.sesion)
        filas = ("document.querySelector('discards-main').shadowRoot.querySelector('discards-tab')"
                 ".shadowRoot.querySelectorAll('tbody tr')")
        fila = f"[...{filas}].find((f) => f.innerText.includes({self.servidor.url!r}))"
        limite = time.monotonic() + 30
        while not en(sesion, f"""(() => {{ const fila = {fila};
                const enlace = fila && [...fila.querySelectorAll("[is=action-link]")]
                    .find((e) => e.textContent.includes("Urgent Discard"));
                if (enlace) enlace.click(); return !!enlace; }})()"""):
            self.assertLess(time.monotonic(), limite, "no tab to discard")
            time.sleep(0.2)
        limite = time.monotonic() + 30
        while not en(sesion, f"{fila}?.innerText.includes('discarded') ?? false"):
            self.assertLess(time.monotonic(), limite, "the tab was not discarded")
            time.sleep(0.2)
        objetivo = esta()  # a discarded tab is a new target
        chromium.orden("Target.closeTarget", targetId=otra)
        self.vuelta = time.monotonic()  # the user comes back, and the page loads anew
        chromium.orden("Target.activateTarget", targetId=objetivo)
        chromium.sesion = chromium.orden("Target.attachToTarget", targetId=objetivo,
                                         flatten=True)["sessionId"]
        for dominio in ("Page", "Runtime"):
            chromium.orden(f"{dominio}.enable", sesion=chromium.sesion)
        chromium.esperar('document.getElementById("aviso") !== null && '
                         'document.getElementById("aviso").hidden', 120)
        self.assertTrue(chromium.evaluar("document.wasDiscarded"))

    def test_a_page_discarded_mid_run_goes_on_from_where_it_was(self):
        # A discarded tab loads anew when the user comes back to it: the
        # program used to start from its intro window, the run lost.
        pagina = comun.Pagina(self.servidor.url)
        self.addCleanup(pagina.cerrar)

        def descartada():
            antes = float(pagina.leer(comun.CAJAS["Tiempo Total"]))
            self.descartar(pagina.chromium)
            pagina.esperar_boton("Detener Movimiento", habilitado=True, espera=30)
            # What the page kept as it was hidden: the run's steps so far, the
            # 0.01 s each that "Tiempo Total" shows.
            guardado = json.loads(pagina.chromium.evaluar("quorvisCiclo.guardado"))
            # As a screen reader has it (at most 0.2 s late): a copy by the
            # keys, the first on the page loaded anew, at times gives nothing
            # while the run writes the box.
            despues = float(next(n["value"]["value"] for n in pagina.nodos()
                                 if n.get("name", {}).get("value") == "Tiempo Total"
                                 and n.get("role", {}).get("value") == "textbox"))
            desde_la_carga = time.monotonic() - self.vuelta
            self.assertEqual((guardado["ventana"], guardado["corrida"], guardado["sigue"]),
                             ("Form1", 50, True))
            hasta = guardado["pasos"] / 100
            self.assertTrue(antes <= hasta < antes + 1, (antes, hasta))
            # From there, not afresh, at most 0.25 s lost, and at the clock's
            # pace since the page loaded again, with at most one late event's
            # 0.25 s made up.
            self.assertTrue(hasta - 0.25 <= despues <= hasta + desde_la_carga + 0.25,
                            (hasta, despues, desde_la_carga))

        self.assertEqual(self.correr(pagina, 50, descartada), comun.FIGURAS_050)

    def test_a_page_discarded_after_a_stopped_run_keeps_its_figures_and_bar(self):
        pagina = comun.Pagina(self.servidor.url)
        self.addCleanup(pagina.cerrar)
        self.ir_a_form1(pagina)
        self.poner_coeficiente(pagina, 50)
        pagina.clic_en(*comun.INICIAR)
        pagina.esperar_boton("Detener Movimiento", habilitado=True)
        time.sleep(2.5)  # past the first bounce
        pagina.clic_en(*DETENER)
        pagina.esperar_boton("Iniciar Movimiento", habilitado=True)
        figuras = pagina.figuras()
        self.poner_coeficiente(pagina, 20)
        self.descartar(pagina.chromium)
        pagina.esperar_boton("Iniciar Movimiento", habilitado=True, espera=30)
        self.assertEqual(pagina.figuras(), figuras)
        self.assertNotEqual(figuras["Rapidez de Llegada"], "")
        self.assertEqual(pagina.leer(comun.COEFICIENTE), "0.2")

    def test_a_reload_starts_afresh(self):
        # What a hidden page keeps is only for a page the browser discarded.
        pagina = comun.Pagina(self.servidor.url)
        self.addCleanup(pagina.cerrar)
        chromium = pagina.chromium
        self.ir_a_form1(pagina)
        pagina.clic_en(*comun.INICIAR)
        pagina.esperar_boton("Detener Movimiento", habilitado=True)
        otra = chromium.orden("Target.createTarget", url="about:blank")["targetId"]
        chromium.esperar("document.visibilityState === 'hidden'")
        chromium.orden("Target.closeTarget", targetId=otra)
        chromium.esperar("document.visibilityState === 'visible'")
        self.assertIn("Form1", chromium.evaluar("sessionStorage.getItem('quorvis.estado')"))
        chromium.evaluar("window.antesDeCargar = true")
        chromium.pagina("Page.reload")
        chromium.esperar('!window.antesDeCargar && document.getElementById("aviso") !== null && '
                         'document.getElementById("aviso").hidden', 120)
        pagina.esperar_boton("Continuar")
        self.assertNotIn("Iniciar Movimiento", pagina.botones())


class Escala(comun.ConElSitio):
    """The windows' scale on small viewports and zoomed pages."""

    def ancho_del_rotulo(self, ancho, alto, escala):
        """How wide the intro window's blue "Quorvis" is drawn, in device
        pixels, on a viewport of that many CSS pixels."""
        chromium = navegador.Chromium()
        self.addCleanup(chromium.cerrar)
        chromium.pagina("Emulation.setDeviceMetricsOverride", width=ancho, height=alto,
                        deviceScaleFactor=escala, mobile=False)
        chromium.pagina("Page.navigate", url=self.servidor.url)
        chromium.esperar('document.getElementById("aviso").hidden', 120)
        chromium.esperar(VENTANA)
        imagen = chromium.captura()
        limite = time.monotonic() + 30
        while comun.azules(imagen, (0, 0, 0, 0), 1)[1] < 100:
            self.assertLess(time.monotonic(), limite, "no intro window painted")
            time.sleep(0.2)
            imagen = chromium.captura()
        izquierda, derecha, _, _ = comun.extension_azul(imagen, 0, 0)
        return derecha - izquierda

    def test_zoom_200_draws_the_texts_at_least_half_as_large_again(self):
        # A page zoomed to 200 % has half the CSS pixels, each two device
        # pixels wide: the windows used to shrink back to their size at 100 %.
        al_100 = self.ancho_del_rotulo(1024, 768, 1)
        al_200 = self.ancho_del_rotulo(512, 384, 2)
        self.assertGreaterEqual(al_200, 1.5 * al_100)


class Teclado(unittest.TestCase):
    def test_the_read_outs_take_no_typed_text(self):
        # Keys and an on-screen keyboard's text, typed into the focused
        # read-out, used to show up in it.
        servidor = navegador.Servidor(comun.OBRA / "sitio")
        self.addCleanup(servidor.cerrar)
        pagina = comun.Pagina(servidor.url)
        self.addCleanup(pagina.cerrar)
        pagina.clic_en(*comun.CONTINUAR)
        pagina.esperar_boton("Iniciar Movimiento")
        caja = comun.CAJAS["Tiempo Teórico"]
        pagina.clic_en(*caja)
        for letra in "hola15":
            codigo = f"Key{letra.upper()}" if letra.isalpha() else f"Digit{letra}"
            pagina.chromium.pagina("Input.dispatchKeyEvent", type="keyDown", key=letra,
                                   text=letra, code=codigo)
            pagina.chromium.pagina("Input.dispatchKeyEvent", type="keyUp", key=letra,
                                   code=codigo)
        pagina.chromium.pagina("Input.insertText", text="xyz")
        self.assertEqual(pagina.leer(caja), "")
        # The keys still work the program: the coefficient by the bar's keys.
        comun.EnChromium.poner_coeficiente(self, pagina, 2)


class SinRed(unittest.TestCase):
    """The page served once, then with the network gone."""

    def test_after_one_visit_it_is_installable_and_starts_with_the_server_stopped(self):
        servidor = navegador.Servidor(comun.OBRA / "sitio")
        self.addCleanup(servidor.cerrar)
        chromium = navegador.Chromium()
        self.addCleanup(chromium.cerrar)
        chromium.pagina("Page.navigate", url=servidor.url)
        chromium.esperar('document.getElementById("aviso").hidden', 120)
        # Chromium offers to install it: a manifest with a name and icons, a
        # service worker that answers for the page.
        chromium.esperar("navigator.serviceWorker.controller !== null", 60)
        errores = chromium.pagina("Page.getInstallabilityErrors")["installabilityErrors"]
        self.assertEqual(errores, [])
        manifiesto = chromium.evaluar(
            'fetch("quorvis.webmanifest").then((r) => r.json())')
        self.assertEqual((manifiesto["name"], manifiesto["lang"], manifiesto["display"]),
                         ("Quorvis", "es", "standalone"))
        servidor.cerrar()
        chromium.evaluar("window.primeraVisita = true")
        chromium.pagina("Page.reload")
        chromium.esperar('!window.primeraVisita && document.getElementById("aviso") && '
                         'document.getElementById("aviso").hidden', 60)
        chromium.esperar(VENTANA, 30)

    def servir(self, wasm):
        """The page's folder on a server of its own, whose answer for the
        program's file is wasm(handler, data); the page opened in a Chromium."""
        datos = (comun.OBRA / "sitio" / "quorvis.wasm").read_bytes()

        class Manejador(navegador._Manejador):
            def do_GET(self):
                if not self.path.endswith(".wasm"):
                    return super().do_GET()
                try:
                    wasm(self, datos)
                except OSError:
                    pass  # the browser went away

        http_ = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Manejador, directory=str(comun.OBRA / "sitio")))
        http_.daemon_threads = True
        http_.handle_error = lambda *_: None  # a connection the browser dropped
        threading.Thread(target=http_.serve_forever, daemon=True).start()
        self.addCleanup(http_.server_close)
        self.addCleanup(http_.shutdown)
        chromium = navegador.Chromium()
        self.addCleanup(chromium.cerrar)
        chromium.pagina("Page.navigate", url=f"http://127.0.0.1:{http_.server_address[1]}/")
        return chromium

    @staticmethod
    def goteo(manejador, datos, hasta=None, pausa=0.1):
        """Sends the file 64 kB at a time, one piece each pausa seconds; with
        hasta, stops after that many bytes and sends nothing more for 30 s."""
        manejador.send_response(200)
        manejador.send_header("Content-Type", "application/wasm")
        manejador.send_header("Content-Length", str(len(datos)))
        manejador.end_headers()
        for inicio in range(0, len(datos), 1 << 16):
            if hasta is not None and inicio >= hasta:
                time.sleep(30)
                return
            manejador.wfile.write(datos[inicio:inicio + (1 << 16)])
            manejador.wfile.flush()
            time.sleep(pausa)

    def test_a_network_that_fails_is_reported_in_spanish(self):
        # The page arrives, and then the line drops: the program's file gets
        # no answer at all.
        def cortar(manejador, datos):
            manejador.close_connection = True

        chromium = self.servir(cortar)
        mensaje = chromium.esperar('!document.getElementById("aviso").hidden && '
                                   '!document.getElementById("empezar").hidden && '
                                   'document.getElementById("mensaje").textContent', 60)
        self.assertEqual(mensaje, "No se pudo descargar el programa (no hay conexión con el "
                                  "servidor). Compruebe la conexión y vuelva a intentarlo.")

    def test_a_slow_line_shows_what_has_arrived_and_says_when_nothing_does(self):
        total = (comun.OBRA / "sitio" / "quorvis.wasm").stat().st_size
        entero = f"{total / 1e6:.1f}".replace(".", ",")
        chromium = self.servir(lambda manejador, datos: self.goteo(manejador, datos, 1 << 20))
        # What has arrived of the whole, from the first pieces on.
        cantidad = chromium.esperar(
            'document.getElementById("progreso").value > 0 && '
            'document.getElementById("cantidad").textContent', 10)
        self.assertRegex(cantidad, rf"^[0-9],[0-9] de {entero} MB$")
        self.assertNotEqual(cantidad, f"0,0 de {entero} MB")
        # Then nothing comes for a while, and the page says so.
        chromium.esperar('document.getElementById("mensaje").textContent'
                         '.startsWith("No llega nada del servidor")', 20)
        self.assertEqual(chromium.evaluar('document.getElementById("cantidad").textContent'),
                         f"1,0 de {entero} MB")


class Cabecera(unittest.TestCase):
    def test_the_page_describes_itself_and_gives_back_its_webgl_check(self):
        # A phone allows a page few WebGL contexts: the one the page makes to
        # see whether there is WebGL at all (on a canvas never shown) is lost
        # on purpose once seen, leaving Qt its own.
        servidor = navegador.Servidor(comun.OBRA / "sitio")
        self.addCleanup(servidor.cerrar)
        chromium = navegador.Chromium()
        self.addCleanup(chromium.cerrar)
        chromium.pagina("Page.addScriptToEvaluateOnNewDocument", source="""
            window.contextosDePrueba = [];
            const original = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (tipo, ...resto) {
              const contexto = original.call(this, tipo, ...resto);
              if (contexto && tipo.startsWith("webgl") && !this.isConnected)
                contextosDePrueba.push(contexto);
              return contexto;
            };""")
        chromium.pagina("Page.navigate", url=servidor.url)
        chromium.esperar('document.getElementById("aviso").hidden', 120)
        self.assertTrue(chromium.evaluar("contextosDePrueba.length > 0 && "
                                         "contextosDePrueba.every((c) => c.isContextLost())"))
        descripcion = chromium.evaluar(
            'document.querySelector("meta[name=description]")?.content ?? ""')
        self.assertIn("coeficiente de restitución", descripcion)


if __name__ == "__main__":
    unittest.main(verbosity=2)
