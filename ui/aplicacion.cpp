#include "aplicacion.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv)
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
    std::fprintf(stderr, "Quorvis: %s\n", texto.toLocal8Bit().constData());
    std::fflush(stderr);
    MostrarMensaje(texto);
    exit(EstadoDeError);
}

void Aplicacion::MostrarMensaje(const QString& texto)
{
    QMessageBox::critical(nullptr, QStringLiteral("Quorvis"), texto);
}
