// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ventana.h"

#include "ui/recursos.h"
#include "ui/twips.h"
#include "ui/web.h"
#include "ui/x11.h"

#include "sim/medidas.h"

#include <QApplication>
#include <QBackingStore>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The largest window frame met, in twips: Wine's at 150 %, whose title bar
// and border are 38 device-independent pixels high, and the borders of
// Windows and of X11 window managers.
constexpr double MarcoMayorArriba = 600; // 40 pixels
constexpr double MarcoMayorLado = 120;   // 8 pixels, also at the bottom

// The factor Qt was asked to draw at, as the program passed it on: a number
// from 1 to twips::FactorMayor, or none.
double FactorPedido()
{
    bool leido = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&leido);
    return leido && factor >= 1 ? factor : 1;
}

} // namespace

Ventana::Ventana(double anchoTwips, double altoTwips)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      anchoTwips_(anchoTwips), altoTwips_(altoTwips)
{
    setWindowTitle(QStringLiteral("Quorvis"));
    setWindowIcon(IconoVentana());
    // The first window chooses the scale for both, on the screen it opens on.
    if (!twips::EscalaElegida()) {
        twips::ElegirEscala(
            EscalaQueCabe({anchoTwips, altoTwips}, screen()->availableGeometry(), FactorPedido()));
    }
    setFixedSize(twips::ASize(anchoTwips, altoTwips));
}

// In twips as laid out, whatever the scale the window is drawn at: the bounce
// and its figures are the same on every screen.
float Ventana::W() const
{
    return static_cast<float>(anchoTwips_ + sim::medidas::MarcoIzquierdo +
                              sim::medidas::MarcoDerecho);
}

float Ventana::H() const
{
    return static_cast<float>(altoTwips_ + sim::medidas::MarcoSuperior +
                              sim::medidas::MarcoInferior);
}

double Ventana::EscalaQueCabe(QSizeF cliente, const QRect& disponible, double factor)
{
    // The frame is the window system's and keeps its size; only the client
    // area is drawn smaller. The real frame is not known before the window
    // shows; the largest one met stands for it. It follows the system's own
    // scale, not the factor asked of Qt, under which it is that much smaller
    // in device-independent pixels. In twips at scale 1:
    const double libreAncho = disponible.width() * twips::PorPixel - 2 * MarcoMayorLado / factor;
    const double libreAlto =
        disponible.height() * twips::PorPixel - (MarcoMayorArriba + MarcoMayorLado) / factor;
    const double escala =
        std::min({1.0, libreAncho / cliente.width(), libreAlto / cliente.height()});
    // Rounded down to a hundredth, the window stays inside the area once each
    // length is rounded to whole pixels; a screen too small even for a tenth
    // of the window at the factor gets that tenth, and never less than a
    // hundredth.
    const double menor = std::max(0.01, std::floor(10 / factor) / 100);
    return std::max(menor, std::floor(escala * 100) / 100);
}

QPoint Ventana::LugarEnPantalla(const QRect& marco, const QRect& disponible)
{
    if (disponible.contains(marco)) {
        return marco.topLeft();
    }
    const QRect centrado =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, marco.size(), disponible);
    return {std::max(centrado.left(), disponible.left()),
            std::max(centrado.top(), disponible.top())};
}

void Ventana::setVisible(bool visible)
{
    const bool estabaVisible = isVisible();
    if (visible && !estabaVisible) {
        AntesDeMostrarse();
        if (!colocada_) {
            const QRect centrado = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                                       screen()->availableGeometry());
            move(centrado.topLeft());
            posicionInicial_ = centrado.topLeft();
            colocada_ = true;
        }
        MantenerEnPantalla();
        // The screen may shrink while the window shows; the window manager
        // need not bring it, and the buttons on it, back on screen.
        connect(screen(), &QScreen::availableGeometryChanged, this, &Ventana::PantallaCambiada,
                Qt::UniqueConnection);
        // After the first move, so that the native window is created with
        // its position taken as the frame's, as the window manager takes it.
        if (!movible_) {
            x11::QuitarMovimiento(*this);
        }
    }
    QWidget::setVisible(visible);
    // The focus frame is drawn from the first moment, not only once Tab has
    // been pressed: Space on the focused button acts, so it must show. (Qt
    // clears this mark when it shows a window.)
    if (visible) {
        setAttribute(Qt::WA_KeyboardFocusChange);
    } else if (QBackingStore* imagen = estabaVisible ? backingStore() : nullptr) {
        // A window that hides gives back the image it is drawn into (1.6 MB
        // at this size); the first paint after it is shown again sizes it
        // anew. One pixel, not none: Windows cannot make an empty drawing
        // surface. Only as it hides: a window already hidden may have lost
        // its native window (closed through its frame), and in a browser
        // page its image cannot be resized without one.
        imagen->resize(QSize(1, 1));
    }
}

void Ventana::MantenerEnPantalla()
{
    const QRect marco = frameGeometry();
    const QPoint lugar = LugarEnPantalla(marco, screen()->availableGeometry());
    if (lugar != marco.topLeft()) {
        // A correction still under way (LlevarClienteAlDestino) goes to the
        // new place, not back to one worked out for the screen as it was.
        destinoCliente_ = lugar + (geometry().topLeft() - marco.topLeft());
        move(lugar);
        posicionInicial_ = lugar;
    }
}

void Ventana::PantallaCambiada()
{
    if (!isVisible()) {
        return;
    }
    const QRect disponible = screen()->availableGeometry();
    if (web::EscalaSigueLaPantalla()) {
        const double escala = EscalaQueCabe({anchoTwips_, altoTwips_}, disponible, FactorPedido());
        if (escala != twips::Escala()) {
            twips::ElegirEscala(escala);
            for (QWidget* ventana : QApplication::topLevelWidgets()) {
                if (auto* propia = qobject_cast<Ventana*>(ventana)) {
                    propia->Reescalar();
                }
            }
            const QRect centrado = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                       frameGeometry().size(), disponible);
            move(LugarEnPantalla(centrado, disponible));
            posicionInicial_ = pos();
        }
    }
    MantenerEnPantalla();
}

void Ventana::Reescalar()
{
    setFixedSize(twips::ASize(anchoTwips_, altoTwips_));
    AlCambiarEscala();
}

void Ventana::CentrarConMarco()
{
    if (centradaConMarco_ || !isVisible() || frameGeometry().size() == size()) {
        return;
    }
    centradaConMarco_ = true;
    const QRect disponible = screen()->availableGeometry();
    const QRect centrado =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameGeometry().size(), disponible);
    const QPoint margen = geometry().topLeft() - frameGeometry().topLeft();
    destinoCliente_ = LugarEnPantalla(centrado, disponible) + margen;
    LlevarClienteAlDestino(MaximoDeCorrecciones);
}

void Ventana::LlevarClienteAlDestino(int correcciones)
{
    // Window managers differ in how they take a requested position (some
    // place the frame there, some the client area), and Qt may not learn
    // where the window really went. So the place is read back from the X
    // server and the window moved by what is still missing, once the window
    // manager has acted on the previous request.
    QPoint real = geometry().topLeft();
    if (!x11::PosicionDelCliente(*this, real)) {
        // Where there is no X server to ask (Windows), Qt knows where the
        // window is, frame and all, and its move() places a top-level
        // window's frame: one move takes the client area to its place. The
        // first place could only centre the client area without its title
        // bar, and may leave the bottom of the window off a small screen.
        move(destinoCliente_ - (geometry().topLeft() - pos()));
        posicionInicial_ = pos();
        return;
    }
    if (real == destinoCliente_ || correcciones == 0) {
        posicionInicial_ = pos();
        return;
    }
    move(pos() + (destinoCliente_ - real));
    posicionInicial_ = pos();
    EsperarMovimiento(real, correcciones - 1, EsperasPorCorreccion);
}

void Ventana::EsperarMovimiento(QPoint desde, int correcciones, int esperas)
{
    QTimer::singleShot(EsperaDeMovimiento, this, [this, desde, correcciones, esperas] {
        QPoint real;
        const bool leida = x11::PosicionDelCliente(*this, real);
        if (leida && real == desde && esperas > 0) {
            EsperarMovimiento(desde, correcciones, esperas - 1);
        } else if (leida) {
            LlevarClienteAlDestino(correcciones);
        }
    });
}

void Ventana::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    CentrarConMarco();
}

void Ventana::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        CentrarConMarco();
    }
    // The windows have no minimize button; a window manager that minimizes
    // them anyway would leave the class with no window on screen.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            activateWindow();
        });
    }
}

} // namespace ui
