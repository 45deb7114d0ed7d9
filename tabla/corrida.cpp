// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabla/corrida.h"

#include "sim/medidas.h"
#include "sim/simulacion.h"

#include <cmath>

namespace tabla {

// Correr drives the loop and the callback copies each step into corrida as it happens; the
// coefficient, the theoretical time and the final step are read from estado and resumen only after
// Correr returns.
Corrida RegistrarCorrida(int barra, int pasosMax)
{
    Corrida corrida;
    corrida.barra = barra;
    corrida.pasosMax = pasosMax;
    sim::EstadoPelota estado{};
    // The program's window height, so that the tool's run is the one on screen.
    const sim::ResumenDeCorrida resumen = sim::Correr(
        estado, barra, sim::medidas::H, pasosMax, [&corrida](const sim::PasoDeCorrida& paso) {
            const sim::ResultadoPaso& r = paso.Resultado;
            if (r.Movida) {
                corrida.pasos.push_back(
                    {paso.Numero, r.TiempoMostrado, r.Altura, r.TopPelota, r.Rebote});
            }
            // Tested apart from Movida, so a step that both moves the ball and handles an impact
            // goes into both lists.
            if (r.Rebote) {
                const sim::Impacto& i = paso.Impacto;
                // The record keeps speeds without direction: -3.5 is stored as 3.5.
                corrida.impactos.push_back({i.Numero, i.Paso, r.TiempoMostrado, r.Altura,
                                            i.AlturaMaxima, std::fabs(i.VelocidadLlegada),
                                            std::fabs(i.VelocidadInicial)});
            }
        });
    corrida.coeficiente = estado.Coeficiente;
    corrida.tiempoInfinito = resumen.Inicio.TiempoInfinito;
    // With an infinite time the field stays 0, so readers must test the flag first.
    if (!corrida.tiempoInfinito) {
        corrida.tiempoTeorico = estado.TiempoTeorico;
    }
    corrida.pasoFinal = resumen.PasoFinal;
    return corrida;
}

} // namespace tabla
