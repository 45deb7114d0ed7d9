// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/barra.h"

#include "ui/textos.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QStyleOptionSlider>

#include <algorithm>

namespace ui {

namespace {

constexpr int AnchoDelFoco = 2; // pixels

bool DeUnDedo(const QMouseEvent* event)
{
    const QPointingDevice* dispositivo = event->pointingDevice();
    return dispositivo != nullptr && dispositivo->type() == QInputDevice::DeviceType::TouchScreen;
}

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

QStyle::SubControl Barra::FlechaAlDedo(int x) const
{
    QStyleOptionSlider opcion;
    initStyleOption(&opcion);
    const QRect izquierda =
        style()->subControlRect(QStyle::CC_ScrollBar, &opcion, QStyle::SC_ScrollBarSubLine, this);
    const QRect derecha =
        style()->subControlRect(QStyle::CC_ScrollBar, &opcion, QStyle::SC_ScrollBarAddLine, this);
    // Each arrow's area reaches inwards to MinimoAlDedo, never past the
    // middle of the bar.
    const int mitad = width() / 2;
    if (x < std::min(std::max(izquierda.right() + 1, MinimoAlDedo), mitad)) {
        return QStyle::SC_ScrollBarSubLine;
    }
    if (x >= std::max(std::min(derecha.left(), width() - MinimoAlDedo), mitad)) {
        return QStyle::SC_ScrollBarAddLine;
    }
    return QStyle::SC_None;
}

int Barra::PosicionAlDedo(int x) const
{
    QStyleOptionSlider opcion;
    initStyleOption(&opcion);
    const QRect pista =
        style()->subControlRect(QStyle::CC_ScrollBar, &opcion, QStyle::SC_ScrollBarGroove, this);
    // The track between the arrows stands for the whole range, end to end:
    // how far along it the finger is, is how far along the range the value
    // goes. (The thumb's drawn length, which the style keeps from shrinking
    // below its own minimum, would leave a small bar only a few pixels of
    // travel.)
    return QStyle::sliderValueFromPosition(minimum(), maximum(), x - pista.left(),
                                           std::max(1, pista.width() - 1));
}

void Barra::mousePressEvent(QMouseEvent* event)
{
    if (!DeUnDedo(event) || event->button() != Qt::LeftButton || !isEnabled()) {
        QScrollBar::mousePressEvent(event);
        return;
    }
    const int x = qRound(event->position().x());
    const QStyle::SubControl flecha = FlechaAlDedo(x);
    if (flecha == QStyle::SC_ScrollBarSubLine || flecha == QStyle::SC_ScrollBarAddLine) {
        triggerAction(flecha == QStyle::SC_ScrollBarSubLine ? SliderSingleStepSub
                                                            : SliderSingleStepAdd);
    } else {
        arrastreDelDedo_ = true;
        setSliderDown(true);
        setSliderPosition(PosicionAlDedo(x));
    }
    event->accept();
}

void Barra::mouseMoveEvent(QMouseEvent* event)
{
    if (!arrastreDelDedo_) {
        QScrollBar::mouseMoveEvent(event);
        return;
    }
    if (isSliderDown()) {
        setSliderPosition(PosicionAlDedo(qRound(event->position().x())));
    }
    event->accept();
}

void Barra::mouseReleaseEvent(QMouseEvent* event)
{
    if (!arrastreDelDedo_) {
        QScrollBar::mouseReleaseEvent(event);
        return;
    }
    arrastreDelDedo_ = false;
    if (isSliderDown()) {
        // With tracking off, the value changes here, once.
        setSliderPosition(PosicionAlDedo(qRound(event->position().x())));
        setSliderDown(false);
    }
    event->accept();
}

void Barra::changeEvent(QEvent* event)
{
    // Qt ends the drag of a slider being disabled by taking the dragged
    // position as the value; put the thumb back first, so there is none.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && isSliderDown()) {
        setSliderPosition(value());
    }
    // A disabled bar gets no release: a finger's drag ends here.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        arrastreDelDedo_ = false;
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
