// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollBar>
#include <QStyle>

#include <functional>

namespace ui {

// A horizontal scroll bar whose keys move it the way a horizontal scroll bar
// moves on every desktop: Left, Up and Page Up towards the minimum, Right,
// Down and Page Down towards the maximum. (QScrollBar inverts its keys to
// suit scrolled views, so Right would lower the value.) It shows when it has
// the keyboard focus, and a disabled bar never changes its value: disabling
// it ends a drag where the value was.
//
// A finger works it as a finger expects: its touch area for each arrow is at
// least MinimoAlDedo pixels long, even where the arrow is drawn smaller, and
// pressed anywhere between them it brings the thumb under it and drags it,
// where a mouse's press beside the thumb steps a page at a time.
//
// A screen reader is told the quantity that a position stands for (the
// coefficient 0.5 at 50), not the bare position, and the range of that
// quantity in the description ("de 0 a 1,1").
class Barra : public QScrollBar {
    Q_OBJECT

  public:
    // The shortest touch area of an arrow, in device-independent pixels
    // (CSS pixels in a browser): what a finger hits.
    static constexpr int MinimoAlDedo = 24;

    explicit Barra(QWidget* parent);

    // The quantity that a position stands for, for screen readers.
    void SetMedida(std::function<double(int)> medida);
    // That quantity at a position; the position itself without SetMedida.
    double Medida(int posicion) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Describir();
    // The arrow that a finger's press at x stands for: SC_ScrollBarSubLine,
    // SC_ScrollBarAddLine, or SC_None between them.
    QStyle::SubControl FlechaAlDedo(int x) const;
    // The position that a finger at x stands for: as far along the range as
    // x is along the track.
    int PosicionAlDedo(int x) const;

    std::function<double(int)> medida_;
    bool arrastreDelDedo_ = false; // a finger's press between the arrows, until released
};

} // namespace ui
