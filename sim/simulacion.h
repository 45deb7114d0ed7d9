#pragma once

// The bounce of a ball let go from rest 20 m above a floor: the state of one
// run, its start and the step that advances it by 0.01 s of simulated time.
// Plain data and free functions on the standard library alone; every
// operation is IEEE double precision in a fixed order, so the same inputs give
// the same bits on every compiler and target.

namespace sim {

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
    bool Movida = false;         // TopPelota and TiempoMostrado are valid
    float TopPelota = 0.0F;      // the ball's new top, twips
    double TiempoMostrado = 0.0; // total time to show, s (before this step's increments)
    bool Rebote = false;         // an impact was handled: show AlturaMaxima and both speeds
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

// The height in metres that the next moving step computes and places: the
// launch height plus the flight so far, at the state's current TiempoVuelo.
double AlturaDelPaso(const EstadoPelota& estado);

} // namespace sim
