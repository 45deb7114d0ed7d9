// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace ui {

// A timer of the event loop with an enabled flag and an interval in
// milliseconds. Intervals are rounded up to whole periods of 10 ms, so the
// window's interval of 1 ms fires every 10 ms: each period is one step of
// 0.01 s of simulated time, and the ball moves at the pace of the wall clock.
// The period is the program's choice, not a limit of the event loop (a
// precise timer could fire every millisecond). An interval of 0 delivers
// nothing.
//
// A busy computer delivers events late, and the event loop merges the ones
// it missed. The timer keeps the schedule its periods fall due on, from its
// start, so that the handler of a late event can make up for the periods that
// passed (PeriodosVencidos).
//
// Given a source of display frames (SetCuadros), the timer follows the frames
// instead of the event loop's timers: a frame at which a period has fallen
// due delivers Timer, standing for every period due since the last; a frame
// before the next period delivers nothing. The steps stay those of the
// schedule, and the screen is painted once a frame, not once a step.
class Temporizador : public QObject {
    Q_OBJECT

  public:
    using Instante = std::chrono::steady_clock::time_point;
    using Reloj = std::function<Instante()>;
    // Asks for one call of the function at the display's next frame.
    using Cuadros = std::function<void(std::function<void()>)>;

    static constexpr int Periodo = 10; // ms
    // The most periods that one late event makes up for: 0.25 s. A longer
    // gap is a suspended process or a stopped display, not a busy computer.
    static constexpr int MaximoDePeriodos = 25;

    explicit Temporizador(QObject* parent);

    // Enabled and Interval are Timer1's properties as the layout names them.
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    // What the event loop does with them: whether events are being delivered
    // (enabled, with an interval above 0), and every how many ms.
    bool Dispara() const { return cuadros_ ? alCuadro_ : qtimer_.isActive(); }
    int PeriodoDeDisparo() const { return periodo_; }

    // The clock that the schedule follows: the steady clock unless a test
    // gives its own. Takes effect from the timer's next start.
    void SetReloj(Reloj reloj);
    // The frames that deliver the events from now on; none (the default):
    // the event loop's timer. Set while the timer is stopped.
    void SetCuadros(Cuadros cuadros) { cuadros_ = std::move(cuadros); }

    // How many periods the event being handled stands for, taking them off
    // the schedule: 1 for an event that comes on time or early; for a late
    // one, every period that has fallen due since the last one taken, up to
    // MaximoDePeriodos. Beyond that the gap is forgotten: 1, and the schedule
    // starts again from now. 1 while the timer is stopped.
    int PeriodosVencidos();

  signals:
    void Timer();

  protected:
    // A display frame, as Cuadros delivers it (through the event loop's
    // notify, as a timer event is).
    void timerEvent(QTimerEvent* event) override;

  private:
    void Actualizar();
    // The periods due now, taken off the schedule; an early event stands for
    // one period if alMenosUno, else for none.
    int Vencer(bool alMenosUno);
    void PedirCuadro();

    QTimer qtimer_;
    Reloj reloj_;
    Cuadros cuadros_;
    Instante vence_{};          // when the next period falls due
    int periodo_ = 0;           // ms, while events are delivered
    bool alCuadro_ = false;     // delivering at frames
    bool cuadroPedido_ = false; // a frame is asked for and has not come
    int periodosDelCuadro_ = 0; // what the frame being delivered stands for
    bool enabled_ = true;
    int interval_ = 0;
};

} // namespace ui
