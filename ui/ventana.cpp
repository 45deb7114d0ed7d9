#include "ventana.h"

#include "recursos.h"
#include "twips.h"

#include <QAccessibleWidget>
#include <QScreen>
#include <QStyle>

namespace {

// Screen readers announce a top-level window by its role; a plain QWidget
// would be reported as a filler, so the program's windows say they are windows.
QAccessibleInterface* AccesibleDeVentana(const QString&, QObject* objeto)
{
    if (auto* ventana = qobject_cast<Ventana*>(objeto)) {
        return new QAccessibleWidget(ventana, QAccessible::Window);
    }
    return nullptr;
}

void InstalarAccesibleDeVentana()
{
    static bool instalado = false;
    if (!instalado) {
        QAccessible::installFactory(AccesibleDeVentana);
        instalado = true;
    }
}

} // namespace

Ventana::Ventana(double anchoTwips, double altoTwips)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint)
{
    InstalarAccesibleDeVentana();
    PrepararFuentes();
    setWindowTitle(QStringLiteral("Quorvis"));
    setWindowIcon(IconoVentana());
    setFixedSize(twips::ASize(anchoTwips, altoTwips));
}

float Ventana::W() const
{
    return static_cast<float>(twips::DePixeles(width()) + twips::MarcoIzquierdo +
                              twips::MarcoDerecho);
}

float Ventana::H() const
{
    return static_cast<float>(twips::DePixeles(height()) + twips::MarcoSuperior +
                              twips::MarcoInferior);
}

void Ventana::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        AntesDeMostrarse();
        if (!colocada_) {
            const QRect centrado = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                                       screen()->availableGeometry());
            move(centrado.topLeft());
            posicionInicial_ = centrado.topLeft();
            colocada_ = true;
        }
    }
    QWidget::setVisible(visible);
    // The focus frame is drawn from the first moment, not only once Tab has
    // been pressed: Space on the focused button acts, so it must show. (Qt
    // clears this mark when it shows a window.)
    if (visible) {
        setAttribute(Qt::WA_KeyboardFocusChange);
    }
}
