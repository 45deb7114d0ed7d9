// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/temporizador.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimerEvent>

#include <utility>

namespace ui {

namespace {

// The id of the timer events that stand for display frames: no timer of the
// event loop has it.
constexpr int Cuadro = 0;

} // namespace

// Runs a QTimer beside a schedule of due times: Actualizar starts both together, and
// PeriodosVencidos compares the schedule with the clock to tell a handler how many periods to make
// up.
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
    if (!Dispara()) {
        return 1;
    }
    if (periodosDelCuadro_ > 0) {
        return std::exchange(periodosDelCuadro_, 0);
    }
    return Vencer(true);
}

int Temporizador::Vencer(bool alMenosUno)
{
    const std::chrono::milliseconds periodo(periodo_);
    const Instante ahora = reloj_();
    int periodos = 1;
    if (ahora >= vence_) {
        const auto vencidos = (ahora - vence_) / periodo + 1;
        if (vencidos > MaximoDePeriodos) {
            vence_ = ahora + periodo;
            return 1;
        }
        periodos = static_cast<int>(vencidos);
    } else if (!alMenosUno) {
        return 0;
    }
    // An early event still stands for one period; the schedule then runs
    // ahead, and the next late event is measured from there.
    vence_ += periodos * periodo;
    return periodos;
}

void Temporizador::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != Cuadro) {
        QObject::timerEvent(event);
        return;
    }
    cuadroPedido_ = false;
    if (!alCuadro_) {
        return;
    }
    // The next frame first: one chain of frames, whatever the handler does.
    PedirCuadro();
    const int periodos = Vencer(false);
    if (periodos > 0) {
        periodosDelCuadro_ = periodos;
        emit Timer();
        periodosDelCuadro_ = 0;
    }
}

void Temporizador::PedirCuadro()
{
    if (cuadroPedido_) {
        return;
    }
    cuadroPedido_ = true;
    cuadros_([yo = QPointer<Temporizador>(this)] {
        if (yo) {
            QTimerEvent cuadro(Cuadro);
            QCoreApplication::sendEvent(yo, &cuadro);
        }
    });
}

void Temporizador::Actualizar()
{
    if (!enabled_ || interval_ <= 0) {
        qtimer_.stop();
        alCuadro_ = false;
        return;
    }
    const int periodo = (interval_ + Periodo - 1) / Periodo * Periodo;
    if (!Dispara() || periodo_ != periodo) {
        periodo_ = periodo;
        vence_ = reloj_() + std::chrono::milliseconds(periodo);
        if (cuadros_) {
            alCuadro_ = true;
            PedirCuadro();
        } else {
            qtimer_.start(periodo);
        }
    }
}

} // namespace ui
