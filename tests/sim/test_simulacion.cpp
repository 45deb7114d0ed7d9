// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/medidas.h"
#include "sim/simulacion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

using sim::AvanzarPaso;
using sim::EstadoPelota;
using sim::IniciarMovimiento;
using sim::ResultadoPaso;

namespace {

// The start tops in the case table below are a fifth of H: 8055 / 5 = 1611 and 8535 / 5 = 1707.
// Tests that expect 1707 depend on this height.
constexpr float HVentana = sim::medidas::H; // the program's window: a start top of 1707
constexpr float HRedonda = 8055;            // a test height whose start top is exactly 1611

// A whole run kept step by step, for the tests that look back at it.
struct Registro {
    // Filled by Registrar. pasos and alturas grow together, so index k - 1 of both belongs to step
    // k: alturas[202] is the height of step 203. impactos gets an entry only for steps that
    // bounce, so its index is the impact's order and not a step number.
    EstadoPelota estado{};            // after the last step
    std::vector<ResultadoPaso> pasos; // pasos[k - 1] is step k
    std::vector<double> alturas;      // the height each step placed, 0 where it did not move
    std::vector<sim::Impacto> impactos;
    int pasoFinal = 0;

    // Steps count from 1. at() checks the range, so Paso(0), which a run cut short would give
    // through pasoFinal, throws instead of reading outside the vector: 0 - 1 turns into a huge
    // size_t.
    const ResultadoPaso& Paso(int k) const { return pasos.at(static_cast<size_t>(k - 1)); }
    // Searches backwards because the step that stops a run usually places nothing. With n = 50
    // step 607 stops, so this gives step 606, whose time is 6.05.
    const ResultadoPaso& UltimaMovida() const
    {
        for (auto it = pasos.rbegin(); it != pasos.rend(); ++it) {
            if (it->Movida) {
                return *it;
            }
        }
        // There is no result to refer to here, and GoogleTest reports the exception as a failure
        // of the running test.
        throw std::logic_error("no step moved");
    }
};

// The default limit is above the longest run that ends by itself, 40185 steps at n = 99, so such
// runs reach their own end. n = 100 never ends, and its callers give a limit of their own.
Registro Registrar(int n, int pasosMax = 100000, float H = HVentana)
{
    Registro r;
    const sim::ResumenDeCorrida resumen =
        sim::Correr(r.estado, n, H, pasosMax, [&r](const sim::PasoDeCorrida& paso) {
            r.pasos.push_back(paso.Resultado);
            r.alturas.push_back(paso.Resultado.Altura);
            if (paso.Resultado.Rebote) {
                r.impactos.push_back(paso.Impacto);
            }
        });
    r.pasoFinal = resumen.PasoFinal;
    // Cross-checks the count in the summary against the bounces seen one by one. It has to be an
    // EXPECT: the ASSERT macros return without a value, which does not compile in a function that
    // returns a Registro.
    EXPECT_EQ(resumen.Impactos, static_cast<int>(r.impactos.size()));
    return r;
}

// The read-out as the window writes it in the C locale.
std::string Mostrado(double valor)
{
    char texto[64];
    // Two decimals hide the rounding noise of the clocks, but a negative zero would come out as
    // "-0.00". Callers that may meet one take the absolute value first.
    std::snprintf(texto, sizeof texto, "%.2f", valor);
    return texto;
}

// Test names like "n57". Appending avoids a false -Wrestrict of GCC 12 on
// "literal" + std::string.
std::string NombreN(int n)
{
    std::string nombre = "n";
    nombre += std::to_string(n);
    return nombre;
}

// GoogleTest takes only letters, digits and underscores in these names and wants them unique
// within a suite, so the values given to a suite named this way must not repeat.
std::string NombreDeN(const ::testing::TestParamInfo<int>& info)
{
    return NombreN(info.param);
}

// Compares bytes, which is stricter than ==: 0.0 and -0.0 differ, and a NaN equals itself if its
// bits match. Any padding inside EstadoPelota would be compared as well, so keep that in mind when
// its members change.
bool MismoEstado(const EstadoPelota& a, const EstadoPelota& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// EXPECT_EQ compares doubles exactly, so a result one unit off in the last place fails.
TEST(CoeficienteDeBarra, es_el_double_mas_cercano_al_decimal)
{
    EXPECT_EQ(sim::CoeficienteDeBarra(0), 0.0);
    EXPECT_EQ(sim::CoeficienteDeBarra(7), 0.07);
    // This value tells a division by 100 from a product with 0.01: 57 * 0.01 rounds to
    // 0.5700000000000001, which is not the double nearest to 0.57.
    EXPECT_EQ(sim::CoeficienteDeBarra(57), 0.57);
    EXPECT_EQ(sim::CoeficienteDeBarra(99), 0.99);
    EXPECT_EQ(sim::CoeficienteDeBarra(100), 1.0);
    EXPECT_EQ(sim::CoeficienteDeBarra(110), 1.1);
}

// The finite times follow t * (1 + e) / (1 - e), where t = sqrt(2 * 20 / 9.81) = 2.019275 is the
// first fall. For n = 80 that is t * 1.8 / 0.2 = 9t = 18.173. From e = 1 on the formula gives no
// finite positive time, and those cases expect infinito.
struct CasoInicio {
    int n;
    float H;
    float topInicial;
    bool infinito;
    double tiempoTeorico; // NaN: must stay unwritten
};

// The instantiation registers this suite as "Arranques/Inicio", so the plain TEST(Inicio, ...)
// cases below form a separate suite and do not use this fixture.
class Inicio : public ::testing::TestWithParam<CasoInicio> {};

TEST_P(Inicio, llena_el_estado_y_da_el_top_de_partida)
{
    const CasoInicio caso = GetParam();
    // A mark that no start would compute. It is put in TiempoTeorico before the call, so finding
    // it afterwards shows that an endless run left the field alone.
    constexpr double NoEscrito = -12345.5;
    EstadoPelota e{};
    e.TiempoTeorico = NoEscrito;
    const auto r = IniciarMovimiento(e, caso.n, caso.H);
    EXPECT_EQ(r.TopInicial, caso.topInicial);
    EXPECT_EQ(r.TiempoInfinito, caso.infinito);
    EXPECT_EQ(e.Coeficiente, sim::CoeficienteDeBarra(caso.n));
    EXPECT_EQ(e.Gravedad, 9.81);
    // NaN is unequal to everything, itself included, so the marker has to be recognised with isnan
    // and cannot be the expected value of an EXPECT_EQ.
    if (std::isnan(caso.tiempoTeorico)) {
        EXPECT_EQ(e.TiempoTeorico, NoEscrito);
    } else {
        EXPECT_EQ(e.TiempoTeorico, caso.tiempoTeorico);
    }
}

constexpr double SinTiempo = std::numeric_limits<double>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(Arranques, Inicio,
                         ::testing::Values(CasoInicio{0, 8055, 1611, false, 2.019275109384609},
                                           CasoInicio{50, 8056, 1611.199951171875F, false,
                                                      6.057825328153827},
                                           CasoInicio{57, 8535, 1707, false, 7.372702143567059},
                                           CasoInicio{99, 8535, 1707, false, 401.8357467675368},
                                           CasoInicio{1, 8055, 1611, false, 2.0600685459378334},
                                           CasoInicio{80, 8055, 1611, false, 18.173475984461483},
                                           CasoInicio{100, 8055, 1611, true, SinTiempo},
                                           CasoInicio{110, 8535, 1707, true, SinTiempo}),
                         [](const auto& info) {
                             // H goes through int because std::to_string of a float writes
                             // "8535.000000", and a dot is not allowed in a test name. The result
                             // is like "n57_H8535".
                             return NombreN(info.param.n) + "_H" +
                                    std::to_string(static_cast<int>(info.param.H));
                         });

// With e = 0.5 the factor (1 + e) / (1 - e) is 1.5 / 0.5 = 3, and with e = 0 it is 1. All these
// numbers are exact in binary, so the comparison can be exact too.
TEST(Inicio, medio_coeficiente_da_justo_tres_veces_la_primera_caida)
{
    EstadoPelota a{};
    EstadoPelota b{};
    IniciarMovimiento(a, 0, HVentana);
    IniciarMovimiento(b, 50, HVentana);
    EXPECT_EQ(b.TiempoTeorico, 3 * a.TiempoTeorico);
}

TEST(Inicio, un_inicio_tras_una_corrida_terminada_sobrescribe_lo_que_dejo)
{
    Registro vieja = Registrar(80);
    // These two assertions guard the premise: the run did end, and it left a peak other than the
    // starting 20. Without them the checks below could pass on a state that was never changed.
    ASSERT_NE(vieja.pasoFinal, 0);
    EstadoPelota e = vieja.estado;
    ASSERT_NE(e.AlturaMaxima, 20);
    IniciarMovimiento(e, 50, HVentana);
    EXPECT_EQ(e.TiempoVuelo, 0);
    EXPECT_EQ(e.TiempoTotal, 0);
    EXPECT_EQ(e.VelocidadInicial, 0);
    EXPECT_EQ(e.VelocidadLlegada, 0);
    EXPECT_EQ(e.AlturaInicial, 20);
    EXPECT_EQ(e.AlturaMaxima, 20);
    EXPECT_EQ(e.Coeficiente, 0.5);
    EXPECT_EQ(e.TiempoTeorico, 6.057825328153827);
}

class PrimeraCaida : public ::testing::TestWithParam<int> {};

// The limit of 203 steps is just the first impact, so each run is the first fall and nothing else,
// even for n = 100, which would go on for ever.
TEST_P(PrimeraCaida, no_depende_del_coeficiente)
{
    const Registro c = Registrar(GetParam(), 203);
    const auto& p1 = c.Paso(1);
    EXPECT_TRUE(p1.Movida);
    EXPECT_EQ(c.alturas[0], 20);
    EXPECT_EQ(p1.TopPelota, 1707);
    // Step 1 is drawn at time 0 and at the full height: a step uses the clock first and advances
    // it afterwards. Step k of the first fall therefore shows (k - 1) * 0.01, which is 2.02 at
    // step 203.
    EXPECT_EQ(p1.TiempoMostrado, 0);
    const auto& p2 = c.Paso(2);
    // The grouping matters, since another order of the products could round differently and the
    // comparison is exact. The next line gives the same height as a literal.
    EXPECT_EQ(c.alturas[1], 20 - ((9.81 * 0.01) * 0.01) / 2);
    EXPECT_EQ(c.alturas[1], 19.9995095);
    EXPECT_EQ(p2.TopPelota, 1707.1256103515625F);
    EXPECT_EQ(p2.TiempoMostrado, 0.01);
    for (int k = 1; k < 203; ++k) {
        ASSERT_FALSE(c.Paso(k).Rebote) << "step " << k;
    }
    const auto& impacto = c.Paso(203);
    EXPECT_TRUE(impacto.Rebote);
    // 20 - 9.81 * 2.02 * 2.02 / 2 = -0.014362. The impact step reports the height it computed,
    // below the floor, and does not clamp it to 0. The top agrees: 256.05 for each unit fallen
    // gives 1707 + 20.014362 * 256.05 = 6831.677.
    EXPECT_EQ(c.alturas[202], -0.014362000000019748);
    EXPECT_EQ(impacto.TopPelota, 6831.67724609375F);
    EXPECT_EQ(Mostrado(impacto.TiempoMostrado), "2.02");
    ASSERT_EQ(c.impactos.size(), 1U);
    // This is -sqrt(2 * 9.81 * 20), the exact speed at the floor, and not -9.81 * 2.02 = -19.8162,
    // the speed at the tick that noticed the impact. Downward is negative.
    EXPECT_EQ(c.impactos[0].VelocidadLlegada, -19.809088823063014);
}

INSTANTIATE_TEST_SUITE_P(Coeficientes, PrimeraCaida, ::testing::Values(0, 1, 50, 99, 100, 110),
                         NombreDeN);

// The window's own loop: it starts the run, then gives each step the top that
// the previous moving step placed. Correr must step exactly so, bit for bit,
// and hand over each step with the state as that step left it.
void CompararConElBucleDeLaVentana(int n, float H, int pasosMax)
{
    SCOPED_TRACE("n = " + std::to_string(n) + ", H = " + std::to_string(H));
    // Two independent states: e is advanced by hand inside the callback, while corrido is advanced
    // by Correr. The callback reads corrido by reference in the middle of the run, which is how it
    // sees the state after each single step.
    EstadoPelota e{};
    const sim::ResultadoInicio inicio = IniciarMovimiento(e, n, H);
    float top = inicio.TopInicial;
    int pasos = 0;
    int impactos = 0;
    bool detenida = false;
    EstadoPelota corrido{};
    const sim::ResumenDeCorrida resumen =
        sim::Correr(corrido, n, H, pasosMax, [&](const sim::PasoDeCorrida& paso) {
            // An ASSERT in this lambda leaves only the lambda, so Correr carries on and one early
            // mismatch can bring many later failures. The first one reported is the one to look
            // at.
            ASSERT_FALSE(detenida) << "a step after the one that returned Detener";
            const int k = ++pasos;
            const ResultadoPaso r = AvanzarPaso(e, top, H);
            ASSERT_EQ(paso.Numero, k);
            ASSERT_EQ(paso.Resultado.Detener, r.Detener) << "step " << k;
            ASSERT_EQ(paso.Resultado.Movida, r.Movida) << "step " << k;
            ASSERT_EQ(paso.Resultado.Rebote, r.Rebote) << "step " << k;
            ASSERT_EQ(paso.Resultado.TopPelota, r.TopPelota) << "step " << k;
            ASSERT_EQ(paso.Resultado.TiempoMostrado, r.TiempoMostrado) << "step " << k;
            ASSERT_TRUE(MismoEstado(corrido, e)) << "step " << k;
            ASSERT_EQ(paso.Resultado.Altura, r.Altura) << "step " << k;
            // Only a moving step places the ball. Taking the top of any other step would feed the
            // next one a position that was never drawn.
            if (r.Movida) {
                top = r.TopPelota;
            }
            if (r.Rebote) {
                ++impactos;
                ASSERT_EQ(paso.Impacto.Paso, k);
                ASSERT_EQ(paso.Impacto.AlturaMaxima, e.AlturaMaxima);
                ASSERT_EQ(paso.Impacto.VelocidadLlegada, e.VelocidadLlegada);
                ASSERT_EQ(paso.Impacto.VelocidadInicial, e.VelocidadInicial);
            }
            // Checked on every step and not just on bounces: Numero is the count of impacts so
            // far, 0 before the first, and a bounce is already included in its own step.
            ASSERT_EQ(paso.Impacto.Numero, impactos);
            detenida = r.Detener;
        });
    EXPECT_EQ(resumen.Inicio.TopInicial, inicio.TopInicial);
    EXPECT_EQ(resumen.Inicio.TiempoInfinito, inicio.TiempoInfinito);
    EXPECT_EQ(resumen.Impactos, impactos);
    // It stops at the first Detener, or after pasosMax steps.
    EXPECT_EQ(resumen.PasoFinal, detenida ? pasos : 0);
    if (!detenida) {
        EXPECT_EQ(pasos, pasosMax);
    }
}

TEST(Correr, avanza_como_la_ventana_en_cada_regimen)
{
    // One or more settings each for no bounce, loss and gain. 100 is left out because it never
    // returns Detener; the next test covers it with a limit.
    for (const int n : {0, 1, 50, 99, 101, 110}) {
        CompararConElBucleDeLaVentana(n, HVentana, 100000);
    }
    CompararConElBucleDeLaVentana(50, HRedonda, 100000);
}

TEST(Correr, se_detiene_tras_pasos_max_pasos_si_la_corrida_sigue)
{
    CompararConElBucleDeLaVentana(100, HVentana, 1000);
    const Registro cortada = Registrar(100, 1000);
    EXPECT_EQ(cortada.pasos.size(), 1000U);
    EXPECT_EQ(cortada.pasoFinal, 0);
}

// The two clocks use different scales: after one step of 0.01 TiempoTotal holds 0.1, ten times the
// time. That is why it is divided by 10 wherever it is compared with a time.
TEST(Paso, el_primer_paso_avanza_ambos_relojes)
{
    EstadoPelota e{};
    const auto inicio = IniciarMovimiento(e, 50, HVentana);
    AvanzarPaso(e, inicio.TopInicial, HVentana);
    EXPECT_EQ(e.TiempoVuelo, 0.01);
    EXPECT_EQ(e.TiempoTotal, 0.1);
}

// How a run ends in each regime, in the program's window.
struct CasoFin {
    // Members with a default can be left out of a case, and then they are not checked. The two
    // vectors may list just the first impacts. List no more peaks than impact steps, because only
    // the length of pasosImpacto is asserted before indexing.
    const char* nombre;
    int n;
    int pasoFinal;                        // the step that returns Detener
    bool finalMueve = false;              // that step moves the ball (plastic regime)
    const char* ultimoTiempo;             // the last total time shown
    int impactos;                         // how many impacts the run has
    std::vector<int> pasosImpacto{};      // the steps of the first impacts
    std::vector<double> alturasMaximas{}; // the peak heights after them
    std::map<int, float> tops{};          // step -> TopPelota
};

// GoogleTest finds this overload through the type's namespace and prints the case's name when a
// test fails. Without it the message would dump the bytes of the struct.
void PrintTo(const CasoFin& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class Fin : public ::testing::TestWithParam<CasoFin> {};

TEST_P(Fin, termina_en_el_paso_dado_con_las_cifras_dadas)
{
    const CasoFin& caso = GetParam();
    const Registro c = Registrar(caso.n);
    // Has to be an ASSERT: if the run was cut short, pasoFinal is 0 and the Paso call below would
    // throw.
    ASSERT_EQ(c.pasoFinal, caso.pasoFinal);
    const auto& final = c.Paso(c.pasoFinal);
    EXPECT_EQ(final.Movida, caso.finalMueve);
    // The last time on view comes from the last step that moved. It is the final step itself only
    // in the plastic regime.
    EXPECT_EQ(Mostrado(c.UltimaMovida().TiempoMostrado), caso.ultimoTiempo);
    EXPECT_EQ(static_cast<int>(c.impactos.size()), caso.impactos);
    ASSERT_GE(c.impactos.size(), caso.pasosImpacto.size());
    for (size_t i = 0; i < caso.pasosImpacto.size(); ++i) {
        EXPECT_EQ(c.impactos[i].Paso, caso.pasosImpacto[i]) << "impact " << i + 1;
    }
    for (size_t i = 0; i < caso.alturasMaximas.size(); ++i) {
        EXPECT_EQ(c.impactos[i].AlturaMaxima, caso.alturasMaximas[i]) << "impact " << i + 1;
    }
    // Used for the edges of a run. For n = 110 step 819 is still inside at 5.73, step 820 places
    // the ball at -12.56, and only step 821, given that top, stops.
    for (const auto& [paso, top] : caso.tops) {
        EXPECT_EQ(c.Paso(paso).TopPelota, top) << "step " << paso;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Regimenes, Fin,
    ::testing::Values(
        // e = 0 stops at its first impact, step 203, which moves the ball below the floor level.
        CasoFin{.nombre = "e000", .n = 0, .pasoFinal = 203, .finalMueve = true,
                .ultimoTiempo = "2.02", .impactos = 1, .pasosImpacto = {203},
                .alturasMaximas = {0}, .tops = {{203, 6831.67724609375F}}},
        // e = 0.01 bounces once; step 207 shows 2.06 and step 208 stops.
        CasoFin{.nombre = "e001", .n = 1, .pasoFinal = 208, .ultimoTiempo = "2.06",
                .impactos = 1, .pasosImpacto = {203}},
        // e = 0.5 stops at step 607 after 7 impacts, each peak a quarter of the one before.
        CasoFin{.nombre = "e050", .n = 50, .pasoFinal = 607, .ultimoTiempo = "6.05",
                .impactos = 7, .pasosImpacto = {203, 405, 506, 557, 583, 596, 603},
                .alturasMaximas = {5, 1.25, 0.3125, 0.078125, 0.01953125, 0.0048828125,
                                   0.001220703125}},
        // e = 0.8 stops at step 1819 after 23 impacts.
        CasoFin{.nombre = "e080", .n = 80, .pasoFinal = 1819, .ultimoTiempo = "18.17",
                .impactos = 23, .pasosImpacto = {203, 527, 786},
                .alturasMaximas = {12.8, 8.192, 5.242880000000001}},
        // e = 0.99, the longest run the scroll bar gives, stops at step 40185 after 507 impacts.
        CasoFin{.nombre = "e099", .n = 99, .pasoFinal = 40185, .ultimoTiempo = "401.83",
                .impactos = 507, .pasosImpacto = {203}},
        // e = 1.01 leaves the window at step 6518, above its upper edge; step 6519 stops.
        CasoFin{.nombre = "e101", .n = 101, .pasoFinal = 6519, .ultimoTiempo = "65.17",
                .impactos = 15, .pasosImpacto = {203},
                .tops = {{6518, -5.379158973693848F}}},
        // e = 1.05 leaves the window during its fourth flight, at step 1292; step 1293 stops.
        CasoFin{.nombre = "e105", .n = 105, .pasoFinal = 1293, .ultimoTiempo = "12.91",
                .impactos = 3, .pasosImpacto = {203, 628, 1074},
                .alturasMaximas = {22.05, 24.310125000000006, 26.801912812500007},
                .tops = {{1292, -3.449913263320923F}}},
        // e = 1.1 leaves the window during its third flight, at step 820; step 821 stops.
        CasoFin{.nombre = "e110", .n = 110, .pasoFinal = 821, .ultimoTiempo = "8.19",
                .impactos = 2, .pasosImpacto = {203, 648},
                .alturasMaximas = {24.200000000000003, 29.28200000000001},
                .tops = {{819, 5.733339309692383F}, {820, -12.561042785644531F}}}),
    [](const auto& info) { return std::string(info.param.nombre); });
// clang-format on

TEST(Fin, el_impacto_plastico_da_altura_y_rebote_cero_y_aun_avanza_los_relojes)
{
    const Registro c = Registrar(0);
    ASSERT_EQ(c.pasoFinal, 203);
    const auto& p = c.Paso(203);
    EXPECT_TRUE(p.Detener && p.Movida && p.Rebote);
    EXPECT_EQ(Mostrado(c.estado.AlturaMaxima), "0.00");
    EXPECT_EQ(Mostrado(std::fabs(c.estado.VelocidadLlegada)), "19.81");
    // fabs is needed here because a zero coefficient times a speed may give -0.0, which would
    // print as "-0.00".
    EXPECT_EQ(Mostrado(std::fabs(c.estado.VelocidadInicial)), "0.00");
    // The flight clock stood at 2.02 in this step. Finding 0.01 means the impact set it back to 0
    // and the step then advanced it as usual, although the run ends here.
    EXPECT_EQ(c.estado.TiempoVuelo, 0.01);
}

TEST(Fin, rapideces_de_la_corrida_de_medio_coeficiente_como_se_muestran)
{
    const Registro c = Registrar(50);
    // Each impact halves the speed, so a rebound speed in the second list is the arrival speed of
    // the next entry in the first: 19.81 arrives, 9.90 leaves and arrives again.
    const std::vector<std::string> llegada{"19.81", "9.90", "4.95", "2.48", "1.24", "0.62", "0.31"};
    const std::vector<std::string> rebote{"9.90", "4.95", "2.48", "1.24", "0.62", "0.31", "0.15"};
    ASSERT_EQ(c.impactos.size(), llegada.size());
    for (size_t i = 0; i < llegada.size(); ++i) {
        EXPECT_EQ(Mostrado(-c.impactos[i].VelocidadLlegada), llegada[i]) << "impact " << i + 1;
        EXPECT_EQ(Mostrado(c.impactos[i].VelocidadInicial), rebote[i]) << "impact " << i + 1;
    }
}

TEST(Fin, rapideces_de_rebote_con_once_decimos)
{
    const Registro c = Registrar(110);
    ASSERT_EQ(c.impactos.size(), 2U);
    // Gains multiply: 19.809 * 1.1 = 21.790, and that times 1.1 is 23.969.
    EXPECT_EQ(c.impactos[0].VelocidadInicial, 21.789997705369316);
    EXPECT_EQ(c.impactos[1].VelocidadInicial, 23.96899747590625);
}

TEST(Fin, sin_perdida_rebota_cada_404_pasos_a_la_misma_altura_para_siempre)
{
    const Registro c = Registrar(100, 20000);
    EXPECT_EQ(c.pasoFinal, 0);
    // A full flight takes 2 * 2.019275 = 4.0386, so the first tick at or past the floor is 4.04,
    // or 404 steps. The last impact within the limit is at 203 + 404 * 49 = 19999, which makes 50.
    ASSERT_EQ(c.impactos.size(), 50U);
    for (size_t i = 0; i < c.impactos.size(); ++i) {
        EXPECT_EQ(c.impactos[i].Paso, 203 + 404 * static_cast<int>(i));
        EXPECT_EQ(c.impactos[i].AlturaMaxima, 20);
        // The exact comparisons show that no rounding error builds up from one bounce to the next.
        EXPECT_EQ(c.impactos[i].VelocidadLlegada, -19.809088823063014);
        EXPECT_EQ(c.impactos[i].VelocidadInicial, 19.809088823063014);
    }
}

TEST(Paso, detenida_deja_el_estado_igual_y_se_repite)
{
    Registro c = Registrar(50);
    ASSERT_EQ(c.pasoFinal, 607);
    const EstadoPelota antes = c.estado;
    // The final step placed nothing, so the top still in force is that of the last moving step. It
    // is positive, which means the repeated stop comes from the state and not from the ball
    // leaving the window.
    const float top = c.UltimaMovida().TopPelota;
    for (int i = 0; i < 3; ++i) {
        const ResultadoPaso r = AvanzarPaso(c.estado, top, HVentana);
        EXPECT_TRUE(r.Detener);
        EXPECT_FALSE(r.Movida);
        EXPECT_FALSE(r.Rebote);
        EXPECT_EQ(r.Altura, 0);
        EXPECT_TRUE(MismoEstado(c.estado, antes));
    }
}

TEST(Paso, un_coeficiente_negativo_no_hace_nada)
{
    EstadoPelota e{};
    IniciarMovimiento(e, 50, HVentana);
    // Written straight into the state after a normal start. Detener stays false as well, so a loop
    // that waits for it would not end on such a coefficient.
    e.Coeficiente = -0.01;
    const EstadoPelota antes = e;
    for (int i = 0; i < 3; ++i) {
        const ResultadoPaso r = AvanzarPaso(e, 1707, HVentana);
        EXPECT_FALSE(r.Detener || r.Movida || r.Rebote);
        EXPECT_TRUE(MismoEstado(e, antes));
    }
}

// A top of exactly 0 already counts as having left the window. The stop is decided before anything
// is computed, so the state must stay the same byte for byte.
class TopCero : public ::testing::TestWithParam<int> {};

TEST_P(TopCero, termina_igual_las_corridas_con_y_sin_perdida)
{
    EstadoPelota e{};
    IniciarMovimiento(e, GetParam(), HVentana);
    const EstadoPelota antes = e;
    const ResultadoPaso r = AvanzarPaso(e, 0.0F, HVentana);
    EXPECT_TRUE(r.Detener);
    EXPECT_FALSE(r.Movida);
    EXPECT_TRUE(MismoEstado(e, antes));
}

INSTANTIATE_TEST_SUITE_P(Regimenes, TopCero, ::testing::Values(50, 100, 110), NombreDeN);

// The counterpart of TopCero, and the reason why 0 is not among its values: with e = 0 the step
// moves the ball even when the top is 0.
TEST(Paso, el_regimen_plastico_no_mira_el_top)
{
    EstadoPelota e{};
    IniciarMovimiento(e, 0, HVentana);
    EXPECT_TRUE(AvanzarPaso(e, 0.0F, HVentana).Movida);
}

struct CasoAlturaCero {
    int n;
    bool rebota;
};

class AlturaCero : public ::testing::TestWithParam<CasoAlturaCero> {};

// Fixes the boundary of the impact test. A height of exactly 0 is a bounce when e > 0, but with e
// = 0 the ball has to be below the floor. The top of 1707 keeps the step from stopping first.
TEST_P(AlturaCero, es_un_impacto_salvo_en_el_regimen_plastico)
{
    EstadoPelota e{};
    IniciarMovimiento(e, GetParam().n, HVentana);
    e.AlturaInicial = 0; // a flight at rest on the floor: computed height exactly 0
    const ResultadoPaso r = AvanzarPaso(e, 1707, HVentana);
    ASSERT_TRUE(r.Movida);
    EXPECT_EQ(r.Rebote, GetParam().rebota);
}

INSTANTIATE_TEST_SUITE_P(Regimenes, AlturaCero,
                         ::testing::Values(CasoAlturaCero{0, false}, CasoAlturaCero{50, true},
                                           CasoAlturaCero{100, true}, CasoAlturaCero{110, true}),
                         [](const auto& info) { return NombreN(info.param.n); });

// Every setting the scroll bar can give, run to its end.
TEST(Barrido, cada_corrida_termina_como_su_regimen)
{
    for (int n = 0; n <= 110; ++n) {
        SCOPED_TRACE("n = " + std::to_string(n));
        // 100 is the one setting without an end, so its limit only bounds the work; the others
        // must stop by themselves.
        const Registro c = Registrar(n, n == 100 ? 40000 : 100000);
        const double e = c.estado.Coeficiente;
        if (n == 100) {
            EXPECT_EQ(c.pasoFinal, 0);
        } else {
            ASSERT_NE(c.pasoFinal, 0);
        }
        if (n == 0) {
            EXPECT_TRUE(c.Paso(c.pasoFinal).Movida);
            EXPECT_EQ(c.impactos.size(), 1U);
        } else if (n != 100) {
            EXPECT_FALSE(c.Paso(c.pasoFinal).Movida);
            // Together with the line above: the run ends on a step that places nothing, and the
            // step before it had not yet asked to stop.
            EXPECT_FALSE(c.Paso(c.pasoFinal - 1).Detener);
        }
        if (n > 0 && n < 100) {
            // The theoretical time falls between the last tick drawn and the next one. For n = 50
            // that is 6.05 <= 6.0578 < 6.06.
            EXPECT_LE(c.UltimaMovida().TiempoMostrado, c.estado.TiempoTeorico);
            EXPECT_GT(c.estado.TiempoTotal / 10, c.estado.TiempoTeorico);
            for (const auto& p : c.pasos) {
                // With loss the ball never rises above its start, so it cannot reach the upper
                // edge, and time alone ends the run.
                ASSERT_TRUE(!p.Movida || p.TopPelota > 0);
            }
        }
        if (n > 100) {
            // With gain it is the other way round: the last position drawn is at or beyond the
            // upper edge, and that ends the run.
            EXPECT_LE(c.UltimaMovida().TopPelota, 0.0F);
        }
        double alturaAnterior = 20;
        for (const sim::Impacto& i : c.impactos) {
            const double esperada = alturaAnterior * e * e;
            // The tolerance scales with the previous peak, because after hundreds of lossy bounces
            // the peaks are tiny and a fixed margin would accept anything.
            EXPECT_NEAR(i.AlturaMaxima, esperada, 1e-13 * alturaAnterior) << "step " << i.Paso;
            EXPECT_LE(i.VelocidadLlegada, 0);
            EXPECT_GE(i.VelocidadInicial, 0);
            // Takes the measured peak and not the expected one, so each bounce is judged alone and
            // rounding does not pile up along the run.
            alturaAnterior = i.AlturaMaxima;
        }
    }
}
