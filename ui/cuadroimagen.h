// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace ui {

// A picture box that takes the size of its picture (in layout pixels, so
// drawn smaller where the windows are) and keeps its top in twips
// exactly as set; only the drawing is rounded to whole pixels. It paints its
// whole area itself, with what lies beneath it, so that moving it repaints
// nothing of the window under it. On high-DPI screens the picture is scaled
// with nearest neighbour at whole scale factors, so it stays crisp, and at
// fractional ones up to the next whole factor and then smoothly down, so its
// outline stays even.
class CuadroImagen : public QWidget {
    Q_OBJECT

  public:
    // Paints what lies beneath the box, in the parent's coordinates; the
    // rectangle is the box's, in the same coordinates.
    using Fondo = std::function<void(QPainter&, const QRect&)>;

    CuadroImagen(const QPixmap& imagen, double left, float top, QWidget* parent);

    float Top() const { return top_; }
    void SetTop(float top);
    double Left() const { return left_; }
    // Takes the picture's size and the box's place again, at the scale the
    // windows are now drawn at.
    void Reubicar();
    // What the box shows in its transparent pixels, over the window's background.
    void SetFondo(Fondo fondo) { fondo_ = std::move(fondo); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The picture at the given device pixel ratio and the program's scale,
    // made once for each ratio.
    const QPixmap& ImagenA(qreal razon);

    QPixmap imagen_;
    QPixmap escalada_;
    qreal escalaDeEscalada_ = 0;
    Fondo fondo_;
    double left_;
    float top_;
};

} // namespace ui
