#include "corrida.h"

#include "sim/medidas.h"
#include "sim/simulacion.h"

#include <cmath>

namespace tabla {

Corrida Correr(int barra, int pasosMax)
{
    // The same window height as the program's, so the tool's run is the one on screen.
    sim::Corrida simulada(barra, medidas::H, pasosMax);
    Corrida corrida;
    corrida.barra = barra;
    corrida.pasosMax = pasosMax;
    corrida.coeficiente = simulada.Estado().Coeficiente;
    corrida.tiempoInfinito = simulada.Inicio().TiempoInfinito;
    if (!corrida.tiempoInfinito) {
        corrida.tiempoTeorico = simulada.Estado().TiempoTeorico;
    }

    while (simulada.Avanzar()) {
        const sim::PasoDeCorrida& paso = simulada.Paso();
        const sim::ResultadoPaso& r = paso.Resultado;
        if (r.Movida) {
            corrida.pasos.push_back(
                {paso.Numero, r.TiempoMostrado, paso.Altura, r.TopPelota, r.Rebote});
        }
        if (r.Rebote) {
            const sim::Impacto& i = simulada.UltimoImpacto();
            corrida.impactos.push_back({i.Numero, i.Paso, r.TiempoMostrado, paso.Altura,
                                        i.AlturaMaxima, std::fabs(i.VelocidadLlegada),
                                        std::fabs(i.VelocidadInicial)});
        }
    }
    corrida.pasoFinal = simulada.PasoFinal();
    return corrida;
}

} // namespace tabla
