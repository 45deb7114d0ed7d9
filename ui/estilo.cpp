// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/estilo.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ui {

EstiloLecturas* EstiloLecturas::Instancia()
{
    static QPointer<EstiloLecturas> instancia;
    if (instancia.isNull()) {
        instancia = new EstiloLecturas;
        instancia->setParent(qApp);
    }
    return instancia;
}

QImage EstiloLecturas::DibujarPanel(const QStyleOptionFrame& marco, qreal escala,
                                    const QWidget* widget) const
{
    QImage panel(marco.rect.size() * escala, QImage::Format_ARGB32_Premultiplied);
    panel.setDevicePixelRatio(escala);
    panel.fill(Qt::transparent);
    QStyleOptionFrame enOrigen = marco;
    enOrigen.rect.moveTo(0, 0);
    QPainter pintorPanel(&panel);
    QProxyStyle::drawPrimitive(PE_PanelLineEdit, &enOrigen, &pintorPanel, widget);
    return panel;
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
    // At a fractional ratio a panel drawn into a picture is not the one drawn
    // in place: its right and bottom edges fall on device pixels that it only
    // partly covers, and the Windows style, which draws a picture's panel
    // through a buffer of its own rounded size, loses them. There it is drawn
    // in place, as any text box's.
    if (escala != std::floor(escala)) {
        QProxyStyle::drawPrimitive(elemento, opcion, pintor, widget);
        return;
    }
    const Panel clave{opcion->rect.size(), opcion->state, marco->lineWidth,
                      opcion->palette.cacheKey(), escala};
    // A step repaints a read-out 100 times a second: the lookup must cost
    // nothing next to drawing, so the few panels stay here, not under a text key.
    auto hallado = std::find_if(paneles_.begin(), paneles_.end(),
                                [&](const auto& p) { return p.first == clave; });
    if (hallado == paneles_.end()) {
        if (paneles_.size() >= MaxPaneles) {
            paneles_.erase(paneles_.begin());
        }
        paneles_.emplace_back(clave, DibujarPanel(*marco, clave.escala, widget));
        hallado = std::prev(paneles_.end());
    }
    pintor->drawImage(opcion->rect.topLeft(), hallado->second);
}

} // namespace ui
