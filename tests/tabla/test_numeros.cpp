// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabla/numeros.h"

#include "sim/medidas.h"
#include "sim/simulacion.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using tabla::TextoDecimal;

namespace {

// from_chars ignores the locale and stops at the first character it can't use, so the check on fin
// is what rejects trailing text: "0,5" would read as 0 and stop at the comma.
template <typename T> T Releido(const std::string& texto)
{
    T valor{};
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    EXPECT_EQ(error, std::errc{}) << texto;
    EXPECT_EQ(fin, texto.data() + texto.size()) << texto;
    return valor;
}

// T comes from the argument, so a float is read back as a float; its shortest digits read as a
// double would give a different number. A failed ASSERT leaves only this helper, and the calling
// test goes on.
template <typename T> void EsperarIdaYVuelta(T valor)
{
    const std::string texto = TextoDecimal(valor);
    ASSERT_EQ(texto.find_first_of("eE,"), std::string::npos) << texto;
    ASSERT_EQ(Releido<T>(texto), valor) << texto;
}

} // namespace

TEST(TextoDecimal, es_el_texto_fijo_mas_corto_del_double)
{
    // 24.200000000000003 is a double next to 24.2, so it needs all 17 digits to read back as
    // itself.
    const std::pair<double, const char*> casos[] = {
        {0.0, "0"},
        {20, "20"},
        {0.1, "0.1"},
        {0.57, "0.57"},
        {19.9995095, "19.9995095"},
        {24.200000000000003, "24.200000000000003"},
        {19.809088823063014, "19.809088823063014"},
        {-0.014362000000019748, "-0.014362000000019748"},
        {0.001220703125, "0.001220703125"},
        {1e-7, "0.0000001"},
        {123456789012.5, "123456789012.5"},
    };
    for (const auto& [valor, texto] : casos) {
        EXPECT_EQ(TextoDecimal(valor), texto);
    }
}

TEST(TextoDecimal, es_el_texto_fijo_mas_corto_del_float)
{
    // The F suffix picks the float text: 6447.4707 is enough to find this float again, while the
    // same value as a double needs every decimal.
    EXPECT_EQ(TextoDecimal(1707.0F), "1707");
    EXPECT_EQ(TextoDecimal(6447.470703125F), "6447.4707");
    EXPECT_EQ(TextoDecimal(-5.0766401290893555F), "-5.07664");
}

TEST(TextoDecimal, los_extremos_se_releen_sin_exponente)
{
    // The smallest double has 323 zeros after the point before its 5, and the largest has 309
    // digits, so these are the longest texts.
    EsperarIdaYVuelta(std::numeric_limits<double>::denorm_min());
    EsperarIdaYVuelta(-std::numeric_limits<double>::max());
    EsperarIdaYVuelta(std::numeric_limits<float>::denorm_min());
    EsperarIdaYVuelta(std::numeric_limits<float>::max());
}

// Every figure of the longest run the scroll bar gives reads back as itself.
TEST(TextoDecimal, cada_cifra_de_una_corrida_larga_se_relee)
{
    sim::EstadoPelota estado{};
    // The callback holds estado by reference, so it checks the state as it stands at that step.
    const auto resumen =
        sim::Correr(estado, 99, sim::medidas::H, 100000, [&estado](const auto& paso) {
            if (!paso.Resultado.Movida) {
                return;
            }
            EsperarIdaYVuelta(paso.Resultado.Altura);
            EsperarIdaYVuelta(paso.Resultado.TiempoMostrado);
            EsperarIdaYVuelta(paso.Resultado.TopPelota);
            EsperarIdaYVuelta(estado.AlturaMaxima);
            EsperarIdaYVuelta(std::fabs(estado.VelocidadLlegada));
        });
    EXPECT_EQ(resumen.PasoFinal, 40185);
}
