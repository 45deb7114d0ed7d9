#pragma once

// The bounce of a ball let go from rest 20 m above a floor: the state of one
// run, its start and the step that advances it by 0.01 s of simulated time.
// Plain data and free functions on the standard library alone; every
// operation is IEEE double precision in a fixed order, so the same inputs give
// the same bits on every compiler and target.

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

// One step of a Corrida.
struct PasoDeCorrida {
    int Numero = 0;          // calls of AvanzarPaso since the start; the first is 1
    ResultadoPaso Resultado; // what the step gave the window
    double Altura = 0;       // the height the step placed, m; valid when Resultado.Movida
};

// An impact, with the figures that the window shows after it.
struct Impacto {
    int Numero = 0;              // 1 for the run's first impact
    int Paso = 0;                // the step that handled it
    double AlturaMaxima = 0;     // peak height of the flight that follows, m
    double VelocidadLlegada = 0; // velocity at the impact, m/s, <= 0
    double VelocidadInicial = 0; // rebound velocity, m/s, >= 0
};

// A run driven as the window drives it: started at scroll value n in a
// window of outer height H, each step given the top that the last moving step
// placed. Used like a query cursor, with no allocation:
//
//     sim::Corrida corrida(n, H, pasosMax);
//     while (corrida.Avanzar()) {
//         const sim::PasoDeCorrida& paso = corrida.Paso();
//         ...
//     }
class Corrida {
  public:
    // Starts the run with IniciarMovimiento; pasosMax bounds the steps that
    // Avanzar takes, since a run at a coefficient of 1 never ends by itself.
    Corrida(int n, float H, int pasosMax);

    // Takes the next step. False, without stepping, once a step has returned
    // Detener or pasosMax steps have been taken.
    bool Avanzar();

    const ResultadoInicio& Inicio() const { return inicio_; }
    const EstadoPelota& Estado() const { return estado_; }
    // The last step taken; meaningless before the first.
    const PasoDeCorrida& Paso() const { return paso_; }
    // The last impact handled; meaningless while Impactos() is 0.
    const Impacto& UltimoImpacto() const { return impacto_; }
    int Impactos() const { return impacto_.Numero; }
    // The step that returned Detener; 0 while none has.
    int PasoFinal() const { return pasoFinal_; }

  private:
    EstadoPelota estado_{};
    ResultadoInicio inicio_{};
    float h_;
    float top_;
    int pasosMax_;
    PasoDeCorrida paso_;
    Impacto impacto_;
    int pasoFinal_ = 0;
};

} // namespace sim
