#include "estilo.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOptionFrame>

EstiloLecturas* EstiloLecturas::Instancia()
{
    static QPointer<EstiloLecturas> instancia;
    if (instancia.isNull()) {
        instancia = new EstiloLecturas;
        instancia->setParent(qApp);
    }
    return instancia;
}

void EstiloLecturas::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion,
                                   QPainter* pintor, const QWidget* widget) const
{
    const auto* marco = qstyleoption_cast<const QStyleOptionFrame*>(opcion);
    if (elemento != PE_PanelLineEdit || marco == nullptr) {
        QProxyStyle::drawPrimitive(elemento, opcion, pintor, widget);
        return;
    }
    const qreal escala = pintor->device()->devicePixelRatio();
    const QString clave = QStringLiteral("quorvis-lectura-%1x%2-%3-%4-%5-%6")
                              .arg(opcion->rect.width())
                              .arg(opcion->rect.height())
                              .arg(static_cast<int>(opcion->state))
                              .arg(marco->lineWidth)
                              .arg(opcion->palette.cacheKey())
                              .arg(escala);
    QPixmap panel;
    if (!QPixmapCache::find(clave, &panel)) {
        panel = QPixmap(opcion->rect.size() * escala);
        panel.setDevicePixelRatio(escala);
        panel.fill(Qt::transparent);
        QStyleOptionFrame enOrigen = *marco;
        enOrigen.rect.moveTo(0, 0);
        QPainter pintorPanel(&panel);
        QProxyStyle::drawPrimitive(elemento, &enOrigen, &pintorPanel, widget);
        pintorPanel.end();
        QPixmapCache::insert(clave, panel);
    }
    pintor->drawPixmap(opcion->rect.topLeft(), panel);
}
