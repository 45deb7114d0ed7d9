// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace tabla {

// One step that moved the ball.
struct PasoMovido {
    int paso;      // calls of AvanzarPaso since the start, the first is 1
    double tiempo; // TiempoMostrado, s
    double altura; // the height the step placed, m
    float top;     // TopPelota, twips
    bool rebote;   // the step handled an impact
};

// One impact, with the figures the window shows after it.
struct ImpactoMostrado {
    int numero;            // 1, 2, 3...
    int paso;              // the step that handled it
    double tiempo;         // TiempoMostrado of that step, s
    double altura;         // the height that step placed (at or below the floor), m
    double alturaMaxima;   // peak height of the flight that follows, m
    double rapidezLlegada; // m/s, >= 0
    double rapidezRebote;  // m/s, >= 0
};

// A whole run, step by step, as the window would show it.
struct Corrida {
    int barra = 0;
    double coeficiente = 0;
    bool tiempoInfinito = false;
    double tiempoTeorico = 0; // s; valid only when !tiempoInfinito
    int pasosMax = 0;
    int pasoFinal = 0; // the step that returned Detener; 0 when the run was cut at pasosMax
    std::vector<PasoMovido> pasos;
    std::vector<ImpactoMostrado> impactos;
};

// Runs the bounce at scroll value barra (0 to 110) as the window does: each
// step is given the top that the last moving step placed, until a step
// returns Detener or pasosMax steps were taken.
Corrida RegistrarCorrida(int barra, int pasosMax);

} // namespace tabla
