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

constexpr float HPrueba = 8055; // gives a start top of exactly 1611

struct Impacto {
    int paso;
    double alturaMaxima;
    double llegada;
    double rebote;
};

// One run from its start, each step given the top that the previous moving
// step placed, as the window does.
struct Corrida {
    EstadoPelota estado{};
    sim::ResultadoInicio inicio{};
    std::vector<ResultadoPaso> pasos; // pasos[k - 1] is step k
    std::vector<Impacto> impactos;
    int pasoFinal = 0; // the step that returned Detener; 0 if none did

    const ResultadoPaso& Paso(int k) const { return pasos.at(static_cast<size_t>(k - 1)); }
    const ResultadoPaso& UltimaMovida() const
    {
        for (auto it = pasos.rbegin(); it != pasos.rend(); ++it) {
            if (it->Movida) {
                return *it;
            }
        }
        throw std::logic_error("no step moved");
    }
};

Corrida Correr(int n, int pasosMax = 100000, float H = HPrueba)
{
    Corrida c;
    c.inicio = IniciarMovimiento(c.estado, n, H);
    float top = c.inicio.TopInicial;
    for (int k = 1; k <= pasosMax; ++k) {
        const ResultadoPaso r = AvanzarPaso(c.estado, top, H);
        c.pasos.push_back(r);
        if (r.Movida) {
            top = r.TopPelota;
        }
        if (r.Rebote) {
            c.impactos.push_back(
                {k, c.estado.AlturaMaxima, c.estado.VelocidadLlegada, c.estado.VelocidadInicial});
        }
        if (r.Detener) {
            c.pasoFinal = k;
            break;
        }
    }
    return c;
}

// The read-out as the window writes it in the C locale.
std::string Mostrado(double valor)
{
    char texto[64];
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

std::string NombreDeN(const ::testing::TestParamInfo<int>& info)
{
    return NombreN(info.param);
}

bool MismoEstado(const EstadoPelota& a, const EstadoPelota& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(CoeficienteDeBarra, IsTheDoubleNearestToTheDecimal)
{
    EXPECT_EQ(sim::CoeficienteDeBarra(0), 0.0);
    EXPECT_EQ(sim::CoeficienteDeBarra(7), 0.07);
    EXPECT_EQ(sim::CoeficienteDeBarra(57), 0.57);
    EXPECT_EQ(sim::CoeficienteDeBarra(99), 0.99);
    EXPECT_EQ(sim::CoeficienteDeBarra(100), 1.0);
    EXPECT_EQ(sim::CoeficienteDeBarra(110), 1.1);
}

struct CasoInicio {
    int n;
    float H;
    float topInicial;
    bool infinito;
    double tiempoTeorico; // NaN: must stay unwritten
};

class Inicio : public ::testing::TestWithParam<CasoInicio> {};

TEST_P(Inicio, FillsTheStateAndGivesTheStartTop)
{
    const CasoInicio caso = GetParam();
    constexpr double NoEscrito = -12345.5;
    EstadoPelota e{};
    e.TiempoTeorico = NoEscrito;
    const auto r = IniciarMovimiento(e, caso.n, caso.H);
    EXPECT_EQ(r.TopInicial, caso.topInicial);
    EXPECT_EQ(r.TiempoInfinito, caso.infinito);
    EXPECT_EQ(e.Coeficiente, sim::CoeficienteDeBarra(caso.n));
    EXPECT_EQ(e.Gravedad, 9.81);
    if (std::isnan(caso.tiempoTeorico)) {
        EXPECT_EQ(e.TiempoTeorico, NoEscrito);
    } else {
        EXPECT_EQ(e.TiempoTeorico, caso.tiempoTeorico);
    }
}

constexpr double SinTiempo = std::numeric_limits<double>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(EjemplosTrabajados, Inicio,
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
                             return NombreN(info.param.n) + "_H" +
                                    std::to_string(static_cast<int>(info.param.H));
                         });

TEST(Inicio, HalfCoefficientGivesExactlyThreeTimesTheFirstFall)
{
    EstadoPelota a{};
    EstadoPelota b{};
    IniciarMovimiento(a, 0, HPrueba);
    IniciarMovimiento(b, 50, HPrueba);
    EXPECT_EQ(b.TiempoTeorico, 3 * a.TiempoTeorico);
}

TEST(Inicio, AStartAfterAFinishedRunOverwritesWhatItLeft)
{
    Corrida vieja = Correr(80);
    ASSERT_NE(vieja.pasoFinal, 0);
    EstadoPelota e = vieja.estado;
    ASSERT_NE(e.AlturaMaxima, 20);
    IniciarMovimiento(e, 50, HPrueba);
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

TEST_P(PrimeraCaida, DoesNotDependOnTheCoefficient)
{
    const Corrida c = Correr(GetParam(), 203);
    const auto& p1 = c.Paso(1);
    EXPECT_TRUE(p1.Movida);
    EXPECT_EQ(p1.TopPelota, 1611);
    EXPECT_EQ(p1.TiempoMostrado, 0);
    const auto& p2 = c.Paso(2);
    EXPECT_EQ(p2.TopPelota, 1611.1185302734375F);
    EXPECT_EQ(p2.TiempoMostrado, 0.01);
    for (int k = 1; k < 203; ++k) {
        ASSERT_FALSE(c.Paso(k).Rebote) << "step " << k;
    }
    const auto& impacto = c.Paso(203);
    EXPECT_TRUE(impacto.Rebote);
    EXPECT_EQ(impacto.TopPelota, 6447.470703125F);
    EXPECT_EQ(Mostrado(impacto.TiempoMostrado), "2.02");
    ASSERT_EQ(c.impactos.size(), 1U);
    EXPECT_EQ(c.impactos[0].llegada, -19.809088823063014);
}

INSTANTIATE_TEST_SUITE_P(Coeficientes, PrimeraCaida, ::testing::Values(0, 1, 50, 99, 100, 110),
                         NombreDeN);

// The height read before each step is the one that step places and tests for
// the impact: the first fall of the worked example at e = 0.5.
TEST(Paso, HeightBeforeAStepIsTheOneItPlaces)
{
    EstadoPelota e{};
    const auto inicio = IniciarMovimiento(e, 50, HPrueba);
    float top = inicio.TopInicial;
    std::vector<double> alturas;
    for (int k = 1; k <= 203; ++k) {
        alturas.push_back(sim::AlturaDelPaso(e));
        const ResultadoPaso r = AvanzarPaso(e, top, HPrueba);
        ASSERT_TRUE(r.Movida);
        ASSERT_EQ(r.Rebote, alturas.back() <= 0) << "step " << k;
        top = r.TopPelota;
    }
    EXPECT_EQ(alturas[0], 20);
    EXPECT_EQ(alturas[1], 20 - ((9.81 * 0.01) * 0.01) / 2);
    EXPECT_EQ(alturas[1], 19.9995095);
    EXPECT_EQ(alturas[202], -0.014362000000019748);
}

TEST(Paso, FirstStepAdvancesBothClocks)
{
    EstadoPelota e{};
    const auto inicio = IniciarMovimiento(e, 50, HPrueba);
    AvanzarPaso(e, inicio.TopInicial, HPrueba);
    EXPECT_EQ(e.TiempoVuelo, 0.01);
    EXPECT_EQ(e.TiempoTotal, 0.1);
}

// How each regime ends, from the worked examples.
struct CasoFin {
    const char* nombre;
    int n;
    int pasoFinal;
    bool finalMueve; // the ending step moves the ball (plastic regime)
    const char* ultimoTiempo;
    int impactos;                       // -1: not checked
    std::vector<int> pasosImpacto;      // the first impacts
    std::vector<double> alturasMaximas; // the peak heights after them
    std::map<int, float> tops;          // step -> TopPelota
};

class Fin : public ::testing::TestWithParam<CasoFin> {};

TEST_P(Fin, EndsAtTheGivenStepWithTheGivenFigures)
{
    const CasoFin& caso = GetParam();
    const Corrida c = Correr(caso.n);
    ASSERT_EQ(c.pasoFinal, caso.pasoFinal);
    const auto& final = c.Paso(c.pasoFinal);
    EXPECT_EQ(final.Movida, caso.finalMueve);
    EXPECT_EQ(Mostrado(c.UltimaMovida().TiempoMostrado), caso.ultimoTiempo);
    if (caso.impactos >= 0) {
        EXPECT_EQ(static_cast<int>(c.impactos.size()), caso.impactos);
    }
    ASSERT_GE(c.impactos.size(), caso.pasosImpacto.size());
    for (size_t i = 0; i < caso.pasosImpacto.size(); ++i) {
        EXPECT_EQ(c.impactos[i].paso, caso.pasosImpacto[i]) << "impact " << i + 1;
    }
    for (size_t i = 0; i < caso.alturasMaximas.size(); ++i) {
        EXPECT_EQ(c.impactos[i].alturaMaxima, caso.alturasMaximas[i]) << "impact " << i + 1;
    }
    for (const auto& [paso, top] : caso.tops) {
        EXPECT_EQ(c.Paso(paso).TopPelota, top) << "step " << paso;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EjemplosTrabajados, Fin,
    ::testing::Values(
        CasoFin{"plastico", 0, 203, true, "2.02", 1, {203}, {0}, {{203, 6447.470703125F}}},
        CasoFin{"e001", 1, 208, false, "2.06", 1, {203}, {}, {}},
        CasoFin{"e050",
                50,
                607,
                false,
                "6.05",
                7,
                {203, 405, 506, 557, 583, 596, 603},
                {5, 1.25, 0.3125, 0.078125, 0.01953125, 0.0048828125, 0.001220703125},
                {}},
        CasoFin{"e080",
                80,
                1819,
                false,
                "18.17",
                23,
                {203, 527, 786},
                {12.8, 8.192, 5.242880000000001},
                {}},
        CasoFin{"e099", 99, 40185, false, "401.83", 507, {203}, {}, {}},
        CasoFin{"e101", 101, 6519, false, "65.17", 15, {203}, {}, {{6518, -5.0766401290893555F}}},
        CasoFin{"e105",
                105,
                1293,
                false,
                "12.91",
                -1,
                {203, 628, 1074},
                {22.05, 24.310125000000006, 26.801912812500007},
                {{1292, -3.2558934688568115F}}},
        CasoFin{"e110",
                110,
                821,
                false,
                "8.19",
                2,
                {203, 648},
                {24.200000000000003, 29.28200000000001},
                {{819, 5.41090202331543F}, {820, -11.854621887207031F}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Fin, PlasticImpactShowsZeroPeakAndReboundAndStillAdvancesTheClocks)
{
    const Corrida c = Correr(0);
    ASSERT_EQ(c.pasoFinal, 203);
    const auto& p = c.Paso(203);
    EXPECT_TRUE(p.Detener && p.Movida && p.Rebote);
    EXPECT_EQ(Mostrado(c.estado.AlturaMaxima), "0.00");
    EXPECT_EQ(Mostrado(std::fabs(c.estado.VelocidadLlegada)), "19.81");
    EXPECT_EQ(Mostrado(std::fabs(c.estado.VelocidadInicial)), "0.00");
    EXPECT_EQ(c.estado.TiempoVuelo, 0.01);
}

TEST(Fin, SpeedsOfTheHalfCoefficientRunAsShown)
{
    const Corrida c = Correr(50);
    const std::vector<std::string> llegada{"19.81", "9.90", "4.95", "2.48", "1.24", "0.62", "0.31"};
    const std::vector<std::string> rebote{"9.90", "4.95", "2.48", "1.24", "0.62", "0.31", "0.15"};
    ASSERT_EQ(c.impactos.size(), llegada.size());
    for (size_t i = 0; i < llegada.size(); ++i) {
        EXPECT_EQ(Mostrado(-c.impactos[i].llegada), llegada[i]) << "impact " << i + 1;
        EXPECT_EQ(Mostrado(c.impactos[i].rebote), rebote[i]) << "impact " << i + 1;
    }
}

TEST(Fin, ElevenTenthsReboundSpeeds)
{
    const Corrida c = Correr(110);
    ASSERT_EQ(c.impactos.size(), 2U);
    EXPECT_EQ(c.impactos[0].rebote, 21.789997705369316);
    EXPECT_EQ(c.impactos[1].rebote, 23.96899747590625);
}

TEST(Fin, UndampedRunBouncesEvery404StepsAtTheSameHeightForever)
{
    const Corrida c = Correr(100, 20000);
    EXPECT_EQ(c.pasoFinal, 0);
    ASSERT_EQ(c.impactos.size(), 50U);
    for (size_t i = 0; i < c.impactos.size(); ++i) {
        EXPECT_EQ(c.impactos[i].paso, 203 + 404 * static_cast<int>(i));
        EXPECT_EQ(c.impactos[i].alturaMaxima, 20);
        EXPECT_EQ(c.impactos[i].llegada, -19.809088823063014);
        EXPECT_EQ(c.impactos[i].rebote, 19.809088823063014);
    }
}

TEST(Paso, StopLeavesTheStateUnchangedAndRepeats)
{
    Corrida c = Correr(50);
    ASSERT_EQ(c.pasoFinal, 607);
    const EstadoPelota antes = c.estado;
    const float top = c.UltimaMovida().TopPelota;
    for (int i = 0; i < 3; ++i) {
        const ResultadoPaso r = AvanzarPaso(c.estado, top, HPrueba);
        EXPECT_TRUE(r.Detener);
        EXPECT_FALSE(r.Movida);
        EXPECT_FALSE(r.Rebote);
        EXPECT_TRUE(MismoEstado(c.estado, antes));
    }
}

TEST(Paso, NegativeCoefficientDoesNothing)
{
    EstadoPelota e{};
    IniciarMovimiento(e, 50, HPrueba);
    e.Coeficiente = -0.01;
    const EstadoPelota antes = e;
    for (int i = 0; i < 3; ++i) {
        const ResultadoPaso r = AvanzarPaso(e, 1611, HPrueba);
        EXPECT_FALSE(r.Detener || r.Movida || r.Rebote);
        EXPECT_TRUE(MismoEstado(e, antes));
    }
}

class TopCero : public ::testing::TestWithParam<int> {};

TEST_P(TopCero, EndsDampedAndUndampedRunsAlike)
{
    EstadoPelota e{};
    IniciarMovimiento(e, GetParam(), HPrueba);
    const EstadoPelota antes = e;
    const ResultadoPaso r = AvanzarPaso(e, 0.0F, HPrueba);
    EXPECT_TRUE(r.Detener);
    EXPECT_FALSE(r.Movida);
    EXPECT_TRUE(MismoEstado(e, antes));
}

INSTANTIATE_TEST_SUITE_P(Regimenes, TopCero, ::testing::Values(50, 100, 110), NombreDeN);

TEST(Paso, PlasticRegimeIgnoresTheTop)
{
    EstadoPelota e{};
    IniciarMovimiento(e, 0, HPrueba);
    EXPECT_TRUE(AvanzarPaso(e, 0.0F, HPrueba).Movida);
}

struct CasoAlturaCero {
    int n;
    bool rebota;
};

class AlturaCero : public ::testing::TestWithParam<CasoAlturaCero> {};

TEST_P(AlturaCero, IsAnImpactExceptInThePlasticRegime)
{
    EstadoPelota e{};
    IniciarMovimiento(e, GetParam().n, HPrueba);
    e.AlturaInicial = 0; // a flight at rest on the floor: computed height exactly 0
    const ResultadoPaso r = AvanzarPaso(e, 1611, HPrueba);
    ASSERT_TRUE(r.Movida);
    EXPECT_EQ(r.Rebote, GetParam().rebota);
}

INSTANTIATE_TEST_SUITE_P(Regimenes, AlturaCero,
                         ::testing::Values(CasoAlturaCero{0, false}, CasoAlturaCero{50, true},
                                           CasoAlturaCero{100, true}, CasoAlturaCero{110, true}),
                         [](const auto& info) { return NombreN(info.param.n); });

// Every setting the scroll bar can give, run to its end.
TEST(Barrido, EveryRunEndsInItsRegimesWay)
{
    for (int n = 0; n <= 110; ++n) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const Corrida c = Correr(n, n == 100 ? 40000 : 100000);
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
            EXPECT_FALSE(c.Paso(c.pasoFinal - 1).Detener);
        }
        if (n > 0 && n < 100) {
            EXPECT_LE(c.UltimaMovida().TiempoMostrado, c.estado.TiempoTeorico);
            EXPECT_GT(c.estado.TiempoTotal / 10, c.estado.TiempoTeorico);
            for (const auto& p : c.pasos) {
                ASSERT_TRUE(!p.Movida || p.TopPelota > 0);
            }
        }
        if (n > 100) {
            EXPECT_LE(c.UltimaMovida().TopPelota, 0.0F);
        }
        double alturaAnterior = 20;
        for (const Impacto& i : c.impactos) {
            const double esperada = alturaAnterior * e * e;
            EXPECT_NEAR(i.alturaMaxima, esperada, 1e-13 * alturaAnterior) << "step " << i.paso;
            EXPECT_LE(i.llegada, 0);
            EXPECT_GE(i.rebote, 0);
            alturaAnterior = i.alturaMaxima;
        }
    }
}
