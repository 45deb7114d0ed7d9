// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollBar>

#include <functional>

namespace ui {

// A horizontal scroll bar whose keys move it the way a horizontal scroll bar
// moves on every desktop: Left, Up and Page Up towards the minimum, Right,
// Down and Page Down towards the maximum. (QScrollBar inverts its keys to
// suit scrolled views, so Right would lower the value.) It shows when it has
// the keyboard focus, and a disabled bar never changes its value: disabling
// it ends a drag where the value was.
//
// A screen reader is told the quantity that a position stands for (the
// coefficient 0.5 at 50), not the bare position, and the range of that
// quantity in the description ("de 0 a 1,1").
class Barra : public QScrollBar {
    Q_OBJECT

  public:
    explicit Barra(QWidget* parent);

    // The quantity that a position stands for, for screen readers.
    void SetMedida(std::function<double(int)> medida);
    // That quantity at a position; the position itself without SetMedida.
    double Medida(int posicion) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Describir();

    std::function<double(int)> medida_;
};

} // namespace ui
