#include "ui/aplicacion.h"

#include "ui/web.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>

namespace ui {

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
    return argc;
}

} // namespace

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(AjustarQt(argc), argv)
{
    setApplicationName(QStringLiteral("Quorvis"));
    setApplicationVersion(QStringLiteral(QUORVIS_VERSION));
    setOrganizationDomain(QStringLiteral("quorvis.org"));
    setDesktopFileName(QStringLiteral(QUORVIS_ID));
    web::PrepararFin(*this);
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
    std::fprintf(stderr, "Quorvis: %s\n", texto.toLocal8Bit().constData());
    std::fflush(stderr);
    MostrarMensaje(texto);
    exit(EstadoDeError);
}

void Aplicacion::MostrarMensaje(const QString& texto)
{
    if (!web::GuardarError(texto)) {
        QMessageBox::critical(nullptr, QStringLiteral("Quorvis"), texto);
    }
}

} // namespace ui
