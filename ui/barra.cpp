#include "barra.h"

#include <QKeyEvent>

Barra::Barra(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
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
