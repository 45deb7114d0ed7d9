// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineF>
#include <QWidget>

namespace ui {

// A line control: a solid line between two points in twips of its parent's
// client area, a given number of layout pixels wide, in the window text colour.
class Linea : public QWidget {
    Q_OBJECT

  public:
    Linea(QPointF desdeTwips, QPointF hastaTwips, int anchoPixeles, QWidget* parent);

    // Takes the line's place and width again, at the scale the windows are
    // now drawn at.
    void Reubicar();

    // Paints the line in its parent's coordinates where it crosses zona, for a
    // sibling that paints what lies beneath it itself.
    void PintarEnPadre(QPainter& pintor, const QRect& zona) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Pintar(QPainter& pintor) const;

    QPointF desdeTwips_;
    QPointF hastaTwips_;
    int anchoPixeles_;
    QLineF linea_;    // in this widget's own pixels
    qreal ancho_ = 0; // in device-independent pixels
};

} // namespace ui
