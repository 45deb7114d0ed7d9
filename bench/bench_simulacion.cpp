// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the bounce arithmetic: one step, and a whole run at e = 0.99.
#include "sim/medidas.h"
#include "sim/simulacion.h"

#include <benchmark/benchmark.h>

#include "asignaciones.h"

namespace {

constexpr float H = sim::medidas::H;
constexpr int PasosMax = 100000; // more than the run at e = 0.99 takes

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
        movidas = 0;
        sim::Correr(e, 99, H, PasosMax, [&movidas](const sim::PasoDeCorrida& paso) {
            movidas += paso.Resultado.Movida ? 1 : 0;
        });
        benchmark::DoNotOptimize(e);
    }
    const long asignadas = Asignaciones() - antes; // before the counters map allocates
    state.counters["pasos_movidos"] = static_cast<double>(movidas);
    state.counters["asignaciones"] = static_cast<double>(asignadas);
}
BENCHMARK(CorridaCompleta099)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
