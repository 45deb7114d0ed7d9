#include "corrida.h"

#include "sim/simulacion.h"

#include <cmath>

namespace tabla {

Corrida Correr(int barra, int pasosMax)
{
    Corrida corrida;
    corrida.barra = barra;
    corrida.pasosMax = pasosMax;
    sim::EstadoPelota estado{};
    const sim::ResultadoInicio inicio = sim::IniciarMovimiento(estado, barra, AlturaVentana);
    corrida.coeficiente = estado.Coeficiente;
    corrida.tiempoInfinito = inicio.TiempoInfinito;
    if (!inicio.TiempoInfinito) {
        corrida.tiempoTeorico = estado.TiempoTeorico;
    }

    float top = inicio.TopInicial;
    for (int paso = 1; paso <= pasosMax; ++paso) {
        // Read before the step: the step computes the same height from the same state.
        const double altura = sim::AlturaDelPaso(estado);
        const sim::ResultadoPaso r = sim::AvanzarPaso(estado, top, AlturaVentana);
        if (r.Movida) {
            corrida.pasos.push_back({paso, r.TiempoMostrado, altura, r.TopPelota, r.Rebote});
            top = r.TopPelota;
        }
        if (r.Rebote) {
            const int numero = static_cast<int>(corrida.impactos.size()) + 1;
            corrida.impactos.push_back({numero, paso, r.TiempoMostrado, altura, estado.AlturaMaxima,
                                        std::fabs(estado.VelocidadLlegada),
                                        std::fabs(estado.VelocidadInicial)});
        }
        if (r.Detener) {
            corrida.pasoFinal = paso;
            break;
        }
    }
    return corrida;
}

} // namespace tabla
