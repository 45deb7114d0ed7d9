// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QCoreApplication;
class QString;

namespace ui {

// What the program does differently in a browser page (Qt for WebAssembly).
// Elsewhere each call does nothing and returns false.
namespace web {

// In a page, the event loop cannot end and the page cannot close its tab, so
// a program that ends hides its windows and hands the page the text of its
// end (empty, or the error reported through GuardarError), for the page to
// say so and offer to start again. Call once the application object exists.
void PrepararFin(QCoreApplication& aplicacion);

// In a page a message box cannot wait for the user: keeps the error's text
// for the page's end and returns true. Elsewhere returns false.
bool GuardarError(const QString& texto);

// In a page, screen readers read the page, not the program's windows: the
// page keeps a copy of the shown window's controls (their names, roles,
// values, states and the focus) in the page's own controls, outside the
// program's element, and hands what is done to them back to the program.
// This gives the page that account whenever it changes (read-outs at most
// every AnuncioMesurado::Demora ms) and takes the page's actions. Call once
// the application object exists.
void PrepararAccesible();

// In a page, the browser may discard the page in the background (phones do)
// and load it again when the user comes back. The page keeps what the
// program needs to go on (the window shown, the bar's value, the last run's
// coefficient, its steps so far and whether it runs) as the page is hidden
// or frozen, from this account; on a load that follows a discard, the
// program is taken back to that state once its first window shows, the run
// replayed step by step so that its figures are exact. Call once the
// application object exists.
void PrepararCiclo();

// In a page, says the message in the page's polite live region and returns
// true; elsewhere returns false.
bool Anunciar(const QString& mensaje);

// True in a page: the windows follow the page's viewport as it changes
// (a phone turned, a window resized or split, the page zoomed), drawn again
// at the scale that fits it. On the desktop the scale is chosen once, and
// the user's window sizes are theirs.
bool EscalaSigueLaPantalla();

// True in a page: the faces there are Qt's own few, not the layout's, so the
// controls are always drawn with the face compiled into the program.
bool SoloFuenteCompilada();

// In a page, what asks the browser for one call of a function at its next
// display frame (requestAnimationFrame), for Temporizador::SetCuadros: a
// browser shows at most a frame a display refresh, and a hidden tab none.
// Elsewhere an empty function.
std::function<void(std::function<void()>)> Cuadros();

} // namespace web

} // namespace ui
