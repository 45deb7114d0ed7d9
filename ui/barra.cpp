// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/barra.h"

#include "ui/textos.h"

#include <QKeyEvent>
#include <QPainter>

namespace ui {

namespace {

constexpr int AnchoDelFoco = 2; // pixels

} // namespace

Barra::Barra(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::rangeChanged, this, &Barra::Describir);
}

void Barra::SetMedida(std::function<double(int)> medida)
{
    medida_ = std::move(medida);
    Describir();
}

double Barra::Medida(int posicion) const
{
    return medida_ ? medida_(posicion) : posicion;
}

void Barra::Describir()
{
    setAccessibleDescription(
        QStringLiteral("de %1 a %2")
            .arg(TextoNumero(Medida(minimum())), TextoNumero(Medida(maximum()))));
}

void Barra::keyPressEvent(QKeyEvent* event)
{
    SliderAction accion = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        accion = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        accion = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        accion = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        accion = SliderPageStepAdd;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(accion);
    event->accept();
}

void Barra::changeEvent(QEvent* event)
{
    // Qt ends the drag of a slider being disabled by taking the dragged
    // position as the value; put the thumb back first, so there is none.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && isSliderDown()) {
        setSliderPosition(value());
    }
    QScrollBar::changeEvent(event);
}

void Barra::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // Styles draw no focus on a scroll bar, or one too faint to see on a
    // projector; its keys work, so it must show: a frame in the colour that
    // marks the focus elsewhere.
    QPainter pintor(this);
    pintor.setPen(QPen(palette().color(QPalette::Highlight), AnchoDelFoco));
    const qreal mitad = AnchoDelFoco / 2.0;
    pintor.drawRect(QRectF(rect()).adjusted(mitad, mitad, -mitad, -mitad));
}

} // namespace ui
