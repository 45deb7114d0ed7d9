#pragma once

#include <QObject>
#include <QTimer>

namespace ui {

// A timer of the event loop with an enabled flag and an interval in
// milliseconds. Intervals are rounded up to whole periods of 10 ms, so the
// window's interval of 1 ms fires every 10 ms: each event is one step of
// 0.01 s of simulated time, and the ball moves at the pace of the wall clock.
// The period is the program's choice, not a limit of the event loop (a
// precise timer could fire every millisecond). An interval of 0 delivers
// nothing.
class Temporizador : public QObject {
    Q_OBJECT

  public:
    static constexpr int Periodo = 10; // ms

    explicit Temporizador(QObject* parent);

    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    // Whether events are being delivered, and how often.
    bool Activo() const { return reloj_.isActive(); }
    int PeriodoReal() const { return reloj_.interval(); }

  signals:
    void Timer();

  private:
    void Actualizar();

    QTimer reloj_;
    bool enabled_ = true;
    int interval_ = 0;
};

} // namespace ui
