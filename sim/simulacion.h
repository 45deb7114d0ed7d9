// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bounce of a ball let go from rest 20 m above a floor: the state of one
// run, its start and the step that advances it by 0.01 s of simulated time.
// Plain data and free functions on the standard library alone; every
// operation is IEEE double precision in a fixed order, so the same inputs give
// the same bits on every compiler and target.

#include <utility>

namespace sim {

// The height in metres from which every run lets the ball go.
inline constexpr double AlturaDeSalida = 20;

// The state of one run. Metres, seconds, metres per second (positive upward);
// TiempoTotal alone counts tenths of a second.
struct EstadoPelota {
    double TiempoVuelo;      // s since the current flight began
    double TiempoTotal;      // tenths of a second since the run began
    double VelocidadInicial; // launch velocity of the current flight, >= 0
    double Gravedad;         // m/s^2
    double Coeficiente;      // coefficient of restitution
    double AlturaInicial;    // height at which the current flight began
    double AlturaMaxima;     // peak height of the current flight
    double TiempoTeorico;    // theoretical total bouncing time; valid only when Coeficiente < 1
    double VelocidadLlegada; // velocity at the last impact, <= 0
};

// What a run start gives the window.
struct ResultadoInicio {
    float TopInicial;    // the ball's start top, twips
    bool TiempoInfinito; // true when Coeficiente >= 1: TiempoTeorico was not written
};

// What one step gives the window. Members that a step does not write stay
// false / 0.
struct ResultadoPaso {
    bool Detener = false;        // the run ends with this step
    bool Movida = false;         // TopPelota, TiempoMostrado and Altura are valid
    float TopPelota = 0.0F;      // the ball's new top, twips
    double TiempoMostrado = 0.0; // total time to show, s (before this step's increments)
    bool Rebote = false;         // an impact was handled: show AlturaMaxima and both speeds
    double Altura = 0.0;         // the height the ball was placed at, m (below 0 at an impact)
};

// The scroll bar's value n (0 to 110) as the coefficient n / 100.
double CoeficienteDeBarra(int n);

// Fills estado for a new run at scroll value n in a window of outer height H
// (twips) and returns the ball's start top (H * 0.2) and whether the
// theoretical time is infinite.
ResultadoInicio IniciarMovimiento(EstadoPelota& estado, int n, float H);

// Advances a started run by one step. top is the ball's top as the window
// reports it, H the window's outer height, both in twips.
ResultadoPaso AvanzarPaso(EstadoPelota& estado, float top, float H);

// An impact, with the figures that the window shows after it.
struct Impacto {
    int Numero = 0;              // 1 for the run's first impact
    int Paso = 0;                // the step that handled it
    double AlturaMaxima = 0;     // peak height of the flight that follows, m
    double VelocidadLlegada = 0; // velocity at the impact, m/s, <= 0
    double VelocidadInicial = 0; // rebound velocity, m/s, >= 0
};

// One step of a run that Correr drives.
struct PasoDeCorrida {
    int Numero = 0;          // calls of AvanzarPaso since the start; the first is 1
    ResultadoPaso Resultado; // what the step gave the window
    sim::Impacto Impacto;    // the run's last impact so far: this step's when Resultado.Rebote
};

// How a run that Correr drove began and ended.
struct ResumenDeCorrida {
    ResultadoInicio Inicio;
    int PasoFinal = 0; // the step that returned Detener; 0 when pasosMax steps came first
    int Impactos = 0;
};

// Runs a bounce as the window runs it: IniciarMovimiento at scroll value n in
// a window of outer height H, then one AvanzarPaso after another, each given
// the top that the last moving step placed, until a step returns Detener or
// pasosMax steps were taken. alPaso(const PasoDeCorrida&) is called after
// every step, with the state in estado as that step left it. Allocates
// nothing; the loop is inlined into the caller.
template <typename AlPaso>
ResumenDeCorrida Correr(EstadoPelota& estado, int n, float H, int pasosMax, AlPaso&& alPaso)
{
    ResumenDeCorrida resumen{IniciarMovimiento(estado, n, H)};
    float top = resumen.Inicio.TopInicial;
    Impacto impacto;
    for (int numero = 1; numero <= pasosMax; ++numero) {
        PasoDeCorrida paso{numero, AvanzarPaso(estado, top, H), impacto};
        if (paso.Resultado.Movida) {
            top = paso.Resultado.TopPelota;
        }
        if (paso.Resultado.Rebote) {
            impacto = {impacto.Numero + 1, numero, estado.AlturaMaxima, estado.VelocidadLlegada,
                       estado.VelocidadInicial};
            paso.Impacto = impacto;
        }
        alPaso(std::as_const(paso));
        if (paso.Resultado.Detener) {
            resumen.PasoFinal = numero;
            break;
        }
    }
    resumen.Impactos = impacto.Numero;
    return resumen;
}

} // namespace sim
