// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pantalla.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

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
void AlMensaje(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje)
{
    if (tipo == QtFatalMsg && estado == Estado::Abriendo) {
        pantalla::Escribir(pantalla::TextoSinPantalla());
        std::_Exit(pantalla::EstadoSinPantalla);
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
    estado = Estado::Abriendo;
    reteniendo = true;
    manejadorDeQt = qInstallMessageHandler(AlMensaje);
    std::atexit(AlSalir);
}

void MarcarAbierta()
{
    estado = Estado::Abierta;
}

void ComprobarColores()
{
    // Qt's windows cannot be drawn with fewer colours: they would stay black
    // while every paint event complained.
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    if (pantalla != nullptr && pantalla->depth() < BitsDeColorMinimos) {
        Escribir(TextoPocosColores(pantalla->depth()));
        std::_Exit(EstadoSinPantalla);
    }
}

void MarcarPreparada()
{
    Soltar();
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
