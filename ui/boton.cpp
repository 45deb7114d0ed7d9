#include "boton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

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
    const QString texto = opcion.text;
    opcion.text.clear();
    pintor.drawControl(QStyle::CE_PushButton, opcion);

    const QRect zona = style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, this);
    pintor.drawItemText(zona, Qt::AlignCenter | Qt::TextWordWrap, opcion.palette, isEnabled(),
                        texto, QPalette::ButtonText);
}
