// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace ui {

// The program-wide accessors of the two windows: each is created the first
// time it is asked for and the same instance is returned from then on.

class Form1;
class Form2;

namespace registro {

Form1& ObtenerForm1();
Form2& ObtenerForm2();
// The window if it exists, else nullptr; creates nothing.
Form1* Form1Existente();
Form2* Form2Existente();

// Shows a window modally with no owner. Switching is flat: the caller has
// hidden its own window and returns right after, so no nested event loop is
// opened and any number of switches costs nothing.
void MostrarModal(QWidget& ventana);

// Forgets Form1 after its unload; it is deleted once its close event is over,
// and the next ObtenerForm1 creates and loads it anew.
void DescargarForm1();

// Deletes both windows without sending them any event; at program end.
void DestruirTodas();

} // namespace registro

} // namespace ui
