#include "ui/cuadroimagen.h"

#include "ui/twips.h"

#include <QPainter>

#include <cmath>

namespace ui {

CuadroImagen::CuadroImagen(const QPixmap& imagen, double left, float top, QWidget* parent)
    : QWidget(parent), imagen_(imagen), left_(left), top_(top)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(imagen_.deviceIndependentSize().toSize());
    move(twips::APunto(left_, top_));
}

void CuadroImagen::SetTop(float top)
{
    top_ = top;
    move(twips::APunto(left_, top_));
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

const QPixmap& CuadroImagen::ImagenA(qreal escala)
{
    if (escala == escalaDeEscalada_) {
        return escalada_;
    }
    const QImage original = imagen_.toImage();
    const qreal entera = std::ceil(escala - 1e-6);
    QImage imagen =
        original.scaled(original.size() * entera, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (entera != escala) {
        const QSize final = (QSizeF(original.size()) * escala).toSize();
        imagen = imagen.scaled(final, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    imagen.setDevicePixelRatio(escala);
    escalada_ = QPixmap::fromImage(imagen);
    escalaDeEscalada_ = escala;
    return escalada_;
}

} // namespace ui
