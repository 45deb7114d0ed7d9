// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The floors of the animation benchmark: the least a Qt 6 Widgets program
// does to move a 32 x 32 picture every 10 ms in a window of the simulation
// window's client size, with Qt's default settings.
//
//   suelo_animado reloj | opaca | mismo-trabajo
//
// reloj: only the 10 ms precise timer, nothing moves; opaca: the picture is
// painted opaque, so a step repaints nothing beneath it; mismo-trabajo: the
// simulation window's work done plainly, a translucent picture (the window
// repaints under it) and one QLineEdit::setText per step.
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A round picture with transparent corners, as the ball is.
QPixmap Dibujo()
{
    QPixmap dibujo(32, 32);
    dibujo.fill(Qt::transparent);
    QPainter pintor(&dibujo);
    pintor.setBrush(Qt::yellow);
    pintor.setPen(Qt::black);
    pintor.drawEllipse(1, 1, 29, 29);
    return dibujo;
}

class Figura : public QWidget {
  public:
    Figura(bool opaca, QWidget* padre) : QWidget(padre), dibujo_(Dibujo())
    {
        setAttribute(opaca ? Qt::WA_OpaquePaintEvent : Qt::WA_TranslucentBackground);
        opaca_ = opaca;
        setFixedSize(32, 32);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pintor(this);
        if (opaca_) {
            pintor.fillRect(rect(), palette().window());
        }
        pintor.drawPixmap(0, 0, dibujo_);
    }

  private:
    QPixmap dibujo_;
    bool opaca_ = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    const char* modo = argc > 1 ? argv[1] : "";
    const bool reloj = std::strcmp(modo, "reloj") == 0;
    const bool opaca = std::strcmp(modo, "opaca") == 0;
    const bool mismoTrabajo = std::strcmp(modo, "mismo-trabajo") == 0;
    if (!reloj && !opaca && !mismoTrabajo) {
        std::fprintf(stderr, "uso: suelo_animado reloj | opaca | mismo-trabajo\n");
        return 2;
    }

    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Suelo"));
    ventana.setFixedSize(773, 537);
    auto* dibujo = reloj ? nullptr : new Figura(opaca, &ventana);
    auto* caja = mismoTrabajo ? new QLineEdit(&ventana) : nullptr;
    if (dibujo != nullptr) {
        dibujo->move(544, 114);
    }
    if (caja != nullptr) {
        caja->setGeometry(264, 136, 121, 25);
    }

    QTimer temporizador;
    temporizador.setTimerType(Qt::PreciseTimer);
    int paso = 0;
    QObject::connect(&temporizador, &QTimer::timeout, &ventana, [&] {
        ++paso;
        if (dibujo != nullptr) {
            // Up and down over the ball's course, a few pixels a step.
            const double fase = std::fmod(paso * 0.01, 4.0) / 2.0;
            const double altura = fase < 1 ? fase : 2 - fase;
            dibujo->move(544, 114 + static_cast<int>(std::lround(altura * 341)));
        }
        if (caja != nullptr) {
            caja->setText(QString::number(paso * 0.01, 'f', 2));
        }
    });
    temporizador.start(10);
    ventana.show();
    return aplicacion.exec();
}
