// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/linea.h"

#include "ui/twips.h"

#include <QPainter>

namespace ui {

// Draws a straight line as a mouse-transparent child widget. Reubicar turns the twip ends into a
// pixel box and a line within it; paintEvent and PintarEnPadre both stroke that stored line, so a
// scale change needs Reubicar again.
Linea::Linea(QPointF desdeTwips, QPointF hastaTwips, int anchoPixeles, QWidget* parent)
    : QWidget(parent), desdeTwips_(desdeTwips), hastaTwips_(hastaTwips), anchoPixeles_(anchoPixeles)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Reubicar();
}

void Linea::Reubicar()
{
    ancho_ = twips::DePixelesDelDiseno(anchoPixeles_);
    const QLineF enPadre(twips::APointF(desdeTwips_), twips::APointF(hastaTwips_));
    // A horizontal line's box has no height: with ancho_ 5, 2.5 each side makes it 5.
    const double margen = ancho_ / 2.0;
    const QRectF caja =
        QRectF(enPadre.p1(), enPadre.p2()).normalized().adjusted(-margen, -margen, margen, margen);
    setGeometry(caja.toAlignedRect());
    // Needs the new pos(), so it follows setGeometry.
    linea_ = enPadre.translated(-pos());
    update();
}

void Linea::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    Pintar(pintor);
}

void Linea::PintarEnPadre(QPainter& pintor, const QRect& zona) const
{
    if (!zona.intersects(geometry())) {
        return;
    }
    pintor.save();
    // linea_ is relative to this widget, the painter to its parent.
    pintor.translate(pos());
    Pintar(pintor);
    pintor.restore();
}

void Linea::Pintar(QPainter& pintor) const
{
    pintor.setPen(QPen(palette().color(QPalette::WindowText), ancho_, Qt::SolidLine, Qt::FlatCap));
    pintor.drawLine(linea_);
}

} // namespace ui
