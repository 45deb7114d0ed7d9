#pragma once

class QString;

namespace app {

// The program's display: a display that cannot be opened, or that goes away
// while the program runs (a logout, a dropped remote session), ends the
// program with one Spanish line on standard error and status 1, instead of
// Qt's abort or a crash in the destructors of windows whose display is gone.
namespace pantalla {

constexpr int EstadoSinPantalla = 1;

// Call before creating the application object, once.
void Vigilar();

// Call once the application object exists: from then on the display is open,
// and the program leaving by any way other than returning from main means
// that the display was lost.
void MarcarAbierta();

// Call as main returns: the program is ending by itself.
void MarcarTerminada();

// The Spanish lines, for the display that the environment names.
QString TextoSinPantalla();
QString TextoPantallaPerdida();

} // namespace pantalla

} // namespace app
