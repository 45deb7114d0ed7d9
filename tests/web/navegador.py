# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the page tests share: a static server for the page's folder, and
Debian's Chromium driven through the DevTools protocol over a pipe (no port is
opened), with the page's pixels read back through ImageMagick."""

import fcntl
import functools
import http.server
import itertools
import json
import os
import pathlib
import queue
import shutil
import subprocess
import tempfile
import threading
import time


class Servidor:
    """Serves a folder on a free port of localhost, .wasm as application/wasm."""

    def __init__(self, carpeta):
        manejador = functools.partial(_Manejador, directory=str(carpeta))
        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), manejador)
        self.url = f"http://127.0.0.1:{self.http.server_address[1]}/"
        threading.Thread(target=self.http.serve_forever, daemon=True).start()

    def cerrar(self):
        self.http.shutdown()
        self.http.server_close()


class _Manejador(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class ErrorDelProtocolo(Exception):
    pass


class Chromium:
    """One headless Chromium with one page, driven through --remote-debugging-pipe."""

    def __init__(self, ancho=1024, alto=768, escala=1, idioma=None, entorno=None,
                 accesible=False):
        """idioma: the browser's language (es-ES), else the system's; entorno:
        the environment of a desktop to show on (its DISPLAY, its session bus),
        not headless; accesible: the accessibility tree always built and
        handed to the desktop's screen reader."""
        self.perfil = tempfile.mkdtemp(prefix="quorvis-chromium-")
        # A Spanish page in a browser whose own words are English (no
        # chromium-l10n) would be offered a translation: a prompt that takes
        # the focus and a screen reader's voice. --disable-features=Translate
        # does not stop it in every Chromium; the profile's setting does.
        os.makedirs(os.path.join(self.perfil, "Default"))
        with open(os.path.join(self.perfil, "Default", "Preferences"), "w") as preferencias:
            json.dump({"translate": {"enabled": False}}, preferencias)
        entrada_r, self._entrada = os.pipe()
        self._salida, salida_w = os.pipe()
        # The child's ends, above 4, so that moving them to 3 and 4 clobbers none.
        entrada_r, salida_w = (_lejos(fd) for fd in (entrada_r, salida_w))
        argumentos = ["chromium", "--disable-gpu", "--no-first-run",
                      "--disable-background-networking", "--disable-component-update",
                      "--disable-sync", f"--user-data-dir={self.perfil}",
                      "--remote-debugging-pipe", f"--window-size={ancho},{alto}",
                      f"--force-device-scale-factor={escala}",
                      # WebGL on the CPU, for a machine without a GPU.
                      "--enable-unsafe-swiftshader", "about:blank"]
        if entorno is None:
            argumentos.insert(1, "--headless")
        if idioma:
            argumentos[1:1] = [f"--lang={idioma}", f"--accept-lang={idioma}"]
        if accesible:
            argumentos[1:1] = ["--force-renderer-accessibility", "--disable-features=Translate"]
        entorno = dict(entorno or os.environ)
        if idioma:
            entorno["LANGUAGE"] = idioma.replace("-", "_")
        if os.getuid() == 0:
            argumentos.insert(1, "--no-sandbox")
        # The protocol's pipe is the child's descriptors 3 (commands) and 4 (replies).
        self.proceso = subprocess.Popen(
            ["bash", "-c", f'exec "$@" 3<&{entrada_r} 4>&{salida_w} {entrada_r}<&- {salida_w}>&-',
             "bash", *argumentos],
            pass_fds=(entrada_r, salida_w), stdout=subprocess.DEVNULL, stderr=_registro(),
            env=entorno)
        os.close(entrada_r)
        os.close(salida_w)
        self._ids = itertools.count(1)
        self._respuestas = {}
        self._eventos = queue.Queue()
        self._cambio = threading.Condition()
        threading.Thread(target=self._leer, daemon=True).start()
        objetivo = self.orden("Target.createTarget", url="about:blank")["targetId"]
        self.sesion = self.orden("Target.attachToTarget", targetId=objetivo,
                                 flatten=True)["sessionId"]
        self.consola = []
        for dominio in ("Page", "Runtime"):
            self.orden(f"{dominio}.enable", sesion=self.sesion)

    def _leer(self):
        resto = b""
        while True:
            trozo = os.read(self._salida, 1 << 16)
            if not trozo:
                break
            resto += trozo
            *mensajes, resto = resto.split(b"\0")
            for crudo in mensajes:
                mensaje = json.loads(crudo)
                with self._cambio:
                    if "id" in mensaje:
                        self._respuestas[mensaje["id"]] = mensaje
                        self._cambio.notify_all()
                    elif mensaje.get("method") == "Runtime.consoleAPICalled":
                        self.consola.append(" ".join(
                            str(a.get("value", a.get("description", "")))
                            for a in mensaje["params"]["args"]))
        with self._cambio:
            self._cambio.notify_all()

    def orden(self, metodo, sesion=None, espera=120, **parametros):
        """Sends one command and returns its result."""
        numero = next(self._ids)
        mensaje = {"id": numero, "method": metodo, "params": parametros}
        if sesion:
            mensaje["sessionId"] = sesion
        os.write(self._entrada, json.dumps(mensaje).encode() + b"\0")
        limite = time.monotonic() + espera
        with self._cambio:
            while numero not in self._respuestas:
                quedan = limite - time.monotonic()
                if quedan <= 0 or self.proceso.poll() is not None:
                    raise ErrorDelProtocolo(f"{metodo}: no reply")
                self._cambio.wait(quedan)
            respuesta = self._respuestas.pop(numero)
        if "error" in respuesta:
            raise ErrorDelProtocolo(f"{metodo}: {respuesta['error']}")
        return respuesta["result"]

    def pagina(self, metodo, **parametros):
        return self.orden(metodo, sesion=self.sesion, **parametros)

    def evaluar(self, expresion):
        resultado = self.pagina("Runtime.evaluate", expression=expresion, awaitPromise=True,
                                returnByValue=True)
        if "exceptionDetails" in resultado:
            raise ErrorDelProtocolo(f"{expresion}: {resultado['exceptionDetails']}")
        return resultado["result"].get("value")

    def esperar(self, expresion, espera=120):
        """Waits, polling, until the page's expression is true; its value. An
        expression that throws (the page not there yet) counts as false, and so
        does an evaluation cut short by the page navigating (a reload)."""
        limite = time.monotonic() + espera
        while time.monotonic() < limite:
            try:
                valor = self.evaluar(f"(() => {{ try {{ return ({expresion}); }} "
                                     "catch (error) { return false; } })()")
            except ErrorDelProtocolo as error:
                if "navigated" not in str(error):
                    raise
                valor = False
            if valor:
                return valor
            time.sleep(0.05)
        raise AssertionError(f"still false after {espera} s: {expresion}")

    def captura(self):
        """The page's pixels as it shows them: (width, height, RGB bytes)."""
        import base64
        png = base64.b64decode(self.pagina("Page.captureScreenshot", format="png")["data"])
        return rgb_de_png(png)

    def clic(self, x, y):
        for tipo in ("mousePressed", "mouseReleased"):
            self.pagina("Input.dispatchMouseEvent", type=tipo, x=x, y=y, button="left",
                        clickCount=1)

    def tecla(self, clave, codigo, tecla_virtual):
        for tipo in ("rawKeyDown", "keyUp"):
            self.pagina("Input.dispatchKeyEvent", type=tipo, key=clave, code=codigo,
                        windowsVirtualKeyCode=tecla_virtual)

    def toque(self, x, y):
        self.pagina("Input.dispatchTouchEvent", type="touchStart",
                    touchPoints=[{"x": x, "y": y}])
        self.pagina("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def cerrar(self):
        try:
            self.orden("Browser.close", espera=10)
        except ErrorDelProtocolo:
            pass
        try:
            self.proceso.wait(30)
        except subprocess.TimeoutExpired:
            self.proceso.kill()
            self.proceso.wait()
        os.close(self._entrada)
        shutil.rmtree(self.perfil, ignore_errors=True)


def rgb_de_png(png):
    tamano = subprocess.run(["identify", "-format", "%w %h", "png:-"], input=png,
                            capture_output=True, check=True).stdout.split()
    crudo = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png,
                           capture_output=True, check=True).stdout
    return int(tamano[0]), int(tamano[1]), crudo


def pixel(imagen, x, y):
    ancho, _, datos = imagen
    i = 3 * (y * ancho + x)
    return tuple(datos[i:i + 3])


class Xvfb:
    """A private X display, for what needs one."""

    def __init__(self):
        leer, escribir = os.pipe()
        self.proceso = subprocess.Popen(
            ["Xvfb", "-displayfd", str(escribir), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(escribir,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(escribir)
        with os.fdopen(leer) as numero:
            self.nombre = ":" + numero.readline().strip()

    def cerrar(self):
        self.proceso.terminate()
        self.proceso.wait()


def _lejos(fd):
    nuevo = fcntl.fcntl(fd, fcntl.F_DUPFD, 10)
    os.close(fd)
    return nuevo


def _registro():
    """Where the browsers' own messages go: a file named by QUORVIS_REGISTRO, else nowhere."""
    ruta = os.environ.get("QUORVIS_REGISTRO")
    return os.open(ruta, os.O_WRONLY | os.O_APPEND | os.O_CREAT) if ruta else subprocess.DEVNULL


class Firefox:
    """One headless Firefox ESR driven through Marionette, its own protocol on
    a port of localhost that Firefox picks and writes into the profile."""

    def __init__(self, ancho=1024, alto=768, pantalla=None):
        """Headless, or on the X display named (headless Firefox has no WebGL
        without a GPU)."""
        import socket
        self.perfil = tempfile.mkdtemp(prefix="quorvis-firefox-")
        with open(os.path.join(self.perfil, "user.js"), "w") as preferencias:
            preferencias.write('user_pref("marionette.port", 0);\n'
                               'user_pref("browser.shell.checkDefaultBrowser", false);\n'
                               'user_pref("datareporting.policy.dataSubmissionEnabled", false);\n'
                               # WebGL on the CPU, for a machine without a GPU.
                               'user_pref("webgl.force-enabled", true);\n'
                               'user_pref("webgl.disable-fail-if-major-performance-caveat", true);\n')
        entorno = dict(os.environ, DISPLAY=pantalla) if pantalla else dict(os.environ,
                                                                             MOZ_HEADLESS="1")
        self.proceso = subprocess.Popen(
            ["firefox-esr", *([] if pantalla else ["--headless"]), "--marionette", "--no-remote",
             "--profile", self.perfil, f"--width={ancho}", f"--height={alto}", "about:blank"],
            env=entorno, stdout=subprocess.DEVNULL, stderr=_registro())
        puerto_en = os.path.join(self.perfil, "MarionetteActivePort")
        limite = time.monotonic() + 120
        while not os.path.exists(puerto_en) or not pathlib.Path(puerto_en).read_text().strip():
            if time.monotonic() > limite or self.proceso.poll() is not None:
                raise ErrorDelProtocolo("Firefox did not start Marionette")
            time.sleep(0.1)
        puerto = int(pathlib.Path(puerto_en).read_text())
        self.conexion = socket.create_connection(("127.0.0.1", puerto), timeout=120)
        self._resto = b""
        self._ids = itertools.count(1)
        self._recibir()  # the greeting
        self.orden("WebDriver:NewSession", capabilities={})

    def _recibir(self):
        while b":" not in self._resto:
            self._resto += self.conexion.recv(1 << 16)
        largo, _, self._resto = self._resto.partition(b":")
        while len(self._resto) < int(largo):
            self._resto += self.conexion.recv(1 << 16)
        mensaje, self._resto = self._resto[:int(largo)], self._resto[int(largo):]
        return json.loads(mensaje)

    def orden(self, metodo, **parametros):
        numero = next(self._ids)
        crudo = json.dumps([0, numero, metodo, parametros]).encode()
        self.conexion.sendall(str(len(crudo)).encode() + b":" + crudo)
        while True:
            respuesta = self._recibir()
            if respuesta[0] == 1 and respuesta[1] == numero:
                if respuesta[2]:
                    raise ErrorDelProtocolo(f"{metodo}: {respuesta[2]}")
                return respuesta[3]

    def evaluar(self, expresion):
        return self.orden("WebDriver:ExecuteScript", script=f"return ({expresion});",
                          args=[])["value"]

    def esperar(self, expresion, espera=120):
        limite = time.monotonic() + espera
        while time.monotonic() < limite:
            try:
                if self.evaluar(expresion):
                    return
            except ErrorDelProtocolo:
                pass
            time.sleep(0.1)
        raise AssertionError(f"still false after {espera} s: {expresion}")

    def captura(self):
        import base64
        return rgb_de_png(base64.b64decode(self.orden("WebDriver:TakeScreenshot")["value"]))

    def cerrar(self):
        try:
            self.orden("Marionette:Quit")
        except (ErrorDelProtocolo, OSError):
            pass
        self.conexion.close()
        try:
            self.proceso.wait(30)
        except subprocess.TimeoutExpired:
            self.proceso.kill()
            self.proceso.wait()
        shutil.rmtree(self.perfil, ignore_errors=True)
