// SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace ui {

// A command button whose caption breaks into lines at spaces when it is wider
// than the button, each line centred, so that no caption is cut off.
//
// A click on a button that switches windows puts the other window's buttons
// where the pointer is; the second click of a double click then lands on
// them. So a button ignores a press that comes within the double-click
// interval, and within the double-click distance, of the press of a click
// that switched windows.
//
// Enter presses the focused button, as Space does, and no button is a
// default one that Enter would press while another control has the focus.
class Boton : public QPushButton {
    Q_OBJECT

  public:
    Boton(const QString& texto, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool SegundaMitadDeDobleClic(const QMouseEvent* event) const;

    // The press of the click under way: its timestamp and where on the screen.
    quint64 pulsadoEn_ = 0;
    QPointF pulsadoDonde_;
};

} // namespace ui
