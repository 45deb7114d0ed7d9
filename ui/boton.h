#pragma once

#include <QPushButton>

// A command button whose caption breaks into lines at spaces when it is wider
// than the button, each line centred, so that no caption is cut off.
class Boton : public QPushButton {
    Q_OBJECT

  public:
    Boton(const QString& texto, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
