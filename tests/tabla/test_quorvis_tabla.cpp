// quorvis-tabla run as a child process: its tables against the sim library
// and the worked examples, its refusals, its plot.

#include "sim/medidas.h"
#include "sim/simulacion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <csignal>
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr float H = medidas::H; // the window's outer height, as the tool uses it

const char* const CabeceraRebotes =
    "rebote,paso,tiempo_s,altura_maxima_m,rapidez_llegada_m_s,rapidez_rebote_m_s";
const char* const CabeceraPasos = "paso,tiempo_s,altura_m,top_twips,rebote";

struct Resultado {
    int estado = -1; // exit status; -1 when the program crashed or hung
    std::string salida;
    std::string errores;
};

QProcessEnvironment Entorno(const QString& localizacion = QStringLiteral("C"))
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("LC_ALL"), localizacion);
    return entorno;
}

Resultado Ejecutar(const QStringList& argumentos, const QProcessEnvironment& entorno = Entorno(),
                   const std::function<void()>& enElHijo = {})
{
    QProcess proceso;
    proceso.setProgram(QStringLiteral(QUORVIS_TABLA));
    proceso.setArguments(argumentos);
    proceso.setProcessEnvironment(entorno);
    if (enElHijo) {
        proceso.setChildProcessModifier(enElHijo);
    }
    proceso.start();
    Resultado r;
    if (!proceso.waitForFinished(120000) || proceso.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "quorvis-tabla did not finish normally: "
                      << argumentos.join(' ').toStdString();
        proceso.kill();
        proceso.waitForFinished();
        return r;
    }
    r.estado = proceso.exitCode();
    r.salida = proceso.readAllStandardOutput().toStdString();
    r.errores = proceso.readAllStandardError().toStdString();
    return r;
}

bool Contiene(const std::string& texto, const std::string& parte)
{
    return texto.find(parte) != std::string::npos;
}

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
    float top;
    bool rebote;
    double alturaMaxima; // after the step
    double llegada;
    double salida;
};

struct CorridaEsperada {
    std::vector<PasoEsperado> movidos;
    std::vector<PasoEsperado> rebotes;
    int pasoFinal = 0;
};

CorridaEsperada Simular(int n, int pasosMax = 100000)
{
    CorridaEsperada c;
    sim::EstadoPelota e{};
    const auto resumen = sim::Correr(e, n, H, pasosMax, [&c](const sim::PasoDeCorrida& paso) {
        const sim::ResultadoPaso& r = paso.Resultado;
        const sim::Impacto& i = paso.Impacto;
        const PasoEsperado p{paso.Numero,
                             r.TiempoMostrado,
                             paso.Altura,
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
    ASSERT_EQ(filas.size(), esperada.rebotes.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        SCOPED_TRACE("impact " + std::to_string(i + 1));
        const auto& f = filas[i];
        const PasoEsperado& p = esperada.rebotes[i];
        ASSERT_EQ(f.size(), 6U);
        EXPECT_EQ(Leer<int>(f[0]), static_cast<int>(i + 1));
        EXPECT_EQ(Leer<int>(f[1]), p.paso);
        EXPECT_EQ(Leer<double>(f[2]), p.tiempo);
        EXPECT_EQ(Leer<double>(f[3]), p.alturaMaxima);
        EXPECT_EQ(Leer<double>(f[4]), p.llegada);
        EXPECT_EQ(Leer<double>(f[5]), p.salida);
    }
}

} // namespace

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

void PrintTo(const CasoRebotes& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class Rebotes : public ::testing::TestWithParam<CasoRebotes> {};

TEST_P(Rebotes, TableHasTheWorkedExampleImpactsAndTheSimLibraryFigures)
{
    const CasoRebotes& caso = GetParam();
    const Resultado r = Ejecutar(caso.argumentos);
    ASSERT_EQ(r.estado, 0) << r.errores;
    const auto filas = Filas(r.salida, CabeceraRebotes);
    ASSERT_EQ(filas.size(), caso.rebotes);
    for (size_t i = 0; i < caso.pasos.size(); ++i) {
        EXPECT_EQ(filas[i].at(1), std::to_string(caso.pasos[i])) << "impact " << i + 1;
    }
    for (size_t i = 0; i < caso.alturasMaximas.size(); ++i) {
        EXPECT_EQ(Leer<double>(filas[i].at(3)), caso.alturasMaximas[i]) << "impact " << i + 1;
    }
    EXPECT_EQ(filas.at(0).at(4), "19.809088823063014");
    EsperarTablaDeRebotes(filas, Simular(caso.barra, caso.pasosMax));
    for (const std::string& linea : caso.resumen) {
        EXPECT_TRUE(Contiene(r.errores, linea + "\n")) << "missing «" << linea << "» in\n"
                                                       << r.errores;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EjemplosTrabajados, Rebotes,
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

TEST(Rebotes, PlasticImpactIsOneRowWithNoPeakAndNoRebound)
{
    const Resultado r = Ejecutar({"-c", "0"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.salida,
              std::string(CabeceraRebotes) + "\n1,203,2.020000000000002,0,19.809088823063014,0\n");
}

TEST(Rebotes, CommaAndPointGiveTheSameRun)
{
    const Resultado coma = Ejecutar({"-c", "0,57"});
    const Resultado punto = Ejecutar({"-c", "0.57"});
    ASSERT_EQ(coma.estado, 0) << coma.errores;
    ASSERT_EQ(punto.estado, 0) << punto.errores;
    EXPECT_EQ(coma.salida, punto.salida);
    EXPECT_EQ(coma.errores, punto.errores);
    EsperarTablaDeRebotes(Filas(coma.salida, CabeceraRebotes), Simular(57));
}

// The table is the same whatever the locale, even after Qt has set the C
// locale from the environment to draw a plot.
TEST(Rebotes, NumbersKeepThePointInACommaLocale)
{
    const char* const aleman = "de_DE.UTF-8";
    const std::string antes = std::setlocale(LC_NUMERIC, nullptr);
    const bool instalada = std::setlocale(LC_NUMERIC, aleman) != nullptr;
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

TEST(Pasos, OneRowPerMovingStepWithTheHeightItPlaced)
{
    const Resultado r = Ejecutar({"-c", "0.5", "--pasos"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const auto filas = Filas(r.salida, CabeceraPasos);
    const CorridaEsperada esperada = Simular(50);
    ASSERT_EQ(filas.size(), 606U);
    ASSERT_EQ(esperada.movidos.size(), 606U);
    EXPECT_EQ(filas[0], (std::vector<std::string>{"1", "0", "20", "1707", "0"}));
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
        ASSERT_TRUE(f[4] == "0" || f[4] == "1") << f[4];
        EXPECT_EQ(f[4] == "1", p.rebote);
        if (f[4] == "1") {
            conRebote.push_back(p.paso);
        }
    }
    EXPECT_EQ(conRebote, (std::vector<int>{203, 405, 506, 557, 583, 596, 603}));
}

TEST(Ayuda, ListsEveryOptionInSpanishAndTheVersionIsTheProjects)
{
    const Resultado ayuda = Ejecutar({"--help"});
    EXPECT_EQ(ayuda.estado, 0);
    EXPECT_EQ(ayuda.errores, "");
    EXPECT_TRUE(Contiene(ayuda.salida, "Uso: quorvis-tabla --coeficiente E"));
    for (const char* opcion : {"-c, --coeficiente E", "--pasos ", "--pasos-max N", "--svg ARCHIVO",
                               "-h, --help", "--version"}) {
        EXPECT_TRUE(Contiene(ayuda.salida, opcion)) << opcion;
    }
    const Resultado version = Ejecutar({"--version"});
    EXPECT_EQ(version.estado, 0);
    EXPECT_EQ(version.salida, std::string(QUORVIS_VERSION) + "\n");
    EXPECT_EQ(version.salida, "1.00\n");
}

struct CasoRechazo {
    const char* nombre;
    QStringList argumentos; // "{dir}" stands for a scratch folder
    const char* mensaje;    // part of what standard error must say
};

void PrintTo(const CasoRechazo& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class Rechazo : public ::testing::TestWithParam<CasoRechazo> {};

// Each refusal: status 2, its reason on standard error, nothing on standard
// output and no file left in the scratch folder.
TEST_P(Rechazo, ExitsWithStatusTwoSaysWhyAndWritesNothingElse)
{
    const CasoRechazo& caso = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    QFile archivo(carpeta.filePath(QStringLiteral("archivo")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    QStringList argumentos = caso.argumentos;
    argumentos.replaceInStrings(QStringLiteral("{dir}"), carpeta.path());

    const Resultado r = Ejecutar(argumentos);
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.salida, "");
    EXPECT_TRUE(r.errores.starts_with("quorvis-tabla: ")) << r.errores;
    EXPECT_TRUE(Contiene(r.errores, caso.mensaje)) << "stderr:\n" << r.errores;
    EXPECT_FALSE(Contiene(r.errores, "Rebotes:")) << "no summary after a refusal";
    const QStringList quedan =
        QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_EQ(quedan, QStringList{QStringLiteral("archivo")});
}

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
        CasoRechazo{
            "opcion_desconocida", {"-c", "0.5", "--colores"}, "opción desconocida: «--colores»"},
        CasoRechazo{"argumento_suelto", {"0.5"}, "argumento inesperado: «0.5»"},
        CasoRechazo{"repetida",
                    {"-c", "0.5", "--coeficiente", "0.6"},
                    "la opción --coeficiente se indicó más de una vez"},
        CasoRechazo{"svg_sin_valor", {"-c", "0.5", "--svg"}, "falta el valor de la opción --svg"},
        CasoRechazo{"pasos_con_svg_en_salida",
                    {"-c", "0.5", "--pasos", "--svg", "-"},
                    "--pasos y --svg - no se pueden usar juntos"},
        CasoRechazo{"svg_carpeta_inexistente",
                    {"-c", "0.5", "--svg", "{dir}/no/g.svg"},
                    "no se pudo crear el archivo"},
        CasoRechazo{
            "svg_es_carpeta", {"-c", "0.5", "--svg", "{dir}"}, "no se pudo crear el archivo"},
        CasoRechazo{"svg_bajo_un_archivo",
                    {"-c", "0.5", "--pasos", "--svg", "{dir}/archivo/g.svg"},
                    "no se pudo crear el archivo"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A write that fails half-way (the file size limit cuts it) must leave the
// existing file as it was, and a new file not at all.
TEST(Grafico, FailedWriteLeavesNoPartialFile)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString existente = carpeta.filePath(QStringLiteral("viejo.svg"));
    QFile viejo(existente);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("contenido anterior\n");
    viejo.close();
    const auto limitar = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limite);
    };
    for (const QString& ruta : {existente, carpeta.filePath(QStringLiteral("nuevo.svg"))}) {
        const Resultado r = Ejecutar({"-c", "0.5", "--svg", ruta}, Entorno(), limitar);
        EXPECT_EQ(r.estado, 2) << r.errores;
        EXPECT_EQ(r.salida, "");
        EXPECT_TRUE(Contiene(r.errores, "no se pudo escribir el archivo")) << r.errores;
    }
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), "contenido anterior\n");
    EXPECT_EQ(
        QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{QStringLiteral("viejo.svg")});
}

namespace {

// What the test reads off an SVG document.
struct Dibujo {
    bool bienFormado = false;
    QString raiz;
    QString titulo;
    std::vector<double> rebotesX; // cx of each circle, in document order
    int lineasDiscontinuas = 0;   // polylines drawn with a dashed pen
    QStringList textos;
};

Dibujo LeerDibujo(const QByteArray& svg)
{
    Dibujo d;
    QXmlStreamReader xml(svg);
    std::vector<bool> discontinuo{false}; // per open element: drawn with a dash pattern
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto nombre = xml.name();
            if (d.raiz.isEmpty()) {
                d.raiz = nombre.toString();
            }
            discontinuo.push_back(discontinuo.back() || xml.attributes().hasAttribute(
                                                            QStringLiteral("stroke-dasharray")));
            if (nombre == QStringLiteral("circle")) {
                d.rebotesX.push_back(xml.attributes().value(QStringLiteral("cx")).toDouble());
            } else if (nombre == QStringLiteral("polyline") && discontinuo.back()) {
                ++d.lineasDiscontinuas;
            } else if (nombre == QStringLiteral("text")) {
                d.textos << xml.readElementText(QXmlStreamReader::IncludeChildElements);
                discontinuo.pop_back();
            } else if (nombre == QStringLiteral("title")) {
                d.titulo = xml.readElementText();
                discontinuo.pop_back();
            }
        } else if (xml.isEndElement()) {
            discontinuo.pop_back();
        }
    }
    d.bienFormado = !xml.hasError();
    return d;
}

bool AlgunoContiene(const QStringList& textos, const QString& parte)
{
    return std::any_of(textos.begin(), textos.end(),
                       [&](const QString& t) { return t.contains(parte); });
}

} // namespace

struct CasoGrafico {
    const char* nombre;
    QStringList argumentos;
    size_t rebotes;
    const char* tiempoTeorico; // the line's label; nullptr: no line (e >= 1)
    const char* coeficiente;   // as the title writes it
};

void PrintTo(const CasoGrafico& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class Grafico : public ::testing::TestWithParam<CasoGrafico> {};

TEST_P(Grafico, MarksEachImpactOnceAndTheTheoreticalTimeWhenFinite)
{
    const CasoGrafico& caso = GetParam();
    const Resultado r = Ejecutar(caso.argumentos + QStringList{"--svg", "-"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    ASSERT_TRUE(r.salida.starts_with("<?xml")) << "the SVG alone on standard output";
    const Dibujo d = LeerDibujo(QByteArray::fromStdString(r.salida));
    ASSERT_TRUE(d.bienFormado);
    EXPECT_EQ(d.raiz, QStringLiteral("svg"));
    EXPECT_TRUE(d.titulo.contains(QStringLiteral("e = %1").arg(caso.coeficiente)))
        << d.titulo.toStdString();
    ASSERT_EQ(d.rebotesX.size(), caso.rebotes);
    EXPECT_TRUE(std::is_sorted(d.rebotesX.begin(), d.rebotesX.end(), std::less_equal<>()))
        << "the impacts, left to right in time, each at its own place";
    for (const char* texto : {"Tiempo (s)", "Altura (m)"}) {
        EXPECT_TRUE(AlgunoContiene(d.textos, QString::fromUtf8(texto))) << texto;
    }
    if (caso.tiempoTeorico != nullptr) {
        EXPECT_EQ(d.lineasDiscontinuas, 1);
        const QString etiqueta = QStringLiteral("tiempo teórico: %1 s").arg(caso.tiempoTeorico);
        EXPECT_TRUE(AlgunoContiene(d.textos, etiqueta)) << etiqueta.toStdString();
    } else {
        EXPECT_EQ(d.lineasDiscontinuas, 0);
        EXPECT_FALSE(AlgunoContiene(d.textos, QStringLiteral("tiempo teórico")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Coeficientes, Grafico,
    ::testing::Values(CasoGrafico{"e000", {"-c", "0"}, 1, "2.02", "0"},
                      CasoGrafico{"e050", {"-c", "0.5"}, 7, "6.06", "0.5"},
                      CasoGrafico{"e080", {"-c", "0.80"}, 23, "18.17", "0.8"},
                      CasoGrafico{"e100", {"-c", "1", "--pasos-max", "1000"}, 2, nullptr, "1"},
                      CasoGrafico{"e110", {"-c", "1.1"}, 2, nullptr, "1.1"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Grafico, TextsFollowTheLocalesDecimalPoint)
{
    const Resultado r =
        Ejecutar({"-c", "0.57", "--svg", "-"}, Entorno(QStringLiteral("es_ES.UTF-8")));
    ASSERT_EQ(r.estado, 0) << r.errores;
    const Dibujo d = LeerDibujo(QByteArray::fromStdString(r.salida));
    EXPECT_TRUE(d.titulo.contains(QStringLiteral("e = 0,57"))) << d.titulo.toStdString();
    EXPECT_TRUE(AlgunoContiene(d.textos, QStringLiteral("tiempo teórico: 7,37 s")));
}

TEST(Grafico, ToAFileKeepsTheTableOnStandardOutput)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("e050.svg"));
    const Resultado conArchivo = Ejecutar({"-c", "0.5", "--svg", ruta});
    const Resultado sinArchivo = Ejecutar({"-c", "0.5"});
    const Resultado enSalida = Ejecutar({"-c", "0.5", "--svg", "-"});
    ASSERT_EQ(conArchivo.estado, 0) << conArchivo.errores;
    EXPECT_EQ(conArchivo.salida, sinArchivo.salida);
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll().toStdString(), enSalida.salida);
}

int main(int argc, char* argv[])
{
    const QCoreApplication aplicacion(argc, argv); // QProcess needs one
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
