// Asks an X window to close the way a window manager does when the user
// clicks its close button: a WM_PROTOCOLS client message carrying
// WM_DELETE_WINDOW. Unlike destroying the window or killing its client, the
// program sees an ordinary close request and decides what to do with it.
//
//   cerrar_ventana WINDOW_ID     (decimal or 0x hexadecimal)
//
// Exit status: 0 sent, 1 bad use or no display, 2 the window does not take
// WM_DELETE_WINDOW (a window manager would not send it either).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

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

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s ID_DE_VENTANA\n", argv[0]);
        return 1;
    }
    char* fin = nullptr;
    const unsigned long id = std::strtoul(argv[1], &fin, 0);
    if (fin == argv[1] || *fin != '\0' || id == 0) {
        std::fprintf(stderr, "cerrar_ventana: id de ventana no válido: %s\n", argv[1]);
        return 1;
    }
    Display* pantalla = XOpenDisplay(nullptr);
    if (pantalla == nullptr) {
        std::fprintf(stderr, "cerrar_ventana: no se pudo abrir la pantalla\n");
        return 1;
    }
    const auto ventana = static_cast<Window>(id);
    const Atom protocolos = XInternAtom(pantalla, "WM_PROTOCOLS", False);
    const Atom borrar = XInternAtom(pantalla, "WM_DELETE_WINDOW", False);
    if (!AceptaCierre(pantalla, ventana, borrar)) {
        std::fprintf(stderr, "cerrar_ventana: la ventana 0x%lx no acepta WM_DELETE_WINDOW\n", id);
        XCloseDisplay(pantalla);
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
    XCloseDisplay(pantalla);
    return enviado != 0 ? 0 : 1;
}
