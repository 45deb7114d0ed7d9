// Cost of the bounce arithmetic: one step, and a whole run at e = 0.99.
#include "sim/simulacion.h"

#include <benchmark/benchmark.h>

#include "asignaciones.h"

namespace {

constexpr float H = 8535;

void Paso(benchmark::State& state)
{
    sim::EstadoPelota e{};
    float top = sim::IniciarMovimiento(e, 100, H).TopInicial; // an undamped run never ends
    const long antes = Asignaciones();
    for (auto _ : state) {
        const sim::ResultadoPaso r = sim::AvanzarPaso(e, top, H);
        top = r.TopPelota;
        benchmark::DoNotOptimize(top);
    }
    const long asignadas = Asignaciones() - antes;
    state.counters["asignaciones"] = static_cast<double>(asignadas);
}
BENCHMARK(Paso);

void CorridaCompleta099(benchmark::State& state)
{
    long movidas = 0;
    const long antes = Asignaciones();
    for (auto _ : state) {
        sim::EstadoPelota e{};
        float top = sim::IniciarMovimiento(e, 99, H).TopInicial;
        movidas = 0;
        for (;;) {
            const sim::ResultadoPaso r = sim::AvanzarPaso(e, top, H);
            if (r.Movida) {
                top = r.TopPelota;
                ++movidas;
            }
            if (r.Detener) {
                break;
            }
        }
        benchmark::DoNotOptimize(e);
    }
    const long asignadas = Asignaciones() - antes; // before the counters map allocates
    state.counters["pasos_movidos"] = static_cast<double>(movidas);
    state.counters["asignaciones"] = static_cast<double>(asignadas);
}
BENCHMARK(CorridaCompleta099)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
