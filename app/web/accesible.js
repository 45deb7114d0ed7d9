// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's accessible copy of the program's shown window. Screen readers
// read the page, not what the program draws: this keeps, outside the
// program's element, one native control for each control of the window (its
// name, role, value and state, in the window's tab order), a polite live
// region for what no control shows, and the focus in step with the
// program's focus frame, both ways. What a person does to a copy goes to the
// program through quorvisAccion; a key given to a copy never reaches the
// program's element, so it never presses the program's focused button.
"use strict";

const quorvisAccesible = (() => {
  // Qt's key codes for the keys that a bar takes from its copy.
  const TECLAS = {
    Home: 0x01000010, End: 0x01000011, ArrowLeft: 0x01000012, ArrowUp: 0x01000013,
    ArrowRight: 0x01000014, ArrowDown: 0x01000015, PageUp: 0x01000016, PageDown: 0x01000017,
  };

  // ms the old window's controls stay, unreachable, after a change of window.
  const RETIRO = 500;

  let raiz = null;        // the copy, outside the program's element
  let seccion = null;     // the shown window: a region named by it
  let aplicacion = null;  // its controls, which the keyboard works as in the program
  let aviso = null;       // the live region
  let instancia = null;   // the program, once loaded
  let ventana = "";       // the window copied, by its object name
  let clave = "";         // the ids of its controls, to know when to build anew
  let foco = "";          // the control with the program's focus
  // Whether the keyboard works in the copy: from the start and after any focus
  // in it, until a pointer goes down in the program's own element.
  let enUso = true;
  let aplicando = false;  // the copy's own focus changes, made to follow the program
  let ultimo = null;      // the copy's control that last had the focus
  // The control the user last moved the focus to in the copy, until the
  // program's account says it has it too (or a second has passed): an
  // account sent before the program took that focus must not move the focus
  // back.
  let pedido = "";
  let pedidoHasta = 0;
  const controles = new Map();

  function accion(id, que, valor) {
    if (aplicando || !instancia || typeof instancia.quorvisAccion !== "function") return;
    instancia.quorvisAccion(id, que, valor | 0);
  }

  function crear(contenedor, pantalla) {
    raiz = document.createElement("main");
    raiz.id = "accesible";
    raiz.setAttribute("aria-label", "Quorvis");
    seccion = document.createElement("section");
    // A screen reader works the controls as it works a program's, in its
    // focus mode, not as a document to read: each Tab says the control
    // reached, whatever the reader was reading when the page loaded.
    aplicacion = document.createElement("div");
    aplicacion.setAttribute("role", "application");
    seccion.append(aplicacion);
    aviso = document.createElement("div");
    aviso.id = "anuncio";
    aviso.setAttribute("role", "status");
    aviso.setAttribute("aria-live", "polite");
    raiz.append(seccion, aviso);
    // First in the page, so that Tab from the page's start reaches it.
    contenedor.prepend(raiz);
    raiz.addEventListener("focusin", (evento) => {
      enUso = true;
      ultimo = evento.target;
      // Tab selects a text field's text; a read-out's listener would hear
      // "seleccionado" after its value, which the program never says.
      if (evento.target.readOnly) evento.target.setSelectionRange(0, 0);
      const id = evento.target.dataset.id;
      if (id && !aplicando && id !== foco) {
        pedido = id;
        pedidoHasta = performance.now() + 1000;
      }
      if (id) accion(id, "foco");
    });
    raiz.addEventListener("keydown", vuelta);
    // A pointer in the drawing gives the keyboard to the program's element.
    pantalla.addEventListener("pointerdown", () => { enUso = false; }, true);
    guardarFocoDelPrograma();
  }

  // The program focuses a window's drawing as it makes the window, before
  // the page has seen that drawing, and its text field for input methods as
  // it makes that. Even a focus given back a moment later reaches a screen
  // reader, which then says "canvas" and leaves its focus mode, and may miss
  // the control the focus comes back to. So while the keyboard works in the
  // copy, neither takes the focus at all: every drawing of the page is the
  // program's, and so is every unnamed text field of the page's body.
  function guardarFocoDelPrograma() {
    const propio = HTMLElement.prototype.focus;
    const delPrograma = (elemento) => elemento instanceof HTMLCanvasElement ||
        (elemento instanceof HTMLInputElement && !elemento.id &&
         elemento.parentElement === document.body);
    HTMLElement.prototype.focus = function (...opciones) {
      if (enUso && delPrograma(this)) return;
      propio.apply(this, opciones);
    };
  }

  // Tab goes round the window's controls, as in the program's window, and
  // never leaves the copy for the drawing.
  function vuelta(evento) {
    if (evento.key !== "Tab" || evento.altKey || evento.ctrlKey || evento.metaKey) return;
    const enfocables = [...controles.values()].filter((e) => !e.disabled && e.tabIndex >= 0);
    if (!enfocables.length) return;
    const primero = enfocables[0];
    const ultimo = enfocables[enfocables.length - 1];
    if (evento.shiftKey && document.activeElement === primero) {
      evento.preventDefault();
      ultimo.focus();
    } else if (!evento.shiftKey && document.activeElement === ultimo) {
      evento.preventDefault();
      primero.focus();
    }
  }

  // An attribute set only where its value changes: a write of the same value
  // still costs the browser its style and accessibility work, at every
  // account of a run.
  function atributo(elemento, nombre, valor) {
    const texto = String(valor);
    if (elemento.getAttribute(nombre) !== texto) elemento.setAttribute(nombre, texto);
  }

  function quitar(elemento, nombre) {
    if (elemento.hasAttribute(nombre)) elemento.removeAttribute(nombre);
  }

  function descripcion(elemento, texto) {
    let unidad = elemento.nextElementSibling;
    if (!texto) {
      quitar(elemento, "aria-describedby");
      return;
    }
    if (unidad.textContent !== texto) unidad.textContent = texto;
    atributo(elemento, "aria-describedby", unidad.id);
  }

  function nuevo(control) {
    let elemento;
    if (control.rol === "boton") {
      elemento = document.createElement("button");
      elemento.type = "button";
      elemento.addEventListener("click", () => accion(control.id, "pulsar"));
    } else if (control.rol === "barra") {
      // An ARIA slider, not a native range: Chromium says a range's own
      // number, never its aria-valuetext ("0,5", as the box shows it).
      elemento = document.createElement("div");
      elemento.setAttribute("role", "slider");
      elemento.setAttribute("aria-orientation", "horizontal");
      elemento.tabIndex = 0;
      // The program's bar takes its own keys (Down raises it, as on the desktop).
      elemento.addEventListener("keydown", (evento) => {
        const tecla = TECLAS[evento.key];
        if (tecla === undefined || evento.altKey || evento.ctrlKey || evento.metaKey) return;
        evento.preventDefault();
        accion(control.id, "tecla", tecla);
      });
    } else {
      elemento = document.createElement("input");
      elemento.type = "text";
      elemento.readOnly = true;
    }
    elemento.dataset.id = control.id;
    const unidad = document.createElement("span");
    unidad.id = "unidad-" + control.id.replace(/\W/g, "-");
    unidad.hidden = true;
    const envoltura = document.createElement("div");
    envoltura.append(elemento, unidad);
    return { envoltura, elemento };
  }

  // Brings a copy's control to the program's account of it, touching only
  // what differs: during a run the account comes every 200 ms with a new
  // read-out or two and all else the same.
  function poner(elemento, control) {
    if (control.rol === "barra") {
      atributo(elemento, "aria-disabled", !control.habilitado);
      const orden = control.habilitado ? 0 : -1;
      if (elemento.tabIndex !== orden) elemento.tabIndex = orden;
    } else if (elemento.disabled !== !control.habilitado) {
      elemento.disabled = !control.habilitado;
    }
    if (control.rol === "boton") {
      if (elemento.textContent !== control.nombre) elemento.textContent = control.nombre;
    } else {
      atributo(elemento, "aria-label", control.nombre);
    }
    if (control.rol === "barra") {
      atributo(elemento, "aria-valuemin", control.minimo);
      atributo(elemento, "aria-valuemax", control.maximo);
      atributo(elemento, "aria-valuenow", control.valor);
      atributo(elemento, "aria-valuetext", control.texto);
    } else if (control.rol !== "boton" && elemento.value !== control.texto) {
      elemento.value = control.texto;
    }
    descripcion(elemento, control.descripcion);
    // Where the program draws it, for a reader's highlight and touch exploration.
    const r = control.rect;
    const estilo = elemento.parentElement.style;
    const lugar = { left: r.x + "px", top: r.y + "px", width: r.ancho + "px", height: r.alto + "px" };
    for (const [propiedad, valor] of Object.entries(lugar)) {
      if (estilo[propiedad] !== valor) estilo[propiedad] = valor;
    }
  }

  // The program's account of its shown window (ui/web.cpp), as JSON.
  function actualizar(texto) {
    const relato = JSON.parse(texto);
    const ids = (relato.controles || []).map((c) => c.id).join(" ");
    const otraVentana = relato.id !== ventana;
    let viejos = [];
    if (otraVentana || ids !== clave) {
      const teniaFoco = raiz.contains(document.activeElement);
      viejos = [...aplicacion.children];
      for (const parrafo of seccion.querySelectorAll(":scope > p")) parrafo.remove();
      controles.clear();
      if (relato.ventana) {
        seccion.setAttribute("aria-label", relato.ventana);
      } else {
        seccion.removeAttribute("aria-label");
        aviso.textContent = "";
      }
      for (const linea of relato.textos || []) {
        const parrafo = document.createElement("p");
        parrafo.textContent = linea;
        seccion.insertBefore(parrafo, aplicacion);
      }
      for (const control of relato.controles || []) {
        const { envoltura, elemento } = nuevo(control);
        aplicacion.append(envoltura);
        controles.set(control.id, elemento);
      }
      if (teniaFoco) enUso = true;
      if (otraVentana && relato.ventana) anunciar(relato.ventana);
      ventana = relato.id || "";
      clave = ids;
    }
    for (const control of relato.controles || []) {
      poner(controles.get(control.id), control);
    }
    foco = relato.foco || "";
    if (foco === pedido || !controles.has(pedido) || performance.now() > pedidoHasta) pedido = "";
    if (!pedido) seguirFoco();
    retirar(viejos);
  }

  // The old window's controls go once the new one has the focus, so that
  // the focus never falls out of the copy (a reader would then be reading a
  // document again, and say nothing of the control the focus comes to), and
  // a moment later, once the browser has told the new focus: told in one
  // batch with the removal, the removal comes first, and a reader that loses
  // the control it was on takes the new window's first control silently,
  // and then hears the focus land where it already is. Meanwhile Tab skips
  // them.
  function retirar(viejos) {
    if (!viejos.length) return;
    for (const viejo of viejos) {
      for (const elemento of viejo.querySelectorAll("[data-id]")) elemento.tabIndex = -1;
    }
    setTimeout(() => { for (const viejo of viejos) viejo.remove(); }, RETIRO);
  }

  // The copy's focus goes where the program's is, while the keyboard works
  // in the copy. Showing a window makes the program focus its own element; a
  // moment later the focus comes back here.
  function seguirFoco() {
    const elemento = controles.get(foco);
    if (!enUso || !elemento || document.activeElement === elemento) return;
    aplicando = true;
    try {
      elemento.focus();
    } finally {
      aplicando = false;
    }
  }

  // A message in the live region; the same message again is said again.
  function anunciar(texto) {
    aviso.textContent = "";
    setTimeout(() => { aviso.textContent = texto; }, 100);
  }

  return {
    crear,
    actualizar,
    anunciar,
    programa(modulo) {
      instancia = modulo;
      setTimeout(seguirFoco);
    },
    // The program's element took the focus all the same (on showing a window,
    // or its text field for input methods on each change of its focus): the
    // copy's control takes it back at once, before any key can go there.
    devolverFoco() {
      if (!enUso) return;
      if (ultimo && ultimo.isConnected && !ultimo.disabled) {
        aplicando = true;
        try {
          ultimo.focus();
        } finally {
          aplicando = false;
        }
      } else {
        setTimeout(seguirFoco);
      }
    },
  };
})();
