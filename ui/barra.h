#pragma once

#include <QScrollBar>

namespace ui {

// A horizontal scroll bar whose keys move it the way a horizontal scroll bar
// moves on every desktop: Left, Up and Page Up towards the minimum, Right,
// Down and Page Down towards the maximum. (QScrollBar inverts its keys to
// suit scrolled views, so Right would lower the value.) It shows when it has
// the keyboard focus, and a disabled bar never changes its value: disabling
// it ends a drag where the value was.
class Barra : public QScrollBar {
    Q_OBJECT

  public:
    explicit Barra(QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
