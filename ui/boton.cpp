// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/boton.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

namespace {

// The last click that hid its own window, and so showed another.
struct ClicQueCambio {
    quint64 pulsadoEn = 0;
    QPointF donde; // on the screen
    // Becomes null by itself once that window is destroyed, and a null window turns the
    // double-click check off.
    QPointer<QWidget> ventana;
};
// Shared by all buttons, because the second press reaches a different button from the one that
// recorded the first.
ClicQueCambio ultimoCambio;

} // namespace

Boton::Boton(const QString& texto, QWidget* parent) : QPushButton(texto, parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void Boton::paintEvent(QPaintEvent*)
{
    QStylePainter pintor(this);
    QStyleOptionButton opcion;
    initStyleOption(&opcion);
    // The style would draw the caption on one line, so it gets the option without text and draws
    // the rest; the caption follows, wrapped.
    const QString texto = opcion.text;
    opcion.text.clear();
    pintor.drawControl(QStyle::CE_PushButton, opcion);

    const QRect zona = style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, this);
    pintor.drawItemText(zona, Qt::AlignCenter | Qt::TextWordWrap, opcion.palette, isEnabled(),
                        texto, QPalette::ButtonText);
}

void Boton::keyPressEvent(QKeyEvent* event)
{
    const bool intro = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the keypad carries KeypadModifier, so that one is masked out; Ctrl+Enter and the
    // like go to the base class.
    if (!intro || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // A held Enter repeats; its repeats would press the button that takes
    // over the focus (Detener Movimiento after Iniciar Movimiento).
    if (!event->isAutoRepeat()) {
        click();
    }
    event->accept();
}

void Boton::mousePressEvent(QMouseEvent* event)
{
    // A swallowed press never sets the button down, so its release makes no click.
    if (SegundaMitadDeDobleClic(event)) {
        event->accept();
        return;
    }
    pulsadoEn_ = event->timestamp();
    pulsadoDonde_ = event->globalPosition();
    QPushButton::mousePressEvent(event);
}

void Boton::mouseReleaseEvent(QMouseEvent* event)
{
    // Taken before the base class emits clicked(), whose slots may hide or destroy the window; if
    // destroyed, the pointer is null and nothing is recorded.
    const QPointer<QWidget> ventana = window();
    QPushButton::mouseReleaseEvent(event);
    if (ventana && !ventana->isVisible()) {
        ultimoCambio = {pulsadoEn_, pulsadoDonde_, ventana};
    }
}

bool Boton::SegundaMitadDeDobleClic(const QMouseEvent* event) const
{
    // The timestamp test also keeps the unsigned subtraction below from wrapping round.
    if (ultimoCambio.ventana.isNull() || ultimoCambio.ventana == window() ||
        event->timestamp() < ultimoCambio.pulsadoEn) {
        return false;
    }
    const QStyleHints* pistas = QGuiApplication::styleHints();
    const auto intervalo = static_cast<quint64>(pistas->mouseDoubleClickInterval());
    const QPointF desplazamiento = event->globalPosition() - ultimoCambio.donde;
    // With an interval of 400 ms and a first press at 1000, a nearby press at 1399 is ignored and
    // one at 1400 counts.
    return event->timestamp() - ultimoCambio.pulsadoEn < intervalo &&
           desplazamiento.manhattanLength() <= pistas->mouseDoubleClickDistance();
}

} // namespace ui
