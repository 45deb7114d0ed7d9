// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/ventana.h"

class QPushButton;

namespace ui {

// The intro window: the program's title screen, with "Continuar" to the
// simulation and "Salir" to end the program. It holds no data. The user cannot
// move it: it always stands where it was first shown.
class Form2 : public Ventana {
    Q_OBJECT

  public:
    Form2();

    void Command1_Click(); // "Salir"
    void Command2_Click(); // "Continuar"

  signals:
    // "Continuar" hid this window: the simulation window is to be shown, modally.
    void Form1Pedida();

  protected:
    void AntesDeMostrarse() override;
    void AlCambiarEscala() override;
    void moveEvent(QMoveEvent* event) override;

  private:
    bool devolviendo_ = false; // a move back to the first place is on its way
};

} // namespace ui
