// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/simulacion.h"

#include <cmath>

namespace sim {

namespace {

constexpr double GravedadTerrestre = 9.81;
constexpr double PasosPorUnidad = 100;
constexpr double ProporcionTopInicial = 0.2;
constexpr double NumeradorTiempo = 40;
constexpr double PasoVuelo = 0.01;       // s per step
constexpr double PasoTotal = 0.1;        // tenths of a second per step
constexpr double MetroEnPantalla = 0.03; // fraction of H per metre of height
constexpr double NivelDelSuelo = 0.8;    // fraction of H at height 0

enum class Regimen { Amortiguado, Plastico, SinAmortiguar, Ninguno };

Regimen RegimenDe(double coeficiente)
{
    if (coeficiente > 0 && coeficiente < 1) {
        return Regimen::Amortiguado;
    }
    if (coeficiente == 0) {
        return Regimen::Plastico;
    }
    if (coeficiente >= 1) {
        return Regimen::SinAmortiguar;
    }
    return Regimen::Ninguno; // a negative coefficient
}

// The grouping r * (2 / (1 - e) - 1) fixes the last bit of the result.
double TiempoTeoricoDe(double gravedad, double coeficiente)
{
    const double q = NumeradorTiempo / gravedad;
    const double r = std::sqrt(q);
    const double a = 1 - coeficiente;
    const double b = 1 / a;
    const double c = 2 * b;
    const double d = c - 1;
    return r * d;
}

bool SigueLaCorrida(Regimen regimen, const EstadoPelota& estado, float top)
{
    switch (regimen) {
    case Regimen::Amortiguado:
        return top > 0 && estado.TiempoTotal <= estado.TiempoTeorico * 10;
    case Regimen::SinAmortiguar:
        return top > 0;
    default:
        return true;
    }
}

float TopDeAltura(double altura, double h)
{
    return static_cast<float>(((-altura * MetroEnPantalla) * h) + (h * NivelDelSuelo));
}

// The arrival speed comes from the flight's peak height, not from the sampled
// position, so rounding in the sampled height never feeds into later flights.
void Rebotar(EstadoPelota& e)
{
    e.VelocidadLlegada = -std::sqrt((2 * e.Gravedad) * e.AlturaMaxima);
    e.VelocidadInicial = (-e.Coeficiente) * e.VelocidadLlegada;
    e.AlturaMaxima = (e.VelocidadInicial * e.VelocidadInicial) / (2 * e.Gravedad);
    e.AlturaInicial = 0;
    e.TiempoVuelo = 0;
}

// The height in metres at the state's current TiempoVuelo: the launch height
// plus the flight so far.
double AlturaDelVuelo(const EstadoPelota& estado)
{
    return (estado.AlturaInicial + estado.VelocidadInicial * estado.TiempoVuelo) -
           ((estado.Gravedad * estado.TiempoVuelo) * estado.TiempoVuelo) / 2;
}

} // namespace

double CoeficienteDeBarra(int n)
{
    return static_cast<double>(n) / PasosPorUnidad;
}

ResultadoInicio IniciarMovimiento(EstadoPelota& estado, int n, float H)
{
    estado.TiempoVuelo = 0;
    estado.TiempoTotal = 0;
    estado.VelocidadInicial = 0;
    estado.VelocidadLlegada = 0;
    estado.Gravedad = GravedadTerrestre;
    estado.Coeficiente = CoeficienteDeBarra(n);
    ResultadoInicio resultado{};
    resultado.TopInicial = static_cast<float>(static_cast<double>(H) * ProporcionTopInicial);
    estado.AlturaInicial = AlturaDeSalida;
    estado.AlturaMaxima = AlturaDeSalida;
    resultado.TiempoInfinito = !(estado.Coeficiente < 1);
    if (!resultado.TiempoInfinito) {
        estado.TiempoTeorico = TiempoTeoricoDe(estado.Gravedad, estado.Coeficiente);
    }
    return resultado;
}

ResultadoPaso AvanzarPaso(EstadoPelota& estado, float top, float H)
{
    ResultadoPaso resultado;
    const Regimen regimen = RegimenDe(estado.Coeficiente);
    if (regimen == Regimen::Ninguno) {
        return resultado;
    }
    if (!SigueLaCorrida(regimen, estado, top)) {
        resultado.Detener = true;
        return resultado;
    }

    resultado.TiempoMostrado = estado.TiempoTotal / 10;
    resultado.Movida = true;
    const double altura = AlturaDelVuelo(estado);
    resultado.Altura = altura;
    resultado.TopPelota = TopDeAltura(altura, static_cast<double>(H));

    const bool impacto = regimen == Regimen::Plastico ? altura < 0 : altura <= 0;
    if (impacto) {
        Rebotar(estado);
        resultado.Rebote = true;
        resultado.Detener = regimen == Regimen::Plastico;
    }

    estado.TiempoVuelo = estado.TiempoVuelo + PasoVuelo;
    estado.TiempoTotal = estado.TiempoTotal + PasoTotal;
    return resultado;
}

} // namespace sim
