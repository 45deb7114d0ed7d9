// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabla/salida.h"

#include "tabla/corrida.h"
#include "tabla/numeros.h"

#include <ostream>

namespace tabla {

// Writes a finished Corrida to a stream as CSV, by impact or by step, or as a short summary.
// Fractional values pass through TextoDecimal, because the stream's own formatting would cut them
// to its precision and follow its locale. The functions only read the run and leave any write
// failure in the stream's state for the caller.
void EscribirTabla(std::ostream& salida, const Corrida& corrida)
{
    salida << "rebote,paso,tiempo_s,altura_maxima_m,rapidez_llegada_m_s,rapidez_rebote_m_s\n";
    for (const ImpactoMostrado& i : corrida.impactos) {
        salida << i.numero << ',' << i.paso << ',' << TextoDecimal(i.tiempo) << ','
               << TextoDecimal(i.alturaMaxima) << ',' << TextoDecimal(i.rapidezLlegada) << ','
               << TextoDecimal(i.rapidezRebote) << '\n';
    }
}

void EscribirPasos(std::ostream& salida, const Corrida& corrida)
{
    salida << "paso,tiempo_s,altura_m,top_twips,rebote\n";
    for (const PasoMovido& p : corrida.pasos) {
        // Both arms are char, so the flag prints as the character 1 or 0.
        salida << p.paso << ',' << TextoDecimal(p.tiempo) << ',' << TextoDecimal(p.altura) << ','
               << TextoDecimal(p.top) << ',' << (p.rebote ? '1' : '0') << '\n';
    }
}

void EscribirResumen(std::ostream& salida, const Corrida& corrida)
{
    salida << "Coeficiente de restitución: " << TextoDecimal(corrida.coeficiente) << '\n';
    // An infinite time is shown as words, without the unit.
    salida << "Tiempo teórico: "
           << (corrida.tiempoInfinito ? "Tiempo Infinito"
                                      : TextoDecimal(corrida.tiempoTeorico) + " s")
           << '\n';
    // A pasoFinal of 0 marks a run cut at pasosMax before it ended.
    if (corrida.pasoFinal != 0) {
        salida << "La corrida termina en el paso " << corrida.pasoFinal << ".\n";
    } else {
        salida << "La corrida no terminó en " << corrida.pasosMax
               << (corrida.pasosMax == 1 ? " paso" : " pasos") << " (--pasos-max).\n";
    }
    // back() needs at least one element, so a run without moving steps omits this line.
    if (!corrida.pasos.empty()) {
        salida << "Último tiempo mostrado: " << TextoDecimal(corrida.pasos.back().tiempo) << " s\n";
    }
    salida << "Rebotes: " << corrida.impactos.size() << '\n';
}

} // namespace tabla
