// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cuadroimagen.h"

#include "ui/twips.h"

#include <QPainter>

#include <cmath>

namespace ui {

CuadroImagen::CuadroImagen(const QPixmap& imagen, double left, float top, QWidget* parent)
    : QWidget(parent), imagen_(imagen), left_(left), top_(top)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    Reubicar();
}

void CuadroImagen::Reubicar()
{
    const QSizeF tamano = imagen_.deviceIndependentSize();
    setFixedSize(QSizeF(twips::DePixelesDelDiseno(tamano.width()),
                        twips::DePixelesDelDiseno(tamano.height()))
                     .toSize());
    move(twips::APoint(left_, top_));
    escalaDeEscalada_ = 0; // the picture is scaled anew at its next paint
    update();
}

void CuadroImagen::SetTop(float top)
{
    top_ = top;
    move(twips::APoint(left_, top_));
    // Qt moves an opaque widget by copying its pixels along; what lies
    // beneath the box differs from place to place, so it is painted anew.
    update();
}

void CuadroImagen::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), palette().window());
    if (fondo_) {
        pintor.save();
        pintor.translate(-pos());
        fondo_(pintor, geometry());
        pintor.restore();
    }
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, false);
    pintor.drawPixmap(QPointF(0, 0), ImagenA(devicePixelRatioF()));
}

const QPixmap& CuadroImagen::ImagenA(qreal razon)
{
    if (razon == escalaDeEscalada_) {
        return escalada_;
    }
    // Device pixels per picture pixel: the screen's, times the program's own
    // scale where the windows are drawn smaller than the display's.
    const qreal escala = razon * twips::DePixelesDelDiseno(1);
    const QImage original = imagen_.toImage();
    const qreal entera = std::ceil(escala - 1e-6);
    QImage imagen =
        original.scaled(original.size() * entera, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (entera != escala) {
        const QSize final = (QSizeF(original.size()) * escala).toSize();
        imagen = imagen.scaled(final, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    imagen.setDevicePixelRatio(razon);
    escalada_ = QPixmap::fromImage(imagen);
    escalaDeEscalada_ = razon;
    return escalada_;
}

} // namespace ui
