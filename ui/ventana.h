#pragma once

#include <QWidget>

// A top-level window with a fixed client size given in twips, a fixed frame
// without minimize or maximize button, the program's caption and icon,
// centred on the screen when first shown.
class Ventana : public QWidget {
    Q_OBJECT

  public:
    // The window's outer width and height in twips: the client area plus the
    // fixed frame of medidas.h, the same on every system.
    float W() const;
    float H() const;

    void setVisible(bool visible) override;

  protected:
    Ventana(double anchoTwips, double altoTwips);

    // Runs each time the window is about to go from hidden to shown.
    virtual void AntesDeMostrarse() {}
    // Where the window was placed when first shown.
    QPoint PosicionInicial() const { return posicionInicial_; }
    bool YaColocada() const { return colocada_; }

  private:
    QPoint posicionInicial_;
    bool colocada_ = false;
};
