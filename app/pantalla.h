// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace app {

// The program's display: a display that cannot be opened, or that goes away
// while the program runs (a logout, a dropped remote session), ends the
// program with one Spanish line on standard error and status 1, instead of
// Qt's abort or a crash in the destructors of windows whose display is gone.
// So does a display with too few colours to draw the windows, a platform with
// no screen or one that cannot show the windows, and a start that runs out of
// memory or of threads (at any time: Qt then waits for ever): never a crash, whose signal a person
// could not read, and the line for want of memory is ready before it is needed. Qt's own lines are
// held back while the program starts: where the start fails, the Spanish line is all that is
// written; where it succeeds, they follow.
namespace pantalla {

constexpr int EstadoSinPantalla = 1;
// The fewest bits of colour a pixel needs for the windows to be drawn.
constexpr int BitsDeColorMinimos = 16;

// Call before creating the application object, once.
void Vigilar();

// Call once the application object exists: from then on the display is open,
// and the program leaving by any way other than returning from main means
// that the display was lost.
void MarcarAbierta();

// Ends the program, with its Spanish line, when the platform has no screen
// or one of no size, or when the display has fewer than BitsDeColorMinimos
// bits of colour. Call once the display is open.
void ComprobarPantalla();

// Ends the program at once with the Spanish line for want of memory, which
// was made when the program started: it allocates nothing.
[[noreturn]] void SinMemoria();

// Ends the program, with its Spanish line, when the first window has no
// native window (a platform that draws only its own kind of surface); else
// the start is over, and a crash is a crash again. Call once the first window
// is shown.
void ComprobarVentana(const QWidget& ventana);

// Call once the program is ready to show its first window: Qt's lines held
// back since Vigilar are written, and later ones as they come.
void MarcarPreparada();

// Call as main returns: the program is ending by itself.
void MarcarTerminada();

// Writes "Quorvis: " and the line to standard error.
void Escribir(const QString& linea);

// Whether a window of the program can be seen at all: not on the platforms
// that draw into memory only (offscreen) or nowhere (minimal).
bool VentanasVisibles();

// The Spanish lines, for the display that the environment names.
QString TextoSinPantalla();
QString TextoPantallaPerdida();
QString TextoPocosColores(int bits);
QString TextoSinMemoria();
QString TextoSinHilos();
QString TextoSinVentanas();

} // namespace pantalla

} // namespace app
