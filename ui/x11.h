// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPoint;
class QWidget;

namespace ui {

// What the program asks of an X11 window manager beyond Qt's window flags.
// Elsewhere (Windows, Wayland, offscreen) each call does nothing.
namespace x11 {

// Asks the window manager not to let the user move the window, in the Motif
// hints that it reads when the window is mapped: call before showing.
void QuitarMovimiento(QWidget& ventana);

// Where the X server has the window's client area, in Qt's device-independent
// pixels; false off X11. Qt's own idea of it can be off by the frame, since
// window managers differ in how they take a requested position.
bool PosicionDelCliente(const QWidget& ventana, QPoint& posicion);

// The same in the X server's own pixels, which screen readers and magnifiers
// work in; false off X11.
bool OrigenDelCliente(const QWidget& ventana, QPoint& origen);

} // namespace x11

} // namespace ui
