// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabla/citado.h"
#include "tabla/opciones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tabla::ErrorDeLectura;
using tabla::LeerCoeficiente;
using tabla::LeerOpciones;
using tabla::LeerPasosMax;
using tabla::Opciones;

namespace {

// The message of a refused reading; empty when the reading was accepted.
template <typename T> std::string Mensaje(const tabla::Leido<T>& leido)
{
    // get_if gives null when the variant holds a value, so "" stands for accepted. A refusal with
    // an empty message would pass for an acceptance.
    const auto* error = std::get_if<ErrorDeLectura>(&leido);
    return error == nullptr ? std::string() : error->mensaje;
}

// The vector lives only for this call, but its views point at the string literals of the tests,
// which outlive the result.
tabla::Leido<Opciones> Leer(std::vector<std::string_view> argumentos)
{
    return LeerOpciones(argumentos);
}

// Rows that expect a refusal put 0 in valor, which the tests then don't look at.
struct CasoTexto {
    const char* nombre;
    const char* texto;
    int valor;             // the reading when accepted
    const char* fragmento; // nullptr: accepted; else part of the message
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// bytes of the struct.
void PrintTo(const CasoTexto& caso, std::ostream* os)
{
    *os << caso.nombre;
}

// The name becomes part of the test's name, so it must be unique within its table and have no
// spaces or punctuation other than the underscore.
std::string NombreDe(const ::testing::TestParamInfo<CasoTexto>& info)
{
    return info.param.nombre;
}

} // namespace

class Coeficiente : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(Coeficiente, se_lee_como_el_valor_exacto_de_la_barra_o_se_rechaza_con_su_razon)
{
    const CasoTexto& caso = GetParam();
    const tabla::Leido<int> leido = LeerCoeficiente(caso.texto);
    if (caso.fragmento == nullptr) {
        // This has to be an ASSERT: std::get throws when the variant holds the error, so the test
        // must stop here on a refusal.
        ASSERT_EQ(Mensaje(leido), "");
        EXPECT_EQ(std::get<int>(leido), caso.valor);
    } else {
        EXPECT_NE(Mensaje(leido).find(caso.fragmento), std::string::npos) << Mensaje(leido);
        // The text is quoted as it was typed, and the empty one must still show as «».
        EXPECT_NE(Mensaje(leido).find(std::string("«") + caso.texto + "»"), std::string::npos)
            << "the message quotes the text";
    }
}

constexpr const char* NoNumero = "no es un número";
constexpr const char* NoMultiplo = "no es múltiplo de 0,01";
constexpr const char* Fuera = "fuera del intervalo de 0 a 1,10";

// The accepted values are whole hundredths. "0.57" must give 57, though 0.57 * 100 in doubles
// falls just short of it and would truncate to 56. A third decimal is refused even when it is
// zero, as in "0.500". "-0" reads as 0, while "-.01" is a number out of range. The row of twenty
// nines doesn't fit in 64 bits and must still be reported as out of range, not as something that
// isn't a number.
INSTANTIATE_TEST_SUITE_P(
    Textos, Coeficiente,
    ::testing::Values(
        CasoTexto{"cero", "0", 0, nullptr}, CasoTexto{"cero_decimales", "0.00", 0, nullptr},
        CasoTexto{"menos_cero", "-0", 0, nullptr}, CasoTexto{"un_decimal", "0.5", 50, nullptr},
        CasoTexto{"punto", "0.57", 57, nullptr}, CasoTexto{"coma", "0,57", 57, nullptr},
        CasoTexto{"centesima", "0.07", 7, nullptr},
        CasoTexto{"sin_entero_punto", ".5", 50, nullptr},
        CasoTexto{"sin_entero_coma", ",07", 7, nullptr},
        CasoTexto{"ceros_delante", "00.99", 99, nullptr}, CasoTexto{"uno", "1", 100, nullptr},
        CasoTexto{"uno_coma_uno", "1,1", 110, nullptr}, CasoTexto{"maximo", "1.10", 110, nullptr},
        CasoTexto{"vacio", "", 0, NoNumero}, CasoTexto{"letras", "abc", 0, NoNumero},
        CasoTexto{"solo_punto", ".", 0, NoNumero}, CasoTexto{"solo_menos", "-", 0, NoNumero},
        CasoTexto{"punto_final", "1.", 0, NoNumero},
        CasoTexto{"dos_separadores", "0.5.1", 0, NoNumero},
        CasoTexto{"punto_y_coma", "0,5.1", 0, NoNumero},
        CasoTexto{"signo_mas", "+0.5", 0, NoNumero}, CasoTexto{"espacio", " 0.5", 0, NoNumero},
        CasoTexto{"exponente", "5e-1", 0, NoNumero}, CasoTexto{"hexadecimal", "0x1", 0, NoNumero},
        CasoTexto{"milesimas", "0.575", 0, NoMultiplo},
        CasoTexto{"tres_decimales_cero", "0.500", 0, NoMultiplo},
        CasoTexto{"encima", "1.11", 0, Fuera}, CasoTexto{"dos", "2", 0, Fuera},
        CasoTexto{"cien", "100", 0, Fuera}, CasoTexto{"negativo", "-0.5", 0, Fuera},
        CasoTexto{"negativo_centesima", "-.01", 0, Fuera},
        CasoTexto{"desbordado", "99999999999999999999", 0, Fuera}),
    NombreDe);

class PasosMax : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(PasosMax, acepta_solo_un_entero_de_uno_al_limite)
{
    const CasoTexto& caso = GetParam();
    const tabla::Leido<int> leido = LeerPasosMax(caso.texto);
    if (caso.fragmento == nullptr) {
        ASSERT_EQ(Mensaje(leido), "");
        EXPECT_EQ(std::get<int>(leido), caso.valor);
    } else {
        EXPECT_NE(Mensaje(leido).find(caso.fragmento), std::string::npos) << Mensaje(leido);
    }
}

// One message serves every refusal, whether the text is no number, has decimals or falls outside
// the limits.
constexpr const char* NoPasos = "--pasos-max necesita un número entero de 1 a 1000000";

// Length alone decides nothing: "000123" reads as 123, and ten spaces or ten dots, longer than the
// limit's seven digits, are refused like any other text. The last row is too large for 64 bits and
// must be refused rather than wrap round to a number in range.
INSTANTIATE_TEST_SUITE_P(
    Textos, PasosMax,
    ::testing::Values(CasoTexto{"uno", "1", 1, nullptr}, CasoTexto{"mil", "1000", 1000, nullptr},
                      CasoTexto{"ceros_delante", "000123", 123, nullptr},
                      CasoTexto{"limite", "1000000", 1000000, nullptr},
                      CasoTexto{"cero", "0", 0, NoPasos}, CasoTexto{"negativo", "-3", 0, NoPasos},
                      CasoTexto{"decimal", "2.5", 0, NoPasos},
                      CasoTexto{"letras", "abc", 0, NoPasos}, CasoTexto{"vacio", "", 0, NoPasos},
                      CasoTexto{"signo_mas", "+5", 0, NoPasos},
                      CasoTexto{"encima_del_limite", "1000001", 0, NoPasos},
                      CasoTexto{"negativo_grande", "-100000000", 0, NoPasos},
                      CasoTexto{"espacios", "          ", 0, NoPasos},
                      CasoTexto{"puntos", "..........", 0, NoPasos},
                      CasoTexto{"con_espacios", "1 000 000 000", 0, NoPasos},
                      CasoTexto{"cifras_y_letra", "99999999999999x", 0, NoPasos},
                      CasoTexto{"desbordado", "99999999999999999999999", 0, NoPasos}),
    NombreDe);

TEST(LeerOpciones, acepta_las_formas_larga_corta_y_con_igual_en_cualquier_orden)
{
    // Coefficient last, and with a comma: "0,8" has one decimal and still counts as 80 hundredths.
    const auto leido = Leer({"--svg=g.svg", "--pasos", "--pasos-max", "250", "-c", "0,8"});
    ASSERT_EQ(Mensaje(leido), "");
    const Opciones& o = std::get<Opciones>(leido);
    EXPECT_EQ(o.accion, tabla::Accion::Tabla);
    EXPECT_EQ(o.barra, 80);
    EXPECT_EQ(o.pasosMax, 250);
    EXPECT_TRUE(o.pasos);
    EXPECT_EQ(o.svg, "g.svg");

    const auto corto = Leer({"--coeficiente=1.10"});
    ASSERT_EQ(Mensaje(corto), "");
    EXPECT_EQ(std::get<Opciones>(corto).barra, 110);
    // Options that aren't given keep their defaults, here the step limit.
    EXPECT_EQ(std::get<Opciones>(corto).pasosMax, tabla::PasosMaxPorDefecto);
    EXPECT_FALSE(std::get<Opciones>(corto).pasos);
    EXPECT_EQ(std::get<Opciones>(corto).svg, "");
}

TEST(LeerOpciones, toma_tal_cual_el_valor_tras_una_opcion)
{
    const auto leido = Leer({"--svg", "-", "-c", "0.5"});
    ASSERT_EQ(Mensaje(leido), "");
    EXPECT_EQ(std::get<Opciones>(leido).svg, "-");
    // -c takes the next argument even when it looks like an option, so the complaint is about the
    // number and not about a missing value.
    EXPECT_NE(Mensaje(Leer({"-c", "--pasos"})).find("«--pasos» no es un número"),
              std::string::npos);
}

TEST(LeerOpciones, ayuda_y_version_no_piden_coeficiente)
{
    for (const auto& [argumento, accion] :
         {std::pair{"--help", tabla::Accion::Ayuda}, std::pair{"-h", tabla::Accion::Ayuda},
          std::pair{"--version", tabla::Accion::Version}}) {
        // Each of these stands alone on the command line, so acceptance shows that the coefficient
        // is required only for the other action.
        const auto leido = Leer({argumento});
        ASSERT_EQ(Mensaje(leido), "") << argumento;
        EXPECT_EQ(std::get<Opciones>(leido).accion, accion) << argumento;
    }
}

TEST(LeerOpciones, rechaza_un_indicador_con_valor_y_una_opcion_repetida)
{
    EXPECT_NE(Mensaje(Leer({"-c", "0.5", "--pasos=1"})).find("--pasos no lleva valor"),
              std::string::npos);
    EXPECT_NE(Mensaje(Leer({"-c", "0.5", "--pasos", "--pasos"})).find("más de una vez"),
              std::string::npos);
    // The short and long names count as one option, and repeating it is refused even when both
    // values agree.
    EXPECT_NE(Mensaje(Leer({"-c", "0.5", "--coeficiente", "0.5"})).find("más de una vez"),
              std::string::npos);
}

TEST(LeerOpciones, el_doble_guion_termina_las_opciones)
{
    // After the first -- everything is a plain argument, and none is accepted. The stray -c is
    // reported ahead of the missing coefficient.
    EXPECT_EQ(Mensaje(Leer({"--", "-c", "0.5"})), "argumento inesperado: «-c»");
    // Only the first -- ends the options; the second is itself the unexpected argument, and it is
    // named before x.
    EXPECT_EQ(Mensaje(Leer({"-c", "0.5", "--", "--", "x"})), "argumento inesperado: «--»");
    EXPECT_EQ(Mensaje(Leer({"-c", "0.5", "--"})), "");
    // Here -- is consumed as the value of --svg, so it ends nothing and the -c after it is still
    // read as an option.
    const auto valor = Leer({"--svg", "--", "-c", "0.5"});
    ASSERT_EQ(Mensaje(valor), "") << "an option's value is taken as it is";
    EXPECT_EQ(std::get<Opciones>(valor).svg, "--");
}

// Both texts are std::string rather than const char*, since a case may hold a null byte in the
// middle.
struct CasoCitado {
    const char* nombre;
    std::string texto;
    std::string citado;
};

void PrintTo(const CasoCitado& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class Citado : public ::testing::TestWithParam<CasoCitado> {};

TEST_P(Citado, muestra_el_texto_tal_cual_y_escapa_controles_y_bytes_sueltos)
{
    EXPECT_EQ(tabla::Citado(GetParam().texto), GetParam().citado);
}

// Escapes go byte by byte: U+009B is valid UTF-8 but a control, so both its bytes are written out.
// The overlong, surrogate, cut and beyond U+10FFFF rows are sequences that UTF-8 forbids. The null
// row passes its length, 4, because the text would otherwise end at the null. The literal "gr\xe1"
// is split from "fico" because f is a hex digit and would join the escape. A backslash isn't
// doubled, so a quoted text can't always be turned back into the original.
INSTANTIATE_TEST_SUITE_P(
    Textos, Citado,
    ::testing::Values(CasoCitado{"vacio", "", "«»"}, CasoCitado{"sencillo", "g.svg", "«g.svg»"},
                      CasoCitado{"acentos_y_emoji", "gráfico ñ 😀", "«gráfico ñ 😀»"},
                      CasoCitado{"escape_ansi", "\x1b[31m", "«\\x1b[31m»"},
                      CasoCitado{"salto_y_tabulador", "a\nb\tc", "«a\\x0ab\\x09c»"},
                      CasoCitado{"nulo_y_supr", std::string("a\0b\x7f", 4), "«a\\x00b\\x7f»"},
                      CasoCitado{"c1_en_utf8", "\u009b2J", "«\\xc2\\x9b2J»"},
                      CasoCitado{"latin1",
                                 "gr\xe1"
                                 "fico",
                                 "«gr\\xe1fico»"},
                      CasoCitado{"sobrelargo", "\xc0\xaf", "«\\xc0\\xaf»"},
                      CasoCitado{"sustituto", "\xed\xa0\x80", "«\\xed\\xa0\\x80»"},
                      CasoCitado{"cortado", "\xe2\x82", "«\\xe2\\x82»"},
                      CasoCitado{"fuera_de_unicode", "\xf4\x90\x80\x80", "«\\xf4\\x90\\x80\\x80»"},
                      CasoCitado{"barra_invertida", "C:\\datos", "«C:\\datos»"}),
    [](const auto& info) { return std::string(info.param.nombre); });
