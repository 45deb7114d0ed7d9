// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>

namespace tabla {

struct Corrida;

// One CSV row per impact, after the header
// rebote,paso,tiempo_s,altura_maxima_m,rapidez_llegada_m_s,rapidez_rebote_m_s.
void EscribirTabla(std::ostream& salida, const Corrida& corrida);

// One CSV row per moving step, after the header
// paso,tiempo_s,altura_m,top_twips,rebote (rebote 0 or 1).
void EscribirPasos(std::ostream& salida, const Corrida& corrida);

// The run in a few Spanish lines: coefficient, theoretical time, the step that
// ends the run, the last time shown and the number of impacts.
void EscribirResumen(std::ostream& salida, const Corrida& corrida);

} // namespace tabla
