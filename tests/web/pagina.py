#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser build's page, as a class uses it, in headless Chromium: the
intro window, its buttons by mouse and by touch, the coefficient by keys and
clicks, a whole run, the end of the program, a device pixel ratio of 2, a
hidden tab during a run, and what a run puts into the window's canvas at
ratios 1 and 2; then the one-file page opened from the disk in
Chromium and in Firefox.

  pagina.py BUILD_DIR     (the web build's folder: build/web)

The buttons are found in Chromium's accessibility tree, where the page's
accessible copy of the shown window puts them (accesible.py tests that copy);
the read-outs are read as a user would copy them (select all, copy) from the
drawing, through the page's clipboard. The figures are those of the desktop
program's run."""

import pathlib
import sys
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import navegador  # noqa: E402

OBRA = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else "build/web").resolve()
ANCHO, ALTO = 773, 537  # the windows' client size, in CSS pixels
FONDO = (239, 239, 239)  # the windows' background (Fusion's window colour)
AZUL = (0, 0, 255)  # the intro window's "Quorvis"


def twips(*valores):
    return [round(v / 15) for v in valores]


class Pagina:
    """The page in one Chromium, with the windows' controls found by name."""

    copiado = None  # the text that the last reading copied

    def __init__(self, url, escala=1, accesible=False, guion=None):
        """With accesible, Chromium builds its accessibility tree as for a screen
        reader; guion, a script, runs in the page before the page's own."""
        self.chromium = navegador.Chromium(escala=escala, accesible=accesible)
        self.escala = escala
        if guion:
            self.chromium.pagina("Page.addScriptToEvaluateOnNewDocument", source=guion)
        if url.startswith("http"):
            self.chromium.orden("Browser.grantPermissions", origin=url.rstrip("/"),
                                permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.chromium.pagina("Page.navigate", url=url)
        self.chromium.esperar('document.getElementById("aviso").hidden', 120)
        self.chromium.esperar("document.title === 'Quorvis'")
        self.esperar_boton("Salir")

    def cerrar(self):
        self.chromium.cerrar()

    def nodos(self):
        return self.chromium.pagina("Accessibility.getFullAXTree")["nodes"]

    def nombres(self):
        """Every name in the page's accessibility tree."""
        return {n["name"]["value"] for n in self.nodos() if n.get("name", {}).get("value")}

    def botones(self):
        """The buttons shown, by caption: whether each is enabled."""
        return {n["name"]["value"]: not any(p["name"] == "disabled" and p["value"]["value"]
                                            for p in n.get("properties", []))
                for n in self.nodos()
                if n.get("role", {}).get("value") == "button" and not n.get("ignored")
                and n.get("name", {}).get("value")}

    def leer(self, caja):
        """A text box's text, as a user copies it: a click in it, Ctrl+A, Ctrl+C.

        A box that the run rewrites between Ctrl+A and Ctrl+C loses its
        selection, and Ctrl+C then copies nothing: the clipboard gets what the
        program copied last, the previous reading. A reading equal to the
        previous one is taken again, until it differs or has come back the
        same a few times (a box that did not change)."""
        for _ in range(4):
            texto = self.copiar(caja)
            if texto != self.copiado:
                break
        self.copiado = texto
        return texto

    def copiar(self, caja):
        self.chromium.evaluar("navigator.clipboard.writeText('-')")
        self.clic_en(*caja)
        for clave, orden in (("a", "selectAll"), ("c", "copy")):
            for tipo in ("rawKeyDown", "keyUp"):
                self.chromium.pagina("Input.dispatchKeyEvent", type=tipo, key=clave,
                                     code=f"Key{clave.upper()}",
                                     windowsVirtualKeyCode=ord(clave.upper()), modifiers=2,
                                     commands=[orden] if tipo == "rawKeyDown" else [])
        limite = time.monotonic() + 30
        while time.monotonic() < limite:
            texto = self.chromium.evaluar("navigator.clipboard.readText()")
            if texto != "-":
                return texto
            time.sleep(0.05)
        raise AssertionError(f"nothing copied from the box at {caja}")

    def habilitado(self, caja):
        """Whether a button of the shown window is drawn enabled: its caption
        black, not the grey of a disabled one."""
        imagen = self.captura()
        x0, y0 = self.origen(imagen)
        x, y, w, h = twips(*caja)
        e = self.escala  # the screenshot's pixels are device pixels
        oscuros = sum(1 for yy in range(int((y0 + y + 6) * e), int((y0 + y + h - 6) * e))
                      for xx in range(int((x0 + x + 6) * e), int((x0 + x + w - 6) * e))
                      if max(navegador.pixel(imagen, xx, yy)) < 80)
        return oscuros > 20 * e * e

    def figuras(self):
        return {nombre: self.leer(caja) for nombre, caja in CAJAS.items()}

    def esperar_boton(self, nombre, habilitado=None, espera=60):
        limite = time.monotonic() + espera
        while time.monotonic() < limite:
            botones = self.botones()
            if nombre in botones and (habilitado is None or botones[nombre] == habilitado):
                return
            time.sleep(0.05)
        raise AssertionError(f"no button {nombre!r} (enabled: {habilitado}); "
                             f"there are {self.botones()}")

    def esperar_sin_boton(self, nombre, espera=60):
        """Waits until no button is captioned nombre: the old window's buttons
        leave the page a moment after the new window has the focus."""
        limite = time.monotonic() + espera
        while nombre in self.botones():
            if time.monotonic() > limite:
                raise AssertionError(f"the button {nombre!r} is still there: {self.botones()}")
            time.sleep(0.05)

    def captura(self):
        return self.chromium.captura()

    def origen(self, imagen=None):
        """Where the shown window's client area starts, in CSS pixels: the first
        pixel of its background on the row through the window's middle."""
        imagen = imagen or self.captura()
        ancho, alto, _ = imagen
        y = alto // 2
        for x in range(ancho):
            if navegador.pixel(imagen, x, y) == FONDO:
                break
        else:
            raise AssertionError("no window in the page")
        columna = x + 3 * self.escala
        for yy in range(alto):
            if navegador.pixel(imagen, columna, yy) == FONDO:
                return x / self.escala, yy / self.escala
        raise AssertionError("no window in the page")

    def clic_en(self, izquierda, arriba, ancho, alto):
        """A click in the middle of a box of the layout, in twips."""
        x0, y0 = self.origen()
        x, y, w, h = twips(izquierda, arriba, ancho, alto)
        self.chromium.clic(x0 + x + w / 2, y0 + y + h / 2)

    def toque_en(self, izquierda, arriba, ancho, alto):
        x0, y0 = self.origen()
        x, y, w, h = twips(izquierda, arriba, ancho, alto)
        self.chromium.toque(x0 + x + w / 2, y0 + y + h / 2)


# Boxes of the layout, in twips: left, top, width, height.
CONTINUAR = (6840, 6480, 3495, 975)
SALIR = (1200, 6480, 3495, 975)
ROTULO_QUORVIS = (720, 4080, 9735, 855)
INICIAR = (600, 6000, 2055, 735)
REGRESAR = (1560, 7080, 3255, 735)
BARRA = (840, 1440, 1935, 375)
# The read-outs, by their labels.
CAJAS = {"Tiempo Total": (3960, 2040, 1815, 375), "Altura Máxima": (3960, 2760, 1815, 375),
         "Rapidez de Llegada": (3960, 3600, 1815, 375),
         "Rapidez de Rebote": (3960, 4320, 1815, 375),
         "Tiempo Teórico": (3960, 5040, 1815, 375)}
COEFICIENTE = (3960, 1440, 1815, 375)
FIGURAS_050 = {"Tiempo Total": "6.05", "Altura Máxima": "0.00",
               "Rapidez de Llegada": "0.31", "Rapidez de Rebote": "0.15",
               "Tiempo Teórico": "6.06"}


def azules(imagen, caja, escala):
    """How many pixels of the intro window's blue are inside and outside a box
    (device pixels)."""
    ancho, alto, datos = imagen
    x0, y0, x1, y1 = (round(v * escala) for v in caja)
    dentro = fuera = 0
    for y in range(alto):
        fila = datos[3 * y * ancho:3 * (y + 1) * ancho]
        for x in range(ancho):
            r, g, b = fila[3 * x:3 * x + 3]
            if b > 200 and r < 60 and g < 60:
                if x0 <= x < x1 and y0 <= y < y1:
                    dentro += 1
                else:
                    fuera += 1
    return dentro, fuera


def extension_azul(imagen, x0, y0):
    """Left, right, top and bottom of the intro window's blue, from its client area's origin."""
    ancho, alto, datos = imagen
    xs, ys = [], []
    for y in range(alto):
        for x in range(ancho):
            r, g, b = datos[3 * (y * ancho + x):3 * (y * ancho + x) + 3]
            if b > 200 and r < 60 and g < 60:
                xs.append(x)
                ys.append(y)
    return (min(xs) - int(x0), max(xs) - int(x0), min(ys) - int(y0), max(ys) - int(y0))


class ConElSitio(unittest.TestCase):
    """Cases that share one web server of the built site, for the whole class."""

    @classmethod
    def setUpClass(cls):
        cls.servidor = navegador.Servidor(OBRA / "sitio")

    @classmethod
    def tearDownClass(cls):
        cls.servidor.cerrar()


class EnChromium(ConElSitio):

    def abrir(self, escala=1):
        pagina = Pagina(self.servidor.url, escala)
        self.addCleanup(pagina.cerrar)
        return pagina

    def ir_a_form1(self, pagina):
        pagina.clic_en(*CONTINUAR)
        pagina.esperar_boton("Iniciar Movimiento")

    def poner_coeficiente(self, pagina, n):
        """The bar's value n by its keys: a click on the track's left end
        gives it the focus, Home brings it to 0, Right adds one step."""
        x, y, w, h = twips(*BARRA)
        x0, y0 = pagina.origen()
        pagina.chromium.clic(x0 + x + w / 2, y0 + y + h / 2)
        pagina.chromium.tecla("Home", "Home", 36)
        for _ in range(n):
            pagina.chromium.tecla("ArrowRight", "ArrowRight", 39)
        self.assertEqual(pagina.leer(COEFICIENTE), f"{n / 100:g}")

    def test_intro_window_is_centred_at_its_size_with_its_texts(self):
        pagina = self.abrir()
        imagen = pagina.captura()
        ancho, alto, _ = imagen
        x0, y0 = pagina.origen(imagen)
        # The client area is the layout's size: background up to its last
        # column and row, the frame just past them.
        self.assertEqual(navegador.pixel(imagen, int(x0) + ANCHO - 1, int(y0) + 10), FONDO)
        self.assertNotEqual(navegador.pixel(imagen, int(x0) + ANCHO, int(y0) + 10), FONDO)
        self.assertEqual(navegador.pixel(imagen, int(x0) + 10, int(y0) + ALTO - 1), FONDO)
        self.assertNotEqual(navegador.pixel(imagen, int(x0) + 10, int(y0) + ALTO), FONDO)
        # Centred in the page, give or take the frame the browser's windows get.
        self.assertLessEqual(abs(x0 + ANCHO / 2 - ancho / 2), 4)
        self.assertLessEqual(abs(y0 + ALTO / 2 - alto / 2), 20)
        x, y, w, h = twips(*ROTULO_QUORVIS)
        dentro, fuera = azules(imagen, (x0 + x, y0 + y, x0 + x + w, y0 + y + h), 1)
        self.assertGreater(dentro, 500)
        self.assertEqual(fuera, 0)
        self.assertEqual(pagina.botones(), {"Salir": True, "Continuar": True})
        # The blue text's extent is that of the compiled-in Liberation Sans Bold
        # Italic (Qt's own DejaVu Sans, regular and slanted, is wider).
        self.assertEqual(extension_azul(imagen, x0, y0), (307, 440, 277, 302))

    def test_continuar_and_regresar_switch_the_windows(self):
        pagina = self.abrir()
        self.ir_a_form1(pagina)
        pagina.esperar_sin_boton("Continuar")
        pagina.clic_en(*REGRESAR)
        pagina.esperar_boton("Continuar")
        pagina.esperar_sin_boton("Iniciar Movimiento")

    def test_a_tap_is_a_click(self):
        pagina = self.abrir()
        pagina.chromium.pagina("Emulation.setTouchEmulationEnabled", enabled=True)
        pagina.toque_en(*CONTINUAR)
        pagina.esperar_boton("Iniciar Movimiento")

    def test_coefficient_by_keys_and_by_clicks_on_the_bar(self):
        pagina = self.abrir()
        self.ir_a_form1(pagina)
        self.poner_coeficiente(pagina, 3)
        # The right arrow adds one hundredth, the track beside the thumb two.
        x, y, w, h = twips(*BARRA)
        x0, y0 = pagina.origen()
        flecha = (x0 + x + w - h / 2, y0 + y + h / 2)
        pista = (x0 + x + w - 2 * h, y0 + y + h / 2)
        for punto, esperado in ((flecha, "0.04"), (pista, "0.06")):
            pagina.chromium.clic(*punto)
            self.assertEqual(pagina.leer(COEFICIENTE), esperado)

    def correr(self, pagina, n, durante=None):
        self.ir_a_form1(pagina)
        self.poner_coeficiente(pagina, n)
        pagina.clic_en(*INICIAR)
        self.assertFalse(pagina.habilitado(INICIAR))
        if durante:
            time.sleep(1)
            durante()
        # The run has ended once "Iniciar Movimiento" is drawn black again.
        limite = time.monotonic() + 120
        while not pagina.habilitado(INICIAR):
            self.assertLess(time.monotonic(), limite, "the run does not end")
            time.sleep(0.2)
        return pagina.figuras()

    def test_a_run_at_one_half_ends_with_the_desktop_figures(self):
        pagina = self.abrir()
        inicio = time.monotonic()
        textos = self.correr(pagina, 50)
        for nombre, valor in FIGURAS_050.items():
            self.assertEqual(textos.get(nombre), valor, nombre)
        # The run's 6.05 s of simulated time take at least as long on the clock.
        self.assertGreater(time.monotonic() - inicio, 6.0)

    def test_a_hidden_tab_holds_the_run_and_loses_no_step(self):
        pagina = self.abrir()
        chromium = pagina.chromium

        def ocultar():
            # Another tab in front hides this one, as a student switching tabs.
            antes = float(pagina.leer(CAJAS["Tiempo Total"]) or 0)
            otra = chromium.orden("Target.createTarget", url="about:blank")["targetId"]
            chromium.esperar("document.visibilityState === 'hidden'")
            time.sleep(3)
            chromium.orden("Target.closeTarget", targetId=otra)
            chromium.esperar("document.visibilityState === 'visible'")
            despues = float(pagina.leer(CAJAS["Tiempo Total"]))
            # A hidden tab gets no display frames, at which the run steps:
            # the run held (a browser that still gives it a frame now and
            # then gives it one step each), and did not jump ahead when the
            # tab came back.
            self.assertLess(despues - antes, 1.5)

        textos = self.correr(pagina, 50, ocultar)
        for nombre, valor in FIGURAS_050.items():
            self.assertEqual(textos.get(nombre), valor, nombre)

    def terminado(self, pagina, terminar):
        """The end that terminar() asks for, as the class sees it: the
        Spanish page that says so, no window of the program left, and a start
        again that brings the intro window back. The processor is slowed down
        meanwhile, as on a busy school computer: the end once read the event
        loop from freed memory, and only there did that show every time."""
        chromium = pagina.chromium
        chromium.pagina("Emulation.setCPUThrottlingRate", rate=50)
        terminar()
        chromium.esperar('!document.getElementById("aviso").hidden', 60)
        chromium.pagina("Emulation.setCPUThrottlingRate", rate=1)
        self.assertIn("Quorvis ha terminado",
                      chromium.evaluar('document.getElementById("mensaje").textContent'))
        self.assertEqual(azules(pagina.captura(), (0, 0, 0, 0), 1)[1], 0)
        chromium.evaluar('document.getElementById("empezar").click()')
        chromium.esperar('document.getElementById("aviso").hidden', 120)
        pagina.esperar_boton("Salir")
        self.assertEqual(pagina.botones(), {"Salir": True, "Continuar": True})

    def test_salir_ends_the_program_with_a_page_that_offers_to_start_again(self):
        pagina = self.abrir()
        self.terminado(pagina, lambda: pagina.clic_en(*SALIR))

    def test_an_internal_fault_is_reported_in_spanish(self):
        # A trap of the WebAssembly in one of the program's handlers, as a
        # call through a null function pointer raises it.
        pagina = self.abrir()
        chromium = pagina.chromium
        chromium.evaluar("setTimeout(() => { throw new WebAssembly.RuntimeError('null function'); })")
        chromium.esperar('!document.getElementById("aviso").hidden', 60)
        self.assertEqual(
            chromium.evaluar('document.getElementById("mensaje").textContent'),
            "Quorvis se detuvo por un error interno (null function). Puede volver a empezar.")
        self.assertEqual(azules(pagina.captura(), (0, 0, 0, 0), 1)[1], 0)

    def cerrar_por_el_marco(self, pagina):
        x0, y0 = pagina.origen()
        # The close button sits at the right end of the title bar above the client area.
        pagina.chromium.pagina("Input.dispatchMouseEvent", type="mouseMoved",
                               x=x0 + ANCHO - 9, y=y0 - 13)
        pagina.chromium.clic(x0 + ANCHO - 9, y0 - 13)

    def test_the_close_button_of_either_window_ends_the_program_as_salir_does(self):
        for ventana in ("Form2", "Form1"):
            with self.subTest(ventana):
                pagina = self.abrir()
                if ventana == "Form1":
                    self.ir_a_form1(pagina)
                self.terminado(pagina, lambda: self.cerrar_por_el_marco(pagina))

    def test_device_pixel_ratio_two_draws_twice_the_pixels_at_the_same_places(self):
        pagina = self.abrir(escala=2)
        imagen = pagina.captura()
        ancho, alto, _ = imagen
        vista = pagina.chromium.evaluar("[innerWidth, innerHeight, devicePixelRatio]")
        self.assertEqual(vista[2], 2)
        self.assertEqual((ancho, alto), (2 * vista[0], 2 * vista[1]))
        x0, y0 = pagina.origen(imagen)
        x, y, w, h = twips(*ROTULO_QUORVIS)
        dentro, fuera = azules(imagen, (x0 + x, y0 + y, x0 + x + w, y0 + y + h), 2)
        self.assertGreater(dentro, 2000)
        self.assertEqual(fuera, 0)
        # Crisp: the window's edge is one device pixel, not a blend over two.
        izquierda = round(x0 * 2)
        self.assertEqual(navegador.pixel(imagen, izquierda, round((y0 + 10) * 2)), FONDO)
        self.assertNotEqual(navegador.pixel(imagen, izquierda - 1, round((y0 + 10) * 2)), FONDO)


# Run in the page before its own scripts: counts what goes into the windows'
# canvases (the frames that put any, the calls, the device pixels put) and
# gives the shown window's canvas and a digest of its pixels.
CONTADOR = """
(() => {
  const cuenta = window.quorvisPuesto = { cuadros: 0, llamadas: 0, pixeles: 0 };
  let enCuadro = false;
  const poner = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (imagen, dx, dy, x, y, w, h) {
    if (!enCuadro) {
      enCuadro = true;
      ++cuenta.cuadros;
      queueMicrotask(() => { enCuadro = false; });
    }
    ++cuenta.llamadas;
    if (arguments.length > 3) {
      const ancho = Math.min(imagen.width, x + w) - Math.max(0, x);
      const alto = Math.min(imagen.height, y + h) - Math.max(0, y);
      cuenta.pixeles += Math.max(0, ancho) * Math.max(0, alto);
    } else {
      cuenta.pixeles += imagen.width * imagen.height;
    }
    return poner.apply(this, arguments);
  };
  window.quorvisLienzo = () => {
    for (const hijo of document.getElementById("pantalla").children) {
      for (const v of hijo.shadowRoot ? hijo.shadowRoot.querySelectorAll(".qt-window") : []) {
        if (v.style.display === "block") return v.querySelector("canvas.qt-window-content");
      }
    }
    return null;
  };
  window.quorvisHuella = () => {
    const lienzo = quorvisLienzo();
    const datos = lienzo.getContext("2d").getImageData(0, 0, lienzo.width, lienzo.height).data;
    let h = 2166136261;
    for (let i = 0; i < datos.length; ++i) h = Math.imul(h ^ datos[i], 16777619);
    return lienzo.width + "x" + lienzo.height + ":" + (h >>> 0);
  };
})();
"""


class LoQueCambia(ConElSitio):
    """What the page puts into the shown window's canvas during a run: only
    what changed, and what the canvas keeps is the window as drawn whole."""

    correr = EnChromium.correr
    ir_a_form1 = EnChromium.ir_a_form1
    poner_coeficiente = EnChromium.poner_coeficiente


    def test_a_run_puts_only_what_changed_and_leaves_the_window_as_drawn_whole(self):
        for escala in (1, 2):
            with self.subTest(escala=escala):
                pagina = Pagina(self.servidor.url, escala, guion=CONTADOR)
                self.addCleanup(pagina.cerrar)
                chromium = pagina.chromium
                medido = {}

                def medir():
                    cero = chromium.evaluar("({...quorvisPuesto})")
                    time.sleep(2)
                    fin = chromium.evaluar("({...quorvisPuesto})")
                    medido.update({k: fin[k] - cero[k] for k in fin})

                self.assertEqual(self.correr(pagina, 50, medir), FIGURAS_050)
                entero = chromium.evaluar("quorvisLienzo().width * quorvisLienzo().height")
                self.assertEqual(entero, ANCHO * ALTO * escala * escala)
                # The ball and the read-outs change at every frame; the rest of
                # the window, at least nine tenths of it, is not put again.
                self.assertGreater(medido["cuadros"], 30)
                self.assertLess(medido["pixeles"] / medido["cuadros"], entero / 10)
                # The canvas, put into a piece at a time, is the window's whole
                # image: a browser that drops the canvas' pixels (a marked
                # corner here) and restores its context gets them all back.
                time.sleep(0.5)
                huella = chromium.evaluar("quorvisHuella()")
                chromium.evaluar("(() => { const l = quorvisLienzo(); const c = l.getContext('2d');"
                                 " c.fillStyle = '#f0f'; c.fillRect(0, 0, 40, 40);"
                                 " l.dispatchEvent(new Event('contextrestored')); })()")
                chromium.esperar(f"quorvisHuella() === {huella!r}", 10)


class SinServidor(unittest.TestCase):
    """The one-file page, opened from the disk."""

    def test_opens_from_the_disk_in_chromium(self):
        url = (OBRA / "quorvis-1.00.html").as_uri()
        pagina = Pagina(url)
        self.addCleanup(pagina.cerrar)
        self.assertEqual(pagina.botones(), {"Salir": True, "Continuar": True})

    def test_opens_from_the_disk_in_firefox_and_says_what_it_lacks(self):
        # Headless Firefox has no WebGL on a machine without a GPU: the page,
        # opened from the disk, says so in Spanish instead of failing silently.
        firefox = navegador.Firefox()
        self.addCleanup(firefox.cerrar)
        firefox.orden("WebDriver:Navigate", url=(OBRA / "quorvis-1.00.html").as_uri())
        if firefox.evaluar("!!document.createElement('canvas').getContext('webgl')"):
            firefox.esperar('document.getElementById("aviso").hidden')
        else:
            firefox.esperar('document.getElementById("mensaje").textContent'
                            '.includes("no tiene WebGL")')
            self.assertTrue(firefox.evaluar('document.getElementById("empezar").hidden'))

    def test_opens_from_the_disk_in_firefox_to_the_intro_window(self):
        pantalla = navegador.Xvfb()
        self.addCleanup(pantalla.cerrar)
        firefox = navegador.Firefox(pantalla=pantalla.nombre)
        self.addCleanup(firefox.cerrar)
        firefox.orden("WebDriver:Navigate", url=(OBRA / "quorvis-1.00.html").as_uri())
        firefox.esperar('document.getElementById("aviso").hidden')
        # The intro window's blue "Quorvis", painted by the program.
        limite = time.monotonic() + 60
        while azules(firefox.captura(), (0, 0, 0, 0), 1)[1] < 500:
            self.assertLess(time.monotonic(), limite, "no intro window painted")
            time.sleep(0.2)

if __name__ == "__main__":
    unittest.main(verbosity=2)
