#include "cuadroimagen.h"

#include "twips.h"

#include <QPainter>

CuadroImagen::CuadroImagen(const QPixmap& imagen, double left, float top, QWidget* parent)
    : QWidget(parent), imagen_(imagen), left_(left), top_(top)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(imagen_.deviceIndependentSize().toSize());
    move(twips::APunto(left_, top_));
}

void CuadroImagen::setTop(float top)
{
    top_ = top;
    move(twips::APunto(left_, top_));
}

void CuadroImagen::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, false);
    pintor.drawPixmap(rect(), imagen_);
}
