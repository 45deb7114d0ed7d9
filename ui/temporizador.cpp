#include "ui/temporizador.h"

namespace ui {

Temporizador::Temporizador(QObject* parent) : QObject(parent)
{
    reloj_.setTimerType(Qt::PreciseTimer);
    connect(&reloj_, &QTimer::timeout, this, &Temporizador::Timer);
}

void Temporizador::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Actualizar();
}

void Temporizador::SetInterval(int ms)
{
    interval_ = ms;
    Actualizar();
}

void Temporizador::Actualizar()
{
    if (!enabled_ || interval_ <= 0) {
        reloj_.stop();
        return;
    }
    const int periodo = (interval_ + Periodo - 1) / Periodo * Periodo;
    if (!reloj_.isActive() || reloj_.interval() != periodo) {
        reloj_.start(periodo);
    }
}

} // namespace ui
