// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// quorvis-tabla's output: its tables against the sim library and known
// bounces (e = 0.5 stops at step 607 after 7 impacts), its help, the command
// lines it refuses, and how it ends when its output, memory or file size
// runs out.

#include "comun.h"

#include "sim/medidas.h"
#include "sim/simulacion.h"

#include <QFile>
#include <QTemporaryDir>

#include <charconv>
#include <clocale>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Tests launch the tool through Ejecutar and judge its exit status, its standard output and its
// standard error. For the figures, Simular replays the same run through sim::Correr, Filas and
// Leer turn the CSV text back into values, and the two sides are compared field by field for exact
// equality. Literal steps, heights and whole rows are checked as well, so that an error shared by
// the tool and the library still shows. The last tests change the conditions the tool starts
// under, such as descriptors and limits, and compare its messages word for word. No test depends
// on another having run.
constexpr float H = sim::medidas::H; // the window's outer height, as the tool uses it

// The tests read fields by position (0 the impact's number, 5 the rebound speed), so a column
// added, renamed or moved must change this text and those indexes together.
const char* const CabeceraRebotes =
    "rebote,paso,tiempo_s,altura_maxima_m,rapidez_llegada_m_s,rapidez_rebote_m_s";
const char* const CabeceraPasos = "paso,tiempo_s,altura_m,top_twips,rebote";

// An empty text gives no parts, and a separator at the very end adds no empty part: "a\nb\n" gives
// two lines. An empty last field is therefore dropped, and shows up as a row with too few fields.
std::vector<std::string> Partir(const std::string& texto, char separador)
{
    std::vector<std::string> partes;
    std::istringstream flujo(texto);
    for (std::string parte; std::getline(flujo, parte, separador);) {
        partes.push_back(parte);
    }
    return partes;
}

// The CSV rows after the header, each split into its fields.
std::vector<std::vector<std::string>> Filas(const std::string& csv, const char* cabecera)
{
    std::vector<std::string> lineas = Partir(csv, '\n');
    // ASSERT_ macros return without a value, which a function with a result cannot do. The check
    // is an EXPECT, and the return below keeps front() from being called on an empty vector.
    EXPECT_FALSE(lineas.empty());
    if (lineas.empty()) {
        return {};
    }
    EXPECT_EQ(lineas.front(), cabecera);
    std::vector<std::vector<std::string>> filas;
    for (size_t i = 1; i < lineas.size(); ++i) {
        filas.push_back(Partir(lineas[i], ','));
    }
    return filas;
}

// A field read back; the whole text must be the number, with no exponent.
template <typename T> T Leer(const std::string& texto)
{
    T valor{};
    // from_chars ignores the locale, so a decimal comma is never taken for a point. It also stops
    // quietly at the first character it cannot use: "2.5x" would give 2.5, hence the check that it
    // reached the end of the text. On a failed parse the caller goes on with zero, after the
    // failure has been recorded.
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    EXPECT_TRUE(error == std::errc{} && fin == texto.data() + texto.size()) << "«" << texto << "»";
    EXPECT_EQ(texto.find_first_of("eE"), std::string::npos) << "«" << texto << "»";
    return valor;
}

// The run as the tool must make it, straight from the sim library.
struct PasoEsperado {
    int paso;
    double tiempo;
    double altura;
    // Kept as float, as the library gives it, because the column is read back as float too. Read
    // as double, a short text such as "0.1" would not equal the float 0.1.
    float top;
    bool rebote;
    double alturaMaxima; // after the step
    // Both speeds are magnitudes, as in the table, while the library's velocities carry a sign.
    double llegada;
    double salida;
};

// A step that moves the ball and is an impact goes into both lists. movidos answers to the rows of
// --pasos, rebotes to those of the default table.
struct CorridaEsperada {
    std::vector<PasoEsperado> movidos;
    std::vector<PasoEsperado> rebotes;
    int pasoFinal = 0;
};

// n is the scroll bar's position, the coefficient in hundredths: 57 stands for 0.57. The step
// limit has to match the one the tool runs under, or the two runs could end at different steps.
CorridaEsperada Simular(int n, int pasosMax = 100000)
{
    CorridaEsperada c;
    sim::EstadoPelota e{};
    const auto resumen = sim::Correr(e, n, H, pasosMax, [&c](const sim::PasoDeCorrida& paso) {
        const sim::ResultadoPaso& r = paso.Resultado;
        const sim::Impacto& i = paso.Impacto;
        const PasoEsperado p{paso.Numero,
                             r.TiempoMostrado,
                             r.Altura,
                             r.TopPelota,
                             r.Rebote,
                             i.AlturaMaxima,
                             std::fabs(i.VelocidadLlegada),
                             std::fabs(i.VelocidadInicial)};
        if (r.Movida) {
            c.movidos.push_back(p);
        }
        if (r.Rebote) {
            c.rebotes.push_back(p);
        }
    });
    c.pasoFinal = resumen.PasoFinal;
    return c;
}

// Every field of the impact table equals the sim library's figure exactly.
void EsperarTablaDeRebotes(const std::vector<std::vector<std::string>>& filas,
                           const CorridaEsperada& esperada)
{
    // Stops before the loop indexes both lists with the same i. An ASSERT in a helper leaves only
    // the helper; the calling test goes on, already marked as failed.
    ASSERT_EQ(filas.size(), esperada.rebotes.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        SCOPED_TRACE("impact " + std::to_string(i + 1));
        const auto& f = filas[i];
        const PasoEsperado& p = esperada.rebotes[i];
        ASSERT_EQ(f.size(), 6U);
        EXPECT_EQ(Leer<int>(f[0]), static_cast<int>(i + 1));
        EXPECT_EQ(Leer<int>(f[1]), p.paso);
        // Exact equality on doubles holds only if the tool prints enough digits to read the same
        // value back. The first impact at 0.5 is shown at 2.020000000000002 s, so a tidier "2.02"
        // would fail here.
        EXPECT_EQ(Leer<double>(f[2]), p.tiempo);
        EXPECT_EQ(Leer<double>(f[3]), p.alturaMaxima);
        EXPECT_EQ(Leer<double>(f[4]), p.llegada);
        EXPECT_EQ(Leer<double>(f[5]), p.salida);
    }
}

} // namespace

// The arguments and the pair barra and pasosMax describe the same run twice, once for the tool and
// once for Simular, so they must be changed together. pasos and alturasMaximas may list just the
// first impacts, but never more than rebotes, since they index the rows.
struct CasoRebotes {
    const char* nombre;
    QStringList argumentos;
    int barra;
    int pasosMax;
    size_t rebotes;                     // how many impacts
    std::vector<int> pasos;             // the first impacts' steps
    std::vector<double> alturasMaximas; // the first peak heights
    std::vector<std::string> resumen;   // lines the summary must hold
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoRebotes. Without it a failure would print the raw bytes of the case.
void PrintTo(const CasoRebotes& caso, std::ostream* os)
{
    *os << caso.nombre;
}

// The instances are named RebotesConocidos/Rebotes, which keeps them apart from the plain
// TEST(Rebotes, ...) below. GoogleTest does not let one suite mix fixture classes.
class Rebotes : public ::testing::TestWithParam<CasoRebotes> {};

TEST_P(Rebotes, la_tabla_tiene_los_impactos_conocidos_y_las_cifras_de_sim)
{
    const CasoRebotes& caso = GetParam();
    const Resultado r = Ejecutar(caso.argumentos);
    ASSERT_EQ(r.estado, 0) << r.errores;
    const auto filas = Filas(r.salida, CabeceraRebotes);
    // Guards the unchecked filas[i] in the two loops below.
    ASSERT_EQ(filas.size(), caso.rebotes);
    for (size_t i = 0; i < caso.pasos.size(); ++i) {
        EXPECT_EQ(filas[i].at(1), std::to_string(caso.pasos[i])) << "impact " << i + 1;
    }
    for (size_t i = 0; i < caso.alturasMaximas.size(); ++i) {
        EXPECT_EQ(Leer<double>(filas[i].at(3)), caso.alturasMaximas[i]) << "impact " << i + 1;
    }
    // The first fall is the same in every case, as the coefficient acts only from the first impact
    // on. Compared as text, it also pins how the number is written.
    EXPECT_EQ(filas.at(0).at(4), "19.809088823063014");
    EsperarTablaDeRebotes(filas, Simular(caso.barra, caso.pasosMax));
    for (const std::string& linea : caso.resumen) {
        // The line break makes the end of the line count: "Rebotes: 2" alone would also be found
        // in "Rebotes: 23".
        EXPECT_TRUE(Contiene(r.errores, linea + "\n")) << "missing «" << linea << "» in\n"
                                                       << r.errores;
    }
}

// Each peak is the one before times the coefficient squared, from a start of 20 m: at 0.5 it is 20
// × 0.25 = 5, then 1.25; at 1.10 it is 20 × 1.21 = 24.2. At 1 the ball keeps coming back to 20 m,
// and its third impact, near 10.1 s, falls beyond the limit of 1000 steps, which leaves two. An
// empty summary list, as in e080, checks no summary lines. The names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    RebotesConocidos, Rebotes,
    ::testing::Values(
        CasoRebotes{"e050",
                    {"--coeficiente", "0.5"},
                    50,
                    100000,
                    7,
                    {203, 405, 506, 557, 583, 596, 603},
                    {5, 1.25, 0.3125, 0.078125, 0.01953125, 0.0048828125, 0.001220703125},
                    {"Tiempo teórico: 6.057825328153827 s", "La corrida termina en el paso 607.",
                     "Último tiempo mostrado: 6.050000000000059 s", "Rebotes: 7"}},
        CasoRebotes{"e000",
                    {"-c", "0"},
                    0,
                    100000,
                    1,
                    {203},
                    {0},
                    {"Tiempo teórico: 2.019275109384609 s", "La corrida termina en el paso 203.",
                     "Rebotes: 1"}},
        CasoRebotes{"e110",
                    {"-c", "1.10"},
                    110,
                    100000,
                    2,
                    {203, 648},
                    {24.200000000000003, 29.28200000000001},
                    {"Tiempo teórico: Tiempo Infinito", "La corrida termina en el paso 821.",
                     "Rebotes: 2"}},
        CasoRebotes{"e100_cortada",
                    {"-c", "1", "--pasos-max", "1000"},
                    100,
                    1000,
                    2,
                    {203, 607},
                    {20, 20},
                    {"Tiempo teórico: Tiempo Infinito",
                     "La corrida no terminó en 1000 pasos (--pasos-max).", "Rebotes: 2"}},
        CasoRebotes{"e080", {"-c", "0,80"}, 80, 100000, 23, {203, 527, 786}, {12.8, 8.192}, {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Rebotes, el_impacto_plastico_es_una_fila_sin_altura_ni_rebote)
{
    const Resultado r = Ejecutar({"-c", "0"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // The whole output is compared as text, which also catches a "-0" in the last columns: read as
    // a number, it would equal 0.
    EXPECT_EQ(r.salida,
              std::string(CabeceraRebotes) + "\n1,203,2.020000000000002,0,19.809088823063014,0\n");
}

TEST(Rebotes, coma_y_punto_dan_la_misma_corrida)
{
    const Resultado coma = Ejecutar({"-c", "0,57"});
    const Resultado punto = Ejecutar({"-c", "0.57"});
    ASSERT_EQ(coma.estado, 0) << coma.errores;
    ASSERT_EQ(punto.estado, 0) << punto.errores;
    EXPECT_EQ(coma.salida, punto.salida);
    EXPECT_EQ(coma.errores, punto.errores);
    // Two runs that are wrong in the same way would still agree with each other, so one of them is
    // also held against the library.
    EsperarTablaDeRebotes(Filas(coma.salida, CabeceraRebotes), Simular(57));
}

// The table is the same whatever the locale, even after Qt has set the C
// locale from the environment to draw a plot.
TEST(Rebotes, los_numeros_guardan_el_punto_en_una_region_con_coma)
{
    const char* const aleman = "de_DE.UTF-8";
    // Copied into a string at once, because the next setlocale call may overwrite the text that
    // the returned pointer names.
    const std::string antes = std::setlocale(LC_NUMERIC, nullptr);
    const bool instalada = std::setlocale(LC_NUMERIC, aleman) != nullptr;
    // The locale was set only to learn whether it is installed. It is put back before anything
    // else runs, also when the test is then skipped; the tool gets the German locale through
    // Entorno instead.
    std::setlocale(LC_NUMERIC, antes.c_str());
    if (!instalada) {
        GTEST_SKIP() << aleman << " is not installed: nothing would use a comma";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QStringList argumentos{"-c", "0.5", "--svg", carpeta.filePath("g.svg")};
    const Resultado c = Ejecutar(argumentos);
    const Resultado de = Ejecutar(argumentos, Entorno(QString::fromLatin1(aleman)));
    ASSERT_EQ(de.estado, 0) << de.errores;
    EXPECT_EQ(de.salida, c.salida);
}

TEST(Pasos, una_fila_por_paso_en_movimiento_con_la_altura_que_dio)
{
    const Resultado r = Ejecutar({"-c", "0.5", "--pasos"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const auto filas = Filas(r.salida, CabeceraPasos);
    const CorridaEsperada esperada = Simular(50);
    // The run ends at step 607, yet the table has 606 rows, since only steps that move the ball
    // get one. Both sizes are asserted because the loop indexes the two lists together.
    ASSERT_EQ(filas.size(), 606U);
    ASSERT_EQ(esperada.movidos.size(), 606U);
    EXPECT_EQ(filas[0], (std::vector<std::string>{"1", "0", "20", "1707", "0"}));
    // Row 203 shows the ball just below the ground: the fall takes 2.0193 s, but the step falls at
    // 2.02 s, where 20 − 4.905 × 2.02² = −0.014362. The table must give that height as it is, not
    // cut off at 0.
    EXPECT_EQ(Leer<double>(filas[202][2]), -0.014362000000019748);
    std::vector<int> conRebote;
    for (size_t i = 0; i < filas.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const auto& f = filas[i];
        const PasoEsperado& p = esperada.movidos[i];
        ASSERT_EQ(f.size(), 5U);
        EXPECT_EQ(Leer<int>(f[0]), p.paso);
        EXPECT_EQ(Leer<double>(f[1]), p.tiempo);
        EXPECT_EQ(Leer<double>(f[2]), p.altura);
        EXPECT_EQ(Leer<float>(f[3]), p.top);
        // Without this, any other text, such as "2" or an empty field, would pass below as "no
        // bounce".
        ASSERT_TRUE(f[4] == "0" || f[4] == "1") << f[4];
        EXPECT_EQ(f[4] == "1", p.rebote);
        if (f[4] == "1") {
            conRebote.push_back(p.paso);
        }
    }
    EXPECT_EQ(conRebote, (std::vector<int>{203, 405, 506, 557, 583, 596, 603}));
}

TEST(Ayuda, nombra_cada_opcion_en_castellano_y_la_version_es_la_del_proyecto)
{
    const Resultado ayuda = Ejecutar({"--help"});
    EXPECT_EQ(ayuda.estado, 0);
    EXPECT_EQ(ayuda.errores, "");
    EXPECT_TRUE(Contiene(ayuda.salida, "Uso: quorvis-tabla --coeficiente E"));
    // The space after "--pasos" matters: without it the entry for --pasos-max would satisfy the
    // search even if --pasos were left out of the help.
    for (const char* opcion : {"-c, --coeficiente E", "--pasos ", "--pasos-max N", "--svg ARCHIVO",
                               "-h, --help", "--version"}) {
        EXPECT_TRUE(Contiene(ayuda.salida, opcion)) << opcion;
    }
    const Resultado version = Ejecutar({"--version"});
    EXPECT_EQ(version.estado, 0);
    EXPECT_EQ(version.salida, std::string(QUORVIS_VERSION) + "\n");
}

class Rechazo : public ::testing::TestWithParam<CasoRechazo> {};

// Each refusal: status 2, its reason on standard error, nothing on standard
// output and no file left in the scratch folder.
TEST_P(Rechazo, sale_con_estado_dos_dice_por_que_y_no_escribe_nada_mas)
{
    EsperarRechazo(GetParam());
}

// A refusal depends on how the value is written as well as on its size: 5e-1 equals 0.5 but is no
// number here, while twenty nines are a number out of range. After "--" even "-c" is a plain
// argument, and -c with --coeficiente counts as one option given twice. Control bytes must come
// back escaped, U+009B as its two UTF-8 bytes c2 9b. The literal is split after \x7f because a hex
// escape would otherwise take in the following 0.
INSTANTIATE_TEST_SUITE_P(
    Entradas, Rechazo,
    ::testing::Values(
        CasoRechazo{"sin_argumentos", {}, "falta el coeficiente"},
        CasoRechazo{"sin_coeficiente", {"--pasos", "--svg", "{dir}/g.svg"}, "falta el coeficiente"},
        CasoRechazo{"c_sin_valor", {"-c"}, "falta el valor de la opción -c"},
        CasoRechazo{"coeficiente_sin_valor",
                    {"--pasos", "--coeficiente"},
                    "falta el valor de la opción --coeficiente"},
        CasoRechazo{"no_numero", {"-c", "abc"}, "el coeficiente «abc» no es un número"},
        CasoRechazo{"exponente", {"-c", "5e-1"}, "el coeficiente «5e-1» no es un número"},
        CasoRechazo{"vacio", {"--coeficiente="}, "el coeficiente «» no es un número"},
        CasoRechazo{"encima", {"-c", "1.11"}, "«1.11» está fuera del intervalo de 0 a 1,10"},
        CasoRechazo{"negativo", {"-c", "-0,5"}, "«-0,5» está fuera del intervalo de 0 a 1,10"},
        CasoRechazo{"enorme", {"-c", "99999999999999999999"}, "está fuera del intervalo"},
        CasoRechazo{"no_multiplo", {"-c", "0.575"}, "«0.575» no es múltiplo de 0,01"},
        CasoRechazo{"pasos_max_cero",
                    {"-c", "1", "--pasos-max", "0"},
                    "--pasos-max necesita un número entero de 1 a 1000000; «0» no lo es"},
        CasoRechazo{"pasos_max_negativo", {"-c", "1", "--pasos-max", "-3"}, "«-3» no lo es"},
        CasoRechazo{"pasos_max_decimal", {"-c", "1", "--pasos-max", "2.5"}, "«2.5» no lo es"},
        CasoRechazo{"pasos_max_letras", {"-c", "1", "--pasos-max", "abc"}, "«abc» no lo es"},
        CasoRechazo{"pasos_max_desbordado",
                    {"-c", "1", "--pasos-max", "99999999999999999999999"},
                    "«99999999999999999999999» no lo es"},
        CasoRechazo{"pasos_max_sin_valor",
                    {"-c", "1", "--pasos-max"},
                    "falta el valor de la opción --pasos-max"},
        CasoRechazo{"pasos_max_negativo_grande",
                    {"-c", "1", "--pasos-max", "-100000000"},
                    "«-100000000» no lo es"},
        CasoRechazo{"pasos_max_espacios", {"-c", "1", "--pasos-max", "          "}, "no lo es"},
        CasoRechazo{"pasos_max_puntos", {"-c", "1", "--pasos-max", ".........."}, "no lo es"},
        CasoRechazo{"pasos_max_con_espacios",
                    {"-c", "1", "--pasos-max", "1 000 000 000"},
                    "«1 000 000 000» no lo es"},
        CasoRechazo{"fin_de_opciones", {"--", "-c", "0.5"}, "argumento inesperado: «-c»"},
        CasoRechazo{"bytes_de_control",
                    {"-c", "\x1b[2J\x07\x7f"
                           "0.5"},
                    "el coeficiente «\\x1b[2J\\x07\\x7f0.5» no es un número"},
        CasoRechazo{"control_c1",
                    {"-c", QString::fromUtf8("\u009b31m")},
                    "el coeficiente «\\xc2\\x9b31m» no es un número"},
        CasoRechazo{"opcion_con_control",
                    {"-c", "0.5", "--\x1b]0;titulo\x07"},
                    "opción desconocida: «--\\x1b]0;titulo\\x07»"},
        CasoRechazo{
            "opcion_desconocida", {"-c", "0.5", "--colores"}, "opción desconocida: «--colores»"},
        CasoRechazo{"argumento_suelto", {"0.5"}, "argumento inesperado: «0.5»"},
        CasoRechazo{"repetida",
                    {"-c", "0.5", "--coeficiente", "0.6"},
                    "la opción --coeficiente se indicó más de una vez"},
        CasoRechazo{"svg_sin_valor", {"-c", "0.5", "--svg"}, "falta el valor de la opción --svg"},
        CasoRechazo{"pasos_con_svg_en_salida",
                    {"-c", "0.5", "--pasos", "--svg", "-"},
                    "--pasos y --svg - no se pueden usar juntos"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Mensajes, una_salida_estandar_fallida_no_recibe_resumen)
{
    // /dev/full opens like any file and then refuses every write for lack of space, so the failure
    // comes while writing and not while opening.
    const auto aLleno = [](QProcess& p) { p.setStandardOutputFile(QStringLiteral("/dev/full")); };
    for (const QStringList& argumentos :
         {QStringList{"-c", "0.5"}, QStringList{"-c", "0.5", "--svg", "-"}}) {
        const Resultado r = Ejecutar(argumentos, Entorno(), {}, aLleno);
        EXPECT_EQ(r.estado, 1);
        EXPECT_EQ(r.errores, "quorvis-tabla: no se pudo escribir la salida estándar (no queda "
                             "espacio en el dispositivo)\n");
    }
}

// A closed standard descriptor gets /dev/null before anything else: the run
// goes on, /dev/fd/N then names a device that loses nothing, and no file the
// tool opens takes the descriptor's place.
TEST(Descriptores, un_descriptor_estandar_cerrado_pasa_a_nulo_y_la_corrida_sigue)
{
    // The reference run has no --svg: naming a plot file must change neither the table nor the
    // summary.
    const Resultado abiertos = Ejecutar({"-c", "0.5"});
    ASSERT_EQ(abiertos.estado, 0) << abiertos.errores;
    for (const int fd : {0, 1, 2}) {
        SCOPED_TRACE("descriptor " + std::to_string(fd) + " closed");
        const Resultado r = Ejecutar({"-c", "0.5", "--svg", "/dev/fd/" + QString::number(fd)},
                                     Entorno(), [fd] { close(fd); });
        EXPECT_EQ(r.estado, 0) << r.errores;
        // Only the closed stream comes back empty. With descriptor 1 closed the summary still
        // arrives whole, with 2 closed the table does, and with 0 closed both do.
        EXPECT_EQ(r.salida, fd == 1 ? "" : abiertos.salida);
        EXPECT_EQ(r.errores, fd == 2 ? "" : abiertos.errores);
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString grafico = carpeta.filePath(QStringLiteral("g.svg"));
    // A newly opened file gets the lowest free descriptor. With all three closed and nothing put
    // in their place, the plot could land on 1 or 2, and the table or the summary would be written
    // into it.
    const Resultado r = Ejecutar({"-c", "0.5", "--svg", grafico}, Entorno(), [] {
        for (const int fd : {0, 1, 2}) {
            close(fd);
        }
    });
    EXPECT_EQ(r.estado, 0);
    QFile archivo(grafico);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll().toStdString(), Ejecutar({"-c", "0.5", "--svg", "-"}).salida)
        << "the plot whole, with nothing else in it";
}

// Under a file-size limit a write fails instead of ending the tool: the
// table redirected into a file is cut at the limit, and the tool says so.
TEST(Limites, un_limite_de_tamano_de_archivo_termina_con_una_linea_en_castellano_y_estado_uno)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString tabla = carpeta.filePath(QStringLiteral("pasos.csv"));
    // Well below the size of the table: 606 rows of five fields take at least 10 bytes each, 6060
    // in all, so the limit is always reached.
    constexpr rlim_t Limite = 4096;
    const auto limitar = [] {
        // The default action of SIGXFSZ ends the process. An ignored signal stays ignored across
        // exec, so it is reset here; otherwise the test could pass merely because its own parent
        // ignored the signal.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limite{Limite, Limite};
        setrlimit(RLIMIT_FSIZE, &limite);
    };
    const Resultado r = Ejecutar({"-c", "0.5", "--pasos"}, Entorno(), limitar,
                                 [&](QProcess& p) { p.setStandardOutputFile(tabla); });
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores, "quorvis-tabla: no se pudo escribir la salida estándar (el archivo supera "
                         "el tamaño máximo permitido)\n");
    // The write that crosses the limit still fills the file up to it, and only the next one fails.
    // A smaller size would mean that rows which had room were lost.
    EXPECT_EQ(QFile(tabla).size(), Limite);
}

// Out of memory the tool ends with its own Spanish line. The limit on the
// address space is the smallest under which a short run works, with too
// little room left for a million steps.
TEST(Limites, sin_memoria_termina_con_una_linea_en_castellano_y_estado_uno)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs far more address space than any limit here";
#endif
    // megas is captured by value because the inner function is used after the outer call has
    // returned. The shift turns mebibytes into bytes: 40 << 20 is 41943040.
    const auto conLimite = [](rlim_t megas) {
        return [megas] {
            const rlimit limite{megas << 20, megas << 20};
            setrlimit(RLIMIT_AS, &limite);
        };
    };
    rlim_t megas = 40;
    // The space needed just to start differs between machines, so it is searched for in steps of
    // 10. If no limit works, megas ends at exactly 1000 and the assertion below fails.
    while (megas < 1000 && Ejecutar({"-c", "0"}, Entorno(), conLimite(megas)).estado != 0) {
        megas += 10;
    }
    ASSERT_LT(megas, 1000U) << "a short run did not work under any limit";
    const Resultado r =
        Ejecutar({"-c", "1", "--pasos-max", "1000000"}, Entorno(), conLimite(megas + 10));
    EXPECT_EQ(r.estado, 1);
    // Not even the header may appear: running out of memory must not leave a partial table that
    // looks complete.
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores, "quorvis-tabla: no queda memoria suficiente para la corrida; pruebe con "
                         "un --pasos-max menor\n");
}
