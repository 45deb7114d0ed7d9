#pragma once

#include <QObject>
#include <QTimer>

// A timer of the event loop with an enabled flag and an interval in
// milliseconds, both settings that read back as set. The event loop's
// resolution is 10 ms, so an interval of 1 ms fires every 10 ms; an interval
// of 0 delivers nothing.
class Temporizador : public QObject {
    Q_OBJECT

  public:
    static constexpr int Resolucion = 10; // ms

    explicit Temporizador(QObject* parent);

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int Interval() const { return interval_; }
    void setInterval(int ms);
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
