// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where quorvis-tabla's plot goes: a file replaced whole or not at all, a
// device or pipe written as a stream, and the targets it refuses before it
// draws.

#include "comun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/sysmacros.h>
#include <unistd.h>

class RechazoDeDestino : public ::testing::TestWithParam<CasoRechazo> {};

TEST_P(RechazoDeDestino, sale_con_estado_dos_dice_por_que_y_no_escribe_nada_mas)
{
    EsperarRechazo(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Destinos, RechazoDeDestino,
    ::testing::Values(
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
                    "es la salida de errores, donde va el resumen"},
        // QProcess gives the tool a pipe as its standard input.
        CasoRechazo{"svg_es_la_entrada_estandar",
                    {"-c", "0.5", "--svg", "/dev/stdin"},
                    "el gráfico no puede ir a «/dev/stdin»: es la entrada estándar"},
        CasoRechazo{"svg_es_el_descriptor_0",
                    {"-c", "0.5", "--svg", "/dev/fd/0"},
                    "es la entrada estándar, y nadie leería el gráfico"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A write that fails half-way (the file size limit cuts it, and the tool
// takes the limit as a failed write, not as its end) must leave the existing
// file as it was, and a new file not at all.
TEST(Archivo, una_escritura_fallida_no_deja_archivo_a_medias)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString existente = carpeta.filePath(QStringLiteral("viejo.svg"));
    QFile viejo(existente);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("contenido anterior\n");
    viejo.close();
    const auto limitar = [] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limite{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limite);
    };
    for (const QString& ruta : {existente, carpeta.filePath(QStringLiteral("nuevo.svg"))}) {
        const Resultado r = Ejecutar({"-c", "0.5", "--svg", ruta}, Entorno(), limitar);
        EXPECT_EQ(r.estado, 2) << r.errores;
        EXPECT_EQ(r.salida, "");
        EXPECT_TRUE(Contiene(r.errores, "no se pudo escribir el archivo «" + ruta.toStdString() +
                                            "» entero (el archivo supera el tamaño máximo "
                                            "permitido)"))
            << r.errores;
    }
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), "contenido anterior\n");
    EXPECT_EQ(
        QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{QStringLiteral("viejo.svg")});
}

namespace {

// A node of the same device as the system's one at sistema: made in carpeta
// when the tests run as root, so that no fault of the tool can touch the
// system's own node; else the system's node, which a user cannot replace.
QString NodoComo(const char* sistema, const QString& carpeta, const char* nombre)
{
    if (!EsRoot()) {
        return QString::fromLatin1(sistema);
    }
    struct stat st = {};
    EXPECT_EQ(stat(sistema, &st), 0);
    const QString ruta = carpeta + QLatin1Char('/') + QLatin1String(nombre);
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

enum class Redirigir { Nada, SalidaAlObjetivo, SalidaAArchivo, ErroresAArchivo };

struct CasoEspecial {
    const char* nombre;
    Objetivo objetivo;
    Redirigir redirigir;
    int estado;
    const char* mensaje; // part of standard error; nullptr: a run that went well
};

void PrintTo(const CasoEspecial& caso, std::ostream* os)
{
    *os << caso.nombre;
}

// The target of one case; empty after a skip.
struct Preparado {
    QString ruta;
    std::string saltar; // why the case cannot run here
    int maestro = -1;   // the terminal's master side
};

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
        EXPECT_EQ(mkfifo(QFile::encodeName(p.ruta).constData(), 0600), 0);
        break;
    case Objetivo::Archivo:
        p.ruta = carpeta + QStringLiteral("/t.csv");
        EscribirArchivo(p.ruta, "contenido anterior\n");
        break;
    case Objetivo::SalidaEstandar:
        p.ruta = QStringLiteral("/dev/stdout");
        break;
    case Objetivo::SalidaDeErrores:
        p.ruta = QStringLiteral("/dev/stderr");
        break;
    case Objetivo::Terminal:
        p.maestro = posix_openpt(O_RDWR | O_NOCTTY);
        if (p.maestro < 0 || grantpt(p.maestro) != 0 || unlockpt(p.maestro) != 0) {
            p.saltar = "no pseudo-terminal here";
            break;
        }
        p.ruta = QString::fromLatin1(ptsname(p.maestro));
        break;
    case Objetivo::Disco:
        // Majors 240 to 254 are left for local use; 240 is seldom taken.
        if (!EsRoot() || QFile::exists(QStringLiteral("/sys/dev/block/240:0"))) {
            p.saltar = "a block device node needs root and a free major number";
            break;
        }
        p.ruta = carpeta + QStringLiteral("/disco");
        EXPECT_EQ(mknod(QFile::encodeName(p.ruta).constData(), S_IFBLK | 0600, makedev(240, 0)), 0);
        break;
    case Objetivo::EnlaceRoto:
        p.ruta = carpeta + QStringLiteral("/enlace.svg");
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
TEST_P(Especial, conserva_la_clase_del_destino_y_escribe_o_rechaza_como_debe)
{
    const CasoEspecial& caso = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const Preparado objetivo = Preparar(caso.objetivo, carpeta.path());
    if (!objetivo.saltar.empty()) {
        GTEST_SKIP() << objetivo.saltar;
    }
    const struct stat antes = Estado(objetivo.ruta);
    const std::set<std::string> nombresAntes = Nombres(carpeta.path());

    QProcess lector; // the FIFO's reader
    if (caso.objetivo == Objetivo::Tuberia) {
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
        EXPECT_EQ(LeerTodo(caso.objetivo == Objetivo::Archivo ? objetivo.ruta : salida), "")
            << "nothing written into the table's file";
    }
    if (caso.objetivo == Objetivo::Tuberia) {
        ASSERT_TRUE(lector.waitForFinished(10000)) << "the FIFO's reader got no end";
        EXPECT_EQ(lector.readAllStandardOutput(),
                  QByteArray::fromStdString(Ejecutar({"-c", "0.5", "--svg", "-"}).salida));
    }
    const struct stat despues = Estado(objetivo.ruta);
    EXPECT_EQ(despues.st_mode & S_IFMT, antes.st_mode & S_IFMT) << "the kind of file changed";
    EXPECT_EQ(despues.st_rdev, antes.st_rdev);
    std::set<std::string> nombresDespues = Nombres(carpeta.path());
    nombresDespues.erase("salida.txt");
    nombresDespues.erase("errores.txt");
    EXPECT_EQ(nombresDespues, nombresAntes) << "a file was left or replaced in the folder";
    if (objetivo.maestro >= 0) {
        close(objetivo.maestro);
    }
}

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
TEST(Mensajes, solo_el_mensaje_de_la_herramienta_con_el_dispositivo_lleno)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString lleno = NodoComo("/dev/full", carpeta.path(), "lleno");
    QProcessEnvironment entorno = Entorno();
    entorno.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const Resultado r = Ejecutar({"-c", "0.5", "--svg", lleno}, entorno);
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores, "quorvis-tabla: no se pudo escribir el gráfico en «" +
                             lleno.toStdString() + "» (no queda espacio en el dispositivo)\n");
}

// A name is written as typed, in UTF-8; one that is not UTF-8 cannot be
// named to the file system as given, and is refused rather than written
// under another name.
TEST(Nombres, un_nombre_que_no_es_utf8_se_rechaza_y_no_se_escribe_nada)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // QProcess would pass the arguments as UTF-8; the shell passes the bytes.
    QProcess shell;
    shell.setWorkingDirectory(carpeta.path());
    shell.start(QStringLiteral("/bin/sh"),
                {"-c", QStringLiteral("exec \"$0\" -c 0 --svg \"$(printf 'gr\\341fico.svg')\""),
                 QStringLiteral(QUORVIS_TABLA)});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 2);
    EXPECT_EQ(shell.readAllStandardOutput(), "");
    EXPECT_EQ(shell.readAllStandardError().toStdString(),
              "quorvis-tabla: el gráfico no se escribe en «gr\\xe1fico.svg»: el nombre no es "
              "UTF-8\n");
    EXPECT_EQ(Nombres(carpeta.path()), std::set<std::string>{});
}

namespace {

// How a case sets up the existing file before the tool replaces it.
struct CasoSustitucion {
    const char* nombre;
    mode_t modo;          // the file's permission bits before
    mode_t modoDespues;   // and after
    bool enlaceDuro;      // the file has a second name
    bool enlaceSimbolico; // --svg names a symbolic link to the file
    bool carpetaCerrada;  // the folder allows no new file
    bool otroDueno;       // the file belongs to another user (root only), who then loses it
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

// The plot takes the file's place whole, with its permission bits; the new
// file belongs to whoever runs the tool, and other hard links keep the old
// content. As root the tool runs as nobody, so that permissions bind it as
// they bind an ordinary user.
TEST_P(Sustitucion, reemplaza_el_archivo_entero_o_lo_deja_como_estaba)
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
    const uid_t usuario = EsRoot() ? Nadie : geteuid();
    const gid_t grupo = EsRoot() ? Nadie : getegid();
    ASSERT_EQ(chown(carpetaBytes.constData(), usuario, grupo), 0);
    ASSERT_EQ(
        chown(rutaBytes.constData(), caso.otroDueno ? 0 : usuario, caso.otroDueno ? 0 : grupo), 0);
    ASSERT_EQ(chmod(rutaBytes.constData(), caso.modo), 0);
    const QString otroNombre = carpeta.filePath(QStringLiteral("otro.svg"));
    if (caso.enlaceDuro) {
        ASSERT_EQ(link(rutaBytes.constData(), QFile::encodeName(otroNombre).constData()), 0);
    }
    QString destino = ruta;
    if (caso.enlaceSimbolico) {
        destino = carpeta.filePath(QStringLiteral("enlace.svg"));
        ASSERT_TRUE(QFile::link(ruta, destino));
    }
    if (caso.carpetaCerrada) {
        ASSERT_EQ(chmod(carpetaBytes.constData(), 0555), 0);
    }
    const struct stat antes = Estado(ruta);
    const std::set<std::string> nombres = Nombres(carpeta.path());
    const auto comoNadie = [] {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(Nadie) != 0 || setuid(Nadie) != 0)) {
            _exit(125);
        }
    };

    const Resultado r = Ejecutar({"-c", "0.5", "--svg", destino}, Entorno(), comoNadie);
    chmod(carpetaBytes.constData(), 0700);

    EXPECT_EQ(r.estado, caso.estado) << r.errores;
    const struct stat despues = Estado(ruta);
    EXPECT_EQ(despues.st_mode & 07777, caso.modoDespues);
    EXPECT_EQ(Nombres(carpeta.path()), nombres) << "a temporary file was left";
    const QString contenido = LeerTodo(ruta);
    if (caso.mensaje != nullptr) {
        const QString mensaje =
            QString::fromUtf8(caso.mensaje).replace(QStringLiteral("{ruta}"), destino);
        EXPECT_TRUE(Contiene(r.errores, mensaje.toStdString())) << r.errores;
        EXPECT_FALSE(Contiene(r.errores, "Se reemplazó")) << r.errores;
        EXPECT_EQ(contenido, QStringLiteral("contenido anterior\n"));
        EXPECT_EQ(despues.st_ino, antes.st_ino);
        EXPECT_EQ(despues.st_uid, antes.st_uid);
        return;
    }
    EXPECT_TRUE(contenido.startsWith(QStringLiteral("<?xml"))) << contenido.left(40).toStdString();
    // Said on standard error, naming the file a link leads to.
    const QString aviso =
        caso.enlaceSimbolico
            ? QStringLiteral("Se reemplazó «%1», al que lleva el enlace «%2».\n").arg(ruta, destino)
            : QStringLiteral("Se reemplazó «%1».\n").arg(ruta);
    EXPECT_TRUE(Contiene(r.errores, aviso.toStdString())) << r.errores;
    EXPECT_NE(despues.st_ino, antes.st_ino) << "a new file took the old one's place";
    EXPECT_EQ(despues.st_uid, usuario);
    EXPECT_EQ(despues.st_gid, grupo);
    if (caso.enlaceDuro) {
        EXPECT_EQ(LeerTodo(otroNombre), QStringLiteral("contenido anterior\n"))
            << "the other name keeps the old file";
    }
    if (caso.enlaceSimbolico) {
        EXPECT_TRUE(QFileInfo(destino).isSymLink()) << "the link is kept";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Archivos, Sustitucion,
    ::testing::Values(
        CasoSustitucion{"permisos_0640", 0640, 0640, false, false, false, false, 0, nullptr},
        CasoSustitucion{"sin_setuid_ni_setgid", 06755, 0755, false, false, false, false, 0,
                        nullptr},
        CasoSustitucion{"enlace_duro", 0604, 0604, true, false, false, false, 0, nullptr},
        CasoSustitucion{"enlace_simbolico", 0600, 0600, false, true, false, false, 0, nullptr},
        CasoSustitucion{"carpeta_cerrada", 0644, 0644, false, false, true, false, 2,
                        "no se pudo crear el archivo temporal junto a «{ruta}» (permiso "
                        "denegado); queda como estaba"},
        CasoSustitucion{"de_otro_dueno", 0666, 0666, false, false, false, true, 0, nullptr},
        CasoSustitucion{"solo_lectura", 0444, 0444, false, false, false, false, 2,
                        "no se puede escribir en el archivo «"},
        CasoSustitucion{"solo_lectura_en_carpeta_cerrada", 0444, 0444, false, false, true, false, 2,
                        "(permiso denegado); queda como estaba"}),
    [](const auto& info) { return std::string(info.param.nombre); });
