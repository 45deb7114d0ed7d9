// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QProxyStyle>

#include <utility>
#include <vector>

class QStyleOptionFrame;

namespace ui {

// The style of the read-out boxes: the platform's style, with the boxes'
// panel drawn from a cached picture at whole device pixel ratios. A read-out
// is redrawn at every step of a run, and the anti-aliased panel costs more
// than all the rest of the step. At fractional ratios the panel is drawn in
// place, whole.
class EstiloLecturas : public QProxyStyle {
    Q_OBJECT

  public:
    // The program's one instance, owned by the application object.
    static EstiloLecturas* Instancia();

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* pintor,
                       const QWidget* widget) const override;

  private:
    // What a panel's pixels depend on.
    struct Panel {
        QSize tamano;
        QStyle::State estado;
        int grosor;
        qint64 paleta;
        qreal escala;
        bool operator==(const Panel&) const = default;
    };
    // Enough for every read-out state (enabled, focused, read-only) at two scales.
    static constexpr std::size_t MaxPaneles = 16;

    EstiloLecturas() = default;
    QImage DibujarPanel(const QStyleOptionFrame& marco, qreal escala, const QWidget* widget) const;

    // Pictures rather than pixmaps: they may outlive the application object.
    mutable std::vector<std::pair<Panel, QImage>> paneles_;
};

} // namespace ui
