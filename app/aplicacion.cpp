// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/aplicacion.h"

#include "app/pantalla.h"

#include "ui/web.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>

namespace app {

namespace {

// A setting of Qt's own that it reads when the application object is made; a
// setting the user made stays as it is. Gives argc, for the constructor.
int& AjustarQt(int& argc)
{
    // A step flushes two small rectangles to the X server: through shared
    // memory each flush also wakes Qt's X event thread, a plain copy does not.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
#ifdef Q_OS_LINUX
    // Qt's AT-SPI bridge asks the desktop once, as the accessibility bus
    // appears, whether assistive technology is on, and is never told later:
    // a screen reader started after the program would find nothing of it.
    // This way the program joins the accessibility bus whenever there is
    // one, and a reader started at any time reads it; with no reader
    // listening, no event goes out to the bus.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }
#endif
    // Qt paints nothing smaller than the device-independent pixel (QPainter
    // takes a ratio below 1 as 1) while it still sizes and places windows and
    // controls at the factor: below 1 the windows come out empty or cut.
    bool leido = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&leido);
    if (leido && factor > 0 && factor < 1) {
        std::fprintf(stderr,
                     "Quorvis: QT_SCALE_FACTOR=%s pide una escala menor que 1, que no se puede "
                     "dibujar; las ventanas se dibujan a escala 1.\n",
                     qgetenv("QT_SCALE_FACTOR").constData());
        std::fflush(stderr);
        qputenv("QT_SCALE_FACTOR", "1");
    }
    return argc;
}

} // namespace

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(AjustarQt(argc), argv)
{
    setApplicationName(QStringLiteral("Quorvis"));
    setApplicationVersion(QStringLiteral(QUORVIS_VERSION));
    setOrganizationDomain(QStringLiteral("quorvis.org"));
    setDesktopFileName(QStringLiteral(QUORVIS_ID));
}

bool Aplicacion::notify(QObject* receptor, QEvent* evento)
{
    // Once failing, the run's timer must not go on stepping behind the report.
    if (fallando_ && evento->type() == QEvent::Timer) {
        return true;
    }
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& error) {
        InformarError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        InformarError(QStringLiteral("error desconocido"));
    }
    return true;
}

void Aplicacion::InformarError(const QString& detalle)
{
    if (fallando_) {
        return;
    }
    fallando_ = true;
    const QString texto =
        QStringLiteral("Error inesperado: %1. El programa se cerrará.").arg(detalle);
    pantalla::Escribir(texto);
    // A message box that nobody can see would keep the program waiting for
    // a click that never comes; a page keeps the text for its end instead.
    if (!ui::web::GuardarError(texto) && pantalla::VentanasVisibles()) {
        QMessageBox::critical(nullptr, QStringLiteral("Quorvis"), texto);
    }
    exit(EstadoDeError);
}

} // namespace app
