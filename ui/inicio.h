// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;
class QWidget;

// What the program's start and end ask of the windows, in the order they ask
// it: the one way in from app/.
namespace ui::inicio {

// Prepares what every window relies on: the stand-ins for the layouts' font
// families, what screen readers are told of the windows and controls, the
// read-outs' measured announcements, and in a browser page the program's end
// and the page's accessible copy of the windows.
// Call once, after the application object exists and before any window.
// Throws ErrorDeOperacion where a part of it fails.
void Preparar(QCoreApplication& aplicacion);

// Shows the first window, the intro window, creating it, and returns it.
// Throws ErrorDeOperacion where it cannot be shown.
QWidget& MostrarPrimeraVentana();

// Deletes every window without sending it any event; at program end.
void Terminar();

} // namespace ui::inicio
