#pragma once

#include <QProxyStyle>

// The style of the read-out boxes: the platform's style, with the boxes'
// panel drawn from a cached picture. A read-out is redrawn at every step of a
// run, and the anti-aliased panel costs more than all the rest of the step.
class EstiloLecturas : public QProxyStyle {
    Q_OBJECT

  public:
    // The program's one instance, owned by the application object.
    static EstiloLecturas* Instancia();

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* pintor,
                       const QWidget* widget) const override;

  private:
    EstiloLecturas() = default;
};
