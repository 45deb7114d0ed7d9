// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSizeF>
#include <QWidget>

namespace ui {

// A top-level window with a fixed client size given in twips, a fixed frame
// without minimize or maximize button, the program's caption and icon,
// centred on the screen when first shown, drawn smaller where it would not
// fit its screen at the display's scale (EscalaQueCabe, chosen for both
// windows as the first is made; in a browser page chosen again, for both,
// whenever the page's viewport changes, and the window centred anew), and
// always on screen: a place that no
// longer fits its screen is given up for the centre, and a window that cannot
// fit keeps its top-left corner, and so its title bar, on screen. This is
// looked at each time the window is shown, and while it shows, each time its
// screen's free area changes (a smaller resolution, a projector).
// Where the window manager minimizes it anyway, it comes back at once.
class Ventana : public QWidget {
    Q_OBJECT

  public:
    // The window's outer width and height in twips: the client area plus the
    // fixed frame of medidas.h, the same on every system.
    float W() const;
    float H() const;

    void setVisible(bool visible) override;

    // Where a window whose frame is marco goes on a screen whose free area
    // is disponible: where it is while it fits, else centred, else with its
    // top-left corner in the area.
    static QPoint LugarEnPantalla(const QRect& marco, const QRect& disponible);

    // The largest scale in hundredths, at most 1, at which a window whose
    // client area is cliente twips, with the largest frame of the window
    // systems around it, fits the free area disponible (in device-independent
    // pixels), where Qt was asked to draw at factor (QT_SCALE_FACTOR), which
    // the window system's frame does not follow.
    static double EscalaQueCabe(QSizeF cliente, const QRect& disponible, double factor = 1);

  protected:
    Ventana(double anchoTwips, double altoTwips);

    // Runs each time the window is about to go from hidden to shown.
    virtual void AntesDeMostrarse() {}
    // Runs when the scale has been chosen anew, once the window has taken
    // its size at it: the window lays out its controls again.
    virtual void AlCambiarEscala() {}
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A window that is not movable asks the window manager not to let the
    // user move it; call before first showing.
    void SetMovible(bool movible) { movible_ = movible; }
    // Where the window was placed when first shown.
    QPoint PosicionInicial() const { return posicionInicial_; }
    bool YaColocada() const { return colocada_; }

  private:
    // Moves the window to LugarEnPantalla on its screen; the new place
    // becomes the first one when the window had to move.
    void MantenerEnPantalla();
    // The same for a window that shows, once its screen's free area changed;
    // where the scale follows the screen, first both windows are drawn at
    // the scale that fits it, and the window is centred when that changed.
    void PantallaCambiada();
    // Takes the window's size at the scale now chosen, and lays it out.
    void Reescalar();
    // Once the window manager's frame is known, centres the framed window,
    // where first showing could only centre the client area.
    void CentrarConMarco();
    void LlevarClienteAlDestino(int correcciones);
    void EsperarMovimiento(QPoint desde, int correcciones, int esperas);

    static constexpr int MaximoDeCorrecciones = 3;
    static constexpr int EsperasPorCorreccion = 20;
    static constexpr int EsperaDeMovimiento = 25; // ms

    double anchoTwips_;
    double altoTwips_;
    QPoint posicionInicial_;
    bool colocada_ = false;
    bool centradaConMarco_ = false;
    bool movible_ = true;
    QPoint destinoCliente_; // where the client area goes once the frame is known
};

} // namespace ui
