#include "app/pantalla.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

enum class Estado { Abriendo, Abierta, Terminada };
Estado estado = Estado::Abriendo;
QtMessageHandler manejadorDeQt = nullptr;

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

void Escribir(const QString& linea)
{
    std::fprintf(stderr, "Quorvis: %s\n", linea.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Qt reports a platform that could not be initialised as a fatal message and
// then aborts; before the display is open, that is the only fatal message.
void AlMensaje(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje)
{
    if (tipo == QtFatalMsg && estado == Estado::Abriendo) {
        Escribir(pantalla::TextoSinPantalla());
        std::_Exit(pantalla::EstadoSinPantalla);
    }
    manejadorDeQt(tipo, contexto, mensaje);
}

// Qt's platform calls exit() when its connection to the display breaks.
// Ending here, before any static destructor runs, keeps the windows from
// being destroyed against a display that is gone.
void AlSalir()
{
    if (estado == Estado::Abierta) {
        Escribir(pantalla::TextoPantallaPerdida());
        std::_Exit(pantalla::EstadoSinPantalla);
    }
}

} // namespace

namespace pantalla {

void Vigilar()
{
    estado = Estado::Abriendo;
    manejadorDeQt = qInstallMessageHandler(AlMensaje);
    std::atexit(AlSalir);
}

void MarcarAbierta()
{
    estado = Estado::Abierta;
}

void MarcarTerminada()
{
    estado = Estado::Terminada;
}

QString TextoSinPantalla()
{
    const QString nombre = PantallaNombrada();
    if (nombre.isEmpty() && Plataforma() == QLatin1String("xcb")) {
        return QStringLiteral("no se pudo abrir ninguna pantalla gráfica: la variable DISPLAY "
                              "no nombra ninguna. Inicie el programa desde el escritorio.");
    }
    const QString cual = nombre.isEmpty() ? QString() : QStringLiteral(" «%1»").arg(nombre);
    return QStringLiteral("no se pudo abrir la pantalla gráfica%1 (plataforma %2). "
                          "Compruebe que la sesión gráfica está en marcha.")
        .arg(cual, Plataforma());
}

QString TextoPantallaPerdida()
{
    const QString nombre = PantallaNombrada();
    const QString cual = nombre.isEmpty() ? QString() : QStringLiteral(" «%1»").arg(nombre);
    return QStringLiteral("se perdió la conexión con la pantalla gráfica%1; el programa termina.")
        .arg(cual);
}

} // namespace pantalla

} // namespace app
