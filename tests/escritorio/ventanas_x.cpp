// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests need of the X server that xdotool does not give them.
//
//   ventanas_x visibles TITULO   prints, one a line, the ids of the mapped
//                                top-level windows titled exactly TITULO
//   ventanas_x cerrar ID         asks window ID (decimal or 0x hexadecimal)
//                                to close
//
// "visibles" holds the server while it looks, so that the list is one moment
// of the screen: a window being hidden while another is shown can never be
// seen twice or not at all because the two were looked at one after the
// other.
//
// "cerrar" does what a window manager does when the user clicks a window's
// close button: it sends a WM_PROTOCOLS client message carrying
// WM_DELETE_WINDOW. Unlike destroying the window or killing its client, the
// program sees an ordinary close request and decides what to do with it.
//
// Exit status: 0 done, 1 bad use or no display, 2 the window does not take
// WM_DELETE_WINDOW (a window manager would not send it either).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool TituloEs(Display* pantalla, Window ventana, const char* titulo)
{
    char* nombre = nullptr;
    if (XFetchName(pantalla, ventana, &nombre) == 0 || nombre == nullptr) {
        return false;
    }
    const bool igual = std::strcmp(nombre, titulo) == 0;
    XFree(nombre);
    return igual;
}

int Visibles(Display* pantalla, const char* titulo)
{
    XGrabServer(pantalla);
    Window raiz = 0;
    Window padre = 0;
    Window* hijas = nullptr;
    unsigned int cuantas = 0;
    if (XQueryTree(pantalla, DefaultRootWindow(pantalla), &raiz, &padre, &hijas, &cuantas) != 0) {
        for (unsigned int i = 0; i < cuantas; ++i) {
            XWindowAttributes atributos{};
            if (XGetWindowAttributes(pantalla, hijas[i], &atributos) != 0 &&
                atributos.map_state == IsViewable && TituloEs(pantalla, hijas[i], titulo)) {
                std::printf("%lu\n", hijas[i]);
            }
        }
        XFree(hijas);
    }
    XUngrabServer(pantalla);
    XSync(pantalla, False);
    return 0;
}

bool AceptaCierre(Display* pantalla, Window ventana, Atom borrar)
{
    Atom* protocolos = nullptr;
    int cuantos = 0;
    if (XGetWMProtocols(pantalla, ventana, &protocolos, &cuantos) == 0) {
        return false;
    }
    bool acepta = false;
    for (int i = 0; i < cuantos; ++i) {
        acepta = acepta || protocolos[i] == borrar;
    }
    XFree(protocolos);
    return acepta;
}

int Cerrar(Display* pantalla, const char* texto)
{
    char* fin = nullptr;
    const unsigned long id = std::strtoul(texto, &fin, 0);
    if (fin == texto || *fin != '\0' || id == 0) {
        std::fprintf(stderr, "ventanas_x: id de ventana no válido: %s\n", texto);
        return 1;
    }
    const auto ventana = static_cast<Window>(id);
    const Atom protocolos = XInternAtom(pantalla, "WM_PROTOCOLS", False);
    const Atom borrar = XInternAtom(pantalla, "WM_DELETE_WINDOW", False);
    if (!AceptaCierre(pantalla, ventana, borrar)) {
        std::fprintf(stderr, "ventanas_x: la ventana 0x%lx no acepta WM_DELETE_WINDOW\n", id);
        return 2;
    }

    XEvent evento{};
    evento.xclient.type = ClientMessage;
    evento.xclient.window = ventana;
    evento.xclient.message_type = protocolos;
    evento.xclient.format = 32;
    evento.xclient.data.l[0] = static_cast<long>(borrar);
    evento.xclient.data.l[1] = CurrentTime;
    const Status enviado = XSendEvent(pantalla, ventana, False, NoEventMask, &evento);
    XSync(pantalla, False);
    return enviado != 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool visibles = argc == 3 && std::strcmp(argv[1], "visibles") == 0;
    const bool cerrar = argc == 3 && std::strcmp(argv[1], "cerrar") == 0;
    if (!visibles && !cerrar) {
        std::fprintf(stderr, "uso: %s visibles TITULO | cerrar ID_DE_VENTANA\n", argv[0]);
        return 1;
    }
    Display* pantalla = XOpenDisplay(nullptr);
    if (pantalla == nullptr) {
        std::fprintf(stderr, "ventanas_x: no se pudo abrir la pantalla\n");
        return 1;
    }
    const int estado = visibles ? Visibles(pantalla, argv[2]) : Cerrar(pantalla, argv[2]);
    XCloseDisplay(pantalla);
    return estado;
}
