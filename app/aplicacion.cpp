// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/aplicacion.h"

#include "app/pantalla.h"

#include "ui/twips.h"
#include "ui/web.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <cmath>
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
    // controls at the factor: below 1 the windows come out empty or cut. A
    // factor that is no number above 0 (0, -1, nan, inf, a word) leaves Qt
    // with no size to give a window at all, and one beyond any screen's need
    // leaves it sizes that no screen holds; the windows' own fit to the
    // screen (ui::Ventana) takes care of any factor in between.
    const QByteArray pedido = qgetenv("QT_SCALE_FACTOR");
    if (!pedido.isEmpty()) {
        bool leido = false;
        const double factor = QString::fromLatin1(pedido).toDouble(&leido);
        const char* razon = nullptr;
        QByteArray tomado = "1";
        if (!leido || !std::isfinite(factor) || factor <= 0) {
            razon = "no es un número mayor que 0";
        } else if (factor < 1) {
            razon = "pide una escala menor que 1, que no se puede dibujar";
        } else if (factor > ui::twips::FactorMayor) {
            razon = "pide una escala mayor que la de cualquier pantalla";
            tomado = QByteArray::number(ui::twips::FactorMayor);
        }
        if (razon != nullptr) {
            std::fprintf(stderr,
                         "Quorvis: QT_SCALE_FACTOR=%s %s; las ventanas se dibujan a escala %s.\n",
                         pedido.constData(), razon, tomado.constData());
            std::fflush(stderr);
            qputenv("QT_SCALE_FACTOR", tomado);
        }
    }
    return argc;
}

// Qt's own texts (the read-outs' and the scroll bar's context menus, a
// message box's buttons) in Spanish, whatever the session's language, as
// every other text of the program: Qt's translation as the system installs
// it (Debian's qt6-translations-l10n), else the copy compiled into the
// program where nothing is installed beside it (Windows, the browser).
void TraducirQt(QApplication& aplicacion)
{
    auto* traduccion = new QTranslator(&aplicacion);
    if (traduccion->load(QStringLiteral("qtbase_es"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        traduccion->load(QStringLiteral(":/traducciones/qtbase_es.qm"))) {
        QApplication::installTranslator(traduccion);
    } else {
        delete traduccion;
    }
}

} // namespace

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(AjustarQt(argc), argv)
{
    TraducirQt(*this);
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
