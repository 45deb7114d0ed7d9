// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/simulacion.h"
#include "ui/ventana.h"

#include <QLineF>

class QPainter;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace ui {

class Aviso;
class CuadroImagen;
class Linea;
class Temporizador;

// The simulation window: the coefficient's scroll bar, the read-outs, the
// buttons and the bouncing ball. It owns the state of the run and is the only
// caller of the simulation.
class Form1 : public Ventana {
    Q_OBJECT

  public:
    Form1();

    // The window's event handlers, one per handled event.
    void Form1_Load();
    void Form1_Unload(int& cancel);
    void HScroll1_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Timer1_Timer();

    // Puts the controls into the idle state; texts, ball and run stay as they are.
    void DetenerMovimiento();

    // The last run started, if any: the bar's value it started at (-1: none
    // yet), the steps it has taken, whether it is under way. Reanudar takes
    // a window whose handlers have not run a run yet to the same state: the
    // bar at barraDeCorrida, the run started and pasos steps taken, going on
    // where sigue, else stopped as "Detener Movimiento" leaves it.
    int BarraDeCorrida() const { return barraDeCorrida_; }
    int PasosDados() const { return pasosDados_; }
    void Reanudar(int barraDeCorrida, int pasos, bool sigue);

    Temporizador* Timer1() const { return timer1_; }
    CuadroImagen* Pelota() const { return pelota_; }
    bool Cargada() const { return cargada_; }

  signals:
    // "Regresar" hid this window: the intro window is to be shown, modally.
    void Form2Pedida();
    // The window unloaded; it is deleted once its close event is over.
    void Descargada();

  protected:
    void AntesDeMostrarse() override;
    void AlCambiarEscala() override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The dashed line of Load in window pixels, at the scale the windows are drawn at.
    void UbicarLineaPunteada();
    // Takes up to pasos steps of the run, as many as are due, stopping at the
    // one that ends it, and shows where they left it; true when it ended.
    bool DarPasos(int pasos);
    // Gives the focus to boton when the button whose place it takes had it.
    void PasarFoco(bool conFoco, QWidget* boton);

    // The dashed line of Load where it crosses zona, in window pixels.
    void PintarLineaPunteada(QPainter& pintor, const QRect& zona) const;
    bool CruzaLaLineaPunteada(const QRect& zona) const;
    // Tells screen readers that a run ended by itself, with its figures.
    void AnunciarFin();

    sim::EstadoPelota estado_{};
    bool cargada_ = false;
    int barraDeCorrida_ = -1;
    int pasosDados_ = 0;
    QLineF lineaPunteada_; // drawn by Load on the window's surface, in pixels

    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command3_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    QLineEdit* text3_;
    QLineEdit* text4_;
    QLineEdit* text5_;
    QLineEdit* text6_;
    QScrollBar* hscroll1_;
    Temporizador* timer1_;
    CuadroImagen* pelota_;
    Linea* line1_;
    Aviso* aviso_;
};

} // namespace ui
