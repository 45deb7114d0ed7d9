// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pantalla.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(Q_OS_UNIX) && !defined(Q_OS_WASM)
#include <csignal>
#include <sys/mman.h>
#include <unistd.h>
#define QUORVIS_SENALES 1
#endif

namespace app {

namespace {

enum class Estado { Abriendo, Abierta, Terminada };
std::atomic<Estado> estado = Estado::Abriendo;
QtMessageHandler manejadorDeQt = nullptr;

// One of Qt's lines, kept with what its context points to.
struct Retenido {
    QtMsgType tipo;
    QByteArray archivo;
    int linea;
    QByteArray funcion;
    QByteArray categoria;
    QString mensaje;
};

// What is held back while the program starts; Qt may write from its own
// threads, so behind a lock.
std::mutex cerrojo;
bool reteniendo = false;
std::vector<Retenido> retenidos;
QString complementoFaltante; // a platform plug-in that Qt did not find
// The platform refused to make a native window for a widget (vkkhrdisplay
// makes windows for Vulkan surfaces only), before the first one showed.
std::atomic<bool> ventanaRechazada = false;
std::atomic<bool> primeraMostrada = false;

// The line for want of memory, as written to standard error, made while
// memory is plentiful; written with nothing allocated.
char lineaSinMemoria[512];
std::size_t largoSinMemoria = 0;
std::terminate_handler terminarDeAntes = nullptr;

void EscribirSinMemoria()
{
#ifdef QUORVIS_SENALES
    [[maybe_unused]] const auto escritos = ::write(2, lineaSinMemoria, largoSinMemoria);
#else
    std::fwrite(lineaSinMemoria, 1, largoSinMemoria, stderr);
    std::fflush(stderr);
#endif
}

// While the program starts, memory running out leaves the standard library
// an exception nobody catches (the toolkit's constructors throw it through
// their callers) ...
void AlTerminar()
{
    if (const std::exception_ptr excepcion = std::current_exception()) {
        try {
            std::rethrow_exception(excepcion);
        } catch (const std::bad_alloc&) {
            pantalla::SinMemoria();
        } catch (...) {
        }
    }
    terminarDeAntes();
}

// Whether memory has run out: not even 64 MiB of address space is left, far
// less than any start of the program takes. Allocates nothing, and so may be
// asked from a signal handler.
bool SinMemoriaLibre()
{
#ifdef QUORVIS_SENALES
    constexpr std::size_t prueba = std::size_t{64} << 20;
    void* zona = ::mmap(nullptr, prueba, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (zona == MAP_FAILED) {
        return true;
    }
    ::munmap(zona, prueba);
#endif
    return false;
}

#ifdef QUORVIS_SENALES
// ... and C libraries (fontconfig, the X library) a null pointer they then
// follow. A fault while starting is taken for want of memory only where no
// more memory is to be had; any other fault is the crash it is.
constexpr int SenalesDeFallo[] = {SIGSEGV, SIGBUS, SIGABRT};

struct sigaction accionesDeAntes[std::size(SenalesDeFallo)];

void Restaurar()
{
    for (std::size_t i = 0; i < std::size(SenalesDeFallo); ++i) {
        sigaction(SenalesDeFallo[i], &accionesDeAntes[i], nullptr);
    }
}

void AlFallar(int senal, siginfo_t* origen, void*)
{
    if (SinMemoriaLibre()) {
        EscribirSinMemoria();
        ::_exit(pantalla::EstadoSinPantalla);
    }
    // Whoever handled the signal before (a sanitizer, or the default) takes
    // it: a fault happens again as this returns, now with the fault's own
    // context, and a signal that was sent or raised is sent again.
    Restaurar();
    if (origen == nullptr || origen->si_code <= 0 || senal == SIGABRT) {
        std::raise(senal);
    }
}
#endif

void VigilarFallos(bool vigilar)
{
    if (vigilar) {
        terminarDeAntes = std::set_terminate(AlTerminar);
    } else if (terminarDeAntes != nullptr) {
        std::set_terminate(terminarDeAntes);
    }
#ifdef QUORVIS_SENALES
    if (!vigilar) {
        Restaurar();
        return;
    }
    for (std::size_t i = 0; i < std::size(SenalesDeFallo); ++i) {
        struct sigaction accion = {};
        accion.sa_sigaction = AlFallar;
        accion.sa_flags = SA_SIGINFO;
        sigemptyset(&accion.sa_mask);
        sigaction(SenalesDeFallo[i], &accion, &accionesDeAntes[i]);
    }
#endif
}

QString Plataforma()
{
    const QString pedida = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
#ifdef Q_OS_WIN
    return pedida.isEmpty() ? QStringLiteral("windows") : pedida;
#else
    return pedida.isEmpty() ? QStringLiteral("xcb") : pedida;
#endif
}

// The display that the platform tries, as the environment names it; empty
// when the platform has no display variable or it is not set.
QString PantallaNombrada()
{
    const QString plataforma = Plataforma();
    if (plataforma == QLatin1String("xcb")) {
        return qEnvironmentVariable("DISPLAY");
    }
    if (plataforma.startsWith(QLatin1String("wayland"))) {
        return qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    }
    return {};
}

QString Entre(const QString& nombre)
{
    return nombre.isEmpty() ? QString() : QStringLiteral(" «%1»").arg(nombre);
}

// Hands the held lines to Qt's own handler, and later lines straight to it.
void Soltar()
{
    std::vector<Retenido> soltados;
    {
        const std::lock_guard bloqueo(cerrojo);
        reteniendo = false;
        soltados = std::exchange(retenidos, {});
    }
    // A context that had no file, function or category has none again.
    const auto texto = [](const QByteArray& b) { return b.isNull() ? nullptr : b.constData(); };
    for (const Retenido& r : soltados) {
        const QMessageLogContext contexto(texto(r.archivo), r.linea, texto(r.funcion),
                                          texto(r.categoria));
        manejadorDeQt(r.tipo, contexto, r.mensaje);
    }
}

// Qt reports a platform that could not be initialised as a fatal message and
// then aborts; before the display is open, that is the only fatal message.
// Just before, it says which plug-in it did not find, the only warning of
// its category "qt.qpa.plugin".
//
// Some of Qt's lines say nothing a user could act on, in English: where
// XDG_RUNTIME_DIR is not set or not private, Qt picks a folder of its own,
// and a broken connection to the display is followed by the program's own
// Spanish line (AlSalir). Those are not written at all.
//
// A thread that Qt could not start leaves what waits for it (the X
// connection's reader, the painter's helpers) waiting for ever, with no
// window drawn: the program ends instead.
void AlMensaje(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje)
{
    if (tipo == QtFatalMsg && estado == Estado::Abriendo) {
        if (SinMemoriaLibre()) {
            pantalla::SinMemoria();
        }
        pantalla::Escribir(pantalla::TextoSinPantalla());
        std::_Exit(pantalla::EstadoSinPantalla);
    }
    if (mensaje.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
        pantalla::Escribir(pantalla::TextoSinHilos());
        std::_Exit(pantalla::EstadoSinPantalla);
    }
    if (!primeraMostrada &&
        mensaje.contains(QLatin1String("only supports QWindow with surfaceType"))) {
        ventanaRechazada = true; // said in Spanish by ComprobarVentana
        return;
    }
    if (tipo == QtWarningMsg &&
        ((mensaje.startsWith(QLatin1String("QStandardPaths: ")) &&
          mensaje.contains(QLatin1String("runtime"), Qt::CaseInsensitive)) ||
         mensaje.startsWith(QLatin1String("The X11 connection broke")))) {
        return;
    }
    if (tipo == QtFatalMsg) {
        Soltar();
    } else {
        const std::lock_guard bloqueo(cerrojo);
        if (reteniendo) {
            const QByteArray categoria(contexto.category);
            if (tipo == QtWarningMsg && categoria == "qt.qpa.plugin") {
                complementoFaltante = mensaje.section(QLatin1Char('"'), 1, 1);
            }

            retenidos.push_back(
                {tipo, contexto.file, contexto.line, contexto.function, categoria, mensaje});
            return;
        }
    }
    manejadorDeQt(tipo, contexto, mensaje);
}

// Qt's platform calls exit() when its connection to the display breaks.
// Ending here, before any static destructor runs, keeps the windows from
// being destroyed against a display that is gone.
void AlSalir()
{
    if (estado == Estado::Abierta) {
        pantalla::Escribir(pantalla::TextoPantallaPerdida());
        std::_Exit(pantalla::EstadoSinPantalla);
    }
}

} // namespace

namespace pantalla {

void Vigilar()
{
    const QByteArray linea = "Quorvis: " + TextoSinMemoria().toLocal8Bit() + '\n';
    largoSinMemoria = std::min(sizeof lineaSinMemoria, static_cast<std::size_t>(linea.size()));
    std::memcpy(lineaSinMemoria, linea.constData(), largoSinMemoria);
    VigilarFallos(true);
    estado = Estado::Abriendo;
    reteniendo = true;
    manejadorDeQt = qInstallMessageHandler(AlMensaje);
    std::atexit(AlSalir);
}

void MarcarAbierta()
{
    estado = Estado::Abierta;
}

void ComprobarPantalla()
{
    // A platform plug-in may start with no screen at all (linuxfb with no
    // frame buffer): no window could be placed on it.
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    if (pantalla == nullptr || pantalla->geometry().isEmpty()) {
        Escribir(TextoSinPantalla());
        std::_Exit(EstadoSinPantalla);
    }
    // Qt's windows cannot be drawn with fewer colours: they would stay black
    // while every paint event complained.
    if (pantalla->depth() < BitsDeColorMinimos) {
        Escribir(TextoPocosColores(pantalla->depth()));
        std::_Exit(EstadoSinPantalla);
    }
}

void MarcarPreparada()
{
    // Of a list of platforms ("wayland;xcb") one started: the plug-in that
    // was not found is said in Spanish, with the one in use, in place of
    // Qt's line.
    QString faltante;
    {
        const std::lock_guard bloqueo(cerrojo);
        faltante = std::exchange(complementoFaltante, {});
        std::erase_if(retenidos, [](const Retenido& r) {
            return r.categoria == "qt.qpa.plugin" &&
                   r.mensaje.startsWith(QLatin1String("Could not find the Qt platform plugin"));
        });
    }
    if (!faltante.isEmpty()) {
        Escribir(QStringLiteral("no se encontró el complemento de Qt para la plataforma gráfica "
                                "«%1»; se usa «%2».")
                     .arg(faltante, QGuiApplication::platformName()));
    }
    Soltar();
}

void SinMemoria()
{
    EscribirSinMemoria();
    std::_Exit(EstadoSinPantalla);
}

void ComprobarVentana(const QWidget& ventana)
{
    primeraMostrada = true;
    const QWindow* nativa = ventana.windowHandle();
    if (ventanaRechazada || nativa == nullptr || nativa->handle() == nullptr) {
        Escribir(TextoSinVentanas());
        std::_Exit(EstadoSinPantalla);
    }
    VigilarFallos(false);
}

void MarcarTerminada()
{
    estado = Estado::Terminada;
}

void Escribir(const QString& linea)
{
    std::fprintf(stderr, "Quorvis: %s\n", linea.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool VentanasVisibles()
{
    const QString plataforma = QGuiApplication::platformName();
    return plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal");
}

QString TextoSinPantalla()
{
    QString faltante;
    {
        const std::lock_guard bloqueo(cerrojo);
        faltante = complementoFaltante;
    }
    if (!faltante.isEmpty()) {
        const QString texto = QStringLiteral("no se encontró el complemento de Qt para la "
                                             "plataforma gráfica «%1»")
                                  .arg(faltante);
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            return texto + QStringLiteral(", que pide la variable QT_QPA_PLATFORM. Instale ese "
                                          "complemento o inicie el programa sin esa variable.");
        }
        return texto + QStringLiteral(". Reinstale el programa.");
    }
    const QString nombre = PantallaNombrada();
    if (nombre.isEmpty() && Plataforma() == QLatin1String("xcb")) {
        return QStringLiteral("no se pudo abrir ninguna pantalla gráfica: la variable DISPLAY "
                              "no nombra ninguna. Inicie el programa desde el escritorio.");
    }
    return QStringLiteral("no se pudo abrir la pantalla gráfica%1 (plataforma %2). "
                          "Compruebe que la sesión gráfica está en marcha.")
        .arg(Entre(nombre), Plataforma());
}

QString TextoSinMemoria()
{
    return QStringLiteral("no hay memoria suficiente para iniciar el programa. Cierre otros "
                          "programas e inténtelo de nuevo.");
}

QString TextoSinHilos()
{
    return QStringLiteral("el sistema no dejó al programa crear los hilos de ejecución que "
                          "necesita (falta memoria o hay demasiados procesos). Cierre otros "
                          "programas e inténtelo de nuevo.");
}

QString TextoSinVentanas()
{
    return QStringLiteral("la plataforma gráfica «%1» no puede mostrar las ventanas del "
                          "programa. Inicie el programa sin la variable QT_QPA_PLATFORM.")
        .arg(Plataforma());
}

QString TextoPantallaPerdida()
{
    return QStringLiteral("se perdió la conexión con la pantalla gráfica%1; el programa termina.")
        .arg(Entre(PantallaNombrada()));
}

QString TextoPocosColores(int bits)
{
    return QStringLiteral("la pantalla gráfica%1 muestra %2 bits de color por punto y el programa "
                          "necesita al menos %3. Elija más colores en la configuración de la "
                          "pantalla.")
        .arg(Entre(PantallaNombrada()))
        .arg(bits)
        .arg(BitsDeColorMinimos);
}

} // namespace pantalla

} // namespace app
