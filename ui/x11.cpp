// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/x11.h"

#include <QGuiApplication>
#include <QPoint>
#include <QWidget>

#if defined(QUORVIS_X11) && QT_CONFIG(xcb)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>

namespace ui {

namespace {

// The layout of _MOTIF_WM_HINTS: flags, functions, decorations, input mode,
// status, each a 32-bit value that Xlib hands over as a long.
constexpr long HintFunciones = 1L << 0;
constexpr long FuncionTodas = 1L << 0;
constexpr long FuncionMover = 1L << 2;
constexpr long FuncionCerrar = 1L << 5;
using Pistas = std::array<long, 5>;

// Returns the five hint values, zero for whatever the window has not set: a missing property, or
// one of another type, gives no items, and a shorter one leaves the tail at zero.
Pistas Leer(Display* pantalla, Window ventana, Atom nombre)
{
    Pistas pistas{};
    Atom tipo = None;
    int formato = 0;
    unsigned long cuantos = 0;
    unsigned long quedan = 0;
    unsigned char* datos = nullptr;
    if (XGetWindowProperty(pantalla, ventana, nombre, 0, 5, False, nombre, &tipo, &formato,
                           &cuantos, &quedan, &datos) == Success &&
        datos != nullptr) {
        const auto* valores = reinterpret_cast<const long*>(datos);
        // Bounded by both the items received and the array's size, so neither buffer is overrun.
        for (unsigned long i = 0; i < cuantos && i < pistas.size(); ++i) {
            pistas[i] = valores[i];
        }
        // Xlib allocated the buffer, so it must be released with XFree, not delete or free.
        XFree(datos);
    }
    return pistas;
}

} // namespace

namespace x11 {

// Reads the hints, changes the functions field and writes all five back, so flags and decorations
// already set on the window survive.
void QuitarMovimiento(QWidget& ventana)
{
    auto* aplicacion = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (aplicacion == nullptr || aplicacion->display() == nullptr) {
        return;
    }
    Display* pantalla = aplicacion->display();
    // winId() creates the native window if there is none yet, which lets this run before the first
    // show.
    const auto id = static_cast<Window>(ventana.winId());
    const Atom nombre = XInternAtom(pantalla, "_MOTIF_WM_HINTS", False);
    Pistas pistas = Leer(pantalla, id, nombre);
    if (!(pistas[0] & HintFunciones)) {
        pistas[0] |= HintFunciones;
        pistas[1] = FuncionCerrar;
    }
    // With the "all" bit set the list names the functions taken away.
    if (pistas[1] & FuncionTodas) {
        // For example, 1 (all) becomes 5, all but move; in the other branch 36 (move and close)
        // becomes 32, close alone.
        pistas[1] |= FuncionMover;
    } else {
        pistas[1] &= ~FuncionMover;
    }
    // Format 32 means an array of C longs to Xlib, even where a long has 64 bits.
    XChangeProperty(pantalla, id, nombre, nombre, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pistas.data()),
                    static_cast<int>(pistas.size()));
    // Xlib buffers requests; this sends the change out now.
    XFlush(pantalla);
}

bool OrigenDelCliente(const QWidget& ventana, QPoint& origen)
{
    auto* aplicacion = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without a native window there is no position to ask for, and winId() below would create one
    // as a side effect.
    if (aplicacion == nullptr || aplicacion->display() == nullptr ||
        !ventana.testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    Display* pantalla = aplicacion->display();
    int x = 0;
    int y = 0;
    Window hija = None;
    if (!XTranslateCoordinates(pantalla, static_cast<Window>(ventana.winId()),
                               DefaultRootWindow(pantalla), 0, 0, &x, &y, &hija)) {
        return false;
    }
    origen = QPoint(x, y);
    return true;
}

bool PosicionDelCliente(const QWidget& ventana, QPoint& posicion)
{
    QPoint origen;
    if (!OrigenDelCliente(ventana, origen)) {
        return false;
    }
    const qreal escala = ventana.devicePixelRatioF();
    // At a scale of 2, an origin of (301, 200) gives (150.5, 100), rounded to (151, 100).
    posicion = (QPointF(origen) / escala).toPoint();
    return true;
}

} // namespace x11

} // namespace ui

#else

namespace ui {

namespace x11 {

void QuitarMovimiento(QWidget&) {}

// Leaves posicion untouched, so the result must be checked before using it.
bool PosicionDelCliente(const QWidget&, QPoint&)
{
    return false;
}

bool OrigenDelCliente(const QWidget&, QPoint&)
{
    return false;
}

} // namespace x11

} // namespace ui

#endif
