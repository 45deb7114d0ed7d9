// quorvis-tabla run as a child process: its tables against the sim library
// and known bounces (e = 0.5 stops at step 607 after 7 impacts), its
// refusals, its plot.

#include "sim/medidas.h"
#include "sim/simulacion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr float H = medidas::H; // the window's outer height, as the tool uses it

// The fields are read by position further down, so a change of column order here needs the same
// change in EsperarTablaDeRebotes.
const char* const CabeceraRebotes =
    "rebote,paso,tiempo_s,altura_maxima_m,rapidez_llegada_m_s,rapidez_rebote_m_s";
// The test of the step table reads these five fields by position as well.
const char* const CabeceraPasos = "paso,tiempo_s,altura_m,top_twips,rebote";

// What a finished child left behind. A caller asserts on estado before it looks at the texts,
// since they are empty after a crash or a timeout.
struct Resultado {
    int estado = -1; // exit status; -1 when the program crashed or hung
    std::string salida;
    std::string errores;
};

// LC_ALL overrides LANG and the other LC_ variables, so the default C locale makes a run
// independent of the machine's settings. The rest of the environment is passed on.
QProcessEnvironment Entorno(const QString& localizacion = QStringLiteral("C"))
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("LC_ALL"), localizacion);
    return entorno;
}

// preparar may redirect the child's streams; what it sends to a file is not
// in the result.
Resultado Ejecutar(const QStringList& argumentos, const QProcessEnvironment& entorno = Entorno(),
                   const std::function<void()>& enElHijo = {},
                   const std::function<void(QProcess&)>& preparar = {})
{
    // Runs the tool and waits for its end. What is set on the process takes effect at start(), so
    // both hooks have to be applied before it.
    QProcess proceso;
    proceso.setProgram(QStringLiteral(QUORVIS_TABLA));
    proceso.setArguments(argumentos);
    proceso.setProcessEnvironment(entorno);
    if (enElHijo) {
        // The function runs in the child between fork and exec. Limits, signal settings and user
        // changes made there bind the tool alone and leave the test process as it was.
        proceso.setChildProcessModifier(enElHijo);
    }
    if (preparar) {
        // Comes after the other settings, so a case may override what has been set so far.
        preparar(proceso);
    }
    proceso.start();
    Resultado r;
    // Two minutes at most. A program that cannot be started, one that hangs and one that a signal
    // ends all take this branch.
    if (!proceso.waitForFinished(120000) || proceso.exitStatus() != QProcess::NormalExit) {
        // The ASSERT macros need a function that returns void, so the failure is recorded here and
        // the result goes back with estado at -1, which no test expects.
        ADD_FAILURE() << "quorvis-tabla did not finish normally: "
                      << argumentos.join(' ').toStdString();
        proceso.kill();
        // Waits again so that the killed child is gone before its QProcess is destroyed.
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

// Splits with getline, which gives no empty part after a final separator: "a\nb\n" is two lines.
// An empty field between two separators is kept, as in "1,,2", and an empty text gives no parts.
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
    // The header is checked here, so the callers get data rows alone, with row 0 being the first
    // line after it.
    std::vector<std::string> lineas = Partir(csv, '\n');
    EXPECT_FALSE(lineas.empty());
    // EXPECT does not leave the function, and front() on an empty vector would be undefined, so an
    // empty output returns early.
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
    // from_chars ignores the locale and stops at the first character that does not fit, so a
    // decimal comma leaves text over and fails. It does accept an exponent in floating-point
    // numbers, hence the separate search for e and E.
    T valor{};
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    EXPECT_TRUE(error == std::errc{} && fin == texto.data() + texto.size()) << "«" << texto << "»";
    EXPECT_EQ(texto.find_first_of("eE"), std::string::npos) << "«" << texto << "»";
    return valor;
}

// The run as the tool must make it, straight from the sim library.
struct PasoEsperado {
    // One step in the form the tables print it, so that a row and its expected figures compare
    // field by field.
    int paso;
    double tiempo;
    double altura;
    float top;
    bool rebote;
    double alturaMaxima; // after the step
    // Arrival and rebound speeds are kept as magnitudes, because the table gives speeds without a
    // sign.
    double llegada;
    double salida;
};

struct CorridaEsperada {
    // A step that moves the ball and ends in an impact is in both lists; the first feeds the step
    // table, the second the impact table.
    std::vector<PasoEsperado> movidos;
    std::vector<PasoEsperado> rebotes;
    int pasoFinal = 0;
};

// Takes the coefficient as the bar's integer, in hundredths: 50 for 0.5. The step limit must match
// the one the tool is run with, or the lists differ in length.
CorridaEsperada Simular(int n, int pasosMax = 100000)
{
    CorridaEsperada c;
    sim::EstadoPelota e{};
    // The callback runs once per step while Correr is still working, so c is captured by reference
    // and filled along the way.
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
        // The step that ends the run does not move the ball and gets no row: the run for 0.5 ends
        // at step 607 and has 606 rows.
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
    // The sizes must agree before the loop, because esperada is indexed with the position in
    // filas. The assertion leaves only this function, and the caller goes on.
    ASSERT_EQ(filas.size(), esperada.rebotes.size());
    for (size_t i = 0; i < filas.size(); ++i) {
        // Adds the impact's number to the failures inside the loop, which would otherwise show
        // bare figures.
        SCOPED_TRACE("impact " + std::to_string(i + 1));
        const auto& f = filas[i];
        const PasoEsperado& p = esperada.rebotes[i];
        ASSERT_EQ(f.size(), 6U);
        // Impacts are numbered from 1, so the row at index 0 holds number 1.
        EXPECT_EQ(Leer<int>(f[0]), static_cast<int>(i + 1));
        EXPECT_EQ(Leer<int>(f[1]), p.paso);
        // Compares without a tolerance. That works because the text has enough digits to give back
        // the same double and both sides compute with the same library.
        EXPECT_EQ(Leer<double>(f[2]), p.tiempo);
        EXPECT_EQ(Leer<double>(f[3]), p.alturaMaxima);
        EXPECT_EQ(Leer<double>(f[4]), p.llegada);
        EXPECT_EQ(Leer<double>(f[5]), p.salida);
    }
}

} // namespace

// The expected figures come from two sides: the fixed values in the table below, and a run of the
// sim library made with barra and pasosMax.
struct CasoRebotes {
    const char* nombre;
    QStringList argumentos;
    // Must say the same as the coefficient in argumentos, in hundredths: 110 for 1.10.
    int barra;
    int pasosMax;
    size_t rebotes;                     // how many impacts
    // May be shorter than the number of impacts: the case for 0.8 lists 3 of its 23.
    std::vector<int> pasos;             // the first impacts' steps
    std::vector<double> alturasMaximas; // the first peak heights
    // Compared as whole line ends on standard error; an empty list checks nothing of the summary.
    std::vector<std::string> resumen;   // lines the summary must hold
};

// Kept outside the unnamed namespace like CasoRebotes itself, so that GoogleTest's lookup finds
// it.
void PrintTo(const CasoRebotes& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class Rebotes : public ::testing::TestWithParam<CasoRebotes> {};

TEST_P(Rebotes, TableHasTheKnownImpactsAndTheSimLibraryFigures)
{
    const CasoRebotes& caso = GetParam();
    const Resultado r = Ejecutar(caso.argumentos);
    ASSERT_EQ(r.estado, 0) << r.errores;
    const auto filas = Filas(r.salida, CabeceraRebotes);
    // Needed before the loops below, which index the rows by the position of the known values.
    ASSERT_EQ(filas.size(), caso.rebotes);
    for (size_t i = 0; i < caso.pasos.size(); ++i) {
        // at() throws if a row has too few fields, which GoogleTest reports as a failure of this
        // test.
        EXPECT_EQ(filas[i].at(1), std::to_string(caso.pasos[i])) << "impact " << i + 1;
    }
    for (size_t i = 0; i < caso.alturasMaximas.size(); ++i) {
        EXPECT_EQ(Leer<double>(filas[i].at(3)), caso.alturasMaximas[i]) << "impact " << i + 1;
    }
    // The first fall starts from 20 m before the coefficient has had any effect, so the first
    // arrival speed is the same in each case: √(2 · 9.81 · 20) ≈ 19.809.
    EXPECT_EQ(filas.at(0).at(4), "19.809088823063014");
    EsperarTablaDeRebotes(filas, Simular(caso.barra, caso.pasosMax));
    for (const std::string& linea : caso.resumen) {
        // The line break belongs to the search, so "Rebotes: 7" is not found in "Rebotes: 70".
        EXPECT_TRUE(Contiene(r.errores, linea + "\n")) << "missing «" << linea << "» in\n"
                                                       << r.errores;
    }
}

// Each peak is the one before times e², starting from 20: for 0.5 that gives 5, 1.25 and so on,
// for 1.1 it gives 24.2 and 29.282 apart from rounding. The theoretical time follows 2.019275 · (1
// + e) / (1 − e), so 0.5 gives three times the first fall, 6.0578 s, and from 1 on it is infinite.
// The first impact is at step 203 whatever the coefficient. A run of 1000 steps with e = 1 is cut
// before it ends, so its summary has the other closing line.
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

TEST(Rebotes, PlasticImpactIsOneRowWithNoPeakAndNoRebound)
{
    const Resultado r = Ejecutar({"-c", "0"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // Compares the whole output. The clock starts at 0 in step 1 and advances 0.01 s a step, so
    // step 203 shows 2.02 s plus the rounding of the added steps. Peak and rebound speed must be a
    // plain 0, with no sign and no decimals.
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
    // The summary is compared too, so it may not repeat the coefficient the way it was typed.
    EXPECT_EQ(coma.errores, punto.errores);
    // Two equal outputs could both be wrong, so one of them is also checked against the library's
    // run for 57.
    EsperarTablaDeRebotes(Filas(coma.salida, CabeceraRebotes), Simular(57));
}

// The table is the same whatever the locale, even after Qt has set the C
// locale from the environment to draw a plot.
TEST(Rebotes, NumbersKeepThePointInACommaLocale)
{
    const char* const aleman = "de_DE.UTF-8";
    // setlocale returns a pointer to storage that the next call may overwrite, so the name is
    // copied into a string before the locale is changed.
    const std::string antes = std::setlocale(LC_NUMERIC, nullptr);
    // Setting the locale in the test process is the way to learn whether it is installed. The line
    // after it puts the old one back at once, whatever the answer.
    const bool instalada = std::setlocale(LC_NUMERIC, aleman) != nullptr;
    std::setlocale(LC_NUMERIC, antes.c_str());
    if (!instalada) {
        GTEST_SKIP() << aleman << " is not installed: nothing would use a comma";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // The plot is asked for so that Qt gets to set the locale. Both runs use the same arguments
    // and so differ in their environment alone.
    const QStringList argumentos{"-c", "0.5", "--svg", carpeta.filePath("g.svg")};
    const Resultado c = Ejecutar(argumentos);
    const Resultado de = Ejecutar(argumentos, Entorno(QString::fromLatin1(aleman)));
    ASSERT_EQ(de.estado, 0) << de.errores;
    // The table under the C locale is the reference; a single decimal comma in the German run
    // would make the outputs differ.
    EXPECT_EQ(de.salida, c.salida);
}

TEST(Pasos, OneRowPerMovingStepWithTheHeightItPlaced)
{
    const Resultado r = Ejecutar({"-c", "0.5", "--pasos"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    const auto filas = Filas(r.salida, CabeceraPasos);
    const CorridaEsperada esperada = Simular(50);
    // Both sizes are fixed, so the loop below can index the two lists with the same i.
    ASSERT_EQ(filas.size(), 606U);
    ASSERT_EQ(esperada.movidos.size(), 606U);
    // The row of step 1: time 0, the starting height of 20 m and no impact.
    EXPECT_EQ(filas[0], (std::vector<std::string>{"1", "0", "20", "1707", "0"}));
    // Row 202 is step 203, the first impact. Its height is printed as computed, a little below the
    // ground and not cut to 0: 20 − 4.905 · 2.02² = −0.014362.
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
        // The top is a float in the library, so it is read back as a float: its shortest text may
        // give another number when read as a double.
        EXPECT_EQ(Leer<float>(f[3]), p.top);
        // Checked first because the comparison after it would take any text other than 1 for no
        // impact.
        ASSERT_TRUE(f[4] == "0" || f[4] == "1") << f[4];
        EXPECT_EQ(f[4] == "1", p.rebote);
        if (f[4] == "1") {
            conRebote.push_back(p.paso);
        }
    }
    // The same steps as in the impact table for 0.5, so the two tables of one run agree on where
    // the ball hits the ground.
    EXPECT_EQ(conRebote, (std::vector<int>{203, 405, 506, 557, 583, 596, 603}));
}

TEST(Ayuda, ListsEveryOptionInSpanishAndTheVersionIsTheProjects)
{
    const Resultado ayuda = Ejecutar({"--help"});
    EXPECT_EQ(ayuda.estado, 0);
    // Help that was asked for is a normal result: it goes to standard output with status 0 and
    // leaves standard error empty.
    EXPECT_EQ(ayuda.errores, "");
    EXPECT_TRUE(Contiene(ayuda.salida, "Uso: quorvis-tabla --coeficiente E"));
    // The blank after --pasos matters: without it the text would also be found in --pasos-max and
    // prove nothing.
    for (const char* opcion : {"-c, --coeficiente E", "--pasos ", "--pasos-max N", "--svg ARCHIVO",
                               "-h, --help", "--version"}) {
        EXPECT_TRUE(Contiene(ayuda.salida, opcion)) << opcion;
    }
    const Resultado version = Ejecutar({"--version"});
    EXPECT_EQ(version.estado, 0);
    // The number and a line break are the whole output, so a script can use it without cutting
    // anything away.
    EXPECT_EQ(version.salida, std::string(QUORVIS_VERSION) + "\n");
}

struct CasoRechazo {
    const char* nombre;
    QStringList argumentos;                    // "{dir}" stands for a scratch folder
    // May hold {dir} like the arguments; the test replaces it in both.
    const char* mensaje;                       // part of what standard error must say
    // The default is the phrase for an existing file left untouched, which has no place in a
    // refusal where no such file is concerned.
    const char* ausente = "queda como estaba"; // what it must not say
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
    // An empty regular file, put there for two uses: as a path component that is not a folder, and
    // as the one name that must be left at the end.
    QFile archivo(carpeta.filePath(QStringLiteral("archivo")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    QStringList argumentos = caso.argumentos;
    // Works on a copy, because the case itself is constant, and replaces the placeholder inside
    // longer arguments too, as in {dir}/no/g.svg.
    argumentos.replaceInStrings(QStringLiteral("{dir}"), carpeta.path());

    const Resultado r = Ejecutar(argumentos);
    EXPECT_EQ(r.estado, 2);
    // Nothing on standard output means that the refusal comes before the first byte of the table,
    // also for a bad plot path.
    EXPECT_EQ(r.salida, "");
    EXPECT_TRUE(r.errores.starts_with("quorvis-tabla: ")) << r.errores;
    const std::string mensaje = QString::fromUtf8(caso.mensaje)
                                    .replace(QStringLiteral("{dir}"), carpeta.path())
                                    .toStdString();
    EXPECT_TRUE(Contiene(r.errores, mensaje)) << "stderr:\n" << r.errores;
    EXPECT_FALSE(Contiene(r.errores, "Rebotes:")) << "no summary after a refusal";
    EXPECT_FALSE(Contiene(r.errores, caso.ausente)) << r.errores;
    // Of the control characters only the line break may appear. The test for c >= 0 lets the bytes
    // of accented letters pass, which are negative where char is signed.
    EXPECT_TRUE(std::none_of(r.errores.begin(), r.errores.end(),
                             [](char c) { return (c >= 0 && c < ' ' && c != '\n') || c == 0x7f; }))
        << "control bytes reach the terminal: " << r.errores;
    // Hidden entries are listed as well, so a temporary file with a leading dot would be noticed.
    const QStringList quedan =
        QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_EQ(quedan, QStringList{QStringLiteral("archivo")});
}

// An empty value after the equals sign is a value and is refused as no number, while -c at the end
// has none and is refused as missing. The name of 300 letters is over the usual limit of 255 bytes
// for a file name. Standard output is also tried as /dev/fd/1, so comparing path names would not
// be enough to recognise it. In the case with control bytes the literal is split after \x7f
// because the 0 that follows would be read as another hex digit.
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
                    "--pasos y --svg - no se pueden usar juntos"},
        CasoRechazo{"svg_carpeta_inexistente",
                    {"-c", "0.5", "--svg", "{dir}/no/g.svg"},
                    "no se pudo crear el archivo «{dir}/no/g.svg» (no existe el archivo o la "
                    "carpeta)"},
        CasoRechazo{"svg_es_carpeta",
                    {"-c", "0.5", "--svg", "{dir}"},
                    "no se pudo crear el archivo «{dir}» (es una carpeta)"},
        CasoRechazo{"svg_bajo_un_archivo",
                    {"-c", "0.5", "--pasos", "--svg", "{dir}/archivo/g.svg"},
                    "(una parte de la ruta no es una carpeta)"},
        CasoRechazo{"svg_nombre_demasiado_largo",
                    {"-c", "0.5", "--svg", "{dir}/" + QString(300, QLatin1Char('a'))},
                    "(el nombre es demasiado largo)"},
        CasoRechazo{"svg_es_la_salida_estandar",
                    {"-c", "0.5", "--svg", "/dev/stdout"},
                    "el gráfico no puede ir a «/dev/stdout»: es la salida estándar"},
        CasoRechazo{"svg_es_el_descriptor_1",
                    {"-c", "0.5", "--svg", "/dev/fd/1"},
                    "es la salida estándar, donde va la tabla"},
        CasoRechazo{"svg_es_la_salida_de_errores",
                    {"-c", "0.5", "--svg", "/dev/stderr"},
                    "es la salida de errores, donde va el resumen"}),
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
    // Runs in the child before exec. Ignored signals and resource limits both survive exec, so
    // they hold for the tool.
    const auto limitar = [] {
        // Going over the size limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored the write fails with an error instead, and the tool gets to report it.
        std::signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes, less than the plot needs, so the write breaks off after some data has gone
        // out. The limit counts for regular files and not for the pipes to the test, so the
        // message still gets through.
        const rlimit limite{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limite);
    };
    // The same failure on a file that exists and on one that does not: the first must keep its
    // content, the second must not appear.
    for (const QString& ruta : {existente, carpeta.filePath(QStringLiteral("nuevo.svg"))}) {
        const Resultado r = Ejecutar({"-c", "0.5", "--svg", ruta}, Entorno(), limitar);
        EXPECT_EQ(r.estado, 2) << r.errores;
        // No table either, so the plot is dealt with before the table is printed.
        EXPECT_EQ(r.salida, "");
        EXPECT_TRUE(Contiene(r.errores, "no se pudo escribir el archivo")) << r.errores;
    }
    // The same QFile object is opened again, which is possible because it was closed after
    // writing.
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), "contenido anterior\n");
    // Lists hidden names too, so neither the new file nor a leftover temporary one can go
    // unnoticed.
    EXPECT_EQ(
        QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{QStringLiteral("viejo.svg")});
}

namespace {

// What the test reads off an SVG document.
struct Dibujo {
    // Set at the very end of LeerDibujo; the other fields may hold what was read before an error,
    // so the tests of whole plots assert on this one first.
    bool bienFormado = false;
    // Name of the first element met, taken while the string is still empty.
    QString raiz;
    QString titulo;
    std::vector<double> rebotesX; // cx of each circle, in document order
    int lineasDiscontinuas = 0;   // polylines drawn with a dashed pen
    qsizetype puntosCurva = 0;    // points of the longest solid polyline
    QStringList textos;
};

// Walks through the document once and collects what the tests compare. One flag is pushed per
// start tag and popped once per element, so that back() describes the innermost open element.
Dibujo LeerDibujo(const QByteArray& svg)
{
    Dibujo d;
    QXmlStreamReader xml(svg);
    // Starts with one entry for the level above the root, so back() has something to read for the
    // first element and after the last pop.
    std::vector<bool> discontinuo{false}; // per open element: drawn with a dash pattern
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto nombre = xml.name();
            if (d.raiz.isEmpty()) {
                d.raiz = nombre.toString();
            }
            // The flag is inherited: inside a group with a dash pattern a polyline counts as
            // dashed without having the attribute itself.
            discontinuo.push_back(discontinuo.back() || xml.attributes().hasAttribute(
                                                            QStringLiteral("stroke-dasharray")));
            if (nombre == QStringLiteral("circle")) {
                // The x coordinate as written, without any transform of the groups around it; the
                // tests use it to compare the circles with one another.
                d.rebotesX.push_back(xml.attributes().value(QStringLiteral("cx")).toDouble());
            } else if (nombre == QStringLiteral("polyline") && discontinuo.back()) {
                ++d.lineasDiscontinuas;
            } else if (nombre == QStringLiteral("polyline")) {
                const auto puntos = xml.attributes().value(QStringLiteral("points"));
                // Takes the maximum, so the order of the polylines in the document does not
                // matter. Empty parts are skipped, or a blank at the end of the list would count
                // as a point.
                d.puntosCurva = std::max(d.puntosCurva,
                                         puntos.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
            } else if (nombre == QStringLiteral("text")) {
                // Gathers the text of nested elements as well, so a label that is split into spans
                // is still found as one text.
                d.textos << xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // The end tag has been consumed by readElementText and will not reach the branch
                // for end tags, so the element's flag has to go here.
                discontinuo.pop_back();
            } else if (nombre == QStringLiteral("title")) {
                d.titulo = xml.readElementText();
                // Needed for the same reason as after a text element; without it the flags of all
                // later elements would be off by one level.
                discontinuo.pop_back();
            }
        } else if (xml.isEndElement()) {
            discontinuo.pop_back();
        }
    }
    // An error also makes atEnd true and ends the loop, so it has to be asked for separately. A
    // document that breaks off early counts as an error.
    d.bienFormado = !xml.hasError();
    return d;
}

// Looks for parte inside the single texts and not across two of them, so a label must stand whole
// in one text element.
bool AlgunoContiene(const QStringList& textos, const QString& parte)
{
    return std::any_of(textos.begin(), textos.end(),
                       [&](const QString& t) { return t.contains(parte); });
}

} // namespace

struct CasoGrafico {
    const char* nombre;
    QStringList argumentos;
    // The number of circles expected, one per impact of the run.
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
    // The plot options are added to the case's own arguments, so the table below lists only what
    // sets the run.
    const Resultado r = Ejecutar(caso.argumentos + QStringList{"--svg", "-"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    // Looks at the very first bytes: a table row or a note printed ahead of the plot would fail
    // here.
    ASSERT_TRUE(r.salida.starts_with("<?xml")) << "the SVG alone on standard output";
    const Dibujo d = LeerDibujo(QByteArray::fromStdString(r.salida));
    ASSERT_TRUE(d.bienFormado);
    EXPECT_EQ(d.raiz, QStringLiteral("svg"));
    EXPECT_TRUE(d.titulo.contains(QStringLiteral("e = %1").arg(caso.coeficiente)))
        << d.titulo.toStdString();
    // Has to be right before the order is checked, since a plot without circles would pass as
    // sorted.
    ASSERT_EQ(d.rebotesX.size(), caso.rebotes);
    // less_equal treats two equal neighbours as out of order, so two impacts drawn at the same x
    // fail as well.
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
        // Without a finite time both the line and its label must be gone, so the two are checked
        // separately.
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
    // The first fall of 2.019275 s times 1.57 / 0.43 is 7.3727 s, shown as 7,37.
    EXPECT_TRUE(AlgunoContiene(d.textos, QStringLiteral("tiempo teórico: 7,37 s")));
}

TEST(Grafico, ToAFileKeepsTheTableOnStandardOutput)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("e050.svg"));
    const Resultado conArchivo = Ejecutar({"-c", "0.5", "--svg", ruta});
    const Resultado sinArchivo = Ejecutar({"-c", "0.5"});
    // Serves as the reference for the file. Comparing them byte for byte requires that two runs
    // draw the same document.
    const Resultado enSalida = Ejecutar({"-c", "0.5", "--svg", "-"});
    ASSERT_EQ(conArchivo.estado, 0) << conArchivo.errores;
    EXPECT_EQ(conArchivo.salida, sinArchivo.salida);
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivo.readAll().toStdString(), enSalida.salida);
}

namespace {

// Asks for the effective user, the one whose rights count when nodes are made and owners are
// changed.
bool EsRoot()
{
    return geteuid() == 0;
}

// Gives an empty text for a file that cannot be opened as well as for an empty one.
QString LeerTodo(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString();
}

// The file is closed, and its content written out, when archivo goes out of scope. The assertion
// leaves only this function, so a caller continues after a failure.
void EscribirArchivo(const QString& ruta, const QByteArray& contenido)
{
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly)) << ruta.toStdString();
    archivo.write(contenido);
}

// The word struct is needed because the system function stat has the same name.
struct stat Estado(const QString& ruta)
{
    struct stat st {};
    // lstat describes a symbolic link itself and does not follow it, so a link to nothing can be
    // examined too.
    EXPECT_EQ(lstat(QFile::encodeName(ruta).constData(), &st), 0) << ruta.toStdString();
    return st;
}

// The names in a folder byte for byte, as the system keeps them.
std::set<std::string> Nombres(const QString& carpeta)
{
    // The set makes the comparison independent of the order in which the system lists the folder.
    // Hidden names are included; the entries for the folder itself and its parent are not.
    std::set<std::string> nombres;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta.toStdString())) {
        nombres.insert(entrada.path().filename().native());
    }
    return nombres;
}

// A node of the same device as the system's one at sistema: made in carpeta
// when the tests run as root, so that no fault of the tool can touch the
// system's own node; else the system's node, which a user cannot replace.
QString NodoComo(const char* sistema, const QString& carpeta, const char* nombre)
{
    if (!EsRoot()) {
        return QString::fromLatin1(sistema);
    }
    // stat follows links, so the device number is that of the node behind the system's name.
    struct stat st {};
    EXPECT_EQ(stat(sistema, &st), 0);
    const QString ruta = carpeta + QLatin1Char('/') + QLatin1String(nombre);
    // The device number decides what a node does, so the copy behaves like the system's one. The
    // test runs this as root because making a device node is a privileged call.
    EXPECT_EQ(mknod(QFile::encodeName(ruta).constData(), S_IFCHR | 0666, st.st_rdev), 0)
        << std::strerror(errno);
    return ruta;
}

enum class Objetivo {
    Nulo,            // a node of /dev/null
    Lleno,           // a node of /dev/full
    Tuberia,         // a FIFO with a reader
    Archivo,         // a regular file
    SalidaEstandar,  // /dev/stdout
    SalidaDeErrores, // /dev/stderr
    Terminal,        // a pseudo-terminal
    Disco,           // a block device of a major number that nothing uses
    EnlaceRoto,      // a symbolic link to nothing
};

// Where the child's streams go besides the pipes to the test. SalidaAlObjetivo sends standard
// output to the very path given to --svg.
enum class Redirigir { Nada, SalidaAlObjetivo, SalidaAArchivo, ErroresAArchivo };

struct CasoEspecial {
    const char* nombre;
    Objetivo objetivo;
    Redirigir redirigir;
    // 0 for a plot written, 2 for a target refused beforehand, 1 for a write that fails on the
    // way.
    int estado;
    const char* mensaje; // part of standard error; nullptr: a run that went well
};

void PrintTo(const CasoEspecial& caso, std::ostream* os)
{
    *os << caso.nombre;
}

// The target of one case; empty after a skip.
struct Preparado {
    // Left empty when saltar says why the case is skipped, so the test must look at saltar first.
    QString ruta;
    std::string saltar; // why the case cannot run here
    // Stays at -1 for targets that are no terminal; otherwise the test owns the descriptor and
    // closes it at its end.
    int maestro = -1;   // the terminal's master side
};

// Makes or names the target without opening it for the tool. What it creates lies in carpeta and
// goes away with that folder.
Preparado Preparar(Objetivo objetivo, const QString& carpeta)
{
    Preparado p;
    const QByteArray enCarpeta = QFile::encodeName(carpeta);
    switch (objetivo) {
    case Objetivo::Nulo:
        p.ruta = NodoComo("/dev/null", carpeta, "nulo");
        break;
    case Objetivo::Lleno:
        p.ruta = NodoComo("/dev/full", carpeta, "lleno");
        break;
    case Objetivo::Tuberia:
        p.ruta = carpeta + QStringLiteral("/tuberia");
        // Opening a FIFO for writing waits for a reader, so the test has to start one before the
        // tool.
        EXPECT_EQ(mkfifo(QFile::encodeName(p.ruta).constData(), 0600), 0);
        break;
    case Objetivo::Archivo:
        p.ruta = carpeta + QStringLiteral("/t.csv");
        // The old content shows what happens to the file: the test looks at it again after the
        // run.
        EscribirArchivo(p.ruta, "contenido anterior\n");
        break;
    case Objetivo::SalidaEstandar:
        // The name is resolved in the child, so it stands for the tool's standard output and not
        // for that of the tests.
        p.ruta = QStringLiteral("/dev/stdout");
        break;
    case Objetivo::SalidaDeErrores:
        p.ruta = QStringLiteral("/dev/stderr");
        break;
    case Objetivo::Terminal:
        // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the tests.
        p.maestro = posix_openpt(O_RDWR | O_NOCTTY);
        // The order counts: the other side can be opened only after grantpt and unlockpt have both
        // succeeded on a valid master.
        if (p.maestro < 0 || grantpt(p.maestro) != 0 || unlockpt(p.maestro) != 0) {
            p.saltar = "no pseudo-terminal here";
            break;
        }
        // ptsname returns a pointer to a buffer that a later call may overwrite, so the name is
        // copied at once.
        p.ruta = QString::fromLatin1(ptsname(p.maestro));
        break;
    case Objetivo::Disco:
        // Majors 240 to 254 are left for local use; 240 is seldom taken.
        if (!EsRoot() || QFile::exists(QStringLiteral("/sys/dev/block/240:0"))) {
            p.saltar = "a block device node needs root and a free major number";
            break;
        }
        p.ruta = carpeta + QStringLiteral("/disco");
        // With no driver behind the major number, the node has the kind of a disk but no disk's
        // content is at stake.
        EXPECT_EQ(mknod(QFile::encodeName(p.ruta).constData(), S_IFBLK | 0600, makedev(240, 0)), 0);
        break;
    case Objetivo::EnlaceRoto:
        p.ruta = carpeta + QStringLiteral("/enlace.svg");
        // The first path is what the link points to and is never made, so the link exists while
        // its target does not.
        EXPECT_TRUE(QFile::link(carpeta + QStringLiteral("/nada.svg"), p.ruta));
        break;
    }
    return p;
}

} // namespace

class Especial : public ::testing::TestWithParam<CasoEspecial> {};

// A target that is not a plain new file keeps its kind: a device or a pipe
// gets the plot as a stream, the table's and summary's own streams, a disk
// and a link to nothing are refused before anything is written.
TEST_P(Especial, KeepsTheTargetsKindAndWritesOrRefusesAsItMust)
{
    const CasoEspecial& caso = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const Preparado objetivo = Preparar(caso.objetivo, carpeta.path());
    if (!objetivo.saltar.empty()) {
        GTEST_SKIP() << objetivo.saltar;
    }
    // Taken after the target is made and before the tool runs; its kind and device number are
    // compared at the end.
    const struct stat antes = Estado(objetivo.ruta);
    const std::set<std::string> nombresAntes = Nombres(carpeta.path());

    QProcess lector; // the FIFO's reader
    if (caso.objetivo == Objetivo::Tuberia) {
        // cat waits in its open until the tool opens the FIFO for writing, then copies until the
        // writer closes it.
        lector.start(QStringLiteral("cat"), {objetivo.ruta});
        ASSERT_TRUE(lector.waitForStarted());
    }
    const QString salida = carpeta.filePath(QStringLiteral("salida.txt"));
    const QString errores = carpeta.filePath(QStringLiteral("errores.txt"));
    const auto redirigir = [&](QProcess& p) {
        switch (caso.redirigir) {
        case Redirigir::Nada:
            break;
        case Redirigir::SalidaAlObjetivo:
            // QProcess truncates the file when it opens it for the child, so the old content of a
            // regular target is gone before the tool starts.
            p.setStandardOutputFile(objetivo.ruta);
            break;
        case Redirigir::SalidaAArchivo:
            p.setStandardOutputFile(salida);
            break;
        case Redirigir::ErroresAArchivo:
            p.setStandardErrorFile(errores);
            break;
        }
    };
    Resultado r = Ejecutar({"-c", "0.5", "--svg", objetivo.ruta}, Entorno(), {}, redirigir);
    if (caso.redirigir == Redirigir::ErroresAArchivo) {
        // With standard error in a file the result holds none of it, so the text is read back for
        // the checks below, which are the same for each case.
        r.errores = LeerTodo(errores).toStdString();
    }

    EXPECT_EQ(r.estado, caso.estado) << r.errores;
    if (caso.mensaje != nullptr) {
        EXPECT_TRUE(r.errores.starts_with("quorvis-tabla: ")) << r.errores;
        EXPECT_TRUE(Contiene(r.errores, caso.mensaje)) << r.errores;
        EXPECT_EQ(r.salida, "");
        EXPECT_FALSE(Contiene(r.errores, "Rebotes:")) << "no summary after a failure";
    } else if (caso.redirigir == Redirigir::Nada) {
        EXPECT_EQ(r.salida, Ejecutar({"-c", "0.5"}).salida) << "the table, whole";
    }
    if (caso.redirigir == Redirigir::SalidaAArchivo || caso.objetivo == Objetivo::Archivo) {
        // The redirection itself has emptied or created the file, so an empty text means that the
        // refused tool added nothing.
        EXPECT_EQ(LeerTodo(caso.objetivo == Objetivo::Archivo ? objetivo.ruta : salida), "")
            << "nothing written into the table's file";
    }
    if (caso.objetivo == Objetivo::Tuberia) {
        // Ten seconds are plenty once the tool has ended. If it had never opened the FIFO, or had
        // put a file in its place, cat would wait without end.
        ASSERT_TRUE(lector.waitForFinished(10000)) << "the FIFO's reader got no end";
        EXPECT_EQ(lector.readAllStandardOutput(),
                  QByteArray::fromStdString(Ejecutar({"-c", "0.5", "--svg", "-"}).salida));
    }
    const struct stat despues = Estado(objetivo.ruta);
    // S_IFMT leaves the bits for the kind of file and drops the permissions. A device or pipe
    // replaced by a regular file would show here.
    EXPECT_EQ(despues.st_mode & S_IFMT, antes.st_mode & S_IFMT) << "the kind of file changed";
    // The same kind is not enough for a device: its number must still be that of the same device.
    EXPECT_EQ(despues.st_rdev, antes.st_rdev);
    std::set<std::string> nombresDespues = Nombres(carpeta.path());
    // The redirections of the test make these two files, not the tool. Erasing a name that is not
    // in the set does nothing.
    nombresDespues.erase("salida.txt");
    nombresDespues.erase("errores.txt");
    EXPECT_EQ(nombresDespues, nombresAntes) << "a file was left or replaced in the folder";
    if (objetivo.maestro >= 0) {
        // The master stays open until now because the terminal is of use to the child only as long
        // as its other side exists.
        close(objetivo.maestro);
    }
}

// The null device may take plot and table at once, whereas a regular file or a terminal that is
// also standard output is refused. The full device opens normally and fails at the write, hence
// status 1 and not 2. Standard output and standard error are sent to files for the cases that name
// them, so the tool meets them there as regular files and not as pipes.
INSTANTIATE_TEST_SUITE_P(
    Objetivos, Especial,
    ::testing::Values(
        CasoEspecial{"dispositivo_nulo", Objetivo::Nulo, Redirigir::Nada, 0, nullptr},
        CasoEspecial{"dispositivo_nulo_tambien_salida", Objetivo::Nulo, Redirigir::SalidaAlObjetivo,
                     0, nullptr},
        CasoEspecial{"dispositivo_lleno", Objetivo::Lleno, Redirigir::Nada, 1,
                     "no se pudo escribir el gráfico en «"},
        CasoEspecial{"tuberia_con_lector", Objetivo::Tuberia, Redirigir::Nada, 0, nullptr},
        CasoEspecial{"archivo_que_es_la_salida", Objetivo::Archivo, Redirigir::SalidaAlObjetivo, 2,
                     "es la salida estándar, donde va la tabla"},
        CasoEspecial{"salida_estandar_en_un_archivo", Objetivo::SalidaEstandar,
                     Redirigir::SalidaAArchivo, 2, "«/dev/stdout»: es la salida estándar"},
        CasoEspecial{"salida_de_errores_en_un_archivo", Objetivo::SalidaDeErrores,
                     Redirigir::ErroresAArchivo, 2,
                     "«/dev/stderr»: es la salida de errores, donde va el resumen"},
        CasoEspecial{"terminal_de_la_salida", Objetivo::Terminal, Redirigir::SalidaAlObjetivo, 2,
                     "es la salida estándar"},
        CasoEspecial{"disco", Objetivo::Disco, Redirigir::Nada, 2,
                     "es un disco, y se perdería lo que guarda"},
        CasoEspecial{"enlace_a_nada", Objetivo::EnlaceRoto, Redirigir::Nada, 2,
                     "es un enlace simbólico a algo que no existe"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Qt's note on a missing XDG_RUNTIME_DIR (root, sudo) must not stand before
// the tool's message, which comes after Qt has started to draw.
TEST(Mensajes, OnlyTheToolsMessageWhenTheDeviceIsFull)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString lleno = NodoComo("/dev/full", carpeta.path(), "lleno");
    QProcessEnvironment entorno = Entorno();
    // Removed rather than emptied, since the note is about a variable that is not set.
    entorno.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const Resultado r = Ejecutar({"-c", "0.5", "--svg", lleno}, entorno);
    EXPECT_EQ(r.estado, 1);
    // Compares the whole of standard error and not a part of it, so any line before or after the
    // tool's message fails.
    EXPECT_EQ(r.errores, "quorvis-tabla: no se pudo escribir el gráfico en «" +
                             lleno.toStdString() + "» (no queda espacio en el dispositivo)\n");
}

TEST(Mensajes, AFailedStandardOutputGetsNoSummary)
{
    // The system's own node is used here, since it serves as a stream for the child and is not
    // named as a plot target.
    const auto aLleno = [](QProcess& p) { p.setStandardOutputFile(QStringLiteral("/dev/full")); };
    // The first run writes the table to standard output, the second the plot; both must end with
    // the same message and status.
    for (const QStringList& argumentos :
         {QStringList{"-c", "0.5"}, QStringList{"-c", "0.5", "--svg", "-"}}) {
        const Resultado r = Ejecutar(argumentos, Entorno(), {}, aLleno);
        EXPECT_EQ(r.estado, 1);
        // An exact comparison, so a summary printed after the failed write would be noticed.
        EXPECT_EQ(r.errores, "quorvis-tabla: no se pudo escribir la salida estándar (no queda "
                             "espacio en el dispositivo)\n");
    }
}

// Names are bytes: one that is not UTF-8 is written as given, and two such
// names stay two files.
TEST(Nombres, ANameThatIsNotUtf8IsWrittenByteForByte)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // QProcess would pass the arguments as UTF-8; the shell passes the bytes.
    for (const char* octal : {"341", "376", "377"}) {
        QProcess shell;
        // Lets the plot have a plain relative name, so the odd byte is the only special thing
        // about it.
        shell.setWorkingDirectory(carpeta.path());
        // The first word after the script becomes $0, so exec starts the tool in the shell's place
        // and the exit code is the tool's own. The number is put in for %1 and printf turns the
        // octal escape into a single byte; such an escape has at most three digits, so the f after
        // it is safe from being taken in.
        shell.start(
            QStringLiteral("/bin/sh"),
            {"-c",
             QStringLiteral("exec \"$0\" -c 0 --svg \"$(printf 'gr\\%1fico.svg')\" >/dev/null")
                 .arg(QLatin1String(octal)),
             QStringLiteral(QUORVIS_TABLA)});
        ASSERT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    }
    // Three different names, compared as bytes, show that none was converted and none overwrote
    // another.
    EXPECT_EQ(Nombres(carpeta.path()), (std::set<std::string>{"gr\xe1"
                                                              "fico.svg",
                                                              "gr\xfe"
                                                              "fico.svg",
                                                              "gr\xff"
                                                              "fico.svg"}));
}

namespace {

// How a case sets up the existing file before the tool replaces it.
struct CasoSustitucion {
    const char* nombre;
    mode_t modo;          // the file's permission bits before
    // Differs from modo where the tool is expected to drop bits, as with setuid and setgid.
    mode_t modoDespues;   // and after
    bool enlaceDuro;      // the file has a second name
    bool enlaceSimbolico; // --svg names a symbolic link to the file
    bool carpetaCerrada;  // the folder allows no new file
    bool otroDueno;       // the file belongs to another user (root only)
    int estado;
    const char* mensaje; // nullptr: the plot is in the file afterwards
};

void PrintTo(const CasoSustitucion& caso, std::ostream* os)
{
    *os << caso.nombre;
}

constexpr uid_t Nadie = 65534; // nobody: who runs the tool when the tests run as root

} // namespace

class Sustitucion : public ::testing::TestWithParam<CasoSustitucion> {};

// As root the tool runs as nobody, so that permissions bind it as they bind
// an ordinary user.
TEST_P(Sustitucion, KeepsWhatTheExistingFileWas)
{
    const CasoSustitucion& caso = GetParam();
    if (caso.otroDueno && !EsRoot()) {
        GTEST_SKIP() << "a file of another user needs root to make";
    }
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("g.svg"));
    const QByteArray rutaBytes = QFile::encodeName(ruta);
    const QByteArray carpetaBytes = QFile::encodeName(carpeta.path());
    EscribirArchivo(ruta, "contenido anterior\n");
    // The user the tool will run as: nobody when the tests are root, otherwise the one running
    // them, for whom the chown calls below change nothing.
    const uid_t usuario = EsRoot() ? Nadie : geteuid();
    const gid_t grupo = EsRoot() ? Nadie : getegid();
    // The temporary folder is open to its owner alone, so it has to belong to the tool's user
    // before that user can work in it.
    ASSERT_EQ(chown(carpetaBytes.constData(), usuario, grupo), 0);
    ASSERT_EQ(
        chown(rutaBytes.constData(), caso.otroDueno ? 0 : usuario, caso.otroDueno ? 0 : grupo), 0);
    // Has to follow chown, which may clear the setuid and setgid bits that one of the cases starts
    // with.
    ASSERT_EQ(chmod(rutaBytes.constData(), caso.modo), 0);
    const QString otroNombre = carpeta.filePath(QStringLiteral("otro.svg"));
    if (caso.enlaceDuro) {
        // Made with link and not as a copy, so both names lead to the same inode and a change
        // through one shows under the other.
        ASSERT_EQ(link(rutaBytes.constData(), QFile::encodeName(otroNombre).constData()), 0);
    }
    QString destino = ruta;
    if (caso.enlaceSimbolico) {
        destino = carpeta.filePath(QStringLiteral("enlace.svg"));
        // From here on the tool is given the link's path, while the checks go on looking at the
        // file behind it.
        ASSERT_TRUE(QFile::link(ruta, destino));
    }
    if (caso.carpetaCerrada) {
        // Comes last because the hard and the symbolic link could not be made in a folder without
        // write permission.
        ASSERT_EQ(chmod(carpetaBytes.constData(), 0555), 0);
    }
    // Taken once the setup is complete, so that owner, names and inode are compared with what the
    // tool really found.
    const struct stat antes = Estado(ruta);
    const std::set<std::string> nombres = Nombres(carpeta.path());
    // Runs in the child and does nothing for an ordinary user. The groups have to go first: after
    // setuid the process no longer has the right to change them. The tool's own path must be
    // within reach of nobody, or exec fails.
    const auto comoNadie = [] {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(Nadie) != 0 || setuid(Nadie) != 0)) {
            // 125 is a status that no case expects, so a child that could not give up its rights
            // fails the test instead of running as root. _exit skips the exit handlers inherited
            // from the test process.
            _exit(125);
        }
    };

    const Resultado r = Ejecutar({"-c", "0.5", "--svg", destino}, Entorno(), comoNadie);
    // Opens the folder again before any check, so that QTemporaryDir can delete its files whatever
    // the outcome.
    chmod(carpetaBytes.constData(), 0700);

    EXPECT_EQ(r.estado, caso.estado) << r.errores;
    const struct stat despues = Estado(ruta);
    // The mask takes in setuid, setgid and the sticky bit besides the nine permission bits: 06755
    // before must be 0755 after.
    EXPECT_EQ(despues.st_mode & 07777, caso.modoDespues);
    EXPECT_EQ(despues.st_uid, antes.st_uid);
    EXPECT_EQ(despues.st_gid, antes.st_gid);
    // Compared with the list made after the setup, which already holds the second name or the
    // link.
    EXPECT_EQ(Nombres(carpeta.path()), nombres) << "a temporary file was left";
    const QString contenido = LeerTodo(ruta);
    if (caso.mensaje != nullptr) {
        EXPECT_TRUE(Contiene(r.errores, caso.mensaje)) << r.errores;
        // A refusal must leave the content untouched as well as the mode and owner checked above.
        EXPECT_EQ(contenido, QStringLiteral("contenido anterior\n"));
        return;
    }
    EXPECT_TRUE(contenido.startsWith(QStringLiteral("<?xml"))) << contenido.left(40).toStdString();
    // In these cases a new file moved over the old one would not do: it would part the two names,
    // could not be made in the closed folder, or would belong to the tool's user. The same inode
    // shows that the file itself was written.
    if (caso.enlaceDuro || caso.carpetaCerrada || caso.otroDueno) {
        EXPECT_EQ(despues.st_ino, antes.st_ino) << "written in place";
    }
    if (caso.enlaceDuro) {
        // The second name still leads to the same content, so the link between the two was not
        // broken.
        EXPECT_EQ(LeerTodo(otroNombre), contenido) << "both names show the plot";
    }
    if (caso.enlaceSimbolico) {
        EXPECT_TRUE(QFileInfo(destino).isSymLink()) << "the link is kept";
    }
}

// The modes differ between the cases, so that one kept by chance from the umask would stand out. A
// file for reading only is refused with status 2, even in a folder where it could be replaced. The
// file of the other owner is open to everyone with 0666 and can therefore be written, though its
// owner must stay the same.
INSTANTIATE_TEST_SUITE_P(
    Archivos, Sustitucion,
    ::testing::Values(
        CasoSustitucion{"permisos_0640", 0640, 0640, false, false, false, false, 0, nullptr},
        CasoSustitucion{"sin_setuid_ni_setgid", 06755, 0755, false, false, false, false, 0,
                        nullptr},
        CasoSustitucion{"enlace_duro", 0604, 0604, true, false, false, false, 0, nullptr},
        CasoSustitucion{"enlace_simbolico", 0600, 0600, false, true, false, false, 0, nullptr},
        CasoSustitucion{"carpeta_cerrada", 0644, 0644, false, false, true, false, 0, nullptr},
        CasoSustitucion{"de_otro_dueno", 0666, 0666, false, false, false, true, 0, nullptr},
        CasoSustitucion{"solo_lectura", 0444, 0444, false, false, false, false, 2,
                        "no se puede escribir en el archivo «"},
        CasoSustitucion{"solo_lectura_en_carpeta_cerrada", 0444, 0444, false, false, true, false, 2,
                        "(permiso denegado); queda como estaba"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Grafico, SubtitleSaysStepInTheSingular)
{
    // Both limits lie far below step 203, the first impact, so the run is cut in each case and the
    // subtitle has to say so; 2 stands for the plural.
    for (const auto& [pasos, texto] : {std::pair{"1", "la corrida no termina en 1 paso."},
                                       std::pair{"2", "la corrida no termina en 2 pasos."}}) {
        const Resultado r = Ejecutar({"-c", "1", "--pasos-max", pasos, "--svg", "-"});
        ASSERT_EQ(r.estado, 0) << r.errores;
        const Dibujo d = LeerDibujo(QByteArray::fromStdString(r.salida));
        EXPECT_TRUE(AlgunoContiene(d.textos, QString::fromUtf8(texto))) << texto;
    }
}

// Every step of a short run has its own column of the page and is drawn; a
// run of a million steps gives a curve of a size that SVG tools open.
TEST(Grafico, CurveKeepsAtMostFourPointsPerColumn)
{
    const Resultado corta = Ejecutar({"-c", "0.5", "--svg", "-"});
    ASSERT_EQ(corta.estado, 0) << corta.errores;
    // As many points as the step table has rows for 0.5, so nothing of a short run is thinned out.
    EXPECT_EQ(LeerDibujo(QByteArray::fromStdString(corta.salida)).puntosCurva, 606);

    // A million is the highest limit that the option accepts, and with e = 1 the run uses it up.
    const Resultado larga = Ejecutar({"-c", "1", "--pasos-max", "1000000", "--svg", "-"});
    ASSERT_EQ(larga.estado, 0) << larga.errores;
    const Dibujo d = LeerDibujo(QByteArray::fromStdString(larga.salida));
    ASSERT_TRUE(d.bienFormado);
    constexpr int Columnas = 2560; // the plot's width in device pixels
    // The lower bound guards against a curve thinned too much or cut off, which would also satisfy
    // the upper one of 10240 points.
    EXPECT_GT(d.puntosCurva, Columnas);
    EXPECT_LE(d.puntosCurva, 4 * Columnas);
    // Fewer bytes in the whole document than there are steps in the run, so its size does not grow
    // with every step.
    EXPECT_LT(larga.salida.size(), 1000000U);
}

// An own main is needed because the application object has to exist before the first test starts a
// process and must outlive the last one.
int main(int argc, char* argv[])
{
    const QCoreApplication aplicacion(argc, argv); // QProcess needs one
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
