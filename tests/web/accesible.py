#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as a screen reader gets it: Chromium's accessibility tree (what
Chromium hands to Orca, ChromeVox or any reader of the DOM) through a lesson
done by keyboard alone, in a Spanish browser, with the keys given to the
page's focused element as a reader passes them on.

  accesible.py BUILD_DIR     (the web build's folder: build/web)

The names, roles, values and states must be those the desktop program tells
its screen readers, the focus of the page's controls and the program's focus
frame must move together, and what no control shows (the window that opens,
the end of a run) must come through the page's polite live region."""

import pathlib
import sys
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import navegador  # noqa: E402
import pagina as comun  # noqa: E402  (takes BUILD_DIR from the arguments)

# The keys as the browser gets them: key, code, Windows key code, text.
TECLAS = {"Tab": ("Tab", "Tab", 9, None), "Enter": ("Enter", "Enter", 13, "\r"),
          "Space": (" ", "Space", 32, " "), "Home": ("Home", "Home", 36, None),
          "Right": ("ArrowRight", "ArrowRight", 39, None),
          "Down": ("ArrowDown", "ArrowDown", 40, None),
          "PageDown": ("PageDown", "PageDown", 34, None)}

# The simulation window's read-outs after a run at e = 0.50, in tab order,
# with their units, as the desktop program's screen reader says them.
LECTURAS_050 = [("Tiempo Total", "6,05", "segundos"), ("Altura Máxima", "0,00", "metros"),
                ("Rapidez de Llegada", "0,31", "metros por segundo"),
                ("Tiempo Teórico", "6,06", "segundos"),
                ("Rapidez de Rebote", "0,15", "metros por segundo")]


class Nodo:
    """One node of Chromium's accessibility tree that a reader does not skip."""

    def __init__(self, crudo):
        self.rol = crudo.get("role", {}).get("value")
        self.nombre = crudo.get("name", {}).get("value", "")
        self.valor = crudo.get("value", {}).get("value")
        self.descripcion = crudo.get("description", {}).get("value", "")
        self.propiedades = {p["name"]: p["value"].get("value")
                            for p in crudo.get("properties", [])}
        self.dom = crudo.get("backendDOMNodeId")

    def __repr__(self):
        estado = {k: v for k, v in self.propiedades.items()
                  if k in ("focused", "disabled", "readonly", "live", "valuemin", "valuemax")}
        return f"{self.rol} {self.nombre!r} valor={self.valor!r} {self.descripcion!r} {estado}"


class Pagina:
    def __init__(self, url):
        self.chromium = navegador.Chromium(idioma="es-ES")
        self.chromium.pagina("Page.navigate", url=url)
        self.chromium.esperar('document.getElementById("aviso").hidden', 120)
        self.esperar(lambda: self.boton("Salir"), "no Salir in the tree")

    def cerrar(self):
        self.chromium.cerrar()

    def nodos(self):
        return [Nodo(n) for n in self.chromium.pagina("Accessibility.getFullAXTree")["nodes"]
                if not n.get("ignored")]

    def de_rol(self, rol):
        return [n for n in self.nodos() if n.rol == rol]

    def boton(self, nombre):
        return next((n for n in self.de_rol("button") if n.nombre == nombre), None)

    def enfocado(self):
        enfocados = [n for n in self.nodos() if n.propiedades.get("focused")
                     and n.rol != "RootWebArea"]
        return enfocados[0] if len(enfocados) == 1 else None

    def region(self):
        return [n.nombre for n in self.de_rol("region")]

    def anuncio(self):
        """What the page's polite live region says now."""
        return self.chromium.evaluar(
            "[...document.querySelectorAll('[aria-live=polite]')]"
            ".filter(e => !e.closest('[hidden]')).map(e => e.textContent.trim()).join('|')")

    def atributo(self, nodo, nombre):
        objeto = self.chromium.pagina("DOM.resolveNode", backendNodeId=nodo.dom)["object"]
        return self.chromium.pagina(
            "Runtime.callFunctionOn", objectId=objeto["objectId"], returnByValue=True,
            functionDeclaration=f"function () {{ return this.getAttribute({nombre!r}); }}"
        )["result"].get("value")

    def tecla(self, nombre, veces=1, mayusculas=False):
        clave, codigo, virtual, texto = TECLAS[nombre]
        comun = dict(key=clave, code=codigo, windowsVirtualKeyCode=virtual,
                     modifiers=8 if mayusculas else 0)
        for _ in range(veces):
            if texto:
                self.chromium.pagina("Input.dispatchKeyEvent", type="keyDown", text=texto, **comun)
            else:
                self.chromium.pagina("Input.dispatchKeyEvent", type="rawKeyDown", **comun)
            self.chromium.pagina("Input.dispatchKeyEvent", type="keyUp", **comun)

    def esperar(self, condicion, que, espera=60):
        limite = time.monotonic() + espera
        while True:
            valor = condicion()
            if valor:
                return valor
            if time.monotonic() > limite:
                raise AssertionError(f"{que}; the tree: {self.nodos()}")
            time.sleep(0.05)

    def esperar_foco(self, rol, nombre):
        return self.esperar(lambda: (lambda n: n and n.rol == rol and n.nombre == nombre and n)
                            (self.enfocado()), f"the focus is not on {rol} {nombre!r}")


class EnElArbol(comun.ConElSitio):
    def abrir(self):
        pagina = Pagina(self.servidor.url)
        self.addCleanup(pagina.cerrar)
        return pagina

    def al_form1(self, pagina):
        pagina.esperar_foco("button", "Continuar")
        pagina.tecla("Enter")
        pagina.esperar(lambda: pagina.region() == ["Simulación del rebote"],
                       "the simulation window is not in the tree")
        return pagina.esperar_foco("button", "Regresar")

    def al_coeficiente(self, pagina):
        """From the simulation window's first focus, Tab to the coefficient's
        slider, brought to 0 by Home."""
        pagina.tecla("Tab", 3)
        pagina.esperar_foco("slider", "Coeficiente de Restitución")
        pagina.tecla("Home")

    def barra(self, pagina):
        return next(n for n in pagina.de_rol("slider"))

    def test_a_keyboard_lesson_reads_as_on_the_desktop(self):
        pagina = self.abrir()
        # From the start, with nothing to find and press first: the intro
        # window's buttons, the focus on the program's focused one, the
        # window's name said.
        self.assertEqual(pagina.region(), ["Presentación"])
        self.assertEqual({n.nombre: n.propiedades.get("disabled", False)
                          for n in pagina.de_rol("button")},
                         {"Salir": False, "Continuar": False})
        pagina.esperar_foco("button", "Continuar")
        pagina.esperar(lambda: pagina.anuncio() == "Presentación", "no window announced")
        # Every field a reader can reach has a name (no control of Qt's own).
        sin_nombre = [n for n in pagina.nodos() if n.propiedades.get("focusable")
                      and n.rol != "RootWebArea" and not n.nombre]
        self.assertEqual(sin_nombre, [])
        # Tab goes round the window's controls, as in the program.
        pagina.tecla("Tab")
        pagina.esperar_foco("button", "Salir")
        pagina.tecla("Tab")
        self.al_form1(pagina)
        pagina.esperar(lambda: pagina.anuncio() == "Simulación del rebote",
                       "the window change is not announced")
        # The old window's controls leave the tree a moment after the new
        # window has the focus.
        def botones():
            return {n.nombre: n.propiedades.get("disabled", False) for n in pagina.de_rol("button")}
        esperados = {"Regresar": False, "Iniciar Movimiento": False, "Detener Movimiento": True}
        pagina.esperar(lambda: botones() == esperados, "the simulation window's buttons")
        self.assertEqual(botones(), esperados)
        # Each read-out by its caption, with its unit; each caption once, as
        # the name of what it labels, never again as a text of its own.
        lecturas = {n.nombre: n for n in pagina.de_rol("textbox")}
        for nombre, _, unidad in LECTURAS_050:
            self.assertEqual(lecturas[nombre].descripcion, unidad, nombre)
            self.assertTrue(lecturas[nombre].propiedades.get("readonly"), nombre)
        textos = [n.nombre for n in pagina.nodos() if n.rol == "StaticText"]
        for nombre, _, _ in LECTURAS_050:
            self.assertNotIn(nombre, textos)
        # The coefficient: a slider by its caption, moved by its keys,
        # saying the coefficient as the box beside it shows it.
        self.al_coeficiente(pagina)
        pagina.tecla("Right", 50)
        barra = pagina.esperar(lambda: (lambda b: b.valor == 50 and b)(self.barra(pagina)),
                               "the bar did not come to 50")
        self.assertEqual((barra.propiedades["valuemin"], barra.propiedades["valuemax"]), (0, 110))
        self.assertEqual(barra.descripcion, "de 0 a 1,1")
        self.assertEqual(pagina.atributo(barra, "aria-valuetext"), "0,5")
        self.assertEqual(lecturas["Coeficiente de Restitución"].rol, "textbox")
        pagina.esperar(lambda: next(n.valor for n in pagina.de_rol("textbox")
                                    if n.nombre == "Coeficiente de Restitución") == "0,5",
                       "the coefficient's box does not say 0,5")
        # Back to "Iniciar Movimiento" and a run: the focus follows the
        # program to "Detener Movimiento" and back, the end is said.
        pagina.tecla("Tab", 2, mayusculas=True)
        pagina.esperar_foco("button", "Iniciar Movimiento")
        pagina.tecla("Space")
        pagina.esperar_foco("button", "Detener Movimiento")
        self.assertTrue(pagina.boton("Iniciar Movimiento").propiedades.get("disabled"))
        pagina.esperar_foco("button", "Iniciar Movimiento")
        pagina.esperar(lambda: pagina.anuncio() ==
                       "Movimiento terminado: tiempo total 6,05 segundos",
                       "the end of the run is not announced")
        valores = {n.nombre: n.valor for n in pagina.de_rol("textbox")}
        for nombre, valor, _ in LECTURAS_050:
            self.assertEqual(valores[nombre], valor, nombre)
        print("\nthe simulation window after a run at 0.50:", file=sys.stderr)
        for nodo in pagina.nodos():
            if nodo.rol in ("region", "button", "slider", "textbox", "status"):
                print("  ", nodo, file=sys.stderr)

    def test_keys_given_to_the_page_reach_no_other_control(self):
        pagina = self.abrir()
        self.al_form1(pagina)
        self.al_coeficiente(pagina)
        # One key, one step, taken by the program's bar only: Down raises
        # the bar as on the desktop, Page Down by two.
        for tecla, valor in (("Right", 1), ("Down", 2), ("PageDown", 4)):
            pagina.tecla(tecla)
            pagina.esperar(lambda: self.barra(pagina).valor == valor, f"{tecla}: not at {valor}")
            time.sleep(0.3)
            self.assertEqual(self.barra(pagina).valor, valor, tecla)
        # Space and Enter on the bar press none of the window's buttons.
        pagina.tecla("Space")
        pagina.tecla("Enter")
        time.sleep(0.5)
        self.assertFalse(pagina.boton("Iniciar Movimiento").propiedades.get("disabled"))
        self.assertEqual(pagina.region(), ["Simulación del rebote"])
        # Enter on "Regresar" goes back once: the intro window stays, with
        # the program still running.
        pagina.tecla("Tab", 3, mayusculas=True)
        pagina.esperar_foco("button", "Regresar")
        pagina.tecla("Enter")
        pagina.esperar(lambda: pagina.region() == ["Presentación"], "not back to the intro")
        time.sleep(0.5)
        self.assertEqual(pagina.region(), ["Presentación"])
        self.assertTrue(pagina.chromium.evaluar('document.getElementById("aviso").hidden'))

    def test_a_run_changes_only_the_read_outs_in_the_copy(self):
        # A run sends the program's account every 200 ms with new read-outs
        # and all else the same: the copy takes the new values and writes
        # nothing else (a write of an equal attribute or text still costs the
        # browser its style and accessibility work, and a reader may hear it).
        pagina = self.abrir()
        self.al_form1(pagina)
        self.al_coeficiente(pagina)
        pagina.tecla("Right", 50)
        pagina.esperar(lambda: self.barra(pagina).valor == 50, "the bar did not come to 50")
        pagina.tecla("Tab", 2, mayusculas=True)
        pagina.esperar_foco("button", "Iniciar Movimiento")
        pagina.tecla("Space")
        pagina.esperar_foco("button", "Detener Movimiento")
        time.sleep(0.5)
        pagina.chromium.evaluar(
            "window.cambios = []; window.tiempos = new Set();"
            "const tiempo = document.querySelector('input[aria-label=\"Tiempo Total\"]');"
            "window.muestreo = setInterval(() => tiempos.add(tiempo.value), 20);"
            "new MutationObserver((registros) => { for (const r of registros) cambios.push("
            "  [r.type, r.attributeName, r.target.nodeName, r.target.dataset?.id]); })"
            ".observe(document.getElementById('accesible'),"
            "  {attributes: true, childList: true, characterData: true, subtree: true});")
        time.sleep(1.5)
        tiempos = pagina.chromium.evaluar("clearInterval(muestreo); [...tiempos]")
        cambios = pagina.chromium.evaluar("cambios")
        self.assertGreaterEqual(len(tiempos), 4, f"the read-out moved only through {tiempos}")
        self.assertEqual(cambios, [])

    def test_the_focus_frame_follows_the_page_focus(self):
        # What a sighted keyboard user sees: the program's focus frame, drawn
        # in the highlight's blue, on the button the page's focus is on.
        pagina = self.abrir()
        chromium = pagina.chromium

        def azul_del_borde(caja):
            izquierda, arriba, ancho, alto = (round(v / 15) for v in caja)
            imagen = chromium.captura()
            x0, y0 = chromium.evaluar(
                "(() => { const r = document.querySelector('[data-id=\"Form2.Command1\"]')"
                ".parentElement.getBoundingClientRect(); return [r.left, r.top]; })()")
            x0, y0 = x0 - 1200 / 15, y0 - 6480 / 15
            fila = [navegador.pixel(imagen, int(x0 + izquierda + dx), int(y0 + arriba))
                    for dx in range(10, ancho - 10)]
            return sum(b - r for r, _, b in fila) / len(fila)

        salir, continuar = (1200, 6480, 3495, 975), (6840, 6480, 3495, 975)
        pagina.esperar_foco("button", "Continuar")
        time.sleep(0.3)
        self.assertGreater(azul_del_borde(continuar), azul_del_borde(salir) + 20)
        pagina.tecla("Tab")
        pagina.esperar_foco("button", "Salir")
        time.sleep(0.3)
        self.assertGreater(azul_del_borde(salir), azul_del_borde(continuar) + 20)


if __name__ == "__main__":
    unittest.main(verbosity=2)
