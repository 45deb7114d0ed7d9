// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/temporizador.h"

namespace ui {

Temporizador::Temporizador(QObject* parent)
    : QObject(parent), reloj_([] { return std::chrono::steady_clock::now(); })
{
    qtimer_.setTimerType(Qt::PreciseTimer);
    connect(&qtimer_, &QTimer::timeout, this, &Temporizador::Timer);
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

void Temporizador::SetReloj(Reloj reloj)
{
    reloj_ = std::move(reloj);
}

int Temporizador::PeriodosVencidos()
{
    if (!qtimer_.isActive()) {
        return 1;
    }
    const std::chrono::milliseconds periodo(qtimer_.interval());
    const Instante ahora = reloj_();
    int periodos = 1;
    if (ahora >= vence_) {
        const auto vencidos = (ahora - vence_) / periodo + 1;
        if (vencidos > MaximoDePeriodos) {
            vence_ = ahora + periodo;
            return 1;
        }
        periodos = static_cast<int>(vencidos);
    }
    // An early event still stands for one period; the schedule then runs
    // ahead, and the next late event is measured from there.
    vence_ += periodos * periodo;
    return periodos;
}

void Temporizador::Actualizar()
{
    if (!enabled_ || interval_ <= 0) {
        qtimer_.stop();
        return;
    }
    const int periodo = (interval_ + Periodo - 1) / Periodo * Periodo;
    if (!qtimer_.isActive() || qtimer_.interval() != periodo) {
        qtimer_.start(periodo);
        vence_ = reloj_() + std::chrono::milliseconds(periodo);
    }
}

} // namespace ui
